// Default values of the alarm lines and their routing, and of the outputs of module slots.
#include "core/CfgDocument.h"
#include "core/CfgView.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kLines = 256;
constexpr int kPorts = 152;
constexpr int kSlots = 16;

// Line numbers of the first two lines of the n-th type-3 (or type-5/14) module.
constexpr int kTableA[kSlots] = {3, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37};
constexpr int kTableB[kSlots] = {7, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38};

// The word between the measuring group and the line check that no page names yet: the
// threshold of the JOQ input, 0 by default.
constexpr std::size_t kLinieJoqSchwelle = 352;
static_assert(offsetof(TCfgLinie, Res352) == kLinieJoqSchwelle);

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kSlots;
}

// The first line index of a slot, -1 when the slot is outside 0..15 or owns no line.
int FirstLineOf(const Global_Fkt& g, int slot) {
    if (!ValidSlot(slot)) return -1;
    const std::uint32_t first = g.Doc.ModulRange[slot].FirstLine;
    return first >= 1 && first <= kLines ? static_cast<int>(first) - 1 : -1;
}

int FirstPortOf(const Global_Fkt& g, int slot) {
    if (!ValidSlot(slot)) return -1;
    const std::uint32_t first = g.Doc.ModulRange[slot].FirstPort;
    return first >= 1 && first <= kPorts ? static_cast<int>(first) - 1 : -1;
}

bool ValidLine(int line) {
    return line >= 0 && line < kLines;
}

bool ValidPort(int port) {
    return port >= 0 && port < kPorts;
}

bool ExtBus(const Global_Fkt& g) {
    return g.Doc.CfgData.SchnittstAllg.LiBuendel != 0;
}

bool PrimAlter(const Global_Fkt& g) {
    return (g.Doc.CfgKunde.OptFlags & kCfgOptPrimAlter) != 0;
}

// A default line name: the line-type text without its three-character code.
std::string DefaultLineName(const Global_Fkt& g, int entry) {
    return rtl::Utf8Mid(g.Ctx.VdsTypText[entry], 3);
}

void SetLineText(const Global_Fkt& g, int line, const std::string& text) {
    // The field holds 60 characters, but the terminating zero is kept for readers that expect one.
    rtl::ToRecordText(g.Doc.CfgData.Linie[line].Txt, text);
}

bool InternalPointsProtected(const Global_Fkt& g) {
    const TCfgData& d = g.Doc.CfgData;
    return std::any_of(std::begin(d.Modul), std::end(d.Modul),
                       [](const TCfgModul& m) { return m.SuML != 0; });
}

bool IsInternalLine(const TCfgLinie& l) {
    return l.ModulArt == 2 && l.ModulAdr == 15;
}

bool IsInternalPort(const TCfgPort& p) {
    return p.ModulTyp == 2 && (p.ModulPos == 8 || p.ModulPos == 9);
}

void ResetLineSettings(const Global_Fkt& g, int i) {
    TCfgLinie& l = g.Doc.CfgData.Linie[i];
    l.ModulIdx = l.ModulArt = l.ModulAdr = l.ScharfFreigabe = l.LiFkt = 0;
    // The three port actions of the security function and the four parameter groups after them.
    std::memset(l.SecPort, 0, sizeof l.SecPort);
    l.Bereich = l.Abschaltbar = l.Negiert = l.VirtLiNr = 0;
    l.Widerstand = l.Option2 = l.Pol = l.Puls = 0;
    l.ModulGruppe = l.ModulFkt = 0;
    std::memset(l.Res352, 0, sizeof l.Res352); // JoqSchwelle
    l.Freigabe = 15;
    l.Flag = 1;
    l.DisKamera = 1;
    l.Option1 = 1;
    l.LiNr = static_cast<std::uint32_t>(i);
    l.WertAlarm = static_cast<std::uint32_t>(g.Ctx.BMASchwellwertA);
    l.WertRuhe = static_cast<std::uint32_t>(g.Ctx.BMASchwellwertR);
    std::memset(l.Txt, 0, sizeof l.Txt);
    l.RTyp = g.Ctx.SoAktiv ? 0 : 1;
}

void ResetLineRouting(const Global_Fkt& g, int i) {
    TCfgData& d = g.Doc.CfgData;
    TCfgLinieNsl& n = d.LinieNsl[i];
    n.Code = n.CodeRuhe = 255;
    n.SiaCode = n.SiaCodeRuhe = 0;
    n.Aktiv = 1;
    n.Nak = 1;
    n.NslOne = PrimAlter(g) ? 1 : 0;
    std::memset(&n.Ziel, 0, sizeof n.Ziel);

    TCfgLinieSms& s = d.LinieSms[i];
    s.Ausl = 0;
    s.Aktiv = 1;
    std::memset(s.Txt, 0, sizeof s.Txt);
    std::memset(&s.Ziel, 0, sizeof s.Ziel);

    TCfgLinieVoice& v = d.LinieVoice[i];
    v.Ausl = 0;
    v.Aktiv = 1;
    v.One = 0;
    std::memset(v.Ansage, 0, sizeof v.Ansage);
    std::memset(&v.Ziel, 0, sizeof v.Ziel);

    TCfgLinieEMail& e = d.LinieEMail[i];
    e.Ausl = 0;
    e.ImageBit2 = 1;
    std::memset(e.Text, 0, sizeof e.Text);
    std::memset(&e.Ziel, 0, sizeof e.Ziel);
}

void ResetPort(const Global_Fkt& g, int p) {
    TCfgPort& r = g.Doc.CfgData.Port[p];
    std::memset(r.Bez, 0, sizeof r.Bez);
    r.Modul = r.ModulPos = r.ModulTyp = r.Bereich = r.Invers = r.Fkt = r.LiFkt = r.Belegt = 0;
    r.LiRolle = r.Nsl = r.Dtmf = r.Sms = r.HlpDsk = r.Zeit1 = r.Zeit2 = r.Modus = 0;
    // The six parameter words around the two times and the mode.
    std::memset(r.Res089, 0, sizeof r.Res089);
    std::memset(r.Res101, 0, sizeof r.Res101);
    std::memset(r.Res113, 0, sizeof r.Res113);
    std::memset(r.Bereiche, 0, sizeof r.Bereiche);
}

// Unused for the module line defaults: no routing at all (or, on an extension bus, no virtual line).
bool StrictlyUnused(const Global_Fkt& g, int line) {
    const TCfgData& d = g.Doc.CfgData;
    if (ExtBus(g)) return d.Linie[line].VirtLiNr == 0;
    return g.IsLinieNslEmpty(line) && d.LinieSms[line].Ausl == 0 && d.LinieVoice[line].Ausl == 0 &&
           d.Linie[line].LiFkt == 0;
}

// This slot's 1-based position among the slots 0..slot whose module type is one of `types`.
template <std::size_t N> int CountModules(const Global_Fkt& g, int slot, const int (&types)[N]) {
    int k = 0;
    for (int s = 0; s <= slot; ++s)
        if (std::find(std::begin(types), std::end(types), static_cast<int>(g.Doc.ModulRange[s].Typ)) !=
            std::end(types))
            ++k;
    return k;
}

// The first two lines of a module get their names and numbers when unused; true for L0 when it was set.
template <std::size_t N> bool SetModuleLineDefaults(const Global_Fkt& g, int slot, const int (&types)[N]) {
    const int l0 = FirstLineOf(g, slot);
    if (l0 < 0) return false;
    const int k = CountModules(g, slot, types);
    bool firstSet = false;
    for (int j = 0; j < 2; ++j) {
        const int line = l0 + j;
        if (!ValidLine(line) || !StrictlyUnused(g, line)) continue;
        SetLineText(g, line, DefaultLineName(g, j == 0 ? 3 : 13));
        // The count is at least 1 when this slot holds such a module; a caller that asks for a
        // slot of another type gets the first module's numbers rather than a read outside the table.
        const int row = std::clamp(k, 1, kSlots) - 1;
        g.Doc.CfgData.Linie[line].LiNr =
            static_cast<std::uint32_t>((j == 0 ? kTableA[row] : kTableB[row]) - 1);
        if (j == 0) firstSet = true;
    }
    return firstSet;
}

// The 14 source flags of a summary-fault set lead the set, in record order.
void SetSources(TCfgSumStoerPort& s, const std::uint32_t (&v)[14]) {
    static_assert(offsetof(TCfgSumStoerPort, Weg1) == 0 && offsetof(TCfgSumStoerPort, S1Dev) == 13 * 4);
    std::memcpy(&s, v, sizeof v);
}

std::string PortText(const Global_Fkt& g, const char* key) {
    return g.ReadLangText("Ports", key);
}

void SetPortName(const Global_Fkt& g, int p, const std::string& text) {
    rtl::ToRecordText(g.Doc.CfgData.Port[p].Bez, text);
}

} // namespace

void Global_Fkt::ResetLinien() {
    TCfgData& d = Doc.CfgData;
    for (int i = 0; i < kLines; ++i) {
        TCfgLinie& l = d.Linie[i];
        l.LiNr = static_cast<std::uint32_t>(i);
        TCfgLinieNsl& n = d.LinieNsl[i];
        n.Code = n.CodeRuhe = 255;
        n.SiaCode = n.SiaCodeRuhe = 0;
        n.Nak = 1;
        l.Freigabe = 15;
        l.Flag = 1;
        l.DisKamera = 1;
        l.RTyp = Ctx.SoAktiv ? 0 : 1;
    }
}

void Global_Fkt::ResetLinienFrom(int firstLine, int firstPort) {
    TCfgData& d = Doc.CfgData;
    const bool protect = InternalPointsProtected(*this);
    // On an extension bus the routing of lines 0..31 survives everything but a full reset.
    const bool keepBusRouting = ExtBus(*this) && (firstLine != 0 || firstPort != 0);
    for (int i = std::max(firstLine, 0); i < kLines; ++i) {
        if (protect && IsInternalLine(d.Linie[i])) continue;
        ResetLineSettings(*this, i);
        if (keepBusRouting && i < 32) continue;
        ResetLineRouting(*this, i);
    }
    for (int p = std::max(firstPort, 0); p < kPorts; ++p) {
        if (protect && IsInternalPort(d.Port[p])) continue;
        ResetPort(*this, p);
    }
    if (View != nullptr) View->ReloadLinePage();
}

int Global_Fkt::GetLinieMaskBytes() const {
    std::uint32_t n = 0;
    for (int s = kSlots - 1; s >= 0; --s)
        if (Doc.ModulRange[s].LastLine != 0) {
            // No range holds more lines than the record.
            n = std::min<std::uint32_t>(Doc.ModulRange[s].LastLine, kLines);
            break;
        }
    if (HasModulVariant(11)) n = 16;
    if (HasModulVariant(12)) n = 24;
    if (HasModulVariant(13)) n = 73;
    if (HasSchnittstFunction(4)) n = 16;
    if (ExtBus(*this)) n = 32;
    return static_cast<int>((n + 7) / 8);
}

void Global_Fkt::AssignLinienToSlot(int slot) {
    const int l0 = FirstLineOf(*this, slot);
    if (l0 < 0) return;
    const int last = static_cast<int>(std::min<std::uint32_t>(Doc.ModulRange[slot].LastLine, kLines));
    for (int i = l0; i < last; ++i)
        if (Doc.CfgData.Linie[i].Bereich == 0)
            Doc.CfgData.Linie[i].Bereich = static_cast<std::uint32_t>(slot);
}

void Global_Fkt::SetLinieDefaultsTyp3(int slot) {
    SetModuleLineDefaults(*this, slot, {3});
}

void Global_Fkt::SetLinieDefaultsTyp5(int slot) {
    if (!SetModuleLineDefaults(*this, slot, {5, 14})) return;
    TCfgLinie& l = Doc.CfgData.Linie[FirstLineOf(*this, slot)];
    l.ModulFkt = 0;
    l.WertAlarm = static_cast<std::uint32_t>(Ctx.BMASchwellwertA);
    l.WertRuhe = static_cast<std::uint32_t>(Ctx.BMASchwellwertR);
    l.Widerstand = 0;
    l.Option1 = 1;
    l.Option2 = 0;
    l.Pol = 0;
    l.Puls = 0;
}

void Global_Fkt::SetDefaultLinieNamesA(int slot) {
    const int l0 = FirstLineOf(*this, slot);
    if (l0 < 0) return;
    const bool bus = ExtBus(*this);
    for (int j = 0; j < 2; ++j) {
        const int line = l0 + j;
        if (!ValidLine(line)) continue;
        const bool unused = bus ? Doc.CfgData.Linie[line].VirtLiNr == 0 : IsLinieNslEmpty(line);
        if (unused) SetLineText(*this, line, DefaultLineName(*this, j == 0 ? 3 : 13));
    }
}

void Global_Fkt::SetDefaultLinieNamesB(int slot) {
    const int l0 = FirstLineOf(*this, slot);
    if (l0 < 0) return;
    for (int j : {0, 1, 3, 4, 6, 7}) {
        const int line = l0 + j;
        if (ValidLine(line) && IsLinieNslEmpty(line))
            SetLineText(*this, line, DefaultLineName(*this, j % 3 == 0 ? 3 : 13));
    }
}

void Global_Fkt::FixLinieSchwellwerte() {
    bool due = false;
    for (TCfgLinie& l : Doc.CfgData.Linie) {
        const auto range = static_cast<std::int32_t>(l.WertAlarm);
        if (l.ModulFkt == 1 && range != 12 && range != 24) due = true;
        l.WertAlarm = range < 16 ? 12 : 24;
    }
    if (due) rtl::ShowMessage(MsgText[MsgCheckSchwellwerte]);
}

void Global_Fkt::SetQuittPortDefaults(int slot) {
    const int p0 = FirstPortOf(*this, slot);
    if (p0 < 0) return;
    TCfgPort& r = Doc.CfgData.Port[p0];
    r.PortNr = static_cast<std::uint32_t>(p0);
    r.Modul = static_cast<std::uint32_t>(slot);
    r.ModulTyp = 11;
    r.ModulPos = 0;
    r.Belegt = 1;
    r.Fkt = 7;
    r.Zeit1 = 2;
    r.Zeit2 = 240;
    r.Modus = 1;
    SetPortName(*this, p0, PortText(*this, "DefautTxtQuittung"));
}

void Global_Fkt::SetModulPortDefaults(int slot) {
    const int p0 = FirstPortOf(*this, slot);
    if (p0 < 0) return;
    const std::string names[4] = {PortText(*this, "DefautTxtStörung") + " (ST)",
                                  PortText(*this, "DefautTxtQuittung") + " (R)",
                                  PortText(*this, "DefautTxtFernschalten") + " (F)",
                                  PortText(*this, "DefautTxtFernschalten") + " (F2)"};
    for (int k = 0; k < 4; ++k) {
        const int p = p0 + k;
        if (!ValidPort(p)) break;
        TCfgPort& r = Doc.CfgData.Port[p];
        r.PortNr = static_cast<std::uint32_t>(p);
        r.Modul = static_cast<std::uint32_t>(slot);
        r.ModulTyp = Doc.ModulRange[slot].Typ;
        r.ModulPos = static_cast<std::uint32_t>(k);
        r.Belegt = 1;
        SetPortName(*this, p, names[k]);
    }
    Doc.CfgData.Port[p0].Zeit1 = 0;
    Doc.CfgData.Port[p0].Modus = 3;
}

void Global_Fkt::SetLedPortDefaults(int slot) {
    if (!ValidSlot(slot)) return;
    const TModulRange& range = Doc.ModulRange[slot];
    int first = 0;
    int last = 0;
    if (range.FirstPort == 0) {
        last = static_cast<int>(std::min<std::uint32_t>(range.LastPort, kPorts)) + 1;
    } else {
        // A first port past the record addresses no record.
        if (range.FirstPort > kPorts) return;
        first = static_cast<int>(range.FirstPort) - 1;
        last = first + 1;
    }
    last = std::min(last, kPorts - 1);
    const bool led = (Doc.CfgKunde.OptFlags & kCfgOptQIJBBank) != 0;
    TCfgData& d = Doc.CfgData;
    for (int p = first; p <= last; ++p) {
        const int k = p - first;
        if (!led || k > 1) {
            std::memset(&d.Port[p], 0, sizeof d.Port[p]);
            continue;
        }
        // The yellow LED on the first port of the range, the red one on the second.
        TCfgPort& r = d.Port[p];
        if (k == 1) std::memset(&r, 0, sizeof r);
        r.PortNr = static_cast<std::uint32_t>(p);
        r.Modul = static_cast<std::uint32_t>(slot);
        r.ModulTyp = 1;
        r.ModulPos = static_cast<std::uint32_t>(k);
        r.Belegt = 1;
        r.Fkt = 6;
        SetPortName(*this, p, PortText(*this, k == 0 ? "DefautLedGelbTxt" : "DefautLedRotTxt"));
        r.Zeit1 = p == 1 ? 3600 : 0;
        r.Nsl = r.Dtmf = r.Sms = r.HlpDsk = 0;
    }
    if (!led || first > last) return;
    SetSources(d.SumStoerPort, {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1});
    // The sources of function 6 live in port record 0.
    SetSources(d.Port[0].SumStoer, {0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
}
