// The catalogue's tables of the extension modules, the panel status reports and the receiving
// centres of the single detectors and of the panel-transparent messages.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace modul {
using S = TCfgModul;
#define ORVELL_AREA_FILE "core/fields/Modul.def"
#include "core/fields/AreaTable.inc"
} // namespace modul

namespace gmastatus {
using S = TCfgGmaStatus;
#define ORVELL_AREA_FILE "core/fields/GmaStatus.def"
#include "core/fields/AreaTable.inc"
} // namespace gmastatus

namespace einzelmelder {
using S = TCfgEinzelMelder;
#define ORVELL_AREA_FILE "core/fields/EinzelMelder.def"
#include "core/fields/AreaTable.inc"
} // namespace einzelmelder

namespace transpziele {
using S = TCfgTranspZiele;
#define ORVELL_AREA_FILE "core/fields/TranspZiele.def"
#include "core/fields/AreaTable.inc"
} // namespace transpziele

constexpr TArea kModulArea = DataArea<decltype(TCfgData::Modul)>("Modul", offsetof(TCfgData, Modul),
                                                                 modul::kFields, {}, modul::kImageBlocks);

// The status frame addresses four records 32 bytes apart from the area's start; the record type
// holds the seven switches of one, and records 1 to 3 lie in the reserved bytes behind it.
constexpr std::size_t kGmaStatusStride = 32;
static_assert(offsetof(TCfgData, GmaStatus) + 3 * kGmaStatusStride + sizeof(TCfgGmaStatus) <=
                  offsetof(TCfgData, Reserved1) + sizeof(TCfgData::Reserved1),
              "the fourth status record lies in the reserved bytes");
constexpr TArea kGmaStatusArea{
    "GmaStatus", TBlock::Data, offsetof(TCfgData, GmaStatus), kGmaStatusStride, 4, gmastatus::kFields, {},
    {}};

constexpr TArea kEinzelMelderArea = DataArea<decltype(TCfgData::EinzelMelder)>(
    "EinzelMelder", offsetof(TCfgData, EinzelMelder), einzelmelder::kFields, {}, einzelmelder::kImageBlocks);
constexpr TArea kTranspZieleArea = DataArea<decltype(TCfgData::TranspZiele)>(
    "TranspZiele", offsetof(TCfgData, TranspZiele), transpziele::kFields, {}, transpziele::kImageBlocks);

} // namespace fields::table
