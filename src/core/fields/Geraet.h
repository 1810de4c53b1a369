#pragma once
// The catalogue's rows of the device area by name (`fields::Geraet::Name`): the rows of
// core/fields/Geraet.def.
#define ORVELL_AREA_ID Geraet
#define ORVELL_AREA_FILE "core/fields/Geraet.def"
#include "core/fields/AreaIds.inc"
