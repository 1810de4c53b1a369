#pragma once
// Reading the number fields of the interface dialogs: a field's text is a number only when it
// is one, so that a pasted "**" or a stray letter is refused instead of becoming 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace iface {

/// Decimal digits only (leading zeros allowed), at most `max`; nothing otherwise.
std::optional<std::uint32_t> ParseDecimal(std::string_view text, std::uint32_t max = 0xFFFFFFFFu);

inline std::string Decimal(std::uint32_t value) {
    return std::to_string(value);
}

} // namespace iface
