#pragma once
// The catalogue's rows of the maintenance times by name (`fields::Wartung::Name`): the rows of
// core/fields/Wartung.def.
#define ORVELL_AREA_ID Wartung
#define ORVELL_AREA_FILE "core/fields/Wartung.def"
#include "core/fields/AreaIds.inc"
