#pragma once
// The catalogue's rows of the panel IP destinations by name (`fields::GmaIpZiel::Name`): the rows of
// core/fields/GmaIpZiel.def.
#define ORVELL_AREA_ID GmaIpZiel
#define ORVELL_AREA_FILE "core/fields/GmaIpZiel.def"
#include "core/fields/AreaIds.inc"
