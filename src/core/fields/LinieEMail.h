#pragma once
// The catalogue's rows of the lines' e-mail routing by name (`fields::LinieEMail::Name`): the
// rows of core/fields/LinieEMail.def.
#define ORVELL_AREA_ID LinieEMail
#define ORVELL_AREA_FILE "core/fields/LinieEMail.def"
#include "core/fields/AreaIds.inc"
