#pragma once
// The catalogue's rows of the panel-transparent destinations by name (`fields::TranspZiele::Name`): the rows
// of core/fields/TranspZiele.def.
#define ORVELL_AREA_ID TranspZiele
#define ORVELL_AREA_FILE "core/fields/TranspZiele.def"
#include "core/fields/AreaIds.inc"
