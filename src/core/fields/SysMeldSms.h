#pragma once
// The catalogue's rows of the system messages by SMS by name (`fields::SysMeldSms::Ziel`): the rows of
// core/fields/SysMeldSms.def.
#define ORVELL_AREA_ID SysMeldSms
#define ORVELL_AREA_FILE "core/fields/SysMeldSms.def"
#include "core/fields/AreaIds.inc"
