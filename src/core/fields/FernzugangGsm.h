#pragma once
// The catalogue's rows of `FernzugangGsm` by name (`fields::FernzugangGsm::Name`): the rows of
// core/fields/FernzugangGsm.def.
#define ORVELL_AREA_ID FernzugangGsm
#define ORVELL_AREA_FILE "core/fields/FernzugangGsm.def"
#include "core/fields/AreaIds.inc"
