#pragma once
// The catalogue's rows of the external unit by name (`fields::ExtUnit::Name`): the rows of
// core/fields/ExtUnit.def.
#define ORVELL_AREA_ID ExtUnit
#define ORVELL_AREA_FILE "core/fields/ExtUnit.def"
#include "core/fields/AreaIds.inc"
