#pragma once
// The catalogue's rows of the system messages by voice by name (`fields::SysMeldVoice::Ziel`): the rows of
// core/fields/SysMeldVoice.def.
#define ORVELL_AREA_ID SysMeldVoice
#define ORVELL_AREA_FILE "core/fields/SysMeldVoice.def"
#include "core/fields/AreaIds.inc"
