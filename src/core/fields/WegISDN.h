#pragma once
// The catalogue's rows of the ISDN path by name (`fields::WegISDN::Name`): the rows of
// core/fields/WegISDN.def.
#define ORVELL_AREA_ID WegISDN
#define ORVELL_AREA_FILE "core/fields/WegISDN.def"
#include "core/fields/AreaIds.inc"
