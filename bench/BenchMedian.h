#pragma once
// The median the benchmarks report: a busy moment of the shared machine moves it less than
// the mean.
#include <algorithm>
#include <vector>

namespace benchstats {

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// The value a `share` (0 to 1) of the samples lie at or below: the spread beside the median,
/// so that two sets whose ranges overlap are seen to overlap.
inline double Quantile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

} // namespace benchstats
