#pragma once
// The catalogue's rows of the central-server destinations by name (`fields::CentralServerZiel::Name`): the
// rows of core/fields/CentralServerZiel.def.
#define ORVELL_AREA_ID CentralServerZiel
#define ORVELL_AREA_FILE "core/fields/CentralServerZiel.def"
#include "core/fields/AreaIds.inc"
