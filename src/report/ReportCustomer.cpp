// The customer block and the single detectors.
#include "core/FieldCatalogue.h"
#include "core/fields/EinzelMelder.h"
#include "core/fields/Kunde.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"
#include "rtl/Cp1252.h"

namespace report {

// Runs over kRows twice: the first pass only finds out whether a field is filled, so that a
// customer without data gets neither heading nor block end. The KYZ caption alone does not open
// the block.
void WriteKunde(TReport& r) {
    using namespace fields::Kunde;
    // The second remote-access number follows the first, under the same label.
    static constexpr fields::TFieldId kRows[] = {KndName, Firma, Strasse, Plz,   Ort,   Fernzu, Fernzu2,
                                                 KndNr,   TelNr, Fax,     Handy, EMail, Memo};
    bool any = false;
    for (const fields::TFieldId id : kRows)
        any = any || !Chars(r, id).empty();
    if (!any) return;
    r.Out.AddLine(r.Text("Kunde", "LabelKunde"), "", 0);
    for (const fields::TFieldId id : kRows)
        if (const std::string text = Chars(r, id); !text.empty()) ValueLine(r, id, text);
    if (!r.Source.KyzTypCaption.empty()) r.Out.AddDirect(Cell(rtl::Utf8ToCp1252(r.Source.KyzTypCaption), 30));
    r.BlockEnd();
}

void WriteEinzelMelder(TReport& r) {
    using namespace fields::EinzelMelder;
    const int slots = fields::Field(Ziel).Count;
    // Zero slots are skipped and each number brings its own slash: slots 3, 0, 7 give "3/7/". An
    // empty string then means no target, which drops the whole block.
    std::string targets;
    for (int slot = 0; slot < slots; ++slot)
        if (const std::uint32_t nr = Word(r, Ziel, 0, slot); nr != 0) targets += IntToStr(nr) + "/";
    if (r.Kunde.UseNsl == 0 || targets.empty()) return;

    r.Out.AddDirect(
        Cell(r.Out.DashFill.substr(0, 30) + r.Text("EinzelMelder", "LabelEinzelMelder") + r.Out.DashFillLong,
             kHeadingWidth));
    const bool nak = r.Kunde.OptNakPort != 0, trfErr = r.Kunde.OptExtLed != 0;
    // Titles and values grow side by side, so a column has to go into both with the same width.
    // The target list comes last and without a cell, so it may run longer than its 16-character
    // title.
    std::string titles, values;
    if (nak) {
        titles += Cell(Label(r, Nak), 6);
        values += Cell(YesNo(r, Nak), 6);
    }
    if (trfErr) {
        titles += Cell(Label(r, TrfErr), 6);
        values += Cell(YesNo(r, TrfErr), 6);
    }
    titles += Cell(Label(r, NslOne), 6) + Cell(Label(r, Ziel), 16);
    values += Cell(YesNo(r, NslOne), 6) + targets;
    r.Out.AddDirect(titles);
    r.Out.AddDirect(values);
    r.BlockEnd();
}

} // namespace report
