#pragma once
// Character positions in UTF-8 text, as carets and lengths in the controls count them.
#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

/// Number of characters (code points).
std::size_t Utf8Length(std::string_view text);
/// Byte offset of character `index` (the size when past the end).
std::size_t Utf8Offset(std::string_view text, std::size_t index);
/// `count` characters from character `start`.
std::string Utf8Mid(std::string_view text, std::size_t start, std::size_t count = std::string::npos);

} // namespace rtl
