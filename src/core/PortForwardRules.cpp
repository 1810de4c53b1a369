/*
 * Carries forwarding rules between the stored records and the page's rows. RulesInUse picks the
 * active records, and StoreRules writes the list back from record 0, so gaps close: active records
 * 1 and 3 end up as 0 and 1. StoreRules does not check what it is given, so RuleAcceptable has to
 * be asked first.
 */
#include "core/PortForwardRules.h"

#include "core/IpOctets.h"
#include "core/ProgramContext.h"
#include "record/CfgPortForward.h"

#include <algorithm>
#include <cstring>

namespace ipnet {

std::string NormalizedPortText(std::string_view text) {
    return std::to_string(std::min<long long>(NumberOr0(text), 65535));
}

bool RuleAcceptable(const TPortRule& r) {
    const bool anyAddress =
        std::any_of(r.IpAdr.begin(), r.IpAdr.end(), [](std::uint8_t b) { return b != 0; });
    // One port without the other fails at the last return, as does an address without ports.
    if (r.ExtPort != 0 && r.IntPort != 0) return anyAddress;
    return r.ExtPort == 0 && r.IntPort == 0 && !anyAddress;
}

std::string RuleRefusal(int place, const TProgramContext& ctx) {
    return ctx.Text("PortForWarding", "TxtZeile") + ": " + std::to_string(place + 1) + " --> " +
           ctx.MsgAllgText("MsgKonfigError");
}

std::vector<int> RulesInUse(std::span<const TCfgPortForward> records) {
    std::vector<int> used;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].Active != 0) used.push_back(static_cast<int>(i));
    return used;
}

void StoreRules(std::span<TCfgPortForward> records, std::span<const TPortRule> rules) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        TCfgPortForward& r = records[i];
        // Past the end of the list a default rule supplies the zeros; rules beyond the last record
        // are dropped.
        const TPortRule rule = i < rules.size() ? rules[i] : TPortRule{};
        r.Active = i < rules.size() ? 1 : 0;
        r.Protocol = rule.Protocol;
        r.ExtPort = rule.ExtPort;
        r.IntPort = rule.IntPort;
        std::memcpy(r.IpAdr, rule.IpAdr.data(), 4);
    }
}

} // namespace ipnet
