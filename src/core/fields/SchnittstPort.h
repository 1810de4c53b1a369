#pragma once
// The catalogue's rows of the interface port records by name (`fields::SchnittstPort::Name`): the rows of
// core/fields/SchnittstPort.def.
#define ORVELL_AREA_ID SchnittstPort
#define ORVELL_AREA_FILE "core/fields/SchnittstPort.def"
#include "core/fields/AreaIds.inc"
