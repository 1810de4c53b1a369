// The catalogue's tables of the IP server destinations: the central server, the IP receiver
// with its event groups and the panel IP destinations.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace centralserverziel {
using S = TCfgCentralServerZiel;
#define ORVELL_AREA_FILE "core/fields/CentralServerZiel.def"
#include "core/fields/AreaTable.inc"
} // namespace centralserverziel

namespace ipreceiver {
using S = TCfgIpReceiver;
#define ORVELL_AREA_FILE "core/fields/IpReceiver.def"
#include "core/fields/AreaTable.inc"
} // namespace ipreceiver

namespace ipreceiverevt {
using S = TCfgIpReceiverEvt;
#define ORVELL_AREA_FILE "core/fields/IpReceiverEvt.def"
#include "core/fields/AreaTable.inc"
} // namespace ipreceiverevt

namespace gmaipziel {
using S = TCfgGmaIpZiel;
#define ORVELL_AREA_FILE "core/fields/GmaIpZiel.def"
#include "core/fields/AreaTable.inc"
} // namespace gmaipziel

constexpr TArea kCentralServerZielArea = DataArea<decltype(TCfgData::CentralServerZiel)>(
    "CentralServerZiel", offsetof(TCfgData, CentralServerZiel), centralserverziel::kFields, {},
    centralserverziel::kImageBlocks);
constexpr TArea kIpReceiverArea = DataArea<decltype(TCfgData::IpReceiver)>(
    "IpReceiver", offsetof(TCfgData, IpReceiver), ipreceiver::kFields, {}, ipreceiver::kImageBlocks);
constexpr TArea kIpReceiverEvtArea =
    DataArea<decltype(TCfgData::IpReceiverEvt)>("IpReceiverEvt", offsetof(TCfgData, IpReceiverEvt),
                                                ipreceiverevt::kFields, {}, ipreceiverevt::kImageBlocks);
constexpr TArea kGmaIpZielArea = DataArea<decltype(TCfgData::GmaIpZiel)>(
    "GmaIpZiel", offsetof(TCfgData, GmaIpZiel), gmaipziel::kFields, {}, gmaipziel::kImageBlocks);

} // namespace fields::table
