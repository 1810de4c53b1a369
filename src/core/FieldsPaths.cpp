// The catalogue's tables of the transmission paths: the PPP destinations, ISDN, X.31, the
// analogue path, the mobile paths and the remote-access rows of the four paths that have them.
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

namespace fernzugangisdn {
using S = TCfgFernzugangIsdn;
#define ORVELL_AREA_FILE "core/fields/FernzugangIsdn.def"
#include "core/fields/AreaTable.inc"
} // namespace fernzugangisdn

namespace fernzuganggsm {
using S = TCfgFernzugangGsm;
#define ORVELL_AREA_FILE "core/fields/FernzugangGsm.def"
#include "core/fields/AreaTable.inc"
} // namespace fernzuganggsm

namespace fernzugangpstn {
using S = TCfgFernzugangPstn;
#define ORVELL_AREA_FILE "core/fields/FernzugangPstn.def"
#include "core/fields/AreaTable.inc"
} // namespace fernzugangpstn

namespace fernzugangip {
using S = TCfgFernzugangIp;
#define ORVELL_AREA_FILE "core/fields/FernzugangIp.def"
#include "core/fields/AreaTable.inc"
} // namespace fernzugangip

constexpr TArea kPppZielArea = DataArea<decltype(TCfgData::PppZiel)>(
    "PppZiel", offsetof(TCfgData, PppZiel), pppziel::kFields, {}, pppziel::kImageBlocks);
constexpr TArea kWegISDNArea = DataArea<decltype(TCfgData::WegISDN)>(
    "WegISDN", offsetof(TCfgData, WegISDN), wegisdn::kFields, {}, wegisdn::kImageBlocks);
constexpr TArea kWegX31Area = DataArea<decltype(TCfgData::WegX31)>("WegX31", offsetof(TCfgData, WegX31),
                                                                   wegx31::kFields, {}, wegx31::kImageBlocks);
constexpr TArea kWegPSTNArea = DataArea<decltype(TCfgData::WegPSTN)>(
    "WegPSTN", offsetof(TCfgData, WegPSTN), wegpstn::kFields, {}, wegpstn::kImageBlocks);
constexpr TArea kWegGSMArea = DataArea<decltype(TCfgData::WegGSM)>("WegGSM", offsetof(TCfgData, WegGSM),
                                                                   weggsm::kFields, {}, weggsm::kImageBlocks);
// The same layout: one table serves both.
constexpr TArea kWegUMTSArea = DataArea<decltype(TCfgData::WegUMTS)>(
    "WegUMTS", offsetof(TCfgData, WegUMTS), weggsm::kFields, {}, weggsm::kImageBlocks);

// The rows lie inside their path's area: the area's offset is the path's plus the rows'.
constexpr TArea kFernzugangIsdnArea = DataArea<decltype(TCfgWegISDN::Fernzugang)>(
    "FernzugangIsdn", offsetof(TCfgData, WegISDN) + offsetof(TCfgWegISDN, Fernzugang),
    fernzugangisdn::kFields, {}, fernzugangisdn::kImageBlocks);
constexpr TArea kFernzugangGsmArea = DataArea<decltype(TCfgWegGSM::Fernzugang)>(
    "FernzugangGsm", offsetof(TCfgData, WegGSM) + offsetof(TCfgWegGSM, Fernzugang), fernzuganggsm::kFields,
    {}, fernzuganggsm::kImageBlocks);
constexpr TArea kFernzugangPstnArea = DataArea<decltype(TCfgWegPSTN::Fernzugang)>(
    "FernzugangPstn", offsetof(TCfgData, WegPSTN) + offsetof(TCfgWegPSTN, Fernzugang),
    fernzugangpstn::kFields, {}, fernzugangpstn::kImageBlocks);
constexpr TArea kFernzugangIpArea = DataArea<decltype(TCfgWegIP::Fernzugang)>(
    "FernzugangIp", offsetof(TCfgData, WegIP) + offsetof(TCfgWegIP, Fernzugang), fernzugangip::kFields, {},
    fernzugangip::kImageBlocks);

} // namespace fields::table
