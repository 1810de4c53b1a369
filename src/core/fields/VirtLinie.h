#pragma once
// The catalogue's rows of the virtual lines by name (`fields::VirtLinie::Name`): the rows of
// core/fields/VirtLinie.def.
#define ORVELL_AREA_ID VirtLinie
#define ORVELL_AREA_FILE "core/fields/VirtLinie.def"
#include "core/fields/AreaIds.inc"
