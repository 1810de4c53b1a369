#pragma once
// The catalogue's rows of the routine calls to receiving centres by name (`fields::RoutineNsl::Ziel`): the rows of
// core/fields/RoutineNsl.def.
#define ORVELL_AREA_ID RoutineNsl
#define ORVELL_AREA_FILE "core/fields/RoutineNsl.def"
#include "core/fields/AreaIds.inc"
