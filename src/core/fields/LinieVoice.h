#pragma once
// The catalogue's rows of the lines' voice routing by name (`fields::LinieVoice::Name`): the rows of
// core/fields/LinieVoice.def.
#define ORVELL_AREA_ID LinieVoice
#define ORVELL_AREA_FILE "core/fields/LinieVoice.def"
#include "core/fields/AreaIds.inc"
