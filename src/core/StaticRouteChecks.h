#pragma once
// The checks of the four static routes before any is written: each route complete or empty,
// its mask valid, its router inside the device's LAN and not ending in 0 or 255.
#include "core/IpOctets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class TProgramContext;
struct TCfgStaticRoute;

namespace ipnet {

/// One route as its row shows it: network, mask and router entry.
struct TRouteTexts {
    TOctetTexts Net;
    TOctetTexts Mask;
    TOctetTexts Router;
};
using TRoutesTexts = std::array<TRouteTexts, 4>;

/// The texts a page shows for the record: a field not set (all 255) as an empty entry.
TRoutesTexts RouteTexts(const TCfgStaticRoute& routes);

/// The first refusal: the route's number from 1, " --> " and the check's text. The checks run
/// one after the other over all four routes (complete, masks, routers in the LAN, the router's
/// last octet), so an incomplete route 3 is told before a bad mask of route 1. A router that is
/// used but not four numbers cannot be placed in the LAN and is refused with the address text.
/// `lanAdr` and `lanMask` are the LAN interface's own address and mask (four bytes each).
std::optional<std::string> CheckStaticRoutes(const TRoutesTexts& routes, const std::uint8_t* lanAdr,
                                             const std::uint8_t* lanMask, const TProgramContext& ctx);

} // namespace ipnet
