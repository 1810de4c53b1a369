#pragma once
// The catalogue's rows of the DSL modem by name (`fields::DslModem::Name`): the rows of
// core/fields/DslModem.def.
#define ORVELL_AREA_ID DslModem
#define ORVELL_AREA_FILE "core/fields/DslModem.def"
#include "core/fields/AreaIds.inc"
