#pragma once
// The catalogue's rows of the lines' receiving-centre routing by name (`fields::LinieNsl::Name`): the rows of
// core/fields/LinieNsl.def.
#define ORVELL_AREA_ID LinieNsl
#define ORVELL_AREA_FILE "core/fields/LinieNsl.def"
#include "core/fields/AreaIds.inc"
