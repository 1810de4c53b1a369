#pragma once
// The rules of a fire-panel line's parameters that need no window: the resistors the list
// offers at 12 V and at 24 V, the highest threshold each allows, the store check of the two
// thresholds and the resistor a measurement reports.
#include <cstdint>
#include <optional>
#include <span>

namespace bmapara {

/// The resistor codes of the list, by item: at 12 V (and before any voltage is chosen) and at 24 V.
inline constexpr std::uint32_t kCodes12V[] = {16, 0, 3};
inline constexpr std::uint32_t kCodes24V[] = {16, 3};
std::span<const std::uint32_t> ResistorCodes(bool v24);

/// The highest threshold the resistor allows: 15 for code 0, 30 for codes 3 and 16; none for
/// another code.
std::optional<int> MaxThreshold(std::uint32_t resistorCode);

/// The alarm threshold must lie above 1.15 times the quiescent one, cut to a whole number.
bool AlarmAboveRuhe(long long alarm, long long ruhe);

/// The resistor a measurement reported (0 none, 1 3k3) as a record code; none for another byte.
std::optional<std::uint32_t> ReportedResistor(std::uint32_t reported);

} // namespace bmapara
