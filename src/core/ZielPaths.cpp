/*
 * Holds the path rules as tables in code, keyed by device type and, where it matters, by variant.
 * Path kind 0 or 1 is the common currency: PagePathsOf builds the array that turns a list entry
 * into a kind, and the other rules take that kind. None of the functions keeps state, so they may
 * be called in any order.
 */
#include "core/ZielPaths.h"

#include "core/Globalfkt.h"

namespace ziele {

namespace {

bool OneOf(std::uint32_t v, std::initializer_list<std::uint32_t> set) {
    for (std::uint32_t s : set)
        if (v == s) return true;
    return false;
}

} // namespace

// Two entries share code 0, the standard VdS type and VdS over IP, so a code alone does not lead
// back to one entry. An entry outside the list also gives 0.
int TypCode(int entry) {
    constexpr int kCodes[kTypEntries] = {0, 1, 2, 3, 4, 5, 0};
    return entry >= 0 && entry < kTypEntries ? kCodes[entry] : 0;
}

bool IsDataPath(std::uint32_t devTyp, std::uint32_t kind) {
    if (OneOf(devTyp, {7, 9, 12})) return true;
    if (OneOf(devTyp, {3, 11})) return kind == 0;
    if (OneOf(devTyp, {2, 5, 8})) return kind != 0;
    return false;
}

bool IsDialPathOfIpDevice(std::uint32_t devTyp, std::uint32_t kind) {
    return (kind == 0 && OneOf(devTyp, {2, 5, 8})) || (kind == 1 && OneOf(devTyp, {3, 9, 11}));
}

bool HasFixedLinePath(std::uint32_t devTyp) {
    return OneOf(devTyp, {0, 1, 2, 4, 5, 6, 8});
}

// Picks the entries by device type first and applies the SIA option last, as that replaces a
// finished list.
TTypOffer OfferedTypes(std::uint32_t dev, std::uint32_t variant, std::uint32_t kind, bool sia, int record) {
    TTypOffer o;
    const bool first = kind == 0;
    // Variant 5 adds AES on types 3, 7 and 9 but not on types 2 and 5, hence two flags.
    const bool aes12 = variant == 1 || variant == 2;
    const bool aes125 = aes12 || variant == 5;
    switch (dev) {
    case 0:
        o.Entries = first ? std::vector<int>{TypVdsStd, TypTelim} : std::vector<int>{TypVdsStd};
        o.Kozd = first ? TKozdBox::Hidden : TKozdBox::Shown;
        break;
    case 1:
    case 4:
    case 6:
        o.Entries = first ? std::vector<int>{TypVdsStd, TypTelim} : std::vector<int>{TypVdsStd};
        break;
    case 2:
    case 5:
        if (first) {
            o.Entries = {TypVdsStd, TypTelim};
            // The record index counts from 0, so 1 is the second destination.
            if (variant == 3 && record == 1) o.Entries.push_back(TypVoq);
        } else {
            o.Entries = {TypVdsIp};
            // The order of the pushes is the list order: AES, where offered, stands before KIJ.
            if (aes12) o.Entries.push_back(TypAes);
            o.Entries.push_back(TypKij);
        }
        o.Kozd = first ? TKozdBox::Hidden : TKozdBox::Shown;
        break;
    case 3:
    case 9:
        if (!first) {
            o.Entries = {TypVdsStd};
        } else {
            o.Entries = {TypVdsIp};
            if (aes125) o.Entries.push_back(TypAes);
            o.Entries.push_back(TypKij);
        }
        o.Kozd = first ? TKozdBox::Shown : TKozdBox::Hidden;
        break;
    case 7:
        o.Entries = {TypVdsIp};
        if (aes125) o.Entries.push_back(TypAes);
        o.Entries.push_back(TypKij);
        o.Kozd = TKozdBox::ByDevKind;
        break;
    case 8:
        o.Entries =
            first ? std::vector<int>{TypVdsStd, TypTelim} : std::vector<int>{TypVdsIp, TypAes, TypKij};
        o.Kozd = first ? TKozdBox::Hidden : TKozdBox::Shown;
        break;
    case 11:
        o.Entries = first ? std::vector<int>{TypVdsIp, TypAes, TypKij} : std::vector<int>{TypVdsStd};
        o.Kozd = first ? TKozdBox::Shown : TKozdBox::Hidden;
        break;
    case 12:
        o.Entries = {TypVdsIp, TypAes, TypKij};
        o.Kozd = TKozdBox::ByDevKind;
        break;
    default: // 10 and unknown types: a plain dial path
        o.Entries = {TypVdsStd};
        break;
    }
    if (sia) {
        // Type 0 offers VdS and TELIM on its first path, which becomes SIA DC-03 alone; its second
        // path has no TELIM and keeps its list.
        for (int e : o.Entries)
            if (e == TypTelim) {
                // This assignment replaces the vector being walked, so the loop must end right
                // after it.
                o.Entries = {TypSiaDc03};
                break;
            }
    }
    return o;
}

int FaultPathEntry(std::uint32_t devTyp) {
    if (OneOf(devTyp, {3, 7})) return 1;
    // Types above 12 are unknown and get no entry, like the types without a second path to report.
    if (OneOf(devTyp, {1, 4, 6}) || devTyp > 12) return -1;
    return 0;
}

std::uint32_t DefaultPathKind(std::uint32_t devTyp, bool nslTabShown) {
    if (devTyp == 3) return 1;
    if (devTyp == 11) return nslTabShown ? 0 : 1;
    return 0;
}

// Sets the general values first and lets variant 5 override them at the end, so that block has to
// stay last.
TPagePaths PagePathsOf(std::uint32_t dev, std::uint32_t variant, bool alarmBox) {
    TPagePaths p;
    p.First = Global_Fkt::WegTypNr(dev, 0);
    p.Second = Global_Fkt::WegTypNr(dev, 1);
    p.NslFixed = OneOf(dev, {6, 9, 10}) || (dev == 2 && variant == 4) || (dev == 3 && alarmBox);
    p.SmsFixed = OneOf(dev, {3, 7, 10, 11, 12});
    p.VoiceFixed = !OneOf(dev, {1, 4});
    p.DefaultVoiceWeg = OneOf(dev, {3, 7, 11, 12}) ? 1 : 0;
    // Without the alarm box, type 3 defaults to its second path: entry 1 normally, but entry 2 in
    // variant 5, where entries 0 and 1 are both the first path.
    if (dev == 3) p.DefaultWeg = alarmBox ? 0 : (variant == 5 ? 2 : 1);
    if (variant == 5) {
        // The first path's two WAN interfaces are entries 0 and 1, the second path entry 2;
        // both lists of such a device stay free.
        p.TwoWan = true;
        // Undoes the lock set above, for example for type 9.
        p.NslFixed = false;
        // Entries 0, 1 and 2 have the kinds 0, 0 and 1; the last two values say that the first
        // path starts at entry 0 and the second is entry 2.
        p.PathKind = {0, 0, 1, 0, 2};
    }
    return p;
}

} // namespace ziele
