#pragma once
// A configuration for the helpdesk's maintenance test page: lines 1 and 3 of the device's
// board ("Door", "Window") report to the receiving centre "Centre", which has two numbers.
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

namespace testing_support {

inline void RouteDoorAndWindow(TCfgData& d, TCfgKunde& k) {
    k.UseNsl = 1;
    for (int n : {0, 2}) {
        rtl::ToRecordText(d.Linie[n].Txt, n == 0 ? "Door" : "Window");
        // In their places on the board, so that the image carries them.
        d.Linie[n].ModulIdx = 0;
        d.Linie[n].ModulArt = d.Modul[0].Typ;
        d.Linie[n].ModulAdr = static_cast<std::uint32_t>(n);
        d.LinieNsl[n].Code = 0x21 + static_cast<std::uint32_t>(n);
        d.LinieNsl[n].Ziel[0] = 1;
    }
    rtl::ToRecordText(d.ZielNsl[0].Name, "Centre");
    rtl::ToRecordText(d.ZielNsl[0].RufNr[0], "0301");
    rtl::ToRecordText(d.ZielNsl[0].RufNr[1], "0302");
}

} // namespace testing_support
