/*
 * Brings the record to a known starting state in a fixed order: the working blocks are cleared
 * first, and the defaults from Global_Fkt, the direct assignments and the static routes are laid
 * on top.
 */
#include "cfgimage/ImageReset.h"

#include "core/Globalfkt.h"
#include "record/CfgRecord.h"

#include <string>

namespace cfgimage {

void ResetRecordForImage(Global_Fkt& g, TCfgData& d, TCfgKunde& k, int devTyp) {
    record::ClearWorkingBlocks(d, k);
    g.ResetLinien();
    g.ResetLinienFrom(0, 0);
    g.SetSysAllgDefaults();
    g.SetSysMeldDefaults(5);
    g.SetZielDefaults();
    g.SetCentralServerZielDefaults(devTyp);
    d.WegIP.LanPppZiel = 255;
    g.ReadAnsagenIni();
    {
        // Both names must be fetched first, as the status text defaults are built from them.
        std::string first, second;
        g.GetWegTypNames(&first, &second);
        g.SetStatusTxtDefaults(first, second);
    }
    g.CopyMsgFormatTables();
    for (auto& p : d.PppZiel)
        p.IdelTime = 30;
    d.WegIP.PingRetries = 3;
    d.WegIP.PingRetryDelay = 60;
    g.SetRoutineNslDefaults();
    record::FillStaticRoutes(d);
}

} // namespace cfgimage
