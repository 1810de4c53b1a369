#pragma once
// The catalogue's rows of the device passwords by name (`fields::Passwort::Name`): the rows of
// core/fields/Passwort.def.
#define ORVELL_AREA_ID Passwort
#define ORVELL_AREA_FILE "core/fields/Passwort.def"
#include "core/fields/AreaIds.inc"
