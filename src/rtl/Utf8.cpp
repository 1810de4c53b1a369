/*
 * Counts and cuts UTF-8 text by taking each byte that is not a continuation byte (binary 10xxxxxx)
 * as the start of a character; nothing is validated.
 */
#include "rtl/Utf8.h"

namespace rtl {

namespace {
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::size_t Utf8Offset(std::string_view text, std::size_t index) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (chars == index) return i;
        ++chars;
    }
    return text.size();
}

std::string Utf8Mid(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t from = Utf8Offset(text, start);
    // npos must not reach the addition below: with start 3 the sum would wrap round to 2.
    if (count == std::string::npos) return std::string(text.substr(from));
    const std::size_t to = Utf8Offset(text, start + count);
    return std::string(text.substr(from, to - from));
}

} // namespace rtl
