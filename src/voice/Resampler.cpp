#include "voice/Resampler.h"

#include "voice/FirFilters.h"

#include <algorithm>
#include <cmath>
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
        if (f > base_ + kKeep + kBehind) {
            // Keep the buffer short: the roads never reach further back than kBehind.
            const std::uint64_t drop = f - base_ - kBehind;
            buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(drop));
            base_ += drop;
        }
        while (f + count > base_ + buf_.size())
            if (!Fill()) buf_.resize(f + count - base_, 0.0);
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
    std::uint64_t base_ = 0;
};

bool Silence(std::uint32_t inRate, std::uint32_t outRate, std::uint64_t frames,
             const std::function<bool(double)>& sink) {
    const std::uint64_t n = static_cast<std::uint64_t>(outRate) * frames / inRate;
    for (std::uint64_t k = 0; k < n; ++k)
        if (!sink(0.0)) return false;
    return true;
}

void Hold(double step, std::uint64_t n, Window& x, const std::function<bool(double)>& sink) {
    for (double pos = 0.0;; pos += step) {
        const auto i = static_cast<std::uint64_t>(pos);
        if (i >= n || !sink(x.At(static_cast<std::int64_t>(i)))) return;
    }
}

void LinearUp(double step, std::uint64_t n, Window& x, const std::function<bool(double)>& sink) {
    for (double pos = 0.0;; pos += step) {
        const auto i = static_cast<std::uint64_t>(pos);
        if (i + 1 >= n) return;
        const double f = pos - static_cast<double>(i);
        const double* p = x.Span(static_cast<std::int64_t>(i), 2);
        if (!sink((1.0 - f) * p[0] + f * p[1])) return;
    }
}

void SmoothDown(double step, std::uint64_t n, Window& x, const std::function<bool(double)>& sink) {
    const auto s = [&x](std::int64_t j) { return x.At(j - 1) + 2.0 * x.At(j) + x.At(j + 1); };
    for (double pos = 1.0;; pos += step) {
        const auto i = static_cast<std::int64_t>(pos);
        if (static_cast<std::uint64_t>(i) + 1 >= n) return;
        const double f = pos - static_cast<double>(i);
        if (!sink((1.0 - f) * s(i) + f * s(i + 1))) return;
    }
}

void Fir(const FirHalf& fir, double step, std::uint64_t n, Window& x,
         const std::function<bool(double)>& sink) {
    const unsigned h = fir.HalfLength();
    // The whole kernel, so that both neighbouring outputs are one pass over the frames.
    std::vector<double> kernel(fir.Taps());
    for (unsigned k = 0; k <= h; ++k)
        kernel[h - k] = kernel[h + k] = fir.h[k];
    const std::size_t taps = kernel.size();
    for (double pos = h + 1.0;; pos += step) {
        const auto i = static_cast<std::uint64_t>(pos);
        if (i + 1 + h >= n) return;
        const double f = pos - static_cast<double>(i);
        const double* b = x.Span(static_cast<std::int64_t>(i - h), taps + 1);
        double a0 = 0, a1 = 0, c0 = 0, c1 = 0;
        std::size_t m = 0;
        for (; m + 1 < taps; m += 2) {
            a0 += kernel[m] * b[m];
            c0 += kernel[m] * b[m + 1];
            a1 += kernel[m + 1] * b[m + 1];
            c1 += kernel[m + 1] * b[m + 2];
        }
        for (; m < taps; ++m) {
            a0 += kernel[m] * b[m];
            c0 += kernel[m] * b[m + 1];
        }
        if (!sink((1.0 - f) * (a0 + a1) + f * (c0 + c1))) return;
    }
}

} // namespace

bool CanResample(unsigned quality, std::uint32_t inRate, std::uint32_t outRate) {
    if (inRate == 0 || outRate == 0) return false;
    if (quality < 2) return true;
    return outRate == 8000 && SelectFir(inRate, quality > 4 ? 4 : quality) != nullptr;
}

double RoadGain(unsigned quality, std::uint32_t inRate, std::uint32_t outRate) {
    return quality == 1 && outRate < inRate ? 4.0 : 1.0;
}

double FirstPosition(unsigned quality, std::uint32_t inRate, std::uint32_t outRate) {
    if (quality == 0) return 0.0;
    if (quality == 1) return outRate >= inRate ? 0.0 : 1.0;
    const FirHalf* fir = SelectFir(inRate, quality > 4 ? 4 : quality);
    return fir != nullptr ? fir->HalfLength() + 1.0 : 0.0;
}

std::uint64_t OutputEstimate(std::uint32_t inRate, std::uint32_t outRate, std::uint64_t frames) {
    if (inRate == 0) return 0;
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
    Fir(fir, step, frames, x, sink);
}

} // namespace voice
