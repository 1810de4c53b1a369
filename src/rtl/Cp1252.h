#pragma once
// Code page 1252 at the boundary between the program's UTF-8 text and what it keeps on disk
// and in the configuration record, and the case rules the platform applies to such text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

/// Every byte has a character, so the result is always valid UTF-8. The five bytes that
/// code page 1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) become U+0081 etc., which keeps
/// a round trip through Utf8ToCp1252 lossless for any byte string.
std::string Cp1252ToUtf8(std::string_view cp1252);

/// A character without a code page 1252 form becomes '?'. Bytes that are not valid UTF-8 are
/// taken as code page 1252 bytes and copied as they are, so text that is already cp1252
/// survives a double conversion.
std::string Utf8ToCp1252(std::string_view utf8);

/// The first character of the text that code page 1252 has no form for (as UTF-8), or ""
/// when every character has one. Invalid UTF-8 bytes count as cp1252 bytes.
std::string FirstOutsideCp1252(std::string_view utf8);

/// Reads a zero-terminated cp1252 field of the record; stops at the first NUL or at
/// `capacity` when the field is full without one.
std::string FromRecordText(const char* field, std::size_t capacity);

/// Stores UTF-8 text into a cp1252 record field: at most capacity-1 bytes are kept (one
/// cp1252 byte per character, so nothing is split), the rest of the field is zero-filled.
void ToRecordText(char* field, std::size_t capacity, std::string_view utf8);

template <std::size_t N> std::string FromRecordText(const char (&field)[N]) {
    return FromRecordText(field, N);
}
template <std::size_t N> void ToRecordText(char (&field)[N], std::string_view utf8) {
    ToRecordText(field, N, utf8);
}

/// Case mapping of the letters code page 1252 has in both cases: ASCII, the Latin-1 letters
/// (ä ö ü à é ...), š œ ž ÿ. ß has no capital there and stays. Invalid UTF-8 bytes are
/// copied unchanged.
std::string UpperCase(std::string_view utf8);
std::string LowerCase(std::string_view utf8);

/// Case-insensitive comparison with the same letter rules; an invalid UTF-8 byte counts as
/// the cp1252 character it would be on disk. CompareText orders by folded code point and
/// returns <0, 0 or >0.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
/// A hash of the text under the same letter rules: texts that SameText finds equal have the
/// same hash, so a search compares the text only where the hashes agree.
std::uint32_t FoldedHash(std::string_view s);

} // namespace rtl
