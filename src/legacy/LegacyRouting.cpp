#include "legacy/LegacyRouting.h"

#include "legacy/DynaSpFktV291.h"
#include "legacy/DynaSpFktV328.h"
#include "legacy/DynaSpFktV330.h"
#include "legacy/DynaSpFktV425.h"
#include "legacy/DynaSpFktV430.h"
#include "legacy/DynaSpFktV680.h"
#include "legacy/DynaSpFktV700.h"

#include "cfgimage/Dynaspeicherfkt.h"

#include <iterator>

namespace legacy {

namespace {

template <class Reader> TImageResult Read(Global_Fkt& g, const std::string& file, int versionOnly) {
    return Reader(g).ReadCfgFile(file, versionOnly);
}

struct TReaderRow {
    const char* name;
    TImageResult (*read)(Global_Fkt&, const std::string&, int);
};

/// In the order of Generation.
constexpr TReaderRow kReaders[] = {
    {"Dyna_Speicher_Fkt", &Read<Dyna_Speicher_Fkt>}, {"DynaSpFktV700", &Read<DynaSpFktV700>},
    {"DynaSpFktV680", &Read<DynaSpFktV680>},         {"DynaSpFktV425", &Read<DynaSpFktV425>},
    {"DynaSpFktV430", &Read<DynaSpFktV430>},         {"DynaSpFktV330", &Read<DynaSpFktV330>},
    {"DynaSpFktV328", &Read<DynaSpFktV328>},         {"DynaSpFktV291", &Read<DynaSpFktV291>},
};
static_assert(std::size(kReaders) == static_cast<std::size_t>(Generation::V291) + 1);

} // namespace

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
    return kReaders[static_cast<std::size_t>(generation)].name;
}

const char* ReaderFor(int version) {
    return ReaderName(GenerationOf(version));
}

TImageResult ReadWith(Generation generation, Global_Fkt& g, const std::string& file, int versionOnly) {
    return kReaders[static_cast<std::size_t>(generation)].read(g, file, versionOnly);
}

} // namespace legacy
