#pragma once
// The catalogue's rows of the customer block by name (`fields::Kunde::Name`): the rows of
// core/fields/Kunde.def.
#define ORVELL_AREA_ID Kunde
#define ORVELL_AREA_FILE "core/fields/Kunde.def"
#include "core/fields/AreaIds.inc"
