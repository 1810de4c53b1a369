#include "core/LinieBmaPara.h"

namespace bmapara {

std::span<const std::uint32_t> ResistorCodes(bool v24) {
    if (v24) return kCodes24V;
    return kCodes12V;
}

std::optional<int> MaxThreshold(std::uint32_t resistorCode) {
    if (resistorCode == 0) return 15;
    if (resistorCode == 3 || resistorCode == 16) return 30;
    return std::nullopt;
}

bool AlarmAboveRuhe(long long alarm, long long ruhe) {
    // 1.15 times in whole hundredths: 9 gives 10 (10.35 cut), so an alarm of 10 is too low.
    return alarm > ruhe * 115 / 100;
}

std::optional<std::uint32_t> ReportedResistor(std::uint32_t reported) {
    if (reported == 0) return 0u;
    if (reported == 1) return 3u;
    return std::nullopt;
}

} // namespace bmapara
