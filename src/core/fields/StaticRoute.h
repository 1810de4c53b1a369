#pragma once
// The catalogue's rows of the static routes by name (`fields::StaticRoute::Name`): the rows of
// core/fields/StaticRoute.def.
#define ORVELL_AREA_ID StaticRoute
#define ORVELL_AREA_FILE "core/fields/StaticRoute.def"
#include "core/fields/AreaIds.inc"
