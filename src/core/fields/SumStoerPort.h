#pragma once
// The catalogue's rows of the area SumStoerPort by name (`fields::SumStoerPort::Name`): the rows of
// core/fields/SumStoerPort.def.
#define ORVELL_AREA_ID SumStoerPort
#define ORVELL_AREA_FILE "core/fields/SumStoerPort.def"
#include "core/fields/AreaIds.inc"
