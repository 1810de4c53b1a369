/*
 * Holds the rules for which function the interface slots X1, X2, X3X5 and X6 may carry and what a
 * change of function brings with it. OfferedFunctions and PanelTypeKeys supply the choices;
 * SlotsToClear, AsksReset and PresetRate work out the consequences for the other slots, the reset
 * question and the rate. The remaining functions test the group settings against slots and lines
 * and read a typed delay. Nothing is stored here: each function returns its answer, and acting on
 * it is left to the caller.
 */
#include "core/SchnittstRules.h"

#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/SchnittstWriters.h"
#include "core/fields/Geraet.h"
#include "record/CfgData.h"

#include <algorithm>
#include <charconv>

namespace schnittst {

namespace {

bool Panel(int f) {
    return IsPanelFunction(f);
}

} // namespace

// The codes come in the order of the calls below, not sorted. Slot X1 on device type 11 with espa
// gives 0, 1, 2, 13, 7, 11; type 12 gives the same without 2.
std::vector<long long> OfferedFunctions(TSlot slot, std::uint32_t devTyp, bool espa) {
    const bool fzs = devTyp != 12;
    const bool umts = devTyp == 11 || devTyp == 12;
    std::vector<long long> codes;
    const auto add = [&codes](bool offered, int code) {
        if (offered) codes.push_back(code);
    };
    switch (slot) {
    case SlotX1:
        for (int c : {0, 1})
            add(true, c);
        add(fzs, 2);
        add(true, 13);
        break;
    case SlotX2:
        add(true, 0);
        add(fzs, 2);
        for (int c : {4, 3, 5, 6})
            add(true, c);
        break;
    case SlotX3X5:
        for (int c : {0, 1, 3, 5, 6, 13})
            add(true, c);
        break;
    default:
        // Returns at once, so slot X6 never gets the optional codes 7 and 11.
        return {0, 8};
    }
    add(espa, 7);
    add(umts, 11);
    return codes;
}

std::vector<std::string_view> PanelTypeKeys(TSlot slot, int f) {
    // Slot X6 has its three entries whatever the function is, so it is settled before f is looked
    // at.
    if (slot == SlotX6) return {"GMAABI_Prot0", "GMAABI_Prot1", "GMAABI_Prot2"};
    if (f == 13) return {"GMASintony"};
    if (slot == SlotX2 && f == 4) return {"GMAHager1"};
    if (slot != SlotX2 && slot != SlotX3X5) return {};
    if (f == 3) return {"GMADaitem1"};
    if (f == 5) return {"GMASecuriton1", "GMASecuriton2"};
    if (f == 6) return {"GMACM2031"};
    return {};
}

// The result is a position in the list of PanelTypeKeys and must follow its order: value 22 is the
// second Securiton entry, and 11, 12 and 13 in slot X6 are entries 0, 1 and 2. Any other value
// selects the first entry.
int PanelTypeItem(TSlot slot, int f, int v) {
    if (f == 5 && (slot == SlotX2 || slot == SlotX3X5) && v == 22) return 1;
    if (f == 8 && slot == SlotX6 && v >= 11 && v <= 13) return v - 11;
    return 0;
}

// Returns a mask with one bit per slot, 1u << slot, and leaves `now` unchanged. If X1 is to take
// 13 while X3X5 holds 1 and X6 holds 8, the bits of X3X5 and X6 are both set.
unsigned SlotsToClear(TSlot slot, int f, const TFunctions& now, bool espa) {
    const auto bit = [](TSlot s) { return 1u << s; };
    const auto is = [&now](TSlot s, int code) { return now[s] == code; };
    const auto panel = [&now](TSlot s) { return Panel(now[s]); };
    const auto panelOrBus = [&now](TSlot s) { return Panel(now[s]) || now[s] == 1; };
    const auto busOrSintony = [&now](TSlot s) { return now[s] == 1 || now[s] == 13; };
    unsigned clear = 0;
    const auto when = [&clear, &bit](TSlot s, bool holds) {
        if (holds) clear |= bit(s);
    };
    // The two slots other than `slot` among X1, X2, X3X5 with the same one-slot function.
    const auto single = [&](int code) {
        for (TSlot s : {SlotX1, SlotX2, SlotX3X5})
            when(s, s != slot && is(s, code));
    };
    // Function 2 fits into only one of X1 and X2, so choosing it in one clears it from the other.
    if (f == 2 && (slot == SlotX1 || slot == SlotX2))
        when(slot == SlotX1 ? SlotX2 : SlotX1, is(slot == SlotX1 ? SlotX2 : SlotX1, 2));
    if (espa && f == 7 && slot != SlotX6) single(7);
    if (f == 11 && slot != SlotX6) single(11);
    switch (slot) {
    case SlotX1:
        if (f == 1 || f == 13) {
            when(SlotX2, panel(SlotX2));
            // Function 1 may stand in X1 and X3X5 together, whereas 13 in X1 also drives a 1 out
            // of X3X5.
            when(SlotX3X5, f == 1 ? panel(SlotX3X5) : panelOrBus(SlotX3X5));
            when(SlotX6, is(SlotX6, 8));
        }
        break;
    case SlotX2:
        if (Panel(f)) {
            when(SlotX1, busOrSintony(SlotX1));
            when(SlotX3X5, panelOrBus(SlotX3X5));
            when(SlotX6, is(SlotX6, 8));
        }
        break;
    case SlotX3X5:
        if (f == 1 || Panel(f)) {
            when(SlotX2, panel(SlotX2));
            // The counterpart of the X1 case: a 1 chosen here leaves a 1 in X1 alone and removes
            // only 13.
            when(SlotX1, f == 1 ? is(SlotX1, 13) : busOrSintony(SlotX1));
            when(SlotX6, is(SlotX6, 8));
        }
        break;
    default:
        if (f == 8) {
            when(SlotX1, busOrSintony(SlotX1));
            when(SlotX2, panel(SlotX2));
            when(SlotX3X5, panelOrBus(SlotX3X5));
        }
        break;
    }
    return clear;
}

bool AsksReset(TSlot slot, int f, int p, int item, bool busModule) {
    switch (slot) {
    case SlotX1:
        // The bus module is a condition for the whole bracket: without it slot X1 never asks. In
        // slot X3X5 the bus module is reason enough by itself.
        return (f == 1 || f == 13 || (p == 1 && (f == 0 || f == 2 || f == 7))) && busModule;
    case SlotX2:
        return f == 3 || f == 4 || f == 5 || f == 6 || f == 12;
    case SlotX3X5:
        return busModule || f == 3 || f == 4 || f == 5 || f == 6 || f == 12 ||
               (item >= 2 && p != 0 && p != 1 && p != 7 && p != 13);
    default:
        return true;
    }
}

int PresetRate(int f) {
    if (f == 2) return 2;
    if (f == 7) return 1;
    if (f == 11) return 3;
    if (Panel(f)) return f == 13 ? 0 : 2;
    // Minus one means no preset; 0 is a real preset, so callers must not test for zero.
    return -1;
}

// Each slot has its own list of functions that rule the group out; one hit is enough. Function 1
// rules it out in no slot.
bool GroupUsable(const TFunctions& fn) {
    const int x1 = fn[SlotX1], x2 = fn[SlotX2], x3 = fn[SlotX3X5];
    return x1 != 2 && x1 != 7 && x1 != 13 && !(x2 >= 2 && x2 <= 7) && x2 != 13 && x3 != 3 && x3 != 5 &&
           x3 != 6 && x3 != 7 && x3 != 12 && x3 != 13 && fn[SlotX6] != 8;
}

bool LinesOrPortsUsed(const TCfgData& d, const Global_Fkt& gf) {
    for (int i = 0; i < 256; ++i)
        if (!gf.IsLinieNslEmpty(i) || d.Linie[i].LiFkt != 0 || d.LinieSms[i].Ausl != 0 ||
            d.LinieVoice[i].Ausl != 0)
            return true;
    for (const TCfgPort& p : d.Port)
        if (p.Modul != 0) return true;
    return false;
}

// Returns the 0-based index of the first line with RTyp above 1, so 0 is a hit and -1 means no
// conflict. Group types other than 2, 3 and 4 are not checked.
int LineAgainstGroup(const TCfgData& d) {
    const std::uint32_t stored = d.Geraet.GrpTyp;
    if (stored != 2 && stored != 3 && stored != 4) return -1;
    for (int i = 0; i < 256; ++i)
        if (d.Linie[i].RTyp > 1) return i;
    return -1;
}

bool GroupTypeOffered(std::uint32_t grpTyp) {
    const auto types = fields::Field(fields::Geraet::GrpTyp).Items();
    return std::any_of(types.begin(), types.end(),
                       [grpTyp](const fields::TValueItem& t) { return t.Value == grpTyp; });
}

// The item is a position in the catalogue's list, not the group type itself; a position outside
// the list, such as -1, gives 0.
std::uint32_t GroupTypeOfItem(int item) {
    const auto types = fields::Field(fields::Geraet::GrpTyp).Items();
    return item >= 0 && static_cast<std::size_t>(item) < types.size()
               ? static_cast<std::uint32_t>(types[static_cast<std::size_t>(item)].Value)
               : 0;
}

std::string_view GroupDestinationsKind(std::uint32_t grpTyp) {
    switch (grpTyp) {
    case 1:
    case 3:
        return "5"; // the server destination
    case 4:
        return "8"; // the panel's IP destinations
    default:
        return {};
    }
}

// Empty text, a sign or a blank gives no value at all, which differs from the 0 returned for
// digits too large for an int. So "0090" gives 90, "-5" gives nullopt and "99999999999" gives 0.
std::optional<int> DelayDigits(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace schnittst
