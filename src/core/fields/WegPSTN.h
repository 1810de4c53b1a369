#pragma once
// The catalogue's rows of the analogue path by name (`fields::WegPSTN::Name`): the rows of
// core/fields/WegPSTN.def.
#define ORVELL_AREA_ID WegPSTN
#define ORVELL_AREA_FILE "core/fields/WegPSTN.def"
#include "core/fields/AreaIds.inc"
