#pragma once
// The catalogue's rows of the single detectors by name (`fields::EinzelMelder::Name`): the rows of
// core/fields/EinzelMelder.def.
#define ORVELL_AREA_ID EinzelMelder
#define ORVELL_AREA_FILE "core/fields/EinzelMelder.def"
#include "core/fields/AreaIds.inc"
