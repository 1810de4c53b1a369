// The catalogue's tables of the output ports, the acknowledge port, the summary fault port and
// the maintenance times.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace port {
using S = TCfgPort;
#define ORVELL_AREA_FILE "core/fields/Port.def"
#include "core/fields/AreaTable.inc"
} // namespace port

namespace portallg {
using S = TCfgPortAllg;
#define ORVELL_AREA_FILE "core/fields/PortAllg.def"
#include "core/fields/AreaTable.inc"
} // namespace portallg

namespace sumstoerport {
using S = TCfgSumStoerPort;
#define ORVELL_AREA_FILE "core/fields/SumStoerPort.def"
#include "core/fields/AreaTable.inc"
} // namespace sumstoerport

namespace wartung_times {
using S = TCfgWartung;
// The namespace is called wartung_times while the struct, the list and the area text say Wartung,
// so kWartungArea has to qualify its tables with the longer name.
#define ORVELL_AREA_FILE "core/fields/Wartung.def"
#include "core/fields/AreaTable.inc"
} // namespace wartung_times

// {} passes an empty value for the argument in which kAnsageNameArea in FieldsSystem.cpp hands
// over its record labels; this area gives none.
constexpr TArea kPortArea = DataArea<decltype(TCfgData::Port)>("Port", offsetof(TCfgData, Port),
                                                               port::kFields, {}, port::kImageBlocks);
constexpr TArea kPortAllgArea = DataArea<decltype(TCfgData::PortAllg)>(
    "PortAllg", offsetof(TCfgData, PortAllg), portallg::kFields, {}, portallg::kImageBlocks);
// A field reaches this area through SumStoerPort.def and not through an edit here; the definition
// takes both tables whole.
constexpr TArea kSumStoerPortArea = DataArea<decltype(TCfgData::SumStoerPort)>(
    "SumStoerPort", offsetof(TCfgData, SumStoerPort), sumstoerport::kFields, {}, sumstoerport::kImageBlocks);
constexpr TArea kWartungArea = DataArea<decltype(TCfgData::Wartung)>(
    "Wartung", offsetof(TCfgData, Wartung), wartung_times::kFields, {}, wartung_times::kImageBlocks);

} // namespace fields::table
