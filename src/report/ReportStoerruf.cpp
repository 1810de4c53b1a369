// The fault calls after the receiving centres' routine calls: the fault routine of a failed
// transmission path, then the KOZD fault calls, each call with its four time windows, its delay
// range, its number and code and its destinations.
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/fields/Stoerruf.h"
#include "core/fields/Stoerruf2Weg.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

constexpr const char* kFaultSection = "Routine";

/// The rows of a fault-call record; both areas have the same.
struct TFaultRows {
    fields::TFieldId LineNo, Eine, DelayMin, DelayInMinutes, DelayMax, SiaCode, KozdZiel, Hour, Minute,
        IntvMin, IntvMax, Ziel;
};
#define ORVELL_STOERRUF_ROWS(area)                                                                           \
    TFaultRows {                                                                                             \
        area::LineNo, area::Eine, area::DelayMin, area::DelayInMinutes, area::DelayMax, area::SiaCode,       \
            area::KozdZiel, area::Hour, area::Minute, area::IntvMin, area::IntvMax, area::Ziel               \
    }
constexpr TFaultRows kFaultRoutine = ORVELL_STOERRUF_ROWS(fields::Stoerruf2Weg);
constexpr TFaultRows kKozdCall = ORVELL_STOERRUF_ROWS(fields::Stoerruf);
#undef ORVELL_STOERRUF_ROWS

/// The column titles over the time windows: hours, minutes, interval, its minimum and maximum.
void FaultColumnHeader(TReport& r) {
    std::string line = StringOfChar(' ', 38);
    for (const char* key : {"Label2WayStd", "Label2WayMin", "LabelInterv", "LabelMinimum", "LabelMaximum"})
        line += Cell(r.Text(kFaultSection, key), 10);
    r.Out.AddDirect(line);
}

/// What every fault call shows: its time windows, delay, one-destination flag, number, code and
/// destinations.
void FaultCallLines(TReport& r, const TFaultRows& rows, int n) {
    auto text = [&](const char* key) { return r.Text(kFaultSection, key); };
    auto dec = [&](fields::TFieldId id, int element = 0) { return IntToStr(Word(r, id, n, element)); };
    const int windows = fields::Field(rows.Hour).Count;
    for (int j = 0; j < windows; ++j)
        r.Out.AddLine(text("LabelDauer") + std::to_string(j + 1),
                      Cell(dec(rows.Hour, j), 10) + Cell(dec(rows.Minute, j), 20) +
                          Cell(dec(rows.IntvMin, j), 10) + Cell(dec(rows.IntvMax, j), 10),
                      1);
    r.Out.AddEmptyLines(1);
    const char* unit = Word(r, rows.DelayInMinutes, n) != 0 ? "Label2WayMin" : "Label2WaySek";
    r.Out.AddLine(text("LabelVerz") + " " + text("LabelMinimum") + " - " + text("LabelMaximum"),
                  dec(rows.DelayMin) + " - " + dec(rows.DelayMax) + " (" + text(unit) + ")", 1);
    r.Out.AddLine(text("LabelAnEine"), r.Out.JaNeinText(Word(r, rows.Eine, n)), 1);
    r.Out.AddLine(text("LabelRNSLNb"), dec(rows.LineNo), 1);
    if (r.Sia())
        r.Out.AddLine(text("LabelMeldart"),
                      Global_Fkt::WordToCodeText(static_cast<int>(Word(r, rows.SiaCode, n))), 1);
    r.Out.AddEmptyLines(1);
    r.Out.AddLine(text("LabelZieleRoutine"), ZielList(r, rows.Ziel, n), 1);
}

void WriteFaultRoutine(TReport& r) {
    if (r.Kunde.OptStoerR == 0 || r.Source.AlarmBox || ZielList(r, kFaultRoutine.Ziel, 0).empty()) return;
    // The types whose first path is the packet path name the routine after it.
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    const bool first = dev == 3 || dev == 7 || dev == 11 || dev == 12;
    r.Out.AddLine(r.InsertWegTypNames(r.Text(kFaultSection, first ? "LabelStoe1Weg" : "LabelStoe2Weg")), "",
                  0);
    FaultColumnHeader(r);
    r.Out.AddEmptyLines(1);
    FaultCallLines(r, kFaultRoutine, 0);
    r.BlockEnd();
}

void WriteKozdCalls(TReport& r) {
    if ((r.Kunde.OptFlags & kCfgOptStoerRKOZD) == 0 || r.Source.AlarmBox) return;
    r.Out.AddLine(r.Text("FrameStoerRufKOZD", "LabelStoerRufKOZD"), "", 0);
    FaultColumnHeader(r);
    for (int k = 0; k < RecordCount(kKozdCall.Ziel); ++k) {
        // A call without a first time window is not set up.
        if (Word(r, kKozdCall.Hour, k) == 0 && Word(r, kKozdCall.Minute, k) == 0 &&
            Word(r, kKozdCall.IntvMin, k) == 0)
            continue;
        r.Out.AddEmptyLines(1);
        r.Out.AddLine(std::to_string(k + 1) + ": " + r.Text("FrameStoerRufKOZD", "LabelKOZD"),
                      IntToStr(Word(r, kKozdCall.KozdZiel, k)), 1);
        FaultCallLines(r, kKozdCall, k);
    }
    r.BlockEnd();
}

} // namespace

void WriteStoerrufe(TReport& r) {
    WriteFaultRoutine(r);
    WriteKozdCalls(r);
    r.Out.LabelWidthAdd = 0;
}

} // namespace report
