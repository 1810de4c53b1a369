// The catalogue's tables of the system areas: device, passwords, general settings,
// announcement slots, interface settings, further system words and interface ports.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace geraet {
using S = TCfgGeraet;
#define ORVELL_AREA_FILE "core/fields/Geraet.def"
#include "core/fields/AreaTable.inc"
} // namespace geraet

namespace passwort {
using S = TCfgPasswort;
#define ORVELL_AREA_FILE "core/fields/Passwort.def"
#include "core/fields/AreaTable.inc"
} // namespace passwort

namespace sysallg {
using S = TCfgSysAllg;
#define ORVELL_AREA_FILE "core/fields/SysAllg.def"
#include "core/fields/AreaTable.inc"
} // namespace sysallg

namespace ansagename {
using S = TCfgAnsageName;
// This is the one list of the file from which a third name, kRecordLabels, is taken besides
// kFields and kImageBlocks. The expansion has to define it in this namespace, or kAnsageNameArea
// does not compile.
#define ORVELL_AREA_FILE "core/fields/AnsageName.def"
#include "core/fields/AreaTable.inc"
} // namespace ansagename

namespace schnittstallg {
using S = TCfgSchnittstAllg;
#define ORVELL_AREA_FILE "core/fields/SchnittstAllg.def"
#include "core/fields/AreaTable.inc"
} // namespace schnittstallg

namespace syserw {
using S = TCfgSysErw;
#define ORVELL_AREA_FILE "core/fields/SysErw.def"
#include "core/fields/AreaTable.inc"
} // namespace syserw

namespace schnittstport {
using S = TCfgSchnittstPort;
#define ORVELL_AREA_FILE "core/fields/SchnittstPort.def"
#include "core/fields/AreaTable.inc"
} // namespace schnittstport

// The string is the area's name as plain text, which the compiler does not compare with the
// member: a renamed member breaks decltype and offsetof at once but leaves the old text standing.
constexpr TArea kGeraetArea = DataArea<decltype(TCfgData::Geraet)>("Geraet", offsetof(TCfgData, Geraet),
                                                                   geraet::kFields, {}, geraet::kImageBlocks);
constexpr TArea kPasswortArea = DataArea<decltype(TCfgData::Passwort)>(
    "Passwort", offsetof(TCfgData, Passwort), passwort::kFields, {}, passwort::kImageBlocks);
constexpr TArea kSysAllgArea = DataArea<decltype(TCfgData::SysAllg)>(
    "SysAllg", offsetof(TCfgData, SysAllg), sysallg::kFields, {}, sysallg::kImageBlocks);
// The labels go in the fourth argument, where the other areas here pass {}. Putting {} in their
// place would still compile and would drop them without a message.
constexpr TArea kAnsageNameArea = DataArea<decltype(TCfgData::AnsageName)>(
    "AnsageName", offsetof(TCfgData, AnsageName), ansagename::kFields, ansagename::kRecordLabels,
    ansagename::kImageBlocks);
constexpr TArea kSchnittstAllgArea =
    DataArea<decltype(TCfgData::SchnittstAllg)>("SchnittstAllg", offsetof(TCfgData, SchnittstAllg),
                                                schnittstallg::kFields, {}, schnittstallg::kImageBlocks);
constexpr TArea kSysErwArea = DataArea<decltype(TCfgData::SysErw)>("SysErw", offsetof(TCfgData, SysErw),
                                                                   syserw::kFields, {}, syserw::kImageBlocks);
// SchnittstAllg and SchnittstPort are separate members of TCfgData with separate structs, so each
// has its own offset and tables, and a change to one list leaves the other area as it was.
constexpr TArea kSchnittstPortArea =
    DataArea<decltype(TCfgData::SchnittstPort)>("SchnittstPort", offsetof(TCfgData, SchnittstPort),
                                                schnittstport::kFields, {}, schnittstport::kImageBlocks);

} // namespace fields::table
