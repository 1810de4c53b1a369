#pragma once
// The catalogue's rows of the panel status reports by name (`fields::GmaStatus::Name`): the rows of
// core/fields/GmaStatus.def.
#define ORVELL_AREA_ID GmaStatus
#define ORVELL_AREA_FILE "core/fields/GmaStatus.def"
#include "core/fields/AreaIds.inc"
