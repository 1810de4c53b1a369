#pragma once
// The catalogue's rows of `FernzugangIsdn` by name (`fields::FernzugangIsdn::Name`): the rows of
// core/fields/FernzugangIsdn.def.
#define ORVELL_AREA_ID FernzugangIsdn
#define ORVELL_AREA_FILE "core/fields/FernzugangIsdn.def"
#include "core/fields/AreaIds.inc"
