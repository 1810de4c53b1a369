#pragma once
// A field of the record as a binding sees it: its place and its type. The record's structs are
// packed, so a field is read and written by value (a byte copy), never through a reference.
#include <concepts>
#include <cstring>
#include <type_traits>

namespace kit {

/// A whole-number field (8, 16 or 32 bits, signed or not) of a packed record struct.
template <class T> class TField {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "a number field of the record");

public:
    using Value = T;
    explicit constexpr TField(void* at) : at_(at) {}
    T Get() const {
        T value;
        std::memcpy(&value, at_, sizeof value);
        return value;
    }
    void Set(T value) const { std::memcpy(at_, &value, sizeof value); }
    void* Address() const { return at_; }

private:
    void* at_;
};

template <class T> TField<T> MakeField(void* at) {
    return TField<T>(at);
}

} // namespace kit

/// The record field `expr` (`Doc().CfgData.Geraet.PwdRetries`) for a binding. Taking the
/// field's address as `void*` is what a packed field allows; its type comes along.
#define KIT_FIELD(expr) ::kit::MakeField<std::remove_cvref_t<decltype((expr))>>(static_cast<void*>(&(expr)))
