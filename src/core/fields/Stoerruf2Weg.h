#pragma once
// The catalogue's rows of the second path's fault routine by name (`fields::Stoerruf2Weg::Ziel`): the rows of
// core/fields/Stoerruf2Weg.def.
#define ORVELL_AREA_ID Stoerruf2Weg
#define ORVELL_AREA_FILE "core/fields/Stoerruf2Weg.def"
#include "core/fields/AreaIds.inc"
