/*
 * Answers each question from its arguments alone, with no state kept between calls.
 */
#include "core/PathRules.h"

#include "record/CfgData.h"

namespace paths {

bool HasPacketPath(const TCfgData& d) {
    const std::uint32_t t = d.Geraet.DevTyp;
    if (t == 0 || t == 1 || t == 4 || t == 6 || t == 10) return false;
    return d.Geraet.DevSubTyp != 5;
}

bool X31ChannelsValid(bool on, bool internalOffered, bool shared, int external, int internal) {
    return !(on && internalOffered && shared) || external > internal;
}

std::string RingCountText(const std::string& typed) {
    // Zeros alone count as 0, so "00" gives "2", while "07" stays as typed.
    if (typed.empty() || typed.find_first_not_of('0') == std::string::npos) return "2";
    return typed;
}

} // namespace paths
