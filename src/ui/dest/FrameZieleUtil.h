#pragma once
// Small helpers the destination page's files share.
#include <cstdint>
#include <initializer_list>
#include <iterator>

class TObject;

namespace zielepage {

/// The index of `sender` among a page's controls of one kind; -1 when it is none of them.
template <class Array> int IndexOf(const Array& controls, const TObject* sender) {
    for (int i = 0; i < static_cast<int>(std::size(controls)); ++i)
        if (controls[static_cast<std::size_t>(i)] == sender) return i;
    return -1;
}

inline bool OneOf(std::uint32_t v, std::initializer_list<std::uint32_t> set) {
    for (std::uint32_t s : set)
        if (v == s) return true;
    return false;
}

} // namespace zielepage
