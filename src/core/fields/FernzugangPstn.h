#pragma once
// The catalogue's rows of `FernzugangPstn` by name (`fields::FernzugangPstn::Name`): the rows of
// core/fields/FernzugangPstn.def.
#define ORVELL_AREA_ID FernzugangPstn
#define ORVELL_AREA_FILE "core/fields/FernzugangPstn.def"
#include "core/fields/AreaIds.inc"
