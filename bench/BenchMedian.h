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

} // namespace benchstats
