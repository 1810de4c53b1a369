#pragma once
// The catalogue's rows of the system messages to receiving centres by name (`fields::SysMeldNsl::Ziel`): the rows of
// core/fields/SysMeldNsl.def.
#define ORVELL_AREA_ID SysMeldNsl
#define ORVELL_AREA_FILE "core/fields/SysMeldNsl.def"
#include "core/fields/AreaIds.inc"
