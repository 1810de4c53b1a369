/*
 * Searches the stored configuration for a part that still depends on a PPP destination and turns
 * the finding into a message key. PppUse tests the possible users in a fixed order and returns at
 * the first hit, so a destination with several users reports just one. Its result then goes to
 * NameInUseKey or DirectionInUseKey, depending on the change being attempted.
 */
#include "core/PppUsage.h"

#include "core/PppRules.h"

#include "record/CfgData.h"

namespace ppp {

namespace {

/// A receiving centre's path selection that sends over the packet-data link: item 1, or item 2
/// on device variant 5.
bool OverPacketLink(const TCfgData& d, const TCfgZielNsl& z) {
    return z.Weg == 1 || (z.Weg == 2 && d.Geraet.DevSubTyp == 5);
}

bool AnyPacketDestination(const TCfgData& d) {
    for (const TCfgZielNsl& z : d.ZielNsl)
        if (OverPacketLink(d, z)) return true;
    return false;
}

} // namespace

// The row also indexes PppZiel below, so it must be a valid record number.
TPppUse PppUse(const TCfgData& d, int row) {
    const auto n = static_cast<std::uint32_t>(row);
    const std::uint32_t dev = d.Geraet.DevTyp;
    // A destination number left in a row whose Ppp is 0 does not count as a use.
    for (const TCfgFernzugangIsdn& r : d.WegISDN.Fernzugang)
        if (r.Ppp != 0 && r.PppZiel == n) return TPppUse::RemoteAccess;
    if (d.Geraet.DevSubTyp == 4 && d.WegIP.LanPppZiel == n) return TPppUse::IpPath;
    if (dev == 7 && row == 0) {
        // The name is not looked at: a path word left on the packet link counts.
        if (AnyPacketDestination(d)) return TPppUse::PacketDestination;
        // Here n is 0, so a tunnel whose number is simply zero counts as a user.
        if (d.Vpn[0].PppZielNr == n || d.Vpn[1].PppZielNr == n) return TPppUse::IpPath;
    }
    if (dev == 8 && d.PppZiel[row].VbDir == 0 && AnyPacketDestination(d)) return TPppUse::PacketDestination;
    // These are rows for which PathWord gives 0 while the WAN runs PPP. Unlike the packet link
    // test, this one skips receiving centres without a name.
    if (WanInPppMode(d) && ((dev == 3 && row == 0) || (dev == 7 && row == 1)))
        for (const TCfgZielNsl& z : d.ZielNsl)
            if (z.Name[0] != '\0' && !OverPacketLink(d, z)) return TPppUse::IpDestination;
    return TPppUse::None;
}

const char* NameInUseKey(TPppUse use) {
    switch (use) {
    case TPppUse::RemoteAccess:
        return "MsgZielBenutztFernzugang";
    case TPppUse::IpPath:
        return "MsgZielBenutztIPWegIntern";
    case TPppUse::PacketDestination:
        return "MsgZielBenutztZielGprs";
    case TPppUse::IpDestination:
        return "MsgZielBenutztZielIp";
    case TPppUse::None:
        break;
    }
    return "";
}

// A key exists for two uses only; the packet and IP destination uses give "" here although
// NameInUseKey has keys for them.
const char* DirectionInUseKey(TPppUse use) {
    switch (use) {
    case TPppUse::RemoteAccess:
        return "MsgZielBenutztFerzugKommend";
    case TPppUse::IpPath:
        return "MsgZielBenutztIPWegGehend";
    default:
        return "";
    }
}

} // namespace ppp
