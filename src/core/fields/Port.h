#pragma once
// The catalogue's rows of the area Port by name (`fields::Port::Name`): the rows of
// core/fields/Port.def.
#define ORVELL_AREA_ID Port
#define ORVELL_AREA_FILE "core/fields/Port.def"
#include "core/fields/AreaIds.inc"
