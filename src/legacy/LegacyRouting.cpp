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

Generation GenerationOf(int v) {
    if (v > 0x699) return Generation::Current;
    if (v >= 0x67A) return Generation::V700;
    if (v >= 0x431) return Generation::V680;
    if (v == 0x425) return Generation::V425;
    if (v >= 0x331) return Generation::V430;
    if (v >= 0x32A) return Generation::V330;
    if (v >= 0x292) return Generation::V328;
    return Generation::V291;
}

const char* ReaderName(Generation generation) {
    switch (generation) {
    case Generation::Current:
        return "Dyna_Speicher_Fkt";
    case Generation::V700:
        return "DynaSpFktV700";
    case Generation::V680:
        return "DynaSpFktV680";
    case Generation::V425:
        return "DynaSpFktV425";
    case Generation::V430:
        return "DynaSpFktV430";
    case Generation::V330:
        return "DynaSpFktV330";
    case Generation::V328:
        return "DynaSpFktV328";
    case Generation::V291:
        return "DynaSpFktV291";
    }
    return "Dyna_Speicher_Fkt";
}

const char* ReaderFor(int version) {
    return ReaderName(GenerationOf(version));
}

TImageResult ReadWith(Generation generation, Global_Fkt& g, const std::string& file, int versionOnly) {
    switch (generation) {
    case Generation::Current:
        break;
    case Generation::V700:
        return DynaSpFktV700(g).ReadCfgFile(file, versionOnly);
    case Generation::V680:
        return DynaSpFktV680(g).ReadCfgFile(file, versionOnly);
    case Generation::V425:
        return DynaSpFktV425(g).ReadCfgFile(file, versionOnly);
    case Generation::V430:
        return DynaSpFktV430(g).ReadCfgFile(file, versionOnly);
    case Generation::V330:
        return DynaSpFktV330(g).ReadCfgFile(file, versionOnly);
    case Generation::V328:
        return DynaSpFktV328(g).ReadCfgFile(file, versionOnly);
    case Generation::V291:
        return DynaSpFktV291(g).ReadCfgFile(file, versionOnly);
    }
    return Dyna_Speicher_Fkt(g).ReadCfgFile(file, versionOnly);
}

} // namespace legacy
