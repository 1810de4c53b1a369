#pragma once
// The catalogue's rows of the UMTS path by name (`fields::WegUMTS::Name`): the rows of the mobile
// paths' table core/fields/WegGSM.def.
#define ORVELL_AREA_ID WegUMTS
#define ORVELL_AREA_FILE "core/fields/WegGSM.def"
#include "core/fields/AreaIds.inc"
