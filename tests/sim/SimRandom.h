#pragma once
// A small seeded generator (splitmix64) whose sequence is the same on every platform and library,
// so that a fault run can be repeated from its seed.
#include <cstdint>

namespace sim {

class SimRandom {
public:
    explicit SimRandom(std::uint64_t seed = 1) : state_(seed) {}

    void Seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A number in [0, n); 0 for n = 0.
    std::uint32_t Below(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(Next() % n); }
    /// True with the given percentage (0 never draws, so a run without faults keeps its sequence).
    bool Chance(double percent) {
        if (percent <= 0) return false;
        return static_cast<double>(Next() % 1000000) < percent * 10000.0;
    }

private:
    std::uint64_t state_;
};

} // namespace sim
