#pragma once
// The catalogue's rows of the IP receiver destination by name (`fields::IpReceiver::Name`): the rows of
// core/fields/IpReceiver.def.
#define ORVELL_AREA_ID IpReceiver
#define ORVELL_AREA_FILE "core/fields/IpReceiver.def"
#include "core/fields/AreaIds.inc"
