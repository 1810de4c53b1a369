// The catalogue's tables of the IP network: the IP path and its alarm box, the VPN tunnels, port
// forwarding, the DHCP server, the static routes, the DSL modem, the external unit and the
// e-mail server accounts.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace wegip {
using S = TCfgWegIP;
#define ORVELL_AREA_FILE "core/fields/WegIP.def"
#include "core/fields/AreaTable.inc"
} // namespace wegip

namespace alarmbox {
using S = TCfgAlarmBox;
// TCfgAlarmBox is a part of TCfgWegIP but has its own list, with S as the box's struct and not the
// path's. Where the box lies in the record is settled at kAlarmBoxArea below.
#define ORVELL_AREA_FILE "core/fields/AlarmBox.def"
#include "core/fields/AreaTable.inc"
} // namespace alarmbox

namespace vpn {
using S = TCfgVpn;
#define ORVELL_AREA_FILE "core/fields/Vpn.def"
#include "core/fields/AreaTable.inc"
} // namespace vpn

namespace portforward {
using S = TCfgPortForward;
#define ORVELL_AREA_FILE "core/fields/PortForward.def"
#include "core/fields/AreaTable.inc"
} // namespace portforward

namespace dhcpserver {
using S = TCfgDhcpServer;
#define ORVELL_AREA_FILE "core/fields/DhcpServer.def"
#include "core/fields/AreaTable.inc"
} // namespace dhcpserver

namespace staticroute {
using S = TCfgStaticRoute;
#define ORVELL_AREA_FILE "core/fields/StaticRoute.def"
#include "core/fields/AreaTable.inc"
} // namespace staticroute

namespace dslmodem {
using S = TCfgDslModem;
#define ORVELL_AREA_FILE "core/fields/DslModem.def"
#include "core/fields/AreaTable.inc"
} // namespace dslmodem

namespace extunit {
using S = TCfgExtUnit;
#define ORVELL_AREA_FILE "core/fields/ExtUnit.def"
#include "core/fields/AreaTable.inc"
} // namespace extunit

namespace emailkonto {
using S = TCfgEMailKonto;
#define ORVELL_AREA_FILE "core/fields/EMailKonto.def"
#include "core/fields/AreaTable.inc"
} // namespace emailkonto

// The type is that of the whole member, so this area spans the alarm box and the remote-access
// rows too, which kAlarmBoxArea and, in FieldsPaths.cpp, kFernzugangIpArea describe again as areas
// of their own. Code that goes through the areas can meet the same bytes twice.
constexpr TArea kWegIPArea = DataArea<decltype(TCfgData::WegIP)>("WegIP", offsetof(TCfgData, WegIP),
                                                                 wegip::kFields, {}, wegip::kImageBlocks);
// offsetof counts from the start of the struct it names, so two steps are added: TCfgData to
// WegIP, then TCfgWegIP to AlarmBox. With WegIP at byte 1000 and the box 40 bytes into it, the
// area starts at 1040; the second step alone would give 40. The type is written out as a single
// TCfgAlarmBox, so unlike the decltype areas it would not follow if the member became an array.
constexpr TArea kAlarmBoxArea =
    DataArea<TCfgAlarmBox>("AlarmBox", offsetof(TCfgData, WegIP) + offsetof(TCfgWegIP, AlarmBox),
                           alarmbox::kFields, {}, alarmbox::kImageBlocks);
constexpr TArea kVpnArea =
    DataArea<decltype(TCfgData::Vpn)>("Vpn", offsetof(TCfgData, Vpn), vpn::kFields, {}, vpn::kImageBlocks);
constexpr TArea kPortForwardArea = DataArea<decltype(TCfgData::PortForward)>(
    "PortForward", offsetof(TCfgData, PortForward), portforward::kFields, {}, portforward::kImageBlocks);
constexpr TArea kDhcpServerArea = DataArea<decltype(TCfgData::DhcpServer)>(
    "DhcpServer", offsetof(TCfgData, DhcpServer), dhcpserver::kFields, {}, dhcpserver::kImageBlocks);
constexpr TArea kStaticRouteArea = DataArea<decltype(TCfgData::StaticRoute)>(
    "StaticRoute", offsetof(TCfgData, StaticRoute), staticroute::kFields, {}, staticroute::kImageBlocks);
constexpr TArea kDslModemArea = DataArea<decltype(TCfgData::DslModem)>(
    "DslModem", offsetof(TCfgData, DslModem), dslmodem::kFields, {}, dslmodem::kImageBlocks);
constexpr TArea kExtUnitArea = DataArea<decltype(TCfgData::ExtUnit)>(
    "ExtUnit", offsetof(TCfgData, ExtUnit), extunit::kFields, {}, extunit::kImageBlocks);
// The offset is where the member as a whole begins; should EMailKonto be an array, that is its
// first record, and the number of records comes in through the type.
constexpr TArea kEMailKontoArea = DataArea<decltype(TCfgData::EMailKonto)>(
    "EMailKonto", offsetof(TCfgData, EMailKonto), emailkonto::kFields, {}, emailkonto::kImageBlocks);

} // namespace fields::table
