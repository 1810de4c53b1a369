#pragma once
// Corruption of device-link traffic that the receiving frame decoder can always tell from good
// bytes, for the stand-in peers that carry that traffic in chunks of any size.
#include "SimRandom.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sim {

/// Follows a byte stream across chunks, so that a flip never lands in the two bytes after a
/// run marker (a run's count or value may change and still add up to the same 8-bit sum).
class DetectableFlipper {
public:
    /// Flips one of bits 0-4 of one byte of 0x20 or above: the byte stays a data byte, so the
    /// framing holds and the frame's sum changes (escaped values and the counter byte too).
    /// False, with nothing changed, when the chunk has no such byte.
    bool Flip(std::vector<std::uint8_t>& chunk, SimRandom& rng);
    /// A chunk that passes unchanged.
    void Pass(std::span<const std::uint8_t> chunk);

private:
    bool Eligible(std::span<const std::uint8_t> chunk, std::size_t i) const;

    std::size_t shadow_ = 0; // bytes at the start of the next chunk that follow a run marker
};

} // namespace sim
