// The IP receiver's event groups: for each group that reports to a destination its name, its
// option, the states it reports and its destinations; then the central server's destinations.
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportLinieText.h"

namespace report {

void WriteJulK5Evt(TReport& r) {
    constexpr const char* kSection = "JulK5Evt";
    r.Out.LabelWidthAdd = 30;
    if (r.Kunde.UseSms != 0 && !r.Source.AlarmBox) {
        r.Out.AddDirect(
            Cell(r.Out.DashFill.substr(0, 30) + r.Text(kSection, "LabelAllg") + r.Out.DashFillLong,
                 kHeadingWidth));
        for (const TCfgIpReceiverEvt& g : r.Data.IpReceiverEvt) {
            const std::string targets = SlotList(g);
            if (targets.empty()) continue;
            r.Out.AddLine(r.Text(kSection, "LabelGrpName"), RecordChars(g.Name), 1);
            r.Out.AddLine(r.Text(kSection, "ChBoxOpt1"), r.Out.JaNeinText(g.Opt1), 1);
            r.Out.AddLine(r.Text(kSection, "LabelStates"), "", 1);
            // Six state texts to a line.
            std::string line;
            int count = 0;
            for (int s = 0; s < 32; ++s) {
                if (g.State[s] == 0) continue;
                line += r.Text(kSection, "State" + std::to_string(s)) + ";";
                if (++count == 6) {
                    r.Out.AddDirect(line);
                    line.clear();
                    count = 0;
                }
            }
            if (count != 0) r.Out.AddDirect(line);
            r.Out.AddEmptyLines(1);
            r.Out.AddDirect(targets);
            r.Out.AddEmptyLines(2);
        }
        r.BlockEnd();
    }
    r.Out.LabelWidthAdd = 0;
    if (r.Source.KzvVisible || r.Source.KzvGma) WriteKzvZiele(r);
}

} // namespace report
