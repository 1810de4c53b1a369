#pragma once
// The catalogue's rows of the e-mail server accounts by name (`fields::EMailKonto::Name`): the rows of
// core/fields/EMailKonto.def.
#define ORVELL_AREA_ID EMailKonto
#define ORVELL_AREA_FILE "core/fields/EMailKonto.def"
#include "core/fields/AreaIds.inc"
