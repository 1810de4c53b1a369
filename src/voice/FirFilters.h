#pragma once
// The low-pass filters that take 11,025, 22,050 and 44,100 samples per second down to 8,000:
// one symmetric set per input rate and quality 2, 3 or 4.
#include <cstdint>
#include <vector>

namespace voice {

/// Half of a symmetric filter: h[0] is the centre tap, h[k] the two taps k away from it.
struct FirHalf {
    std::vector<double> h;
    /// The design: cut-off as the centre tap (h[0] of the ideal low-pass), the Kaiser
    /// window's shape and the distance (in taps) at which it reaches zero.
    double centre = 0;
    double beta = 0;
    double span = 0;
    /// The filter between its taps: Kernel(k) is h[|k|] for whole k, and 0 from span on.
    double Kernel(double taps) const;
    unsigned HalfLength() const { return static_cast<unsigned>(h.size()) - 1; }
    unsigned Taps() const { return 2 * HalfLength() + 1; }
    /// Gain at `hz` for the input rate `rate`.
    double Response(double hz, double rate) const;
};

/// What a set is designed to: its length, centre tap and its -3 dB point.
struct FirTarget {
    std::uint32_t rate;
    unsigned quality;
    unsigned coefficients; ///< h[0] .. h[coefficients - 1]
    double centre;
    double cornerHz;
    double beta; ///< the window shape that puts the -3 dB point there (DesignFir's result)
};

/// The nine targets, by rate (11025, 22050, 44100) and quality (2, 3, 4).
const std::vector<FirTarget>& FirTargets();

/// The set for that input rate and quality (2..4), nullptr for any other pair. The sets are
/// made once, on first use, from the targets.
const FirHalf* SelectFir(std::uint32_t rate, unsigned quality);

/// A Kaiser-windowed ideal low-pass whose centre tap is the target's (so its cut-off is
/// centre × rate / 2) and whose window's shape puts the -3 dB point on the target's corner,
/// or as close below it as the length allows (the short quality 2 sets: no shaping). The gain
/// at 0 Hz comes out within 0.003 of 1 for qualities 3 and 4, within 0.05 for quality 2.
FirHalf DesignFir(const FirTarget& target);

} // namespace voice
