#pragma once
// The catalogue's rows of the DHCP server by name (`fields::DhcpServer::Name`): the rows of
// core/fields/DhcpServer.def.
#define ORVELL_AREA_ID DhcpServer
#define ORVELL_AREA_FILE "core/fields/DhcpServer.def"
#include "core/fields/AreaIds.inc"
