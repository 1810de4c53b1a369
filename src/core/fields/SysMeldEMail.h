#pragma once
// The catalogue's rows of the system messages by e-mail by name (`fields::SysMeldEMail::Ziel`): the rows of
// core/fields/SysMeldEMail.def.
#define ORVELL_AREA_ID SysMeldEMail
#define ORVELL_AREA_FILE "core/fields/SysMeldEMail.def"
#include "core/fields/AreaIds.inc"
