// The block writers of the alarm box and of the e-mail server accounts.
#include "core/FieldCatalogue.h"
#include "core/fields/AlarmBox.h"
#include "core/fields/EMailKonto.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

void WriteAlarmBox(TReport& r) {
    using namespace fields::AlarmBox;
    r.Out.LabelWidthAdd = 10;
    // No port stored yet: the block has only its end.
    if (Word(r, Port) != 0) {
        r.Out.AddLine(r.Text("FrameALBox", "LabelAllg"), "", 0);
        ValueLine(r, Port, IntToStr(Word(r, Port)));
        ValueLine(r, MaxVbDauer, IntToStr(Word(r, MaxVbDauer)));
        r.Out.AddEmptyLines(1);
        // Only the first of the ten networks is reported.
        ValueLine(r, NetzAdr, Dotted(r, NetzAdr, 0, 0));
        ValueLine(r, SubAdr, Dotted(r, SubAdr, 0, 0));
    }
    r.Out.LabelWidthAdd = 0;
    r.BlockEnd();
}

void WriteEMailKonten(TReport& r) {
    using namespace fields::EMailKonto;
    r.Out.AddLine(r.Text("FormEMailServer", "FormEMailServerName"), "", 0);
    for (int n = 0; n < fields::Area(fields::TAreaId::EMailKonto).Count; ++n) {
        if (Word(r, Aktiv, n) == 0) continue;
        for (const fields::TFieldId id : {Bez, Adr, Abs, AbsPort, User})
            ValueLine(r, id, Chars(r, id, n), n);
        // The password is never shown, only that one is stored.
        if (!Chars(r, Pwd, n).empty()) ValueLine(r, Pwd, "****", n);
    }
    r.BlockEnd();
}

} // namespace report
