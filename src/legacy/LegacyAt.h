#pragma once
// Record fields by their byte offset inside an area, for the older layouts whose tables name
// their targets that way. A place outside the area is never written.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace legacy {

/// The u32 at byte `off` of `area`.
template <class TArea> void PutAt(TArea& area, std::size_t off, std::uint32_t v) {
    if (off + sizeof v > sizeof(TArea)) return;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&area) + off, &v, sizeof v);
}

/// The text field at byte `off` of `area`, and how many bytes it may take there (at most `cap`).
template <class TArea> char* TextAt(TArea& area, std::size_t off) {
    return reinterpret_cast<char*>(&area) + off;
}
template <class TArea> std::size_t CapAt(const TArea&, std::size_t off, std::size_t cap) {
    if (off >= sizeof(TArea)) return 0;
    return cap < sizeof(TArea) - off ? cap : sizeof(TArea) - off;
}

} // namespace legacy
