#pragma once
// The catalogue's rows of the announcement slots by name (`fields::AnsageName::Name`): the rows of
// core/fields/AnsageName.def.
#define ORVELL_AREA_ID AnsageName
#define ORVELL_AREA_FILE "core/fields/AnsageName.def"
#include "core/fields/AreaIds.inc"
