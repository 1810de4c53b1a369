#pragma once
// The catalogue's rows of the PPP destinations by name (`fields::PppZiel::Name`): the rows of
// core/fields/PppZiel.def.
#define ORVELL_AREA_ID PppZiel
#define ORVELL_AREA_FILE "core/fields/PppZiel.def"
#include "core/fields/AreaIds.inc"
