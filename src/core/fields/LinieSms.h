#pragma once
// The catalogue's rows of the lines' SMS routing by name (`fields::LinieSms::Name`): the rows of
// core/fields/LinieSms.def.
#define ORVELL_AREA_ID LinieSms
#define ORVELL_AREA_FILE "core/fields/LinieSms.def"
#include "core/fields/AreaIds.inc"
