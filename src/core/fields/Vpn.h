#pragma once
// The catalogue's rows of the VPN tunnels by name (`fields::Vpn::Name`): the rows of
// core/fields/Vpn.def.
#define ORVELL_AREA_ID Vpn
#define ORVELL_AREA_FILE "core/fields/Vpn.def"
#include "core/fields/AreaIds.inc"
