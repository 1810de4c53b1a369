// The catalogue's tables of the transmission paths: the PPP destinations, ISDN, X.31, the
// analogue path and the mobile paths.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace pppziel {
using S = TCfgPppZiel;
#define ORVELL_AREA_FILE "core/fields/PppZiel.def"
#include "core/fields/AreaTable.inc"
} // namespace pppziel

namespace wegisdn {
using S = TCfgWegISDN;
#define ORVELL_AREA_FILE "core/fields/WegISDN.def"
#include "core/fields/AreaTable.inc"
} // namespace wegisdn

namespace wegx31 {
using S = TCfgWegX31;
#define ORVELL_AREA_FILE "core/fields/WegX31.def"
#include "core/fields/AreaTable.inc"
} // namespace wegx31

namespace wegpstn {
using S = TCfgWegPSTN;
#define ORVELL_AREA_FILE "core/fields/WegPSTN.def"
#include "core/fields/AreaTable.inc"
} // namespace wegpstn

namespace weggsm {
using S = TCfgWegGSM;
#define ORVELL_AREA_FILE "core/fields/WegGSM.def"
#include "core/fields/AreaTable.inc"
} // namespace weggsm

constexpr TArea kPppZielArea =
    DataArea<decltype(TCfgData::PppZiel)>("PppZiel", offsetof(TCfgData, PppZiel), pppziel::kFields);
constexpr TArea kWegISDNArea =
    DataArea<decltype(TCfgData::WegISDN)>("WegISDN", offsetof(TCfgData, WegISDN), wegisdn::kFields);
constexpr TArea kWegX31Area =
    DataArea<decltype(TCfgData::WegX31)>("WegX31", offsetof(TCfgData, WegX31), wegx31::kFields);
constexpr TArea kWegPSTNArea =
    DataArea<decltype(TCfgData::WegPSTN)>("WegPSTN", offsetof(TCfgData, WegPSTN), wegpstn::kFields);
constexpr TArea kWegGSMArea =
    DataArea<decltype(TCfgData::WegGSM)>("WegGSM", offsetof(TCfgData, WegGSM), weggsm::kFields);
// The same layout: one table serves both.
constexpr TArea kWegUMTSArea =
    DataArea<decltype(TCfgData::WegUMTS)>("WegUMTS", offsetof(TCfgData, WegUMTS), weggsm::kFields);

} // namespace fields::table
