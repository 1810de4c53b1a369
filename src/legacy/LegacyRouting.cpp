#include "legacy/LegacyRouting.h"

#include "legacy/DynaSpFktV291.h"
#include "legacy/DynaSpFktV328.h"
#include "legacy/DynaSpFktV330.h"
#include "legacy/DynaSpFktV425.h"
#include "legacy/DynaSpFktV430.h"
#include "legacy/DynaSpFktV680.h"
#include "legacy/DynaSpFktV700.h"

#include "cfgimage/Dynaspeicherfkt.h"

namespace legacy {

const char* ReaderFor(int v) {
    if (v > 0x699) return "Dyna_Speicher_Fkt";
    if (v >= 0x67A) return "DynaSpFktV700";
    if (v >= 0x431) return "DynaSpFktV680";
    if (v == 0x425) return "DynaSpFktV425";
    if (v >= 0x331) return "DynaSpFktV430";
    if (v >= 0x32A) return "DynaSpFktV330";
    if (v >= 0x292) return "DynaSpFktV328";
    return "DynaSpFktV291";
}

TImageResult ReadWith(const std::string& reader, Global_Fkt& g, const std::string& file, int versionOnly,
                      bool* known) {
    *known = true;
    if (reader == "Dyna_Speicher_Fkt") return Dyna_Speicher_Fkt(g).ReadCfgFile(file, versionOnly);
    if (reader == "DynaSpFktV700") return DynaSpFktV700(g).ReadCfgFile(file, versionOnly);
    if (reader == "DynaSpFktV680") return DynaSpFktV680(g).ReadCfgFile(file, versionOnly);
    if (reader == "DynaSpFktV430") return DynaSpFktV430(g).ReadCfgFile(file, versionOnly);
    if (reader == "DynaSpFktV425") return DynaSpFktV425(g).ReadCfgFile(file, versionOnly);
    if (reader == "DynaSpFktV330") return DynaSpFktV330(g).ReadCfgFile(file, versionOnly);
    if (reader == "DynaSpFktV328") return DynaSpFktV328(g).ReadCfgFile(file, versionOnly);
    if (reader == "DynaSpFktV291") return DynaSpFktV291(g).ReadCfgFile(file, versionOnly);
    *known = false;
    return {TImageCode::NoFile, 0, "", {}, false};
}

} // namespace legacy
