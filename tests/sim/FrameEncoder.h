#pragma once
// Builds frames of the device link: escapes, runs of equal payload bytes, the 8-bit sum.
#include "SimFrame.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sim {

/// Appends b, as 0x1B and b + 0x20 when b is below 0x20.
void PutEscaped(std::vector<std::uint8_t>& out, std::uint8_t b);

/// The complete frame, STX to ETX. A counter byte (0x80 and above) follows STX unescaped and
/// counts in the sum; runs of 4 or more equal payload bytes are run-coded, type, command and sum
/// never are.
std::vector<std::uint8_t> EncodeFrame(std::uint8_t type, std::uint8_t cmd,
                                      std::span<const std::uint8_t> payload,
                                      std::optional<std::uint8_t> counter = std::nullopt);

inline std::vector<std::uint8_t> EncodeFrame(const Frame& f) {
    return EncodeFrame(f.type, f.cmd, f.payload, f.counter);
}

} // namespace sim
