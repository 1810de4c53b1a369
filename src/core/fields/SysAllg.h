#pragma once
// The catalogue's rows of the general system settings by name (`fields::SysAllg::Name`): the rows of
// core/fields/SysAllg.def.
#define ORVELL_AREA_ID SysAllg
#define ORVELL_AREA_FILE "core/fields/SysAllg.def"
#include "core/fields/AreaIds.inc"
