#pragma once
// The catalogue's rows of the alarm box by name (`fields::AlarmBox::Name`): the rows of
// core/fields/AlarmBox.def.
#define ORVELL_AREA_ID AlarmBox
#define ORVELL_AREA_FILE "core/fields/AlarmBox.def"
#include "core/fields/AreaIds.inc"
