#pragma once
// Reading option values of the simulated peers' command lines: numbers and lists.
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

/// A decimal number, or a hexadecimal one after "0x", within [lo, hi].
inline bool ToInt(std::string_view text, long long lo, long long hi, long long& out) {
    if (text.empty()) return false;
    int base = 10;
    std::string_view digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    long long v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
    if (ec != std::errc() || end != digits.data() + digits.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

/// The parts between the separators; a separator at the end gives an empty last part.
inline std::vector<std::string> SplitText(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    if (!text.empty() && text.back() == sep) parts.emplace_back();
    return parts;
}

} // namespace sim
