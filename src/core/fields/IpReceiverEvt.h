#pragma once
// The catalogue's rows of the IP receiver event groups by name (`fields::IpReceiverEvt::Name`): the rows of
// core/fields/IpReceiverEvt.def.
#define ORVELL_AREA_ID IpReceiverEvt
#define ORVELL_AREA_FILE "core/fields/IpReceiverEvt.def"
#include "core/fields/AreaIds.inc"
