// The line block: the list of the lines in use with their properties and, for the receiving
// centres, the lines whose routing differs from the defaults with their codes and destinations.
#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportLinieText.h"

#include <vector>

namespace report {

namespace {

/// Places a table's rows: the rows of the lines of extension modules counted after the device's
/// own stand at the start of the table, in line order; every other row is appended. The start
/// is the table's first row, never above the block's title, and a row's sub-rows stay with it.
class TRowPlacer {
public:
    explicit TRowPlacer(TReport& r) : r_(r) {}
    /// The table's rows start here.
    void Start() { at_ = r_.Out.Count(); }
    // Takes a line's main row and sub-rows together and decides once for all of them. Each
    // insertion moves the position on by one, so inserted rows keep their order: with the table
    // starting at 5, a line with one sub-row takes 5 and 6, and the next inserted line goes to 7,
    // ahead of all appended rows.
    void Place(int line, const std::vector<std::string>& rows) {
        const bool inserted = Inserted(line);
        for (const std::string& row : rows)
            if (inserted)
                r_.Out.InsertDirect(at_++, row);
            else
                r_.Out.AddDirect(row);
    }

private:
    bool Inserted(int line) const {
        if (r_.Data.SchnittstAllg.Uebertragung != 0) return false;
        const Global_Fkt& gf = r_.Source.Gf;
        return (line >= 64 && gf.HasModulVariant(13)) || (line >= 16 && gf.HasModulVariant(12)) ||
               (line >= 8 && gf.HasModulVariant(11));
    }
    TReport& r_;
    // Index of the next inserted row. It must be set by Start before the first Place, or inserted
    // rows would land at the top of the report.
    std::size_t at_ = 0;
};

// One filled source is enough: routing, SMS text, line function or announcement. The
// announcement's five dashes count as empty, as they do in the voice block.
bool Listed(const TReport& r, int i) {
    if (!r.Source.Gf.IsLinieNslEmpty(i)) return true;
    if (!RecordChars(r.Data.LinieSms[i].Txt).empty()) return true;
    if (r.Data.Linie[i].LiFkt != 0) return true;
    const std::string ansage = RecordChars(r.Data.LinieVoice[i].Ansage);
    return !ansage.empty() && ansage != "-----";
}

// The same index means different texts depending on SoAktiv, which selects the table. Index 6
// exists only in the first table; in the second its null key gives an empty text, as does an index
// above 6.
std::string LineTypText(const TReport& r, std::uint32_t index) {
    static constexpr const char* kAktiv[] = {
        "TxtKurzschluß",          "TxtAusl_10K", "Txt100%ArbeitsStrom", "Txt100%RuheStrom",
        "Txt40%Arbeit/RuheStrom", "TextSabo",    "TxtAusl_15K"};
    static constexpr const char* kStd[] = {"TxtKurzschluß", "Label10K", " ", " ", " ", "TextSabo", nullptr};
    if (index > 6) return {};
    const char* key = r.Source.SoAktiv ? kAktiv[index] : kStd[index];
    return key != nullptr ? LinieLabel(r, key) : std::string();
}

/// The function column of a line of the list.
std::string FunctionColumn(const TReport& r, const TCfgLinie& l) {
    // The fields of the packed record are copied into locals before they are compared and used as
    // indices.
    const std::uint32_t typ = l.ModulArt, pos = l.ModulAdr, fkt = l.ModulFkt;
    if (!r.Source.SoAktiv) {
        static constexpr const char* kJoq[] = {"JOQ_Fkt_NONE",      "JOQ_Fkt1", "JOQ_Fkt2",
                                               "JOQ_Fkt3",          "JOQ_BMA",  "JOQ_DiodenMelder",
                                               "JOQ_FrequenzMelder"};
        static constexpr const char* kJez[] = {"JOQ_Fkt_NONE", "TxtBMA", "JOQ_DiodenMelder",
                                               "JOQ_FrequenzMelder"};
        // A module's function stands at the first line of each of its groups.
        const bool first = (typ == 11 && pos == 0) || (typ == 12 && (pos == 0 || pos == 3 || pos == 6)) ||
                           (typ == 5 && pos == 0);
        // For these types the module's function is shown once per group and the remaining lines
        // carry dashes: with type 12, positions 0, 3 and 6 show it, and position 4 shows
        // "---------".
        if (typ == 11 || typ == 12 || typ == 5) {
            if (!first) return Cell("---------", 14);
            // The limits here and in the next return are the sizes of the two key tables; a
            // function beyond them leaves the cell blank at full width.
            if (typ == 5) return Cell(fkt < 4 ? LinieLabel(r, kJez[fkt]) : std::string(), 14);
            return Cell(fkt < 7 ? LinieLabel(r, kJoq[fkt]) : std::string(), 14);
        }
        return Cell(LineTypText(r, l.RTyp), 14);
    }
    // For these types RTyp selects a text from the table; for the others it is a yes/no value
    // shown behind the fixed label.
    if (typ == 1 || typ == 4 || typ == 8 || typ == 15 || typ == 16) return Cell(LineTypText(r, l.RTyp), 14);
    return Cell(LinieLabel(r, "Label10K") + " / " + r.Out.JaNeinText(l.RTyp), 18);
}

// Appends the module's settings behind the line's main row, one row for types 11 and 12 and four
// for type 5. Only the module's first line carries them, so they are not repeated for its other
// lines.
void AddSubRows(const TReport& r, const TCfgLinie& l, std::vector<std::string>& rows) {
    const std::uint32_t typ = l.ModulArt;
    if (l.ModulAdr != 0) return;
    const std::string indent = StringOfChar(' ', 7), gap = StringOfChar(' ', 3);
    auto yn = [&](std::uint32_t v) { return r.Out.JaNeinText(v); };
    if (typ == 11 || typ == 12) {
        // Each check box shows its own field.
        rows.push_back(indent + Cell(LinieLabel(r, "ChLtgCheck") + ": " + yn(l.LtgCheck), 24) + gap +
                       Cell(LinieLabel(r, "ChBoxPulse") + ": " + yn(l.Pulse), 24));
    } else if (typ == 5) {
        auto bma = [&](const char* key) { return r.Text("LinieBMAPara", key); };
        // Only the stored values 0, 3 and 16 have a text; any other value leaves the label without
        // one.
        const std::uint32_t resistor = l.Widerstand;
        const std::string resistorText = resistor == 0    ? bma("WiderStandWert1")
                                         : resistor == 3  ? bma("WiderStandWert2")
                                         : resistor == 16 ? bma("WiderStandWert3")
                                                          : std::string();
        rows.push_back(indent + bma("LabelAbWiderstand") + ": " + resistorText);
        rows.push_back(indent + r.Text("LinieJEZMessPara", "LabelAlarmSpg") + ": " + IntToStr(l.WertAlarm) +
                       gap);
        rows.push_back(indent + bma("ChBoxPuls") + ": " + yn(l.Puls) + gap + bma("ChBoxPol") + ": " +
                       yn(l.Pol));
        // The option is stored inverted.
        rows.push_back(indent + bma("ChBoxOption1") + ": " + yn(l.Option1 == 0 ? 1 : 0) + gap);
    }
}

// Walks all 256 lines once and writes title and column heading at the first listed line, so a
// record without used lines leaves no trace. For an alarm box the table itself is kept, but title
// and block end are omitted.
void WriteLineList(TReport& r) {
    const TCfgKunde& k = r.Kunde;
    // The optional columns are decided once before the loop, and heading and rows test the same
    // flags in the same order. A new column must be added in both places, or the cells after it
    // shift.
    const bool espa = r.Source.Gf.HasSchnittstFunction(7), virt = r.Data.SchnittstAllg.LiBuendel != 0;
    const bool liNr = k.OptLiNr1 != 0, verz = k.OptLiVerz != 0, bereich = k.OptBereich != 0;
    const std::string indent = StringOfChar(' ', 7);
    TRowPlacer placer(r);
    bool header = false;
    for (int i = 0; i < 256; ++i) {
        if (!Listed(r, i)) continue;
        const TCfgLinie& l = r.Data.Linie[i];
        if (!header) {
            if (!r.Source.AlarmBox)
                r.Out.AddLine(LinieLabel(r, "LabelLinien") + " " + r.Text("Report", "Allgemeines"), "", 0);
            std::string head = indent + Cell(LinieLabel(r, "RepLabelSoFkt"), 14);
            for (const char* key : {"LabelNegiert", "RepLabelAbSchaltb", "RepLabelScharf", "RepLabelSirene"})
                head += Cell(LinieLabel(r, key), 5);
            head += Cell(LinieLabel(r, "LabelBez"), 30);
            if (espa) head += Cell(LinieLabel(r, "LabelEspa"), 5);
            if (virt) head += Cell(LinieLabel(r, "RepLabelVirtLi"), 12);
            if (liNr) head += Cell(LiNrLabel(r), 11);
            if (verz) head += Cell(LinieLabel(r, "RepLLiVerz"), 6);
            if (bereich) head += Cell(LinieLabel(r, "RepLabelBereich"), 5);
            r.Out.AddDirect(head);
            // Has to follow the column heading: called earlier, it would put the inserted rows
            // above it.
            placer.Start();
            header = true;
        }
        std::string row = LineColumn(r, i) + FunctionColumn(r, l);
        for (const std::uint32_t v : {l.Negiert, l.Abschaltbar, l.ScharfFreigabe, l.Sirene})
            row += Cell(r.Out.JaNeinText(v), 5);
        row += Cell(RecordChars(l.Txt), 30);
        if (espa) row += Cell(IntToStr(l.EspaFreigabe), 5);
        if (virt) row += Cell(IntToStr(l.VirtLiNr), 12);
        // The number is stored from 0 and shown from 1, so a stored 4 prints "5"; it is widened
        // before the addition so that it cannot overflow.
        if (liNr)
            row += Cell(std::to_string(static_cast<long long>(static_cast<std::int32_t>(l.LiNr)) + 1), 11);
        if (verz) row += Cell(IntToStr(l.LiVerz), 6);
        if (bereich) row += Cell(IntToStr(l.Bereich), 12);
        // The main row and its sub-rows are gathered first and placed in one call, which keeps
        // them together when they are inserted.
        std::vector<std::string> rows{row};
        AddSubRows(r, l, rows);
        placer.Place(i, rows);
    }
    if (header && !r.Source.AlarmBox) r.BlockEnd();
}

/// A code table of the language file: each used entry's code and its text.
struct TCodeEntry {
    std::string Code, Text;
};

// Reads the whole code table from the language file, 500 numbered entries for SIA and 100
// otherwise. Gaps in the numbering are allowed: an empty entry or "**" is skipped, and reading
// goes on.
std::vector<TCodeEntry> CodeTable(const TReport& r, bool sia) {
    std::vector<TCodeEntry> table;
    const int count = sia ? 500 : 100;
    for (int n = 0; n < count; ++n) {
        const std::string entry = sia ? r.Text("SIA_TYP", "SiaTyp" + std::to_string(n))
                                      : r.Text("VDS_TYP", "VDSTyp" + std::to_string(n));
        if (entry == "**" || entry.empty()) continue;
        // The code is the first two characters and the text begins at a fixed offset. Without SIA,
        // "12 Text" gives code "12" and text "Text"; with SIA, four characters after the code are
        // passed over. An entry too short for a text keeps its code with an empty text.
        const std::size_t textAt = sia ? 6 : 3;
        table.push_back({entry.substr(0, 2), entry.size() > textAt ? entry.substr(textAt) : std::string()});
    }
    return table;
}

// Has the same structure as WriteLineList, with a placer of its own because its table starts
// further down. Its condition is narrower: it needs the receiving centres to be in use and is
// omitted for an alarm box.
void WriteLineRouting(TReport& r) {
    if (r.Kunde.UseNsl == 0 || r.Source.AlarmBox) return;
    const TCfgKunde& k = r.Kunde;
    const bool sia = (k.OptFlags & kCfgOptSia) != 0, nak = k.OptNakPort != 0, aktiv = r.Source.SoAktiv,
               extLed = k.OptExtLed != 0;
    TRowPlacer placer(r);
    std::vector<TCodeEntry> table;
    bool header = false;
    for (int i = 0; i < 256; ++i) {
        if (r.Source.Gf.IsLinieNslEmpty(i)) continue;
        const TCfgLinieNsl& n = r.Data.LinieNsl[i];
        if (!header) {
            r.Out.AddLine(LinieLabel(r, "LabelLinien") + " " + r.Text("Report", "NslCfg"), "", 0);
            std::string head = StringOfChar(' ', 7) + Cell(LinieLabel(r, "LabelTyp"), 30) +
                               Cell(LinieLabel(r, "LabelCode"), 10);
            if (nak) head += Cell(LinieLabel(r, "LabelNak"), 10);
            if (aktiv) head += Cell(LinieLabel(r, "LabelAlertInd"), 10);
            if (extLed) head += Cell(LinieLabel(r, "LabelAlertInd"), 10);
            head += Cell(LinieLabel(r, "LabelOnlyOne"), 10) + LinieLabel(r, "LabelZiele");
            r.Out.AddDirect(head);
            placer.Start();
            // Loaded at the first line that needs it and kept for the others, which saves up to
            // 500 text lookups per line and skips them entirely when no line is routed.
            table = CodeTable(r, sia);
            header = true;
        }
        std::string row = LineColumn(r, i);
        const std::string code = sia ? Global_Fkt::WordToCodeText(static_cast<int>(n.SiaCode))
                                     : Global_Fkt::IntToHex2(static_cast<int>(n.Code));
        // With SIA the cell shows two codes, such as "BA/BR", but the lookup below compares only
        // the first, since table codes are two characters long.
        const std::string shown =
            sia ? code + "/" + Global_Fkt::WordToCodeText(static_cast<int>(n.SiaCodeRuhe)) : code;
        for (const TCodeEntry& e : table)
            if (e.Code == code) row += Cell(e.Text, 30) + Cell(shown, 10);
        if (nak) row += Cell(r.Out.JaNeinText(n.Nak), 10);
        // The same field serves two columns, here as yes or no and in the next line as a number.
        // Both appear when both options are set, and the heading repeats its label accordingly.
        if (aktiv) row += Cell(r.Out.JaNeinText(n.AlertInd), 10);
        if (extLed) row += Cell(IntToStr(n.AlertInd), 10);
        row += Cell(r.Out.JaNeinText(n.NslOne), 10) + SlotList(n);
        placer.Place(i, {row});
    }
    if (header) r.BlockEnd();
}

} // namespace

// The list comes first and decides for itself whether it appears, so lines used only for SMS,
// voice or a function are still listed when the routing table is omitted.
void WriteLinieNsl(TReport& r) {
    WriteLineList(r);
    WriteLineRouting(r);
}

} // namespace report
