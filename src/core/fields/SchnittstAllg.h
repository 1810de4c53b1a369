#pragma once
// The catalogue's rows of the interface and extension-bus settings by name (`fields::SchnittstAllg::Name`):
// the rows of core/fields/SchnittstAllg.def.
#define ORVELL_AREA_ID SchnittstAllg
#define ORVELL_AREA_FILE "core/fields/SchnittstAllg.def"
#include "core/fields/AreaIds.inc"
