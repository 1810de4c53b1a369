#pragma once
// The catalogue's rows of the GSM path by name (`fields::WegGSM::Name`): the rows of
// core/fields/WegGSM.def.
#define ORVELL_AREA_ID WegGSM
#define ORVELL_AREA_FILE "core/fields/WegGSM.def"
#include "core/fields/AreaIds.inc"
