#pragma once
// The catalogue's rows of the bit patterns by name (`fields::BitMuster::Name`): the rows of
// core/fields/BitMuster.def.
#define ORVELL_AREA_ID BitMuster
#define ORVELL_AREA_FILE "core/fields/BitMuster.def"
#include "core/fields/AreaIds.inc"
