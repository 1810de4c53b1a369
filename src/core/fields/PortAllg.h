#pragma once
// The catalogue's rows of the area PortAllg by name (`fields::PortAllg::Name`): the rows of
// core/fields/PortAllg.def.
#define ORVELL_AREA_ID PortAllg
#define ORVELL_AREA_FILE "core/fields/PortAllg.def"
#include "core/fields/AreaIds.inc"
