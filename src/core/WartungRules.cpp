/*
 * Compares three maintenance times and converts between their numbers and entry texts, without
 * storing anything.
 */
#include "core/WartungRules.h"

namespace wartung {

TVerdict Check(std::uint32_t max, std::uint32_t lead, std::uint32_t enlarge) {
    // Equal values fail as well: 30 and 30 are refused. A zero maximum skips this test, not the
    // next one.
    if (max != 0 && max <= lead) return TVerdict::MaxNotAboveLead;
    if (lead != 0 && enlarge <= lead) return TVerdict::EnlargeNotAboveLead;
    return TVerdict::Ok;
}

std::array<std::string, 3> Shown(const TCfgWartung& w) {
    const std::uint32_t max = w.TimeMax, lead = w.TimeLead, enlarge = w.TimeEnlarge;
    if (max == 0) return {"0", "0", "0"};
    return {std::to_string(max), std::to_string(lead), std::to_string(enlarge)};
}

std::uint32_t Value(const std::string& text) {
    // Nine digits, at most 999999999, fit 32 bits, so std::stoul cannot overflow.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<std::uint32_t>(std::stoul(text));
}

std::string MaxText(const std::string& text) {
    return std::to_string(Value(text));
}

} // namespace wartung
