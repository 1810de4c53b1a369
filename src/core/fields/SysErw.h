#pragma once
// The catalogue's rows of the further system words by name (`fields::SysErw::Name`): the rows of
// core/fields/SysErw.def.
#define ORVELL_AREA_ID SysErw
#define ORVELL_AREA_FILE "core/fields/SysErw.def"
#include "core/fields/AreaIds.inc"
