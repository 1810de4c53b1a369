#pragma once
// The catalogue's rows of the routine calls by e-mail by name (`fields::RoutineEMail::Ziel`): the rows of
// core/fields/RoutineEMail.def.
#define ORVELL_AREA_ID RoutineEMail
#define ORVELL_AREA_FILE "core/fields/RoutineEMail.def"
#include "core/fields/AreaIds.inc"
