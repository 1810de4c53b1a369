/*
 * Turns a chunk of input frames into output values at another rate, by a method picked from the
 * quality and the two rates. ResampleChunk wraps the FrameSource in a Window, which pulls frames
 * in pieces, and runs Hold, LinearUp, SmoothDown or Fir on it. Those walk a position counted in
 * input frames, advance it by inRate / outRate per output and push values into the sink until the
 * input runs out or the sink returns false. RoadGain and FirstPosition describe the same methods
 * to callers and must change together with them; SineErrorDb uses both to measure a method against
 * a computed sine.
 */
#include "voice/Resampler.h"

#include "voice/FirFilters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

namespace voice {
namespace {

/// The frames of a chunk around the position being worked on. Frames before the first and
/// after the last read as 0, so no road reads outside what the chunk holds.
class Window {
public:
    Window(FrameSource& source, std::uint64_t frames) : source_(source), frames_(frames) {}

    double At(std::int64_t j) {
        if (j < 0 || static_cast<std::uint64_t>(j) >= frames_) return 0.0;
        return Span(j, 1)[0];
    }

    /// [from, from + count) inside the chunk, contiguous.
    const double* Span(std::int64_t from, std::size_t count) {
        const auto f = static_cast<std::uint64_t>(from);
        // With base_ at 0 the first trim comes at frame 66561: 65537 frames go and 1024 stay
        // behind the position. Trimming this rarely keeps the cost of moving the remaining frames
        // forward low.
        if (f > base_ + kKeep + kBehind) {
            // Keep the buffer short: the roads never reach further back than kBehind.
            const std::uint64_t drop = f - base_ - kBehind;
            buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(drop));
            base_ += drop;
        }
        // Fill returns false once the chunk is used up; the buffer is then padded with zeros to
        // the length asked for, which also ends the loop.
        while (f + count > base_ + buf_.size())
            if (!Fill()) buf_.resize(f + count - base_, 0.0);
        // The pointer holds until the next Span or At call, either of which may trim or grow the
        // buffer.
        return buf_.data() + (f - base_);
    }

private:
    static constexpr std::uint64_t kKeep = 1 << 16;
    static constexpr std::uint64_t kBehind = 1024;

    bool Fill() {
        const std::uint64_t have = base_ + buf_.size();
        if (have >= frames_) return false;
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(4096, frames_ - have));
        const std::size_t old = buf_.size();
        buf_.resize(old + want);
        const std::size_t got = source_.Next(buf_.data() + old, want);
        // A short read leaves zeros; the source reports the error.
        for (std::size_t k = got; k < want; ++k)
            buf_[old + k] = 0.0;
        return true;
    }

    FrameSource& source_;
    std::uint64_t frames_;
    std::vector<double> buf_;
    // Index in the chunk of the frame at buf_[0]; it grows by what Span drops, so base_ +
    // buf_.size() is the next frame to fetch.
    std::uint64_t base_ = 0;
};

bool Silence(std::uint32_t inRate, std::uint32_t outRate, std::uint64_t frames,
             const std::function<bool(double)>& sink) {
    // Multiplies before dividing so that short chunks keep their length: 3 frames from 11025 to
    // 8000 give 24000 / 11025 = 2 zeros.
    const std::uint64_t n = static_cast<std::uint64_t>(outRate) * frames / inRate;
    for (std::uint64_t k = 0; k < n; ++k)
        if (!sink(0.0)) return false;
    return true;
}

// Repeats or skips frames by cutting the position down to a whole index. From 8000 to 16000 the
// step is 0.5, so positions 0, 0.5, 1 and 1.5 take frames 0, 0, 1 and 1.
void Hold(double step, std::uint64_t n, Window& x, const std::function<bool(double)>& sink) {
    for (double pos = 0.0;; pos += step) {
        const auto i = static_cast<std::uint64_t>(pos);
        if (i >= n || !sink(x.At(static_cast<std::int64_t>(i)))) return;
    }
}

void LinearUp(double step, std::uint64_t n, Window& x, const std::function<bool(double)>& sink) {
    for (double pos = 0.0;; pos += step) {
        const auto i = static_cast<std::uint64_t>(pos);
        // Interpolation needs a right neighbour, so the walk ends at the last frame: 3 frames at
        // step 0.5 give outputs at 0, 0.5, 1 and 1.5. An empty chunk ends here too.
        if (i + 1 >= n) return;
        const double f = pos - static_cast<double>(i);
        const double* p = x.Span(static_cast<std::int64_t>(i), 2);
        if (!sink((1.0 - f) * p[0] + f * p[1])) return;
    }
}

void SmoothDown(double step, std::uint64_t n, Window& x, const std::function<bool(double)>& sink) {
    // The weights 1, 2, 1 add up to 4 and are not divided out here; RoadGain reports that factor
    // to the caller.
    const auto s = [&x](std::int64_t j) { return x.At(j - 1) + 2.0 * x.At(j) + x.At(j + 1); };
    // Starts at 1 so that the first sum has a left neighbour. At i = n - 2 the second sum reaches
    // frame n, which At reads as 0.
    for (double pos = 1.0;; pos += step) {
        const auto i = static_cast<std::int64_t>(pos);
        if (static_cast<std::uint64_t>(i) + 1 >= n) return;
        const double f = pos - static_cast<double>(i);
        if (!sink((1.0 - f) * s(i) + f * s(i + 1))) return;
    }
}

/// The filter at kPhases fractional positions between two input frames, each phase as the
/// taps from frame i - first to i - first + taps - 1 for an output at i + phase / kPhases.
/// For the 9,600 rate the filter is stretched in frequency by 9600 / 8000.
struct PhaseTable {
    static constexpr unsigned kPhases = 512;
    int first = 0;
    std::size_t taps = 0;
    std::vector<double> c; // kPhases rows of taps
};

// Builds the table for a filter and output rate on first use and shares it afterwards. The key is
// the filter's address, so a filter has to keep its address while the cache lives. The lock is
// held during the build, so a second caller waits for the table and does not build its own.
std::shared_ptr<const PhaseTable> Phases(const FirHalf& fir, std::uint32_t outRate) {
    static std::mutex mutex;
    static std::map<std::pair<const FirHalf*, std::uint32_t>, std::shared_ptr<const PhaseTable>> cache;
    const std::lock_guard lock(mutex);
    auto& slot = cache[{&fir, outRate}];
    if (slot) return slot;
    auto t = std::make_shared<PhaseTable>();
    const double scale = outRate / 8000.0;
    // The stretch in frequency shortens the filter in time. A span of 31 at 9600 gives 31 / 1.2 =
    // 25.8, so reach is 26, first is 25 and a row has 52 taps, from 25 frames before the output's
    // frame to 26 after it.
    const int reach = static_cast<int>(std::ceil(fir.span / scale));
    t->first = reach - 1;
    t->taps = static_cast<std::size_t>(2 * reach);
    t->c.resize(PhaseTable::kPhases * t->taps);
    double dc0 = 0;
    for (unsigned p = 0; p < PhaseTable::kPhases; ++p) {
        const double phase = static_cast<double>(p) / PhaseTable::kPhases;
        double* row = t->c.data() + p * t->taps;
        double dc = 0;
        for (std::size_t m = 0; m < t->taps; ++m) {
            const double offset = static_cast<double>(static_cast<int>(m) - t->first) - phase;
            // The factor scale makes up for the shortened kernel, whose taps would otherwise add
            // up to less at 9600 than at 8000.
            row[m] = scale * fir.Kernel(offset * scale);
            dc += row[m];
        }
        // Every phase passes a steady level alike, so the position does not modulate the gain.
        if (p == 0) dc0 = dc;
        for (std::size_t m = 0; m < t->taps; ++m)
            row[m] *= dc0 / dc;
    }
    // Stored last, so a build that throws leaves the slot empty and the next call tries again.
    slot = t;
    return slot;
}

void Fir(const FirHalf& fir, std::uint32_t outRate, double step, std::uint64_t n, Window& x,
         const std::function<bool(double)>& sink) {
    const unsigned h = fir.HalfLength();
    const std::shared_ptr<const PhaseTable> table = Phases(fir, outRate);
    const std::size_t taps = table->taps;
    const auto first = static_cast<std::uint64_t>(table->first);
    // This start has to match FirstPosition, which tells callers where the first output lies.
    for (double pos = h + 1.0;; pos += step) {
        const auto i = static_cast<std::uint64_t>(pos);
        // The taps that reach beyond the chunk's frames are zero.
        if (i + 1 + h >= n || i < first || i - first + taps > n) return;
        // Rounds to the nearest of the 512 phases. A fraction of 0.9995 gives 512, one past the
        // last row, which is the same place as phase 0 of the next frame; the row then starts one
        // frame later and its end is checked again.
        auto p = static_cast<unsigned>((pos - static_cast<double>(i)) * PhaseTable::kPhases + 0.5);
        std::uint64_t at = i - first;
        if (p == PhaseTable::kPhases) {
            p = 0;
            ++at;
            if (at + taps > n) return;
        }
        const double* c = table->c.data() + p * taps;
        const double* b = x.Span(static_cast<std::int64_t>(at), taps);
        // Four separate sums can be added up side by side. Regrouping them may change the last
        // bits of the result, as floating-point addition depends on its order.
        double a0 = 0, a1 = 0, a2 = 0, a3 = 0;
        std::size_t m = 0;
        for (; m + 4 <= taps; m += 4) {
            a0 += c[m] * b[m];
            a1 += c[m + 1] * b[m + 1];
            a2 += c[m + 2] * b[m + 2];
            a3 += c[m + 3] * b[m + 3];
        }
        // The tap count is twice a whole number, so either none or two taps are left here.
        for (; m < taps; ++m)
            a0 += c[m] * b[m];
        if (!sink((a0 + a1) + (a2 + a3))) return;
    }
}

} // namespace

bool CanResample(unsigned quality, std::uint32_t inRate, std::uint32_t outRate) {
    if (inRate == 0 || outRate == 0) return false;
    if (quality < 2) return true;
    return (outRate == 8000 || outRate == 9600) && SelectFir(inRate, quality > 4 ? 4 : quality) != nullptr;
}

// The test has to match the branch in ResampleChunk: equal rates take LinearUp, with gain 1.
double RoadGain(unsigned quality, std::uint32_t inRate, std::uint32_t outRate) {
    return quality == 1 && outRate < inRate ? 4.0 : 1.0;
}

// Repeats the start values of the loops above: 0 in Hold and LinearUp, 1 in SmoothDown, half
// length + 1 in Fir.
double FirstPosition(unsigned quality, std::uint32_t inRate, std::uint32_t outRate) {
    if (quality == 0) return 0.0;
    if (quality == 1) return outRate >= inRate ? 0.0 : 1.0;
    const FirHalf* fir = SelectFir(inRate, quality > 4 ? 4 : quality);
    return fir != nullptr ? fir->HalfLength() + 1.0 : 0.0;
}

std::uint64_t OutputEstimate(std::uint32_t inRate, std::uint32_t outRate, std::uint64_t frames) {
    if (inRate == 0) return 0;
    // The 2 covers the fraction lost in the division. Hold at half the rate gives 2 outputs for 3
    // frames, where 3 / 2 alone would say 1.
    return frames * outRate / inRate + 2;
}

void ResampleChunk(unsigned quality, std::uint32_t inRate, std::uint32_t outRate, std::uint64_t frames,
                   FrameSource& source, const std::function<bool(double)>& sink) {
    if (!CanResample(quality, inRate, outRate)) return;
    const double step = static_cast<double>(inRate) / outRate;
    Window x(source, frames);
    if (quality == 0) return Hold(step, frames, x, sink);
    if (quality == 1) {
        if (outRate >= inRate) return LinearUp(step, frames, x, sink);
        // Four frames are the least with which the first smoothed output, made from frames 0 to 3,
        // lies wholly inside the chunk. The silence is made without reading the source.
        if (frames < 4) {
            Silence(inRate, outRate, frames, sink);
            return;
        }
        return SmoothDown(step, frames, x, sink);
    }
    const FirHalf& fir = *SelectFir(inRate, quality > 4 ? 4 : quality);
    if (frames <= fir.Taps()) {
        Silence(inRate, outRate, frames, sink);
        return;
    }
    Fir(fir, outRate, step, frames, x, sink);
}

namespace {

// Serves a vector as a FrameSource; it keeps a reference, so the vector has to outlive it.
class VectorSource : public FrameSource {
public:
    explicit VectorSource(const std::vector<double>& v) : v_(v) {}
    std::size_t Next(double* frames, std::size_t max) override {
        const std::size_t n = std::min(max, v_.size() - at_);
        std::copy_n(v_.begin() + static_cast<std::ptrdiff_t>(at_), n, frames);
        at_ += n;
        return n;
    }

private:
    const std::vector<double>& v_;
    std::size_t at_ = 0;
};

} // namespace

double SineErrorDb(unsigned quality, std::uint32_t inRate, std::uint32_t outRate, double hz, double seconds) {
    if (!CanResample(quality, inRate, outRate)) return HUGE_VAL;
    constexpr double kAmplitude = 16384.0;
    const double w = 2.0 * std::numbers::pi * hz / inRate;
    std::vector<double> in(static_cast<std::size_t>(seconds * inRate));
    for (std::size_t k = 0; k < in.size(); ++k)
        in[k] = std::round(kAmplitude * std::sin(w * static_cast<double>(k)));
    VectorSource source(in);
    const double gain = RoadGain(quality, inRate, outRate);
    const double step = static_cast<double>(inRate) / outRate;
    // Advanced by the same additions as in the methods, so both sides agree on each output's
    // position, rounding included.
    double pos = FirstPosition(quality, inRate, outRate);
    double error = 0, power = 0;
    ResampleChunk(quality, inRate, outRate, in.size(), source, [&](double y) {
        const double ideal = gain * kAmplitude * std::sin(w * pos);
        error += (y - ideal) * (y - ideal);
        power += ideal * ideal;
        pos += step;
        return true;
    });
    // An error of a thousandth of the sine's power gives -30 dB. Without outputs, or with a sine
    // that is 0 throughout, there is no power to compare with and the result is infinite.
    return power > 0 ? 10.0 * std::log10(error / power) : HUGE_VAL;
}

} // namespace voice
