#pragma once
// The catalogue's rows of the e-mail destinations by name (`fields::ZielEMail::Name`): the rows of
// core/fields/ZielEMail.def.
#define ORVELL_AREA_ID ZielEMail
#define ORVELL_AREA_FILE "core/fields/ZielEMail.def"
#include "core/fields/AreaIds.inc"
