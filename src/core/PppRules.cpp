/*
 * Maps device type, device variant and row number to the behaviour of a PPP destination row, in
 * functions that keep no state. WanInPppMode feeds PathWord and NeedsDialInNode, which read the
 * configuration record; the other rules see only the numbers passed to them. For device type 2
 * those two complement each other: the row whose path word is 1 is the one that needs no dial-in
 * node.
 */
#include "core/PppRules.h"

#include "record/CfgData.h"

namespace ppp {

bool WanInPppMode(const TCfgData& d) {
    return d.WegIP.TcpFct == 1;
}

// The order of the assignments settles Count: the external unit overrides the device default, and
// type 2 with variant 4 overrides both, so it gets 8 rows even in that dialog.
TListRows ListRows(std::uint32_t devTyp, std::uint32_t devSubTyp, TListKind kind) {
    TListRows r;
    r.Count = (devTyp == 7 || devTyp == 12) && devSubTyp != 5 ? 2 : 1;
    if (kind == TListKind::ExtUnit) r.Count = 3;
    if (devTyp == 2 && devSubTyp == 4) r.Count = 8;
    switch (kind) {
    case TListKind::TreePage:
        r.Shown = -1;
        break;
    case TListKind::PathPage:
        // Type 12 with variant 5 has one row, so the 1 chosen here lies past its end and finally
        // becomes -1.
        r.Shown = devTyp == 12 ? 1 : 0;
        break;
    case TListKind::IpPage7:
        r.Shown = 1;
        break;
    case TListKind::ExtUnit:
        r.Shown = 2;
        break;
    case TListKind::UmtsPage:
        r.Shown = 0;
        break;
    }
    // A row the list does not have is shown by none.
    if (r.Shown >= r.Count) r.Shown = -1;
    return r;
}

bool TreePageHidesRow(std::uint32_t devTyp, int row) {
    return devTyp == 12 && row == 1;
}

const char* DefaultNameKey(std::uint32_t devTyp, std::uint32_t devSubTyp, TListKind kind, int row,
                           int rowCount) {
    // Tested before the device type, since this row has the same name on every device.
    if (kind == TListKind::ExtUnit && row == 2) return "ZOQ_PPPZiel";
    switch (devTyp) {
    case 8:
        return row == 0 ? "GPRS_PPPZiel" : "";
    case 7:
        if (row == 0) return "GPRS_PPPZiel";
        return row == 1 && devSubTyp != 5 && rowCount > 1 ? "IP_PPPZiel" : "";
    case 11:
        return row == 0 ? "UMTS_PPPZiel" : "";
    case 12:
        if (row == 0) return "UMTS_PPPZiel";
        return row == 1 ? "GPRS_PPPZiel" : "";
    default:
        return row == 0 && devSubTyp != 4 ? "IP_PPPZiel" : "";
    }
}

bool ShowsDnsColumn(std::uint32_t devTyp, std::uint32_t devSubTyp) {
    return devTyp == 7 || devTyp == 8 || devTyp == 11 || devTyp == 12 || devSubTyp != 4;
}

bool OutgoingOnly(std::uint32_t devTyp) {
    return devTyp == 3 || devTyp == 7 || devTyp == 8 || devTyp == 9 || devTyp == 11 || devTyp == 12;
}

bool ThreeProtocols(std::uint32_t devTyp, int row) {
    return devTyp == 12 && row == 0;
}

std::optional<std::uint32_t> PathWord(const TCfgData& d, int row) {
    const bool wanPpp = WanInPppMode(d);
    switch (d.Geraet.DevTyp) {
    case 2:
        return row == 0 && wanPpp ? 1u : 0u;
    case 3:
    case 9:
        // Zero is a word to store, so callers must test whether a value is present, not whether it
        // is nonzero.
        if (row == 0 && wanPpp) return 0u;
        return std::nullopt;
    case 7:
        return row == 1 && wanPpp ? 0u : 1u;
    case 8:
        return 1u;
    case 12:
        return static_cast<std::uint32_t>(row);
    default:
        return std::nullopt;
    }
}

bool NeedsDialInNode(const TCfgData& d, int row) {
    return d.Geraet.DevTyp == 2 && !(row == 0 && WanInPppMode(d));
}

// Direction matters for type 2 only, and the row for type 7 only.
TNodeRule DialInNodeRule(std::uint32_t devTyp, int row, std::uint32_t direction) {
    switch (devTyp) {
    case 2:
        return direction == 1 ? TNodeRule::Locked : TNodeRule::Editable;
    case 7:
        return row == 0 ? TNodeRule::Locked : TNodeRule::Free;
    case 8:
    case 11:
    case 12:
        return TNodeRule::Locked;
    default:
        return TNodeRule::Free;
    }
}

} // namespace ppp
