/*
 * Turns the four routes of the record into entry texts and checks such texts as a set, stopping at
 * the first refusal. CheckStaticRoutes makes four passes, and the later ones rely on the first:
 * once a route is known to be complete or empty, testing one of its fields for use answers for all
 * three. Nothing is written to the record here.
 */
#include "core/StaticRouteChecks.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgStaticRoute.h"

namespace ipnet {

namespace {

// The index counts from 0, the message from 1: index 2 is reported as "3 --> ".
std::string RouteRefusal(int route, const std::string& text) {
    return std::to_string(route + 1) + " --> " + text;
}

} // namespace

TRoutesTexts RouteTexts(const TCfgStaticRoute& routes) {
    TRoutesTexts out;
    for (std::size_t n = 0; n < 4; ++n) {
        const TCfgRoute& r = routes.Route[n];
        out[n] = {TextsEmpty255(r.NetAdr), TextsEmpty255(r.NetMask), TextsEmpty255(r.RouterAdr)};
    }
    return out;
}

std::optional<std::string> CheckStaticRoutes(const TRoutesTexts& routes, const std::uint8_t* lanAdr,
                                             const std::uint8_t* lanMask, const TProgramContext& ctx) {
    for (int n = 0; n < 4; ++n) {
        const TRouteTexts& r = routes[static_cast<std::size_t>(n)];
        const int used = int{Used(r.Net)} + int{Used(r.Mask)} + int{Used(r.Router)};
        // One or two used fields mean a half-filled route; 0 is an empty row and 3 a complete one.
        if (used != 0 && used != 3) return RouteRefusal(n, ctx.MsgAllgText("MsgKonfigError"));
    }
    for (int n = 0; n < 4; ++n) {
        const TOctetTexts& m = routes[static_cast<std::size_t>(n)].Mask;
        if (Used(m) && !Global_Fkt::IsValidSubnetMask(m[0], m[1], m[2], m[3]))
            return RouteRefusal(n, ctx.MsgAllgText("MsgIpSubError"));
    }
    const TOctetTexts lan = Texts(lanAdr);
    const TOctetTexts mask = Texts(lanMask);
    for (int n = 0; n < 4; ++n) {
        const TRouteTexts& r = routes[static_cast<std::size_t>(n)];
        if (!Used(r.Net)) continue;
        const TOctetTexts& g = r.Router;
        if (!Octets(g)) return RouteRefusal(n, ctx.MsgAllgText("MsgIPAdrError"));
        if (!Global_Fkt::IsSameSubnet(g[0], g[1], g[2], g[3], mask[0], mask[1], mask[2], mask[3], lan[0],
                                      lan[1], lan[2], lan[3]))
            return RouteRefusal(n, ctx.Text("StaticRouting", "MsgNetzRouterError"));
    }
    for (int n = 0; n < 4; ++n) {
        const TOctetTexts& g = routes[static_cast<std::size_t>(n)].Router;
        if (Used(g) && (g[3] == "0" || g[3] == "255"))
            return RouteRefusal(n, ctx.Text("StaticRouting", "MsgRouterError"));
    }
    return std::nullopt;
}

} // namespace ipnet
