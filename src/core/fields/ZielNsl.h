#pragma once
// The catalogue's rows of the receiving centre destinations by name (`fields::ZielNsl::Name`): the rows of
// core/fields/ZielNsl.def.
#define ORVELL_AREA_ID ZielNsl
#define ORVELL_AREA_FILE "core/fields/ZielNsl.def"
#include "core/fields/AreaIds.inc"
