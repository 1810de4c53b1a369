// The static routes' checks before anything is written, route by route and check by check.
#include "core/StaticRouteChecks.h"
#include "IpNetFixture.h"
#include "record/CfgStaticRoute.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace core_tests {
namespace {

using ipnet::TRoutesTexts;
using ipnet::TRouteTexts;

// Builds a route from dotted texts in the order network, mask, router. An empty text gives an
// empty entry, which is how the cases leave a part of a route out.
TRouteTexts Route(const char* net, const char* mask, const char* router) {
    return {Adr(net), Adr(mask), Adr(router)};
}

class StaticRouteChecks : public IpNetTest {
protected:
    // Adds the fixture's LAN address, mask and context, so a case varies the routes alone. No
    // value means that they pass.
    std::optional<std::string> Check(const TRoutesTexts& routes) const {
        return ipnet::CheckStaticRoutes(routes, lanAdr, lanMask, ctx);
    }
    std::uint8_t lanAdr[4] = {192, 168, 1, 1};
    std::uint8_t lanMask[4] = {255, 255, 255, 0};
};

// Completeness is checked over all routes before any mask is looked at: route 3 without a mask is
// reported ahead of the broken mask of route 1. Messages count routes from 1, so index 2 gives "3
// --> KONFIG".
TEST_F(StaticRouteChecks, EachRefusalNamesItsRouteAndTheChecksRunOneAfterTheOther) {
    const TRouteTexts good = Route("10.0.0.0", "255.0.0.0", "192.168.1.254");
    struct Case {
        const char* Name;
        // Routes a case does not list stay empty, and an empty route passes.
        TRoutesTexts Routes;
        std::optional<std::string> Message;
    };
    const Case cases[] = {
        {"four empty routes", {}, std::nullopt},
        {"a route", {good}, std::nullopt},
        {"typed as 0.0.0.0 counts as empty", {Route("0.0.0.0", "0.0.0.0", "0.0.0.0")}, std::nullopt},
        {"no router", {Route("10.0.0.0", "255.0.0.0", "")}, "1 --> KONFIG"},
        {"a router alone", {TRouteTexts{}, Route("", "", "192.168.1.2")}, "2 --> KONFIG"},
        {"mask 255.255.255.252", {Route("10.0.0.0", "255.255.255.252", "192.168.1.2")}, std::nullopt},
        {"mask 255.255.255.254", {Route("10.0.0.0", "255.255.255.254", "192.168.1.2")}, "1 --> MASKE"},
        {"mask 255.255.255.255", {Route("10.0.0.0", "255.255.255.255", "192.168.1.2")}, "1 --> MASKE"},
        {"mask with a gap", {Route("10.0.0.0", "255.0.255.0", "192.168.1.2")}, "1 --> MASKE"},
        {"mask of two digits", {Route("10.0.0.0", "64.0.0.0", "192.168.1.2")}, "1 --> MASKE"},
        {"router outside the LAN", {Route("10.0.0.0", "255.0.0.0", "192.168.2.1")}, "1 --> NICHTIMLAN"},
        {"router ending in 255", {Route("10.0.0.0", "255.0.0.0", "192.168.1.255")}, "1 --> ENDE"},
        {"router ending in 0", {good, Route("10.0.0.0", "255.0.0.0", "192.168.1.0")}, "2 --> ENDE"},
        {"an incomplete route 3 before a bad mask of route 1",
         {Route("10.0.0.0", "255.0.255.0", "192.168.1.2"), good, Route("10.0.0.0", "", "")},
         "3 --> KONFIG"},
        {"only the first of two alike",
         {Route("10.0.0.0", "255.0.0.0", "192.168.9.9"), good, Route("10.0.0.0", "255.0.0.0", "192.168.8.8")},
         "1 --> NICHTIMLAN"},
        {"a partly typed network is left to its entry",
         {Route("10...", "255.0.0.0", "192.168.1.2")},
         std::nullopt},
        // The subnet test needs four numbers: a router with an empty box is refused as an address.
        {"a partly typed router", {Route("10.0.0.0", "255.0.0.0", "192.168..2")}, "1 --> ADRESSE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.Routes), c.Message) << c.Name;
}

TEST_F(StaticRouteChecks, ARecordShowsItsUnsetFieldsAsEmptyEntries) {
    TCfgStaticRoute r;
    // A field of all 255 bytes is an unset one, so this leaves every route unset before one is
    // filled in.
    std::memset(&r, 0xFF, sizeof r);
    r.Route[1] = {{10, 0, 0, 0}, {255, 0, 0, 0}, {192, 168, 1, 9}};
    const TRoutesTexts t = ipnet::RouteTexts(r);
    EXPECT_EQ(t[0].Net, Adr(""));
    EXPECT_EQ(t[1].Router, Adr("192.168.1.9"));
    EXPECT_EQ(Check(t), std::nullopt);
}

} // namespace
} // namespace core_tests
