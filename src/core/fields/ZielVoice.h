#pragma once
// The catalogue's rows of the voice destinations by name (`fields::ZielVoice::Name`): the rows of
// core/fields/ZielVoice.def.
#define ORVELL_AREA_ID ZielVoice
#define ORVELL_AREA_FILE "core/fields/ZielVoice.def"
#include "core/fields/AreaIds.inc"
