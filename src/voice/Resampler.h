#pragma once
// The resampling roads of the WAV reader: hold (quality 0), linear interpolation up and
// smoothing down (quality 1), and the low-pass filters down to 8,000 or 9,600 samples per
// second (qualities 2 to 4), evaluated between their taps at each output's exact position.
// Each road works on one data chunk, whose frames come in pieces.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace voice {

/// Hands out the frame values of one chunk, in order; fewer than asked only at its end or on
/// a read error.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual std::size_t Next(double* frames, std::size_t max) = 0;
};

/// True when the road of `quality` can take `inRate` to `outRate`: qualities 2 to 4 need an
/// output rate of 8,000 or 9,600 and an input rate of 11,025, 22,050 or 44,100; both rates are
/// above 0.
bool CanResample(unsigned quality, std::uint32_t inRate, std::uint32_t outRate);

/// The gain of the road before any scaling: the smoothing road adds four neighbours' worth.
double RoadGain(unsigned quality, std::uint32_t inRate, std::uint32_t outRate);

/// Where, in input frames from the chunk's first, the first output lies; each next one lies
/// inRate / outRate frames further.
double FirstPosition(unsigned quality, std::uint32_t inRate, std::uint32_t outRate);

/// About how many outputs `frames` input frames give (never fewer).
std::uint64_t OutputEstimate(std::uint32_t inRate, std::uint32_t outRate, std::uint64_t frames);

/// Resamples a chunk of `frames` frames; `sink` takes each output (true to go on). A chunk too
/// short for the road gives its length in silence (zeros). CanResample must hold.
void ResampleChunk(unsigned quality, std::uint32_t inRate, std::uint32_t outRate, std::uint64_t frames,
                   FrameSource& source, const std::function<bool(double)>& sink);

/// The error of the road against the ideal: a sine of `hz` at half full scale (16-bit samples)
/// resampled from `inRate` to `outRate`, compared before companding with the same sine taken
/// at each output's position; in dB relative to the sine's power. +inf when the road cannot
/// take those rates.
double SineErrorDb(unsigned quality, std::uint32_t inRate, std::uint32_t outRate, double hz,
                   double seconds = 1.0);

} // namespace voice
