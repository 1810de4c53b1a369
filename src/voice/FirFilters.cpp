#include "voice/FirFilters.h"

#include <array>
#include <cmath>
#include <numbers>

namespace voice {
namespace {

/// The modified Bessel function of the first kind, order 0, by its power series.
double BesselI0(double x) {
    double sum = 1.0, term = 1.0;
    const double q = x * x / 4.0;
    for (int k = 1; k < 200 && term > 1e-17 * sum; ++k) {
        term *= q / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

FirHalf WindowedSinc(unsigned coefficients, double centre, double beta) {
    FirHalf f;
    f.centre = centre;
    f.beta = beta;
    f.span = coefficients; // the window reaches zero one tap beyond the last
    f.h.resize(coefficients);
    for (unsigned k = 0; k < coefficients; ++k)
        f.h[k] = f.Kernel(k);
    return f;
}

/// The -3 dB point (relative to the gain at 0 Hz) by bisection below the Nyquist frequency.
double Corner(const FirHalf& f, double rate) {
    const double dc = f.Response(0, rate);
    const double level = dc / std::numbers::sqrt2;
    double lo = 0, hi = rate / 2;
    // The first crossing: step up coarsely, then bisect.
    for (double hz = 10; hz < rate / 2; hz += 10)
        if (f.Response(hz, rate) < level) {
            lo = hz - 10;
            hi = hz;
            break;
        }
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (f.Response(mid, rate) < level ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}

} // namespace

double FirHalf::Kernel(double taps) const {
    const double t = std::fabs(taps);
    if (t >= span) return 0.0;
    const double r = t / span;
    const double w = BesselI0(beta * std::sqrt(1.0 - r * r)) / BesselI0(beta);
    return (t == 0 ? centre : std::sin(std::numbers::pi * centre * t) / (std::numbers::pi * t)) * w;
}

double FirHalf::Response(double hz, double rate) const {
    double g = h.empty() ? 0.0 : h[0];
    for (std::size_t k = 1; k < h.size(); ++k)
        g += 2.0 * h[k] * std::cos(2.0 * std::numbers::pi * hz * static_cast<double>(k) / rate);
    return g;
}

const std::vector<FirTarget>& FirTargets() {
    // The window shapes are DesignFir's solutions for the corners (the tests solve them again);
    // the quality 2 sets reach their corner only with no window shaping at all.
    static const std::vector<FirTarget> targets = {
        {11025, 2, 9, 0.6287247695, 3515, 0.0},
        {11025, 3, 22, 0.6713795174, 3625, 2.7631733560},
        {11025, 4, 28, 0.6710135137, 3625, 4.4679353882},
        {22050, 2, 16, 0.3269288502, 3515, 0.0},
        {22050, 3, 43, 0.3364512758, 3625, 3.3541842344},
        {22050, 4, 55, 0.3360763809, 3625, 5.1161399087},
        {44100, 2, 31, 0.1634644574, 3515, 0.0},
        {44100, 3, 83, 0.1682595147, 3625, 3.2061220251},
        {44100, 4, 109, 0.1680553767, 3625, 5.0730410573},
    };
    return targets;
}

FirHalf DesignFir(const FirTarget& t) {
    // The centre tap fixes the cut-off; the window's shape sets how far below it the response
    // has fallen by 3 dB: a larger beta widens the transition and moves that point down.
    double lo = 0.0, hi = 40.0;
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        (Corner(WindowedSinc(t.coefficients, t.centre, mid), t.rate) > t.cornerHz ? lo : hi) = mid;
    }
    return WindowedSinc(t.coefficients, t.centre, (lo + hi) / 2);
}

const FirHalf* SelectFir(std::uint32_t rate, unsigned quality) {
    static const std::array<FirHalf, 9> sets = [] {
        std::array<FirHalf, 9> s;
        for (std::size_t i = 0; i < 9; ++i)
            s[i] = WindowedSinc(FirTargets()[i].coefficients, FirTargets()[i].centre, FirTargets()[i].beta);
        return s;
    }();
    const std::vector<FirTarget>& targets = FirTargets();
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].rate == rate && targets[i].quality == quality) return &sets[i];
    return nullptr;
}

} // namespace voice
