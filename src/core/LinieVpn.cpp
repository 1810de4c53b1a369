/*
 * Converts between the tunnel records and the choice list built from them: ListedTunnels filters
 * the records, ItemOfStored finds the list position of a stored number, and TunnelOfText turns the
 * chosen text back into a number.
 */
#include "core/LinieVpn.h"

#include "record/CfgData.h"
#include "rtl/Cp1252.h"

#include <iterator>

namespace linievpn {

namespace {
std::string Designation(const TCfgVpn& v) {
    return rtl::FromRecordText(v.VPNBez);
}
} // namespace

std::vector<int> ListedTunnels(const TCfgData& d) {
    std::vector<int> listed;
    for (int k = 0; k < static_cast<int>(std::size(d.Vpn)); ++k) {
        const TCfgVpn& v = d.Vpn[k];
        if (!Designation(v).empty() && v.Typ == 2 && (v.Line != 0 || v.Line1 != 0)) listed.push_back(k);
    }
    return listed;
}

// Counting gives the position because the list ascends: with tunnels 1, 4 and 6 listed, a stored 5
// counts two of them and gives item 1, and a stored 0 stays at -1.
int ItemOfStored(const std::vector<int>& listed, std::uint32_t vpnNr) {
    int item = -1;
    for (const int k : listed)
        if (static_cast<std::uint32_t>(k) <= vpnNr) ++item;
    return item;
}

std::uint32_t TunnelOfText(const TCfgData& d, const std::string& text) {
    // An empty choice names no tunnel, even where a tunnel has no designation.
    if (text.empty()) return kNoTunnel;
    for (int k = 0; k < static_cast<int>(std::size(d.Vpn)); ++k)
        if (Designation(d.Vpn[k]) == text) return static_cast<std::uint32_t>(k);
    return kNoTunnel;
}

} // namespace linievpn
