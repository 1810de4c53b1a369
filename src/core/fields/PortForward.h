#pragma once
// The catalogue's rows of the port-forwarding rules by name (`fields::PortForward::Name`): the rows of
// core/fields/PortForward.def.
#define ORVELL_AREA_ID PortForward
#define ORVELL_AREA_FILE "core/fields/PortForward.def"
#include "core/fields/AreaIds.inc"
