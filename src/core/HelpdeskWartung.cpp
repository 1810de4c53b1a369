// The maintenance test page's rules: rows, detail lists, the path check and the event test.
#include "core/HelpdeskWartung.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskPages.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace hdwart {

// The position in this table is the event number that SysEventWord, kCodeSlot and the kEvent
// constants rely on, so reordering an entry would pair its text with another event's words and
// codes. For instance, "Reset" has to stay at index 7 to match kEventReset.
const SysEvent kSysEvents[10] = {{"Weg1", 3},       {"Weg2", 4},    {"Lan2", 0},     {"NetzStoeAL", 5},
                                 {"AkkuStoeAL", 6}, {"S1Stoer", 7}, {"Sabotage", 8}, {"Reset", 9},
                                 {"Revision", 10},  {"S1Dev", 11}};

namespace {

// The code word slot of each event in a receiving-centre set (sabotage, reset and
// maintenance are not in event order).
constexpr int kCodeSlot[10] = {0, 1, 2, 3, 4, 5, 9, 6, 8, 10};

/// The twelve destination slots of a routing record, copied out of the packed record; none
/// for another kind or an index outside the table.
struct Slots {
    // Stays false when no record was copied, so a bad index or an unknown kind counts as having no
    // destination.
    bool ok = false;
    std::uint32_t v[12] = {};
    bool Any() const {
        return ok && std::any_of(std::begin(v), std::end(v), [](std::uint32_t x) { return x != 0; });
    }
};

template <class Record> Slots SlotsOf(const Record& r) {
    Slots s;
    // A record kind whose slot table is not twelve 32-bit words stops the build here instead of
    // making the copy run over or fall short.
    static_assert(sizeof s.v == sizeof r.Ziel);
    // Going through bytes and the member's offset avoids forming a reference to a 32-bit array
    // that may sit at an unaligned address in the packed record.
    std::memcpy(s.v, reinterpret_cast<const unsigned char*>(&r) + offsetof(Record, Ziel), sizeof s.v);
    s.ok = true;
    return s;
}

/// The record of the destination kind among four tables of one index.
template <class N, class V, class S, class E>
Slots SlotsByKind(int kind, const N& nsl, const V& voice, const S& sms, const E& email) {
    switch (kind) {
    case kNsl:
        return SlotsOf(nsl);
    case kVoice:
        return SlotsOf(voice);
    case kSms:
        return SlotsOf(sms);
    case kEMail:
        return SlotsOf(email);
    default:
        return {};
    }
}

Slots LineSlots(const TCfgData& d, int kind, int line) {
    // The range has to be checked before the call below, because all four tables are indexed to
    // bind the arguments, whichever kind is then chosen.
    if (line < 0 || line > 255) return {};
    return SlotsByKind(kind, d.LinieNsl[line], d.LinieVoice[line], d.LinieSms[line], d.LinieEMail[line]);
}

Slots RoutineSlots(const TCfgData& d, int kind, int r) {
    if (r < 0 || r > 3) return {};
    return SlotsByKind(kind, d.RoutineNsl[r], d.RoutineVoice[r], d.RoutineSms[r], d.RoutineEMail[r]);
}

Slots SysSlots(const TCfgData& d, int kind, int s) {
    if (s < 0 || s > 3) return {};
    return SlotsByKind(kind, d.SysMeldNsl[s], d.SysMeldVoice[s], d.SysMeldSms[s], d.SysMeldEMail[s]);
}

/// A decimal text as a number; `fallback` when it is none.
long Decimal(const std::string& text, long fallback) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12a", " 12" and an empty text yield the fallback, while
    // "-3" is read as a number.
    return ec == std::errc() && at == end && !text.empty() ? value : fallback;
}

constexpr const char* kNoDest = "----------";

} // namespace

int LineRowCount(int nodeKind, const TCfgData& d, const std::uint32_t (&modLineCount)[19],
                 const Global_Fkt& gf) {
    // This layout overrides the node kind: even a kind that has no rows below gets the full 16.
    if (d.Geraet.GrpTyp == 2) return kLineSlots;
    auto type = [&](int t) { return static_cast<int>(modLineCount[t]); };
    int n = 0;
    switch (nodeKind) {
    case 25:
        n = type(1);
        break;
    case 26:
        n = type(2);
        break;
    case 27:
        n = type(3);
        break;
    case 28:
    case 46:
        n = type(4);
        break;
    case 29:
    case 47:
        n = type(8);
        break;
    case 30:
        n = type(11);
        break;
    case 31:
        n = type(12);
        break;
    case 33:
        // Without a panel variant the group shows all its rows; unrouted ones stay greyed.
        n = gf.HasModulVariant(11) ? 8 : 16;
        break;
    case 34:
        n = 16;
        break;
    case 35:
        // Function 3 is tested first and wins when both are present. The group has 8 rows only
        // when function 4 is there without function 3, and 16 when neither is.
        n = gf.HasSchnittstFunction(3) ? 16 : gf.HasSchnittstFunction(4) ? 8 : 16;
        break;
    case 36:
        n = type(7);
        break;
    case 38:
        n = 16;
        break;
    case 39:
        n = type(5);
        break;
    case 43:
        n = type(13);
        break;
    case 45:
        n = type(14);
        break;
    case 48:
        n = 8;
        break;
    case 49:
        // The clamp at the end cuts this to 16.
        n = 32;
        break;
    case 50:
        n = 0;
        break;
    default:
        n = type(1);
        break;
    }
    // A group of more than 16 lines shows its first 16: the page has no more slots.
    return std::clamp(n, 0, kLineSlots);
}

bool LineRouted(const TCfgData& d, const Global_Fkt& gf, int destKind, int line) {
    if (line < 0 || line > 255) return false;
    switch (destKind) {
    case kNsl:
        // With bundling switched on, a line that has a virtual line number counts as routed even
        // if its own NSL record is empty. The other kinds look at their own record alone.
        return !gf.IsLinieNslEmpty(line) || (d.SchnittstAllg.LiBuendel != 0 && d.Linie[line].VirtLiNr != 0);
    case kVoice:
        return d.LinieVoice[line].Ausl != 0;
    case kSms:
        return d.LinieSms[line].Ausl != 0;
    case kEMail:
        return d.LinieEMail[line].Ausl != 0;
    default:
        return false;
    }
}

bool RoutineHasDest(const TCfgData& d, int destKind, int record) {
    return RoutineSlots(d, destKind, record).Any();
}

bool SysSetHasDest(const TCfgData& d, int destKind, int set) {
    return SysSlots(d, destKind, set).Any();
}

std::uint32_t SysEventWord(const TCfgData& d, int destKind, int set, int event) {
    // An out-of-range set or event reads as 0, which callers can't tell from an event that is
    // switched off.
    if (set < 0 || set > 3 || event < 0 || event > 9) return 0;
    switch (destKind) {
    case kNsl:
        // The NSL record keeps the tenth event in a field of its own, while the other three kinds
        // hold it as Ein[9].
        return event < 9 ? d.SysMeldNsl[set].Ein[event] : d.SysMeldNsl[set].EinS1Dev;
    case kVoice:
        return d.SysMeldVoice[set].Ein[event];
    case kSms:
        return d.SysMeldSms[set].Ein[event];
    case kEMail:
        return d.SysMeldEMail[set].Ein[event];
    default:
        return 0;
    }
}

std::vector<SysRowPlan> PlanSysRows(const TCfgData& d, int destKind) {
    // Whether a set has destinations doesn't depend on the event, so it is worked out once per set
    // rather than in each of the ten event passes.
    bool has[4];
    for (int c = 0; c < 4; ++c)
        has[c] = SysSetHasDest(d, destKind, c);
    std::vector<SysRowPlan> rows;
    for (int e = 0; e < 10; ++e) {
        if (e == kEventS1Dev && d.SchnittstAllg.S1GerSeparat == 0) continue;
        for (int c = 0; c < 4; ++c) {
            // A row needs both a destination in the set and a non-zero enable word. If sets 0 and
            // 2 have destinations and enable events 0 and 1, the rows come out as event/set 0/0,
            // 0/2, 1/0, 1/2.
            if (!has[c] || SysEventWord(d, destKind, c, e) == 0) continue;
            // Ten events in four sets could give 40 rows. Once the 18 slots are taken the rest is
            // dropped, so the events at the end of the table lose out first.
            if (rows.size() >= static_cast<std::size_t>(kSysSlots)) return rows;
            rows.push_back({e, c, kSysEvents[e].ledKind});
        }
    }
    return rows;
}

std::vector<int> PlanRoutineRows(const TCfgData& d, int destKind) {
    // The result holds record numbers, not row positions: if only records 0 and 3 have
    // destinations it is {0, 3}, and the caller has to pass those values on as the record.
    std::vector<int> rows;
    for (int r = 0; r < kRoutineSlots; ++r)
        if (RoutineHasDest(d, destKind, r)) rows.push_back(r);
    return rows;
}

std::string LineCodeText(const TCfgDocument& doc, int line) {
    if (line < 0 || line > 255) return {};
    const TCfgLinieNsl& r = doc.CfgData.LinieNsl[line];
    // The SIA option switches to two code words joined by ";", the second from SiaCodeRuhe.
    // Routing is not checked here; LineRowLook does that before it asks for the text.
    if ((doc.CfgKunde.OptFlags & kCfgOptSia) != 0)
        return Global_Fkt::WordToCodeText(static_cast<int>(r.SiaCode)) + ";" +
               Global_Fkt::WordToCodeText(static_cast<int>(r.SiaCodeRuhe));
    return Global_Fkt::IntToHex2(static_cast<int>(r.Code));
}

namespace {

RowLook StartLook(const TCfgDocument& doc) {
    RowLook look;
    // The code column starts 7 pixels further left for the wider SIA codes.
    look.codeLeft = (doc.CfgKunde.OptFlags & kCfgOptSia) != 0 ? 283 : 290;
    return look;
}

void HideCodes(RowLook& look) {
    // The texts are emptied as well as hidden, so a caller that hands them on to EventTestWords
    // passes no leftover line number; an empty one is read there as 0.
    look.code.clear();
    look.liNr.clear();
    look.codeVisible = false;
    look.liNrVisible = false;
}

} // namespace

RowLook LineRowLook(const TCfgDocument& doc, const Global_Fkt& gf, int destKind, int firstLine, int pos,
                    bool virtualPage) {
    const TCfgData& d = doc.CfgData;
    RowLook look = StartLook(doc);
    look.nr = std::to_string(pos + 1);
    // firstLine counts from 1 and pos from 0, while the tables count from 0: firstLine 17 with pos
    // 3 gives index 19, shown as row number 4. An index outside the tables leaves the text empty
    // and so greys the row.
    const int n = firstLine + pos - 1;
    if (destKind == kNsl) {
        look.liNrVisible = doc.CfgKunde.OptLiNr1 != 0;
        if (virtualPage) {
            // A virtual line brings only its text. Code and line number stay empty, and the
            // virtual table ends at 32 entries, well before the 256 of the line table.
            if (n >= 0 && n < 32) look.text = rtl::FromRecordText(d.VirtLinie[n].Txt);
        } else if (LineRouted(d, gf, kNsl, n)) {
            look.text = rtl::FromRecordText(d.Linie[n].Txt);
            look.code = LineCodeText(doc, n);
            // Bundling takes precedence and shows the virtual number as stored. Otherwise the
            // line's own number is stored from 0 and shown from 1, so a stored 4 appears as "5".
            // The dashes are no number, and EventTestWords turns them into 0.
            look.liNr = d.SchnittstAllg.LiBuendel != 0 ? std::to_string(d.Linie[n].VirtLiNr)
                        : doc.CfgKunde.OptLiNr1 != 0   ? std::to_string(d.Linie[n].LiNr + 1)
                                                       : std::string("---");
        }
    } else {
        if (LineRouted(d, gf, destKind, n)) look.text = rtl::FromRecordText(d.Linie[n].Txt);
        HideCodes(look);
    }
    // An unrouted line reaches this point with an empty text, so this one test greys it together
    // with lines whose stored text is empty or "XX". It must therefore run after the text has been
    // chosen for each kind.
    if (look.text.empty() || look.text == "XX") {
        look.nrEnabled = false;
        look.ledVisible = false;
    }
    look.switchAllowed = look.nrEnabled;
    return look;
}

RowLook SysRowLook(const TCfgDocument& doc, const Global_Fkt& gf, const TProgramContext& ctx, int destKind,
                   int set, int event) {
    RowLook look = StartLook(doc);
    // A bad set or event returns the starting look, with empty texts and everything still enabled,
    // before any table is indexed.
    if (event < 0 || event > 9 || set < 0 || set > 3) return look;
    std::string text = ctx.Text("SysMeld", kSysEvents[event].key);
    if (text.find('%') != std::string::npos) text = gf.InsertWegTypNames(text);
    look.text = text;
    // The row is numbered by its set, not its position, so several events of one set carry the
    // same number.
    look.nr = std::to_string(set + 1);
    if (destKind == kNsl) {
        const TCfgSysMeldNsl& r = doc.CfgData.SysMeldNsl[set];
        // Only the code words go through the slot table. The line number below is indexed by the
        // event itself: for event 7 the code comes from Kwz[6] but the number from LiNr[7].
        const int slot = kCodeSlot[event];
        look.code = (doc.CfgKunde.OptFlags & kCfgOptSia) != 0
                        ? Global_Fkt::WordToCodeText(static_cast<int>(r.Kwz[slot])) + "/" +
                              Global_Fkt::WordToCodeText(static_cast<int>(r.KwzRuhe[slot]))
                        : Global_Fkt::IntToHex2(static_cast<int>(r.Kwz[slot]));
        look.liNr = std::to_string(r.LiNr[event]);
        // System and routine rows follow OptLiNr, whereas line rows follow OptLiNr1.
        look.liNrVisible = doc.CfgKunde.OptLiNr != 0;
    } else {
        HideCodes(look);
    }
    if (event == kEventLan2) look.labelsEnabled = false;
    // Hiding the lamp has to come before the next statement, which derives the switch permission
    // from it.
    if (event == kEventLan2 || event == kEventReset) look.ledVisible = false;
    look.switchAllowed = look.ledVisible;
    return look;
}

RowLook RoutineRowLook(const TCfgDocument& doc, const TProgramContext& ctx, int destKind, int record) {
    RowLook look = StartLook(doc);
    look.text = ctx.Text("FrameHlpDskWart", "LabelRoutine");
    look.nr = std::to_string(record + 1);
    look.ledVisible = false;
    look.codeVisible = false;
    look.switchAllowed = false;
    // The record is checked because the NSL table is indexed with it; for another kind or a bad
    // record the number column is hidden.
    if (destKind == kNsl && record >= 0 && record < 4) {
        look.liNr = std::to_string(doc.CfgData.RoutineNsl[record].LiNr);
        look.liNrVisible = doc.CfgKunde.OptLiNr != 0;
    } else {
        look.liNrVisible = false;
    }
    return look;
}

DestLists BuildDestLists(const TCfgData& d, int destKind, int rowType, int a, int b,
                         const std::string (&wegName)[2], bool secondPath) {
    // The meaning of a and b depends on the row type. A line row passes firstLine and pos and gets
    // the same index as in LineRowLook. System and routine rows pass the set or record in a, and b
    // is not read.
    const Slots slots = rowType == kRowLine      ? LineSlots(d, destKind, a + b - 1)
                        : rowType == kRowSys     ? SysSlots(d, destKind, a)
                        : rowType == kRowRoutine ? RoutineSlots(d, destKind, a)
                                                 : Slots{};
    // Destination numbers count from 1; a number beyond the 32 destinations names none.
    bool marked[32] = {};
    if (slots.ok)
        for (std::uint32_t v : slots.v)
            if (v >= 1 && v <= 32) marked[v - 1] = true;
    auto wayText = [&wegName](std::uint32_t w) { return w < 2 ? wegName[w] : std::string("---"); };
    DestLists out;
    auto add = [&out](std::string way, bool withWay, std::string name, std::string nr, ZielEntry e) {
        // The limit is checked before anything is appended, so an entry is taken or dropped as a
        // whole and the same index stays valid in ziele, nrAdr and info.
        if (out.info.size() >= static_cast<std::size_t>(kZielInfoSize)) return;
        if (withWay) out.way.push_back(std::move(way));
        out.ziele.push_back(std::move(name));
        out.nrAdr.push_back(std::move(nr));
        out.info.push_back(e);
    };
    if (destKind == kNsl) {
        // A destination that stands in for a routed one reports too (in place, so a chain
        // of stand-ins follows in record order).
        for (int dd = 0; dd < 8; ++dd) {
            const std::uint32_t r = d.ZielNsl[dd].Ersatz;
            // Example: with index 0 marked, index 1 standing in for number 1 and index 2 for
            // number 2, a single pass marks 1 and then 2.
            if (r >= 1 && r <= 32 && marked[r - 1]) marked[dd] = true;
        }
        std::string last;
        for (int dd = 0; dd < 8; ++dd) {
            const TCfgZielNsl& z = d.ZielNsl[dd];
            const std::string name = rtl::FromRecordText(z.Name);
            if (!marked[dd] || name.empty()) continue;
            for (int k = 1; k <= 4; ++k) {
                const std::string number = rtl::FromRecordText(z.RufNr[k - 1]);
                if (number.empty()) continue;
                // Path and name appear only on the first line of a destination, later lines
                // getting a blank. With numbers in slots 1 and 3, the first line reads name and
                // "Nr1: ...", the second blank and "Nr3: ...", and zielSub is 1 and then 3.
                const bool first = name != last;
                last = name;
                add(first ? wayText(z.Weg) : " ", true, first ? name : " ",
                    "Nr" + std::to_string(k) + ": " + number,
                    {static_cast<std::uint32_t>(dd), static_cast<std::uint32_t>(k), z.Weg});
            }
        }
    } else {
        const std::uint32_t devTyp = d.Geraet.DevTyp;
        for (int dd = 0; dd < 32; ++dd) {
            if (!marked[dd]) continue;
            std::string name, number;
            std::uint32_t weg = 0;
            bool withWay = true;
            if (destKind == kVoice) {
                name = rtl::FromRecordText(d.ZielVoice[dd].Name);
                number = rtl::FromRecordText(d.ZielVoice[dd].RufNr);
                weg = d.ZielVoice[dd].Weg;
            } else if (destKind == kSms) {
                name = rtl::FromRecordText(d.ZielSms[dd].Name);
                number = rtl::FromRecordText(d.ZielSms[dd].RufNr);
                // An SMS destination counts as path 1 only when its server code is 1 and the page
                // shows a second path; otherwise it falls back to path 0.
                weg = d.ZielSms[dd].ServerCode == 1 && secondPath ? 1 : 0;
            } else if (destKind == kEMail) {
                name = rtl::FromRecordText(d.ZielEMail[dd].Name);
                number = rtl::FromRecordText(d.ZielEMail[dd].Adresse);
                // For e-mail the device type fixes the path, and only types 7 and 12 read it from
                // the destination. Types not listed add no path text, yet their entry still
                // carries index 0, which CheckPath will look up.
                switch (devTyp) {
                case 3:
                case 9:
                case 11:
                    weg = 0;
                    break;
                case 2:
                case 5:
                case 8:
                    weg = 1;
                    break;
                case 7:
                case 12:
                    weg = d.ZielEMail[dd].Weg;
                    break;
                default:
                    weg = 0;
                    withWay = false;
                    break;
                }
            } else {
                continue;
            }
            // A destination lacking either part is left out, even though the item is routed to it.
            if (name.empty() || number.empty()) continue;
            add(wayText(weg), withWay, name, "Nr: " + number,
                {static_cast<std::uint32_t>(dd), static_cast<std::uint32_t>(dd), weg});
        }
    }
    // The placeholders give each list one line but info stays empty, so a chosen list index must
    // be checked against the size of info before use.
    if (out.ziele.empty()) {
        out.way = {kNoDest};
        out.ziele = {kNoDest};
        out.nrAdr = {kNoDest};
    }
    return out;
}

PathVerdict CheckPath(int radioKind, const ZielEntry& e, const std::uint32_t (&wayState)[2],
                      const NslState (&nsl)[8]) {
    // wayState has two elements, so this test must precede the lookup; an entry with a higher path
    // index is not held back.
    if (e.wegIdx > 1) return PathVerdict::Usable;
    const std::uint32_t s = wayState[e.wegIdx];
    if (s == 0) return PathVerdict::SwitchedOff;
    if (s == 2 && (radioKind == kVoice || radioKind == kSms || radioKind == kEMail))
        return PathVerdict::Disturbed;
    if (radioKind == kNsl && e.zielIdx < 8) {
        const NslState& n = nsl[e.zielIdx];
        // For an NSL destination, state 2 blocks only if the centre has available 0. With
        // available 1 the reported flag decides instead: state 2 with reported 1 is still usable,
        // and with reported 0 the centre counts as not reached.
        if (s == 2 && n.available == 0) return PathVerdict::Disturbed;
        if (n.available == 1 && n.reported != 1) return PathVerdict::CentreNotReached;
    }
    return PathVerdict::Usable;
}

GroupOffset GroupOfNode(const std::string& nodeText, std::uint32_t slot1Type,
                        const std::function<bool(int)>& hasVariant) {
    std::string t = nodeText;
    std::string g;
    GroupOffset out;
    const std::size_t open = t.find('('), close = t.find(')');
    if (open != std::string::npos && close != std::string::npos) {
        g = close > open ? t.substr(open + 1, close - open - 1) : std::string();
        const long n = Decimal(g, -1);
        // Text that is no number, a negative number and 255 all become group 0, which also skips
        // the offset step below.
        if (n < 0 || n == 255) g = "0";
        if (g > "0" && (slot1Type == 7 || slot1Type == 9 || hasVariant(22))) {
            // Here the number in parentheses selects a block of 16 lines rather than a group. With
            // "3", slot type 7 and variant 12 present, the offset is 16 * (3 - 1) = 32 and the
            // group becomes 1. Without any of these variants the offset stays 0, but the group is
            // still 1.
            if (hasVariant(12) || hasVariant(13) || hasVariant(42) || hasVariant(22))
                out.lineOffset = 16 * (static_cast<int>(Decimal(g, 0)) - 1);
            g = "1";
        }
        // The slot in parentheses goes with one blank either side, wherever it stands.
        t.erase(open, std::min(t.size() - open, close + 2));
        if (!t.empty() && t.front() == ' ') t.erase(0, 1);
        if (!t.empty() && t.back() == ' ') t.pop_back();
    }
    // If the remaining text equals one of the 32 group names, its index replaces the group found
    // in the parentheses; a line offset already worked out is kept.
    for (int i = 0; i < 32; ++i)
        if (t == hdpage::LineGroupText(i)) {
            g = std::to_string(i);
            break;
        }
    // A node text with neither parentheses nor a known name leaves g empty and ends as group 0.
    out.group = static_cast<int>(Decimal(g, 0));
    return out;
}

std::array<std::uint32_t, 12> EventTestWords(const Selection& s, int channel, const ZielEntry& e,
                                             const GroupOffset& g, const std::string& liNrText,
                                             const std::string& codeText) {
    // All words start at 0, so those a branch doesn't set go out as 0.
    std::array<std::uint32_t, 12> w{};
    // Texts such as "---" and negative numbers become 0, which keeps the cast from producing a
    // huge unsigned value.
    const auto liNr = static_cast<std::uint32_t>(std::max(0L, Decimal(liNrText, 0)));
    const auto code = static_cast<std::uint32_t>(Global_Fkt::HexPairToInt(codeText));
    w[0] = s.evtKind;
    w[1] = static_cast<std::uint32_t>(std::max(channel, 0));
    w[2] = e.zielIdx;
    w[3] = e.zielSub;
    // The two branches place the same values differently: the line number is word 6 here but word
    // 4 below, and the code word 8 here but word 6 below.
    if (s.evtKind == 1) {
        w[4] = static_cast<std::uint32_t>(g.group);
        w[5] = s.evtIndex + static_cast<std::uint32_t>(g.lineOffset);
        // The offset from GroupOfNode shifts the index into the right block of 16: index 5 with
        // offset 32 is sent as 37.
        w[6] = liNr;
        w[8] = code;
        w[9] = s.evtValue;
    } else {
        w[4] = liNr;
        w[5] = s.evtBase;
        w[6] = code;
        // For kind 2 the event value is withheld and word 7 stays 0.
        if (s.evtKind != 2) w[7] = s.evtValue;
    }
    return w;
}

} // namespace hdwart
