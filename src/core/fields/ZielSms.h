#pragma once
// The catalogue's rows of the SMS destinations by name (`fields::ZielSms::Name`): the rows of
// core/fields/ZielSms.def.
#define ORVELL_AREA_ID ZielSms
#define ORVELL_AREA_FILE "core/fields/ZielSms.def"
#include "core/fields/AreaIds.inc"
