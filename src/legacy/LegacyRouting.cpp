/*
 * Maps a file's format version to a generation and runs that generation's reader through one
 * constant table. The numeric value of the generation is the row index, so the table rows and the
 * enumeration must stay in step. Each row pairs the class name with two function pointers made
 * from the same reader class, one for a named file and one for bytes in memory. The index is not
 * range-checked, so callers must pass a real enumerator, such as GenerationOf returns.
 */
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

template <class Reader>
TImageResult ReadBytes(Global_Fkt& g, std::span<const std::uint8_t> bytes, int versionOnly) {
    return Reader(g).ReadCfgBuffer(bytes.data(), bytes.size(), versionOnly);
}

struct TReaderRow {
    const char* name;
    TImageResult (*read)(Global_Fkt&, const std::string&, int);
    TImageResult (*readBytes)(Global_Fkt&, std::span<const std::uint8_t>, int);
};

// A reader class fits the table when it can be built from a Global_Fkt& and has both ReadCfgFile
// and ReadCfgBuffer.
template <class Reader> constexpr TReaderRow Row(const char* name) {
    return {name, &Read<Reader>, &ReadBytes<Reader>};
}

/// In the order of Generation.
constexpr TReaderRow kReaders[] = {
    Row<Dyna_Speicher_Fkt>("Dyna_Speicher_Fkt"), Row<DynaSpFktV700>("DynaSpFktV700"),
    Row<DynaSpFktV680>("DynaSpFktV680"),         Row<DynaSpFktV425>("DynaSpFktV425"),
    Row<DynaSpFktV430>("DynaSpFktV430"),         Row<DynaSpFktV330>("DynaSpFktV330"),
    Row<DynaSpFktV328>("DynaSpFktV328"),         Row<DynaSpFktV291>("DynaSpFktV291"),
};
// This catches a missing or extra row, but two swapped rows would still compile.
static_assert(std::size(kReaders) == static_cast<std::size_t>(Generation::V291) + 1);

} // namespace

// The limits are tested from the newest down, and the first match decides. 0x425 must be tested
// before the 0x331 limit, which would otherwise give it to V430, as it does 0x424 and 0x430.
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

TImageResult ReadBytesWith(Generation generation, Global_Fkt& g, std::span<const std::uint8_t> bytes,
                           int versionOnly) {
    return kReaders[static_cast<std::size_t>(generation)].readBytes(g, bytes, versionOnly);
}

} // namespace legacy
