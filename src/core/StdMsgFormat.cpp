/*
 * Splits a comma-separated list of item codes into a fixed row of 256 numbers, clearing the row
 * first.
 */
#include "core/StdMsgFormat.h"

#include <charconv>
#include <cstring>

namespace {

std::uint32_t ItemCode(const std::string& text) {
    std::uint32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so "12a" is caught by the pointer comparison, and
    // an overflow by the error code.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return 0;
    return value;
}

} // namespace

void ParseItemList(const std::string& list, std::uint32_t (&row)[256]) {
    std::memset(row, 0, sizeof row);
    std::string rest = list;
    for (int j = 0; j < 256; ++j) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string::npos) return;
        if (comma > 0) row[j] = ItemCode(rest.substr(0, comma));
        rest.erase(0, comma + 1);
    }
}
