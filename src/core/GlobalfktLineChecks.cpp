// Consistency checks between lines, virtual lines, ports and the transmission paths.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/MainTextKeys.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Looks for contradictions in the configured lines and ports, and works out which transmission
// paths are in use. The checks scan the records in order and stop at the first finding, naming
// lines and ports counted from 1. Most pass their finding through one reporter, which returns the
// text when quiet and otherwise shows it and returns "Error". The bundle check instead hands its
// text straight back and uses a single space for no finding.
constexpr int kLineCount = 256;
constexpr int kPortCount = 152;

// A text of the context's message table by its key.
std::string MsgAllg(const Global_Fkt& g, std::string_view key) {
    // The key's position in kMsgAllg is used as the index into the context's messages, so both
    // must keep the same order. An unknown key yields "**".
    const auto* const begin = std::begin(mainform_keys::kMsgAllg);
    const auto* const end = std::end(mainform_keys::kMsgAllg);
    const auto* const it = std::find_if(begin, end, [&](const char* k) { return key == k; });
    return it == end ? std::string("**") : g.Ctx.MsgAllg[it - begin];
}

std::string Num(long long n) {
    return std::to_string(n);
}

// Nothing found gives ""; a finding is returned when quiet, else shown and "Error".
std::string Report(const std::string& finding, bool quiet) {
    if (finding.empty() || quiet) return finding;
    rtl::MsgBox(finding, "", rtl::MB_OK);
    return "Error";
}

// Pass the same code twice to test for a single function, as CheckLinieRef9 does with 4.
bool IsFkt(const TCfgLinie& l, std::uint32_t a, std::uint32_t b) {
    return l.LiFkt == a || l.LiFkt == b;
}

// Another line than i with one of the security functions a, b in the area of line i.
bool HasPartner(const Global_Fkt& g, int i, std::uint32_t a, std::uint32_t b) {
    const TCfgLinie* lines = g.Doc.CfgData.Linie;
    for (int j = 0; j < kLineCount; ++j)
        if (j != i && IsFkt(lines[j], a, b) && lines[j].Bereich == lines[i].Bereich) return true;
    return false;
}

bool InUseForBundle(const Global_Fkt& g, int i) {
    const TCfgData& d = g.Doc.CfgData;
    if (!g.IsLinieNslEmpty(i)) return true;
    const std::string ansage = rtl::FromRecordText(d.LinieVoice[i].Ansage);
    // "-----" and "0" stand for no announcement, just as "0" does for the SMS text below, so such
    // a line does not count as used.
    if (!ansage.empty() && ansage != "-----" && ansage != "0") return true;
    const std::string sms = rtl::FromRecordText(d.LinieSms[i].Txt);
    return !sms.empty() && sms != "0";
}

// The words of the packed record are read one by one, never through a pointer.
bool ServesAnArea(const TCfgPort& r) {
    for (int b = 0; b < 16; ++b)
        if (r.Bereiche[b] != 0) return true;
    return false;
}

// Read as signed, so a word with the top bit set, such as 0xFFFFFFFF, gives 0 and not 1.
std::uint32_t Positive(std::uint32_t w) {
    return static_cast<std::int32_t>(w) > 0 ? 1 : 0;
}

} // namespace

std::string Global_Fkt::CheckLinieNumberUnique(bool quiet) {
    const TCfgLinie* lines = Doc.CfgData.Linie;
    for (int i = 0; i < kLineCount; ++i) {
        if (!IsFkt(lines[i], 2, 4)) continue;
        for (int j = 0; j < kLineCount; ++j) {
            if (j == i || !IsFkt(lines[j], 2, 4) || lines[j].Bereich != lines[i].Bereich) continue;
            return Report(Num(lines[i].Bereich) + MsgAllg(*this, "MsgBereichError") + Num(i + 1) + "/" +
                              Num(j + 1),
                          quiet);
        }
    }
    return {};
}

std::string Global_Fkt::CheckLinieRef9(bool quiet) {
    for (int i = 0; i < kLineCount; ++i)
        if (Doc.CfgData.Linie[i].LiFkt == 9 && !HasPartner(*this, i, 4, 4))
            return Report(Num(i + 1) + MsgAllg(*this, "MsgMentalLockError"), quiet);
    return {};
}

// A line with Abschaltbar set needs another line with function 2 or 4 in its area; its own
// function does not count.
std::string Global_Fkt::CheckLinieNumberUsed(bool quiet) {
    for (int i = 0; i < kLineCount; ++i)
        if (Doc.CfgData.Linie[i].Abschaltbar != 0 && !HasPartner(*this, i, 2, 4))
            return Report(Num(i + 1) + MsgAllg(*this, "MsgAbSchaltLineOhneSULinie"), quiet);
    return {};
}

bool Global_Fkt::HasLinieRef9(int bereich) const {
    const TCfgLinie* lines = Doc.CfgData.Linie;
    return std::any_of(lines, lines + kLineCount, [&](const TCfgLinie& l) {
        // Comparing as signed 64-bit values keeps a negative bereich from matching a large
        // unsigned area number.
        return l.LiFkt == 9 && static_cast<std::int64_t>(l.Bereich) == bereich;
    });
}

std::string Global_Fkt::CheckLinienBuendel() {
    const TCfgData& d = Doc.CfgData;
    // The check applies only when both settings are on. Callers must compare with " ", since the
    // result is not empty when nothing is found.
    if (d.SchnittstAllg.LiBuendel == 0 || Doc.CfgKunde.OptBereich == 0) return " ";
    for (std::uint32_t v = 1; v <= 32; ++v) {
        std::string area;
        int number = 0;
        for (int i = 0; i < kLineCount; ++i) {
            // Lines not in use are skipped, so a leftover assignment to a virtual line raises no
            // conflict.
            if (d.Linie[i].VirtLiNr != v || !InUseForBundle(*this, i)) continue;
            const std::string bereich = Num(d.Linie[i].Bereich);
            if (i > 0 && !area.empty() && area != bereich) {
                const std::string l1 = MsgAllg(*this, "MsgVirtBereich1");
                const std::string l2 = MsgAllg(*this, "MsgVirtBereich2");
                const std::string l3 = MsgAllg(*this, "MsgVirtBereich3");
                return MsgAllg(*this, "MsgVirtBereich") + " \n" + l1 + Num(number) + "  " + l2 + Num(v) +
                       "  " + l3 + area + " \n" + l1 + Num(i + 1) + "  " + l2 + Num(v) + "  " + l3 + bereich;
            }
            area = bereich;
            number = i + 1;
        }
    }
    return " ";
}

std::string Global_Fkt::CheckPortFunctionRows(bool quiet) {
    for (int p = 0; p < kPortCount; ++p) {
        const TCfgPort& r = Doc.CfgData.Port[p];
        // Only ports with function 3 or 4 need an area; one nonzero word among their 16 is enough.
        if (r.Fkt != 3 && r.Fkt != 4) continue;
        if (!ServesAnArea(r)) return Report(Num(p + 1) + MsgAllg(*this, "MsgPortBereichError"), quiet);
    }
    return {};
}

bool Global_Fkt::GetWegActiveWords(std::uint32_t* first, std::uint32_t* second, std::uint32_t* third) const {
    std::uint32_t w1 = 0, w2 = 0, w3 = 0;
    std::uint32_t sub = 0;
    const TCfgData& d = Doc.CfgData;
    sub = d.Geraet.DevSubTyp;
    const std::uint32_t lan = d.WegIP.LanFunction;
    const std::uint32_t wan = d.WegIP.WanAktiv;
    // Subtype 4 takes the LAN word in place of the WAN word. Subtype 5 can have both: in the first
    // and third words they are reduced to 0 or 1, with WAN first and LAN third.
    const std::uint32_t ipSecond = sub == 4 ? lan : wan;
    const std::uint32_t ipFirst = sub == 4 ? lan : sub == 5 ? Positive(wan) : wan;
    const std::uint32_t ipThird = sub == 5 ? Positive(lan) : 0;
    switch (d.Geraet.DevTyp) {
    case 0:
        // The ISDN word is the protocol value itself, so callers should test for nonzero and not
        // for 1.
        w1 = d.WegISDN.Protokoll;
        w2 = d.WegX31.Aktiv;
        break;
    case 1:
    case 8:
        w1 = d.WegISDN.Protokoll;
        w2 = d.WegGSM.Aktiv;
        break;
    case 2:
        w1 = d.WegISDN.Protokoll;
        w2 = ipSecond;
        break;
    case 3:
    case 7:
        w1 = ipFirst;
        w2 = d.WegGSM.Aktiv;
        w3 = ipThird;
        break;
    case 4:
        w1 = d.WegPSTN.Aktiv;
        w2 = d.WegGSM.Aktiv;
        break;
    case 5:
        w1 = d.WegPSTN.Aktiv;
        w2 = ipSecond;
        break;
    case 6:
        w1 = d.WegPSTN.Aktiv;
        // WegNone is nonzero but marks a path this device type does not have, so the result below
        // leaves it out.
        w2 = WegNone;
        break;
    case 9:
        w1 = ipFirst;
        w2 = WegNone;
        w3 = ipThird;
        break;
    case 10:
        w1 = d.WegGSM.Aktiv;
        w2 = WegNone;
        break;
    case 11:
    case 12:
        w1 = d.WegUMTS.Aktiv;
        w2 = d.WegGSM.Aktiv;
        break;
    default:
        break;
    }
    // Each output pointer may be null when the caller does not need that word.
    if (first != nullptr) *first = w1;
    if (second != nullptr) *second = w2;
    if (third != nullptr) *third = w3;
    // With device type 9, subtype 5, WAN 0 and LAN 1, the first word is 0 but the third is 1, so
    // the result is true. A device type not listed above leaves all words 0 and gives false.
    return w1 != 0 || (w2 != 0 && w2 != WegNone) || (sub == 5 && w3 != 0);
}
