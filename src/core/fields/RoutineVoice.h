#pragma once
// The catalogue's rows of the routine calls by voice by name (`fields::RoutineVoice::Ziel`): the rows of
// core/fields/RoutineVoice.def.
#define ORVELL_AREA_ID RoutineVoice
#define ORVELL_AREA_FILE "core/fields/RoutineVoice.def"
#include "core/fields/AreaIds.inc"
