#pragma once
// The catalogue's rows of the routine calls by SMS by name (`fields::RoutineSms::Ziel`): the rows of
// core/fields/RoutineSms.def.
#define ORVELL_AREA_ID RoutineSms
#define ORVELL_AREA_FILE "core/fields/RoutineSms.def"
#include "core/fields/AreaIds.inc"
