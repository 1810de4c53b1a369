#pragma once
// The catalogue's rows of the extension-module slots by name (`fields::Modul::Name`): the rows of
// core/fields/Modul.def.
#define ORVELL_AREA_ID Modul
#define ORVELL_AREA_FILE "core/fields/Modul.def"
#include "core/fields/AreaIds.inc"
