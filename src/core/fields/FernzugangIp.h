#pragma once
// The catalogue's rows of `FernzugangIp` by name (`fields::FernzugangIp::Name`): the rows of
// core/fields/FernzugangIp.def.
#define ORVELL_AREA_ID FernzugangIp
#define ORVELL_AREA_FILE "core/fields/FernzugangIp.def"
#include "core/fields/AreaIds.inc"
