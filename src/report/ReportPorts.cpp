// The ports block's first group: the sources of the summary fault port with their delays, and the
// acknowledge port's settings.
#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"

namespace report {

// For the alarm box only the first path's row and, where the conditions below allow it, the LAN 2
// row are written; headings, other sources and the acknowledge port are left out. LabelWidthAdd is
// still 10 on return, and WritePorts() puts it back.
void WritePortsSummary(TReport& r) {
    const TCfgSumStoerPort& p = r.Data.SumStoerPort;
    const std::uint32_t dev = r.Data.Geraet.DevTyp, sub = r.Data.Geraet.DevSubTyp, kind = r.Kunde.DevKind;
    const bool box = r.Source.AlarmBox;
    const Global_Fkt& gf = r.Source.Gf;
    auto text = [&](const char* key) { return r.Text("FrameSystem", key); };
    // The path labels name the device's paths; a label the file lacks stays a blank.
    auto pathLabel = [&](const char* key) { return r.InsertWegTypNames(r.Text("FrameSystem", key, " ")); };
    const std::string delayLabel = text("LabelPSumDelay");
    // The delay is printed whatever the flag says, so a source that is off still shows its delay.
    auto source = [&](std::uint32_t flag, std::uint32_t delay) {
        return Cell(r.Out.JaNeinText(flag), 8) + delayLabel + ":" + ULongToStr(delay);
    };
    r.Out.LabelWidthAdd = 10;
    if (!box) {
        r.Out.AddLine(text("GroupBoxPSumm") + "/" + text("LabelQuittPortFkt"), "", 0);
        r.Out.AddLine(text("GroupBoxPSumm"), "", 1);
    }
    r.Out.AddLine(pathLabel("ChBoxWeg1"), source(p.Weg1, p.DelayWay1), 1);
    if (!box) {
        if (dev != 6 && dev != 9 && dev != 10) {
            r.Out.AddLine(pathLabel("ChBoxWeg2"), source(p.Weg2, p.DelayWay2), 1);
            r.Out.AddLine(pathLabel("ChBoxWeg1u2"), source(p.Weg1u2, p.DelayWay1u2), 1);
        }
        r.Out.AddLine(text("ChBoxNetz"), source(p.Netz, p.DelayNetz), 1);
        r.Out.AddLine(text("ChBoxBatt"), source(p.Batt, p.DelayBatt), 1);
        // Interface functions 3 and 4 are tested before 8, so a device with both 3 and 8 gets the
        // label ChBoxGMAS1. Only the label changes; flag and delay come from S1 in each case.
        const char* s1 = gf.HasSchnittstFunction(3) || gf.HasSchnittstFunction(4) ? "ChBoxGMAS1"
                         : gf.HasSchnittstFunction(8)                             ? "ChBoxABIS1"
                                                                                  : "ChBoxS1";
        r.Out.AddLine(text(s1), source(p.S1, p.DelayS1), 1);
    }
    // Subtype 4 gets the row whatever the other two values are; kinds 2, 4 and 7 get it except on
    // device types 10, 11 and 12. Subtype 4 on type 11 prints it, while kind 2 on type 11 with
    // another subtype does not.
    if (sub == 4 || ((kind == 2 || kind == 4 || kind == 7) && dev != 10 && dev != 11 && dev != 12))
        r.Out.AddLine(text("ChBoxLan2"), source(p.Lan2, p.DelayLan2), 1);
    if (!box) {
        if (sub == 2 || sub == 3 || sub == 5) r.Out.AddLine(text("ChBoxKey"), source(p.Key, p.DelayKey), 1);
        r.Out.AddLine(text("ChBoxKozDAll"), source(p.KozDAll, p.DelayKozDAll), 1);
        r.Out.AddLine(text("ChBoxS1Dev"), source(p.S1Dev, p.DelayS1Dev), 1);
        // The flag is one for the whole device, so the first destination of type 2 or 3 is enough,
        // and the break keeps the row from being printed again for the next.
        for (const TCfgZielNsl& z : r.Data.ZielNsl)
            if (z.Typ == 2 || z.Typ == 3) {
                r.Out.AddLine(text("CBoxZielRNrTest"), source(p.ZielRNrTest, p.DelayZielRNrTest), 1);
                break;
            }
        r.Out.AddLine(text("ChBoxTfr"), r.Out.JaNeinText(p.Tfr), 1);
        r.Out.AddLine(text("ChBoxSumLiStör"), Cell(r.Out.JaNeinText(p.Sabo), 8), 1);
        r.Out.AddLine(text("ChBoxSumRuhe"), Cell(r.Out.JaNeinText(p.SumRuheLiSt), 8), 1);
    }
    r.Out.LabelWidthAdd = 10;
    r.Out.AddEmptyLines(2);
    if (!box) {
        const std::uint32_t fkt = r.Data.PortAllg.QuittPortFkt;
        // A value other than 0 and 1 leaves the right side blank but keeps the label.
        r.Out.AddLine(text("LabelQuittPortFkt"),
                      fkt == 0   ? text("QuittPNegativ")
                      : fkt == 1 ? text("QuittPPositiv")
                                 : std::string(),
                      1);
        if (r.Kunde.OptNakPort != 0) {
            r.Out.AddLine(text("LabelSchaltzeit"), ULongToStr(r.Data.PortAllg.PQuittSchaltz), 1);
            r.Out.AddLine(text("LabelZeitBisStoe"), ULongToStr(r.Data.PortAllg.ZeitBisStoe), 1);
        }
    }
    r.BlockEnd();
}

void WritePorts(TReport& r) {
    WritePortsSummary(r);
    WritePortTriggers(r);
    WritePortList(r);
    // Nothing follows the ports block; the width is put back all the same.
    r.Out.LabelWidthAdd = 0;
}

} // namespace report
