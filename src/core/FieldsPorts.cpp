// The catalogue's tables of the output ports: the summary-fault sources, the acknowledge port
// and the port records.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace sumstoerport {
using S = TCfgSumStoerPort;
#define ORVELL_AREA_FILE "core/fields/SumStoerPort.def"
#include "core/fields/AreaTable.inc"
} // namespace sumstoerport

namespace portallg {
using S = TCfgPortAllg;
#define ORVELL_AREA_FILE "core/fields/PortAllg.def"
#include "core/fields/AreaTable.inc"
} // namespace portallg

namespace port {
using S = TCfgPort;
#define ORVELL_AREA_FILE "core/fields/Port.def"
#include "core/fields/AreaTable.inc"
} // namespace port

constexpr TArea kSumStoerPortArea = DataArea<decltype(TCfgData::SumStoerPort)>(
    "SumStoerPort", offsetof(TCfgData, SumStoerPort), sumstoerport::kFields);
constexpr TArea kPortAllgArea =
    DataArea<decltype(TCfgData::PortAllg)>("PortAllg", offsetof(TCfgData, PortAllg), portallg::kFields);
constexpr TArea kPortArea =
    DataArea<decltype(TCfgData::Port)>("Port", offsetof(TCfgData, Port), port::kFields);

} // namespace fields::table
