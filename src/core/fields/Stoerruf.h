#pragma once
// The catalogue's rows of the fault calls by name (`fields::Stoerruf::Ziel`): the rows of
// core/fields/Stoerruf.def.
#define ORVELL_AREA_ID Stoerruf
#define ORVELL_AREA_FILE "core/fields/Stoerruf.def"
#include "core/fields/AreaIds.inc"
