#pragma once
// The catalogue's rows of `WegUMTS` by name (`fields::WegUMTS::Name`): the rows of core/fields/WegUMTS.def.
#define ORVELL_AREA_ID WegUMTS
#define ORVELL_AREA_FILE "core/fields/WegUMTS.def"
#include "core/fields/AreaIds.inc"
