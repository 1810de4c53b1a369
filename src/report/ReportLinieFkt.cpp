// The line functions, in runs of equal function with the columns of each function, and the lines'
// own messages by SMS, voice and e-mail.
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportLinieText.h"

#include <iterator>

namespace report {

namespace {

/// The width of a column sized to its label.
int Width(const std::string& label, int extra) {
    return static_cast<int>(label.size()) + extra;
}

/// The name of the module in a slot as the page tree names it; empty for a slot or type it lacks.
std::string ModuleName(const TReport& r, std::uint32_t slot) {
    // Slot, module type and tree node are each checked against their table before they index it,
    // so a stray value in the record ends in an empty name.
    if (slot >= 16) return {};
    const TProgramContext& ctx = r.Source.Gf.Ctx;
    const std::uint32_t typ = r.Data.Modul[slot].Typ;
    if (typ >= std::size(ctx.ModulTreeNode)) return {};
    // The offset is added before the bounds check, so the check covers the index that is really
    // used.
    const std::uint32_t node = ctx.ModulTreeNode[typ] + 24;
    return node < std::size(ctx.TreeNodeText) ? ctx.TreeNodeText[node] : std::string();
}

/// An output port of a line function: prefix, slot, module and port; "---" when unused.
std::string Output(const TReport& r, const TCfgLinieSecPort& p, const char* prefix) {
    if (p.Belegt == 0) return "---";
    // The port is stored from 0 and shown from 1: slot 2, port 0 and the prefix "Q: (" give "Q:
    // (2) ", the module name and "/Port1". The slot is shown as stored.
    return prefix + IntToStr(p.ModulSlot) + ") " + ModuleName(r, p.ModulSlot) + "/Port" +
           std::to_string(static_cast<long long>(static_cast<std::int32_t>(p.ModulAusgang)) + 1);
}

// Only a mark of exactly 1 counts, and the numbers start at 0: marks at 0 and 3 give "0/3/".
std::string Areas(const TCfgLinie& l) {
    std::string list;
    for (int k = 0; k < 16; ++k)
        if (l.SecBereich[k] == 1) list += std::to_string(k) + "/";
    return list;
}

// Builds the heading and the row side by side, adding each column to both with the same width so
// that they stay aligned. The heading is written only when the caller asks for it, at the start of
// a run. The function must lie between 0 and 12, because it indexes the label table unchecked;
// WriteLinieFkt filters out the rest.
void WriteFunctionLine(TReport& r, int i, bool heading) {
    const TCfgLinie& l = r.Data.Linie[i];
    const std::uint32_t fkt = l.LiFkt;
    static constexpr const char* kFkt[] = {
        "TxtStandard", "TxtFreiFern", "TxtScharf", "TxtSchaltP", "TxtBlockS", "TxtUeberf",   "TxtVerschluss",
        "TxtSabo",     "TxtSaboRück", "TxtGV",     "TxtWartung", "TxtVpnSts", "TxtEspaSperr"};
    const std::string fktLabel = LinieLabel(r, "LabelLiFkt"), port = LinieLabel(r, "LabelPort");
    // These are the functions that reach the default case below: they show no column beyond their
    // name, which gets a slightly wider cell.
    const bool simple = fkt == 6 || fkt == 8 || fkt == 9 || fkt == 10 || fkt == 12;
    const int wf = Width(fktLabel, simple ? 15 : 12), wp = Width(port, 15);
    // Only the label changes for functions 4 and 5; the stored time is printed without conversion.
    const std::string time = LinieLabel(r, fkt == 4 || fkt == 5 ? "LabelTimeMin" : "LabelTimeSek");
    const int wt = Width(time, 1);
    const std::string indent = StringOfChar(' ', 7);
    std::string head = indent + Cell(fktLabel, wf);
    std::string fktText = LinieLabel(r, kFkt[fkt]);
    // The summary fault line of the panel module carries the blocking function.
    if (fkt == 4 && l.ModulArt == 2 && l.ModulAdr == 15) fktText = LinieLabel(r, "StrSoFktMl");
    std::string row = LineColumn(r, i) + Cell(fktText, wf);
    const TCfgLinieSecPort* out = l.SecPort;
    // Puts the first output and its time into the heading and the row. Further outputs of the same
    // line are noted in `more` and get rows of their own below.
    auto outputs = [&](const char* first) {
        head += Cell(port, wp) + Cell(time, wt);
        row += Cell(Output(r, out[0], first), wp) + Cell(IntToStr(out[0].Zeit), wt);
    };
    std::string fourth;
    bool areas = false;
    struct TMore {
        int N;
        const char* Prefix;
    };
    // N is the index into the line's outputs, and -1 marks an entry without a further output. Two
    // entries suffice because the first output is always handled by the lambda.
    TMore more[2] = {{-1, nullptr}, {-1, nullptr}};
    switch (fkt) {
    case 1:
        outputs("Q: (");
        fourth = LinieLabel(r, "LabelFreigZeit");
        head += Cell(fourth, Width(fourth, 1));
        row += Cell(IntToStr(l.Freigabe), Width(fourth, 1));
        break;
    case 2:
        outputs("Q: (");
        more[0] = {2, "S: ("};
        areas = true;
        break;
    case 3:
        outputs("1: (");
        more[0] = {1, "2: ("};
        more[1] = {2, "3: ("};
        break;
    case 4:
        outputs("Q: (");
        fourth = r.Text("Report", "TxtSumPortFrei");
        head += Cell(fourth, Width(fourth, 2));
        row += Cell(r.Out.JaNeinText(l.Flag), Width(fourth, 2));
        more[0] = {1, "F: ("};
        more[1] = {2, "S: ("};
        areas = true;
        break;
    case 5:
        outputs("K1: (");
        fourth = LinieLabel(r, "ChBoxDisKamera");
        head += Cell(fourth, Width(fourth, 1));
        row += Cell(r.Out.JaNeinText(l.DisKamera), Width(fourth, 1));
        more[0] = {1, "K2: ("};
        more[1] = {2, "K3: ("};
        break;
    case 7:
        head += LinieLabel(r, "LabelSaboRueck");
        row += IntToStr(l.SaboRueck);
        break;
    case 11: {
        head += LinieLabel(r, "LabelVPN");
        // An index of 8 or more leaves the name empty instead of reading past the table.
        const std::uint32_t vpn = l.Vpn;
        row += vpn < 8 ? RecordChars(r.Data.Vpn[vpn].VPNBez) : std::string();
        break;
    }
    default:
        break;
    }
    // Added after the switch so that the areas stand behind the function's own fourth column, as
    // for function 4, which has both.
    if (areas) {
        const std::string label = LinieLabel(r, "LabelUBereich");
        head += Cell(label, Width(label, 25));
        row += Cell(Areas(l), Width(label, 25));
    }
    if (heading) r.Out.AddDirect(head);
    r.Out.AddDirect(row);
    for (const TMore& m : more) {
        // The test for -1 comes first, so the marker is never used as an index. Outputs not in use
        // get no row, unlike the first one, which shows "---".
        if (m.N < 0 || out[m.N].Belegt == 0) continue;
        // The 7 blanks stand for the line-number column and wf for the function column, so the
        // port falls under the port of the main row.
        r.Out.AddDirect(StringOfChar(' ', wf + 7) + Cell(Output(r, out[m.N], m.Prefix), wp) +
                        Cell(IntToStr(out[m.N].Zeit), wt));
    }
}

/// What the three message channels of a line differ in.
enum class TKanal { Sms, Voice, EMail };
struct TChannel {
    const char* Title;
    const char* TextLabel;
    TKanal Kanal;
};

// Shared by the three channels: the branch copies the channel's record into common locals, and the
// rest is the same for all. The title is written as soon as the channel is enabled, the column
// heading only with the first line that has a text.
void WriteLineMessages(TReport& r, const TChannel& c, std::uint32_t enabled) {
    if (enabled == 0 || r.Source.AlarmBox) return;
    const bool nak = r.Kunde.OptNakPort != 0;
    static constexpr const char* kAusl[] = {"TxtKeine", "TxtAusl", "TxtRuhe", "TxtBeide"};
    r.Out.AddLine(LinieLabel(r, "LabelLinien") + " " + r.Text("Report", c.Title), "", 0);
    bool header = false;
    for (int i = 0; i < 256; ++i) {
        const TCfgData& d = r.Data;
        std::string text, targets;
        std::uint32_t ausl = 0, flag = 0;
        if (c.Kanal == TKanal::Voice) {
            const TCfgLinieVoice& v = d.LinieVoice[i];
            text = RecordChars(v.Ansage);
            // Five dashes stand for no announcement, so such a line is skipped like one with an
            // empty text.
            if (text == "-----") text.clear();
            ausl = v.Ausl;
            flag = v.Nak;
            targets = SlotList(v, v.QuittMaske);
        } else if (c.Kanal == TKanal::Sms) {
            const TCfgLinieSms& v = d.LinieSms[i];
            text = RecordChars(v.Txt);
            ausl = v.Ausl;
            flag = v.Nak;
            targets = SlotList(v);
        } else {
            const TCfgLinieEMail& v = d.LinieEMail[i];
            text = RecordChars(v.Text);
            ausl = v.Ausl;
            flag = v.Nak;
            targets = SlotList(v);
        }
        // The text alone decides: a line with destinations but no text gets no row.
        if (text.empty()) continue;
        if (!header) {
            r.Out.AddDirect(StringOfChar(' ', 7) + Cell(LinieLabel(r, c.TextLabel), 40) +
                            Cell(LinieLabel(r, "LabelAusl"), 10) +
                            (nak ? Cell(LinieLabel(r, "LabelNak"), 10) : std::string()) +
                            LinieLabel(r, "LabelZiele"));
            header = true;
        }
        // A trigger value of 4 or more has no label and leaves its cell blank, which keeps the
        // following columns in place.
        std::string row = Cell(r.Out.IndexText(i) + ":", 7) + Cell(text, 40) +
                          Cell(ausl < 4 ? LinieLabel(r, kAusl[ausl]) : std::string(), 10);
        if (nak) row += Cell(r.Out.JaNeinText(flag), 10);
        r.Out.AddDirect(row + targets);
    }
    if (c.Kanal == TKanal::Voice) r.Out.AddDirect(LinieLabel(r, "LabelDestACK"));
    r.BlockEnd();
}

} // namespace

void WriteLinieFkt(TReport& r) {
    if (r.Kunde.UseNsl == 0 || r.Source.AlarmBox) return;
    bool any = false;
    // A first pass over the lines, so that a record without line functions does not leave a title
    // standing alone.
    for (const TCfgLinie& l : r.Data.Linie)
        any = any || l.LiFkt != 0;
    if (!any) return;
    r.Out.AddLine(LinieLabel(r, "LabelLinien") + " " + r.Text("Report", "LiFktCfg"), "", 0);
    // Starting at 0 means that leading lines without a function add no empty line.
    std::uint32_t last = 0;
    bool heading = false;
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t fkt = r.Data.Linie[i].LiFkt;
        // A change of function ends the run, also a change to 0. The functions 2, 2, 0, 2 give a
        // heading with two rows, two empty lines, then the heading again with one row.
        if (fkt != last) {
            heading = false;
            r.Out.AddEmptyLines(1);
            last = fkt;
        }
        // Keeps WriteFunctionLine within its label table; such a line still ends the run before
        // it.
        if (fkt == 0 || fkt > 12) continue;
        WriteFunctionLine(r, i, !heading);
        heading = true;
    }
    if (heading) r.BlockEnd();
}

void WriteLinieSms(TReport& r) {
    WriteLineMessages(r, {"SmsCfg", "LabelSMSText", TKanal::Sms}, r.Kunde.UseSms);
}

void WriteLinieVoice(TReport& r) {
    WriteLineMessages(r, {"VoiceCfg", "LabelAnsage", TKanal::Voice}, r.Kunde.UseVoice);
}

void WriteLinieEMail(TReport& r) {
    WriteLineMessages(r, {"EMailCfg", "LabelEMailText", TKanal::EMail}, r.Kunde.UseEMail);
}

} // namespace report
