#pragma once
// The device-type rules of the PPP destinations: which rows a destination list has and shows,
// the default names of empty rows, which devices know only outgoing connections, and the path
// word a stored destination gets.
#include <cstdint>
#include <optional>

struct TCfgData;

namespace ppp {

/// How a destination list is used: the tree page of PPP destinations; embedded in the GSM or
/// IP path page (the packet-data destination: record 1 on device type 12, record 0 otherwise),
/// in the IP path page of device type 7 (record 1), in the external unit's dialog (record 2),
/// or in the UMTS path page (the UMTS destination, record 0).
enum class TListKind : int { TreePage = 0, PathPage = 1, IpPage7 = 2, ExtUnit = 3, UmtsPage = 4 };

struct TListRows {
    /// Rows 0 to Count - 1 are made (and loaded and stored); row n edits record n.
    int Count = 1;
    /// The one row an embedded list shows; -1 for the tree page, which shows all but the rows
    /// it hides, and for an embedded list whose row does not exist (it then shows none).
    int Shown = -1;
};

/// The WAN interface of the IP path runs PPPoE (its function word is 1).
bool WanInPppMode(const TCfgData& d);

TListRows ListRows(std::uint32_t devTyp, std::uint32_t devSubTyp, TListKind kind);

/// The tree page of device type 12 shows only row 0.
bool TreePageHidesRow(std::uint32_t devTyp, int row);

/// The language key (section "PPP") of the name an empty row shows; "" for none.
const char* DefaultNameKey(std::uint32_t devTyp, std::uint32_t devSubTyp, TListKind kind, int row,
                           int rowCount);
/// Whether the list's DNS column caption is shown.
bool ShowsDnsColumn(std::uint32_t devTyp, std::uint32_t devSubTyp);

/// Devices that know only outgoing PPP connections (3, 7, 8, 9, 11, 12).
bool OutgoingOnly(std::uint32_t devTyp);
/// Whether row 0 of device type 12 offers only three protocols (no "CHAP or PAP").
bool ThreeProtocols(std::uint32_t devTyp, int row);

/// The path word `Weg` a store writes for row `row`; none where it stays as it is.
std::optional<std::uint32_t> PathWord(const TCfgData& d, int row);
/// Device type 2 (unless row 0 while the WAN runs PPP): a named outgoing destination needs a
/// dial-in node.
bool NeedsDialInNode(const TCfgData& d, int row);

/// How the dial-in node column behaves by device type and direction.
enum class TNodeRule : std::uint8_t {
    /// Editable (device type 2, outgoing).
    Editable,
    /// Emptied and locked (device type 2 incoming; 7 row 0; 8, 11, 12).
    Locked,
    /// The list's layout decides (every other case).
    Free,
};
TNodeRule DialInNodeRule(std::uint32_t devTyp, int row, std::uint32_t direction);

} // namespace ppp
