// The routine calls of the four channels: for each call that goes to a destination, its trigger
// time and weekdays, the repeat interval, the call's options, its text or announcement and its
// destinations.
#include "core/Globalfkt.h"
#include "core/RoutineRules.h"
#include "core/SysMeldEvents.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

constexpr const char* kRoutineSection = "Routine";

/// A trigger hour or minute as the record keeps it, one more than it is; a stored 0 (never set)
/// prints as 0, as the device reads it.
std::string TriggerText(std::uint32_t stored) {
    return IntToStr(stored == 0 ? 0 : stored - 1);
}

/// The label of the panel's trigger flag, by the interface the device has; empty for none.
std::string RoutinePanelLabel(const TReport& r) {
    const char* key = r.HasSchnittstFunction({8})          ? "ChBoxAbi"
                      : r.HasSchnittstFunction({4})        ? "ChBoxGMAHager"
                      : r.HasSchnittstFunction({3})        ? "ChBoxGMADaitem"
                      : r.HasSchnittstFunction({6, 5, 13}) ? "ChBoxGMA"
                                                           : nullptr;
    return key != nullptr ? r.Text(kRoutineSection, key) : std::string();
}

/// One channel's block. The receiving centres' block has a wider label column, its line number
/// and code, and an empty line more after the trigger time and after each call.
void WriteRoutineChannel(TReport& r, int channel, std::uint32_t enabled, const char* titleKey,
                         const char* textKey) {
    const bool nsl = channel == sysmeld::kNsl;
    auto text = [&](std::string_view key) { return r.Text(kRoutineSection, key); };
    const routine::TRows& rows = routine::RowsOf(channel);
    if (enabled == 0 || r.Source.AlarmBox) return;
    std::vector<int> calls;
    for (int n = 0; n < RecordCount(rows.Ziel); ++n)
        if (!ZielList(r, rows.Ziel, n).empty()) calls.push_back(n);
    if (calls.empty()) return;
    const std::string panel = RoutinePanelLabel(r);
    auto yn = [&](fields::TFieldId id, int n) { return r.Out.JaNeinText(Word(r, id, n)); };
    r.Out.AddLine(text("LabelRoutine") + " " + r.Text("Report", titleKey), "", 0);
    r.Out.AddDirect(StringOfChar(' ', nsl ? 38 : 28) + Cell(text("LabelTage"), 10) +
                    Cell(text("LabelStd"), 10) + Cell(text("LabelMin"), 10));
    r.Out.AddEmptyLines(1);
    for (const int n : calls) {
        r.Out.AddDirect(std::to_string(n + 1));
        std::string trigger = StringOfChar(' ', 10) + Cell(TriggerText(Word(r, rows.AuslStd, n)), 10) +
                              Cell(TriggerText(Word(r, rows.AuslMin, n)), 10);
        for (int d = 0; d < 7; ++d)
            if (Word(r, rows.WTag, n, d) == 1) trigger += text("CheckBox" + std::to_string(d + 1)) + " ; ";
        r.Out.AddLine(text("LabelAuslZeit1"), trigger, 1);
        if (nsl) r.Out.AddEmptyLines(1);
        r.Out.AddLine(text("LabelInterv1"),
                      Cell(IntToStr(Word(r, rows.IntervTage, n)), 10) +
                          Cell(IntToStr(Word(r, rows.IntervStd, n)), 10) +
                          Cell(IntToStr(Word(r, rows.IntervMin, n)), 10),
                      1);
        r.Out.AddEmptyLines(1);
        r.Out.AddLine(text("LabelVorl"), IntToStr(Word(r, rows.Vorl, n)), 1);
        if (!panel.empty()) r.Out.AddLine(panel, yn(rows.Gma, n), 1);
        r.Out.AddLine(text("ChBoxAbs"), yn(rows.Abs, n), 1);
        r.Out.AddLine(r.Text("Report", "RRuf"), yn(rows.RRuf, n), 1);
        r.Out.AddLine(text("ChBoxAltern"), yn(rows.Altern, n), 1);
        if (nsl && r.Kunde.OptLiNr != 0)
            r.Out.AddLine(r.Text("Report", "LiNr"), IntToStr(Word(r, rows.LiNr, n)), 1);
        if (textKey != nullptr) {
            const fields::TFieldId field = rows.Txt.Valid() ? rows.Txt : rows.Ansage;
            r.Out.AddLine(r.Text("Report", textKey), Chars(r, field, n), 1);
        }
        r.Out.AddLine(text("LabelAnEine"), yn(rows.Eine, n), 1);
        if (nsl && r.Sia())
            r.Out.AddLine(text("LabelMeldart"),
                          Global_Fkt::WordToCodeText(static_cast<int>(Word(r, rows.SiaCode, n))), 1);
        r.Out.AddEmptyLines(1);
        const std::uint32_t marked = channel == sysmeld::kVoice ? Word(r, rows.QuittMask, n) : 0;
        r.Out.AddLine(text("LabelZieleRoutine"), ZielList(r, rows.Ziel, n, marked), 1);
        if (nsl) r.Out.AddEmptyLines(1);
    }
    if (channel == sysmeld::kVoice) r.Out.AddDirect(r.Text("Linie", "LabelDestACK"));
    r.BlockEnd();
}

} // namespace

void WriteRoutineNsl(TReport& r) {
    // Its label column of 35 characters holds through the fault calls that follow.
    r.Out.LabelWidthAdd = 10;
    WriteRoutineChannel(r, sysmeld::kNsl, r.Kunde.UseNsl, "NslCfg", nullptr);
}

void WriteRoutineSms(TReport& r) {
    WriteRoutineChannel(r, sysmeld::kSms, r.Kunde.UseSms, "SmsCfg", "SmsTxt");
}

void WriteRoutineVoice(TReport& r) {
    WriteRoutineChannel(r, sysmeld::kVoice, r.Kunde.UseVoice, "VoiceCfg", "VoTxt");
}

void WriteRoutineEMail(TReport& r) {
    WriteRoutineChannel(r, sysmeld::kEMail, r.Kunde.UseEMail, "EMailCfg", "EMailTxt");
}

} // namespace report
