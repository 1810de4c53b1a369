/*
 * Answers which slots belong to a bus and which lines or ports from a given place on are occupied,
 * and writes or clears the line and two output ports of the S/U ML set-up. The scans take a first
 * number counted from 1 and work with indexes counted from 0. SetUpSuML and UndoSuML both find
 * their records through SuMLPlaces, so they meet the same ones only while the slot's ModulRange
 * stays unchanged between the calls.
 */
#include "core/ModuleSlots.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/SchnittstWriters.h"
#include "record/CfgData.h"

#include <cstring>
#include <utility>

namespace modules {

namespace {

constexpr const char* kSuMLText = "Dornavel Linie";

bool LineInUse(const TCfgData& d, const Global_Fkt& gf, int i) {
    return !gf.IsLinieNslEmpty(i) || d.Linie[i].LiFkt != 0;
}

// PortNr and Modul do not count: a port that is merely assigned to a module is still free.
bool PortInUse(const TCfgPort& p) {
    return p.Bez[0] != 0 || p.Fkt != 0 || p.Nsl != 0 || p.Dtmf != 0 || p.Sms != 0 || p.HlpDsk != 0;
}

// The clearing zeroes the last byte and the copy never reaches it, so an over-long text is cut but
// still terminated. The size must be at least 1.
void CopyText(char* field, std::size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

struct TSuMLPlaces {
    int Line, Port1, Port2;
    bool Valid;
};

TSuMLPlaces SuMLPlaces(const TCfgDocument& doc, int s) {
    const TModulRange& r = doc.ModulRange[s];
    const int line = static_cast<int>(r.LastLine) - 1;
    const int p2 = static_cast<int>(r.LastPort) - 1;
    return {line, p2 - 1, p2, line >= 0 && line < kLines && p2 - 1 >= 0 && p2 < kPorts};
}

/// The virtual line a line stands in while lines are bundled; nullptr for none.
TCfgVirtLinie* BundledVirtualLine(TCfgData& d, const TCfgLinie& li) {
    return d.SchnittstAllg.LiBuendel != 0 && li.VirtLiNr >= 1 && li.VirtLiNr <= 32
               ? &d.VirtLinie[li.VirtLiNr - 1]
               : nullptr;
}

} // namespace

bool OnBus(const TCfgModul& m, int bus) {
    // A slot with Typ 0 skips this test and is judged by its interface number alone.
    if (m.Typ != 0 && (schnittst::IsDerivedTyp(m.Typ) || m.Anbindung != 0)) return false;
    const std::uint32_t nr = m.SchnittstNr;
    // Other interface numbers map to 0, so a 7 matches neither bus 3 nor bus 5.
    return (nr == 5 ? 5 : (nr == 3 || nr == 0) ? 3 : 0) == bus;
}

bool LinesUsedFrom(const TCfgData& d, const Global_Fkt& gf, int firstLine) {
    if (firstLine <= 0 || firstLine - 1 >= kLines) return false;
    for (int i = firstLine - 1; i < kLines; ++i)
        if (LineInUse(d, gf, i)) return true;
    return false;
}

// With firstLine 1 a result of 0 may also mean that the line at index 0 is the last one in use;
// LinesUsedFrom tells the two cases apart.
int LastUsedLineFrom(const TCfgData& d, const Global_Fkt& gf, int firstLine) {
    if (firstLine <= 0 || firstLine - 1 >= kLines) return 0;
    int last = 0;
    for (int i = firstLine - 1; i < kLines; ++i)
        if (LineInUse(d, gf, i)) last = i;
    return last;
}

bool PortsUsedFrom(const TCfgData& d, int firstPort) {
    if (firstPort <= 0 || firstPort - 1 >= kPorts) return false;
    for (int i = firstPort - 1; i < kPorts; ++i)
        if (PortInUse(d.Port[i])) return true;
    return false;
}

int LastUsedPortFrom(const TCfgData& d, int firstPort) {
    if (firstPort <= 0 || firstPort - 1 >= kPorts) return 0;
    int last = 0;
    for (int i = firstPort - 1; i < kPorts; ++i)
        if (PortInUse(d.Port[i])) last = i;
    return last;
}

bool LineBeforeSwitchesMovedPort(const TCfgData& d, int firstLine, int slot) {
    // firstLine counts from 1, so firstLine - 2 is the last index before it: 5 checks indexes 0 to
    // 3, and 0 or 1 checks nothing.
    for (int j = 0; j <= firstLine - 2 && j < kLines; ++j) {
        const std::uint32_t f = d.Linie[j].LiFkt;
        if (f == 0 || f == 6 || f == 8 || f == 9 || f == 10 || f == 12) continue;
        for (int e = 0; e < 3; ++e) {
            const TCfgLinieSecPort& sp = d.Linie[j].SecPort[e];
            if (sp.Belegt != 0 && static_cast<std::int32_t>(sp.ModulSlot) >= slot) return true;
        }
    }
    return false;
}

void SetUpSuML(TCfgDocument& doc, int s) {
    const TSuMLPlaces at = SuMLPlaces(doc, s);
    if (!at.Valid) return;
    TCfgData& d = doc.CfgData;
    TCfgLinie& li = d.Linie[at.Line];
    if (TCfgVirtLinie* v = BundledVirtualLine(d, li)) CopyText(v->Txt, sizeof v->Txt, kSuMLText);
    doc.CfgKunde.OptBereich = 1;
    CopyText(li.Txt, sizeof li.Txt, kSuMLText);
    li.ModulIdx = static_cast<std::uint32_t>(s);
    li.ModulArt = 2;
    li.ModulAdr = 15;
    li.LiFkt = 4;
    li.SecPort[2].Belegt = 1;
    li.SecPort[2].ModulSlot = static_cast<std::uint32_t>(s);
    li.SecPort[2].ModulAusgang = 8;
    const std::pair<int, std::uint32_t> ports[] = {{at.Port1, 1}, {at.Port2, 3}};
    // The two ports get module positions 8 and 9; the first equals the ModulAusgang stored in the
    // line's SecPort entry above.
    std::uint32_t pos = 8;
    for (const auto& [p, fkt] : ports) {
        TCfgPort& port = d.Port[p];
        port.PortNr = static_cast<std::uint32_t>(p);
        CopyText(port.Bez, sizeof port.Bez, "");
        port.Modul = static_cast<std::uint32_t>(s);
        port.ModulPos = pos++;
        port.ModulTyp = 2;
        port.Bereich = 0;
        port.Invers = 0;
        port.Fkt = fkt;
    }
}

void UndoSuML(TCfgDocument& doc, int s) {
    const TSuMLPlaces at = SuMLPlaces(doc, s);
    if (!at.Valid) return;
    TCfgData& d = doc.CfgData;
    TCfgLinie& li = d.Linie[at.Line];
    // Neither set-up nor undo changes VirtLiNr, so both reach the same virtual line while bundling
    // stays on.
    if (TCfgVirtLinie* v = BundledVirtualLine(d, li)) {
        CopyText(v->Txt, sizeof v->Txt, "");
        v->Bereich = 0;
    }
    li.ModulIdx = li.ModulArt = li.ModulAdr = li.Bereich = li.LiFkt = 0;
    for (int e = 0; e < 2; ++e) {
        li.SecPort[e].Belegt = 0;
        li.SecPort[e].ModulSlot = 0;
        li.SecPort[e].ModulAusgang = 0;
    }
    CopyText(li.Txt, sizeof li.Txt, "");
    for (int p : {at.Port1, at.Port2}) {
        TCfgPort& port = d.Port[p];
        port.PortNr = port.Modul = port.ModulPos = port.ModulTyp = port.Bereich = port.Invers = port.Fkt = 0;
        CopyText(port.Bez, sizeof port.Bez, "");
    }
}

} // namespace modules
