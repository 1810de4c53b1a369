#pragma once
// The catalogue's rows of the X.31 path by name (`fields::WegX31::Name`): the rows of
// core/fields/WegX31.def.
#define ORVELL_AREA_ID WegX31
#define ORVELL_AREA_FILE "core/fields/WegX31.def"
#include "core/fields/AreaIds.inc"
