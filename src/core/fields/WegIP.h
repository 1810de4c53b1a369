#pragma once
// The catalogue's rows of the IP path by name (`fields::WegIP::Name`): the rows of
// core/fields/WegIP.def.
#define ORVELL_AREA_ID WegIP
#define ORVELL_AREA_FILE "core/fields/WegIP.def"
#include "core/fields/AreaIds.inc"
