#pragma once
// The catalogue's rows of the alarm lines by name (`fields::Linie::Name`): the rows of
// core/fields/Linie.def.
#define ORVELL_AREA_ID Linie
#define ORVELL_AREA_FILE "core/fields/Linie.def"
#include "core/fields/AreaIds.inc"
