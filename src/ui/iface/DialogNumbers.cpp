/*
 * Turns decimal digits into a bounded number; the limit is tested after each digit, so the 64-bit
 * value cannot overflow on long text.
 */
#include "ui/iface/DialogNumbers.h"

namespace iface {

std::optional<std::uint32_t> ParseDecimal(std::string_view text, std::uint32_t max) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > max) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace iface
