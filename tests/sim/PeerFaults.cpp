/*
 * Corrupts a byte stream so the damage stays detectable, by flipping bits only in places Eligible
 * accepts. Flip ends in Pass, which notes how many bytes after a late run marker reach into the
 * next chunk, so each chunk goes through just one of the two, in stream order.
 */
#include "PeerFaults.h"

#include "SimFrame.h"

#include <algorithm>

namespace sim {

bool DetectableFlipper::Eligible(std::span<const std::uint8_t> chunk, std::size_t i) const {
    if (chunk[i] < 0x20 || i < shadow_) return false;
    for (std::size_t back = 1; back <= 2 && back <= i; ++back)
        if (chunk[i - back] == kRunLow || chunk[i - back] == kRunHigh) return false;
    return true;
}

bool DetectableFlipper::Flip(std::vector<std::uint8_t>& chunk, SimRandom& rng) {
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < chunk.size(); ++i)
        if (Eligible(chunk, i)) places.push_back(i);
    if (places.empty()) {
        Pass(chunk);
        return false;
    }
    const std::size_t at = places[rng.Below(static_cast<std::uint32_t>(places.size()))];
    chunk[at] = static_cast<std::uint8_t>(chunk[at] ^ (1u << rng.Below(5)));
    Pass(chunk);
    return true;
}

void DetectableFlipper::Pass(std::span<const std::uint8_t> chunk) {
    std::size_t shadow = shadow_ > chunk.size() ? shadow_ - chunk.size() : 0;
    const std::size_t n = chunk.size();
    // A marker in the last place shadows 3 - 1 = 2 bytes of the next chunk, one before it shadows
    // 1.
    for (std::size_t back = 1; back <= 2 && back <= n; ++back)
        if (chunk[n - back] == kRunLow || chunk[n - back] == kRunHigh) shadow = std::max(shadow, 3 - back);
    shadow_ = shadow;
}

} // namespace sim
