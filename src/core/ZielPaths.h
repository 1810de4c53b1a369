#pragma once
// The transmission paths of the receiving-centre destinations: which entry of a destination's
// path list is which of the device's paths, which of them reach a centre over IP, which
// protocol types a path offers, and the page's defaults per device type. The destination page,
// its store check and the report share these rules.
#include <array>
#include <cstdint>
#include <vector>

namespace ziele {

/// The protocol types in the order of the catalogue's list (core/fields/ZielNsl.def, kTyp).
enum TTypEntry : int { TypVdsStd, TypTelim, TypVoq, TypKij, TypAes, TypSiaDc03, TypVdsIp, kTypEntries };

/// The code `CfgData.ZielNsl.Typ` holds for an entry: 0, 1, 2, 3, 4, 5 and 0 for VdS over IP.
int TypCode(int entry);

/// Whether path kind `kind` (0 the device's first path, 1 its second) of the device type is
/// the one that reaches a centre by address (its IP, GPRS or UMTS path): any path of types 7, 9
/// and 12, the first of types 3 and 11, the second of types 2, 5 and 8.
bool IsDataPath(std::uint32_t devTyp, std::uint32_t kind);
/// A dial path of a device that also has a data path: the first of types 2, 5 and 8, the second
/// of types 3, 9 and 11. Its call numbers are typed as numbers, not as addresses.
bool IsDialPathOfIpDevice(std::uint32_t devTyp, std::uint32_t kind);
/// The device types with an ISDN or analogue line: 0, 1, 2, 4, 5, 6 and 8.
bool HasFixedLinePath(std::uint32_t devTyp);

/// Whether a column's KOZD box is offered: never, always, or unless the customer's device kind
/// is 3.
enum class TKozdBox : std::uint8_t { Hidden, Shown, ByDevKind };

struct TTypOffer {
    /// Entries of TTypEntry in list order.
    std::vector<int> Entries;
    TKozdBox Kozd = TKozdBox::Hidden;
};

/// What a column's protocol list offers on path kind `kind`: by device type and variant, with
/// VOQ for the second destination of variant 3 (`record` its record index). With the SIA option
/// a dial path that offers TELIM offers SIA DC-03 alone.
TTypOffer OfferedTypes(std::uint32_t devTyp, std::uint32_t variant, std::uint32_t kind, bool sia, int record);

/// The path entry that the fault routine of the second path reports over: 1 on types 3 and 7,
/// none (-1) on types 1, 4 and 6, else 0.
int FaultPathEntry(std::uint32_t devTyp);

/// The path kind an emptied destination falls back to: 1 on type 3, on type 11 the first path
/// while the receiving-centre tab is shown and the second otherwise, 0 elsewhere.
std::uint32_t DefaultPathKind(std::uint32_t devTyp, bool nslTabShown);

/// How the destination page offers the paths of a device type and variant.
struct TPagePaths {
    /// Path type numbers (Global_Fkt::WegTypNr) of the first and the second path.
    int First = 255;
    int Second = 255;
    /// Variant 5: the first path is two WAN interfaces, each an entry of the list.
    bool TwoWan = false;
    /// The path lists that the user cannot change.
    bool NslFixed = false;
    bool SmsFixed = false;
    bool VoiceFixed = false;
    /// The path entry of a destination without a name.
    std::uint32_t DefaultWeg = 0;
    std::uint32_t DefaultVoiceWeg = 0;
    /// The path kind of list entries 0 to 2, then the entry of the first and of the second path.
    std::array<std::uint32_t, 5> PathKind{0, 1, 0, 0, 1};
};

/// `alarmBox`: the settings switch of the alarm box, which fixes the paths of type 3.
TPagePaths PagePathsOf(std::uint32_t devTyp, std::uint32_t variant, bool alarmBox);

/// The path kind of a list entry; an entry outside the list (none chosen) counts as the first.
inline std::uint32_t KindOf(const std::array<std::uint32_t, 5>& pathKind, int entry) {
    return entry >= 0 && entry < 3 ? pathKind[static_cast<std::size_t>(entry)] : 0;
}

} // namespace ziele
