// The checks of one VPN tunnel, case by case from what a user types, with the message each
// refusal shows.
#include "core/VpnChecks.h"
#include "IpNetFixture.h"
#include "record/CfgVpn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace core_tests {
namespace {

using ipnet::TVpnTunnelTexts;

/// A static tunnel that passes every check.
TVpnTunnelTexts Complete() {
    TVpnTunnelTexts t;
    t.Tunnel = 0;
    // The case with Typ 0 is accepted even with port 70000, so this base has to be switched on or
    // the port cases would find nothing to refuse.
    t.Typ = 1;
    t.ClientPort = "0";
    t.ServerPort = "500";
    t.Server = Adr("10.0.0.1");
    // Net 1 is complete and net 2 stays untouched. A case can therefore drop the last net by
    // clearing net 1, or provoke the missing-mask message by giving net 2 just an address.
    t.Net1Adr = Adr("192.168.1.0");
    t.Net1Mask = Adr("255.255.255.0");
    t.DevID = "4711";
    t.Ident = "device";
    t.AuthKey = "auth";
    t.VPNKey = "key";
    return t;
}

// Change edits a fresh Complete() tunnel, and Messages is the whole expected list in order. An
// empty list means the tunnel is accepted, and an extra, missing or swapped message fails the
// case.
struct Case {
    const char* Name;
    std::function<void(TVpnTunnelTexts&)> Change;
    std::vector<std::string> Messages;
};

class VpnChecks : public IpNetTest {};

TEST_F(VpnChecks, EachRefusalWithItsMessageInTheOrderOfTheChecks) {
    const char* net1All = "VPN0 --> ALLE1";
    const char* net2All = "VPN0 --> ALLE2";
    const Case cases[] = {
        {"complete", [](TVpnTunnelTexts&) {}, {}},
        {"off and empty", [](TVpnTunnelTexts& t) { t = {}; }, {}},
        {"off with a bad port", [](TVpnTunnelTexts& t) { t.Typ = 0, t.ClientPort = "70000"; }, {}},
        {"client port 70000", [](TVpnTunnelTexts& t) { t.ClientPort = "70000"; }, {"PORT"}},
        {"client port 65535", [](TVpnTunnelTexts& t) { t.ClientPort = "65535"; }, {}},
        {"server port 70000", [](TVpnTunnelTexts& t) { t.ServerPort = "70000"; }, {"PORT"}},
        {"server 0.0.0.0",
         [](TVpnTunnelTexts& t) { t.Typ = 2, t.Server = Adr("0.0.0.0"); },
         {"VPN0 --> Server: KONFIG"}},
        {"server empty", [](TVpnTunnelTexts& t) { t.Server = Adr(""); }, {"VPN0 --> Server: KONFIG"}},
        {"tunnel 5 names itself",
         [](TVpnTunnelTexts& t) { t.Tunnel = 5, t.Server = Adr(""); },
         {"VPN5 --> Server: KONFIG"}},
        {"no device id", [](TVpnTunnelTexts& t) { t.DevID.clear(); }, {"VPN0 --> Id: KONFIG"}},
        {"no identity", [](TVpnTunnelTexts& t) { t.Ident.clear(); }, {"VPN0 --> Ident: KONFIG"}},
        {"no authentication key", [](TVpnTunnelTexts& t) { t.AuthKey.clear(); }, {"VPN0 --> Auth: KONFIG"}},
        {"no tunnel key", [](TVpnTunnelTexts& t) { t.VPNKey.clear(); }, {"VPN0 --> Key: KONFIG"}},
        {"the first empty field is told",
         [](TVpnTunnelTexts& t) { t.Ident.clear(), t.VPNKey.clear(); },
         {"VPN0 --> Ident: KONFIG"}},
        {"no net", [](TVpnTunnelTexts& t) { t.Net1Adr = t.Net1Mask = Adr(""); }, {"VPN0 --> NETZ"}},
        {"net 1 without mask",
         [](TVpnTunnelTexts& t) { t.Net1Adr = Adr("10.1.2.0"), t.Net1Mask = Adr(""); },
         {"VPN0 --> NETZMASKE"}},
        {"net 2 without mask",
         [](TVpnTunnelTexts& t) { t.Net2Adr = Adr("10.1.2.0"); },
         {"VPN0 --> NETZMASKE"}},
        {"net 1 0.0.0.0 needs no mask",
         [](TVpnTunnelTexts& t) { t.Net1Adr = Adr("0.0.0.0"), t.Net1Mask = Adr(""); },
         {}},
        {"net 1 all nets beside net 2",
         [](TVpnTunnelTexts& t) {
             t.Net1Adr = Adr("0.0.0.0"), t.Net1Mask = Adr("");
             t.Net2Adr = Adr("192.168.1.0"), t.Net2Mask = Adr("255.255.255.0");
         },
         {net1All}},
        {"net 2 all nets beside net 1", [](TVpnTunnelTexts& t) { t.Net2Adr = Adr("0.0.0.0"); }, {net2All}},
        {"both nets all nets", [](TVpnTunnelTexts& t) { t.Net1Adr = t.Net2Adr = Adr("0.0.0.0"); }, {}},
        {"a mask with a gap",
         [](TVpnTunnelTexts& t) { t.Net1Mask = Adr("255.0.255.0"); },
         {"VPN0 --> MASKE"}},
        {"a bad mask of net 2",
         [](TVpnTunnelTexts& t) { t.Net2Adr = Adr("10.0.0.0"), t.Net2Mask = Adr("255.255.255.255"); },
         {"VPN0 --> MASKE"}},
        {"a bad mask and then an empty id",
         [](TVpnTunnelTexts& t) { t.Net1Mask = Adr("255.0.255.0"), t.DevID.clear(); },
         {"VPN0 --> MASKE", "VPN0 --> Id: KONFIG"}},
        {"a partly filled mask is left to its entry",
         [](TVpnTunnelTexts& t) { t.Net1Mask = Adr("255.255..0"); },
         {}},
    };
    for (const Case& c : cases) {
        TVpnTunnelTexts t = Complete();
        c.Change(t);
        // A bad mask does not end the checks, so an empty id is still told after it. Among the
        // empty fields just the first is told: without Ident and VPNKey the list holds the Ident
        // message alone.
        EXPECT_EQ(ipnet::CheckVpnTunnel(t, ctx).Messages, c.Messages) << c.Name;
    }
}

TEST_F(VpnChecks, TheClientPortIsShownAsItsNumberAndAnEmptyNetTakesNoMask) {
    TVpnTunnelTexts t = Complete();
    // The port text goes through its number, so "007" comes back as "7".
    t.ClientPort = "007";
    t.Net2Mask = Adr("255.255.255.0"); // net 2 has no address
    const ipnet::TVpnVerdict v = ipnet::CheckVpnTunnel(t, ctx);
    EXPECT_FALSE(v.Refused());
    // A mask without an address is no refusal. The verdict instead asks for it to be cleared, and
    // net 1 keeps its mask because it has an address.
    EXPECT_EQ(v.ClientPort, "7");
    EXPECT_FALSE(v.ClearNet1Mask);
    EXPECT_TRUE(v.ClearNet2Mask);

    // Text that is no number comes back as "0".
    t.ClientPort = "x1";
    EXPECT_EQ(ipnet::CheckVpnTunnel(t, ctx).ClientPort, "0");
}

TEST_F(VpnChecks, TheMaskCheckOfATabChangeLooksAtFilledMasksOnly) {
    TVpnTunnelTexts t = Complete();
    EXPECT_FALSE(ipnet::CheckVpnNetMasks(t, ctx));
    // 64 is binary 01000000, so the one bits do not start at the left and the mask is refused,
    // although net 2 has no address here.
    t.Net2Mask = Adr("64.0.0.0");
    // The result is an optional. value_or turns a missing message into an empty text, so a failure
    // shows as a plain mismatch.
    EXPECT_EQ(ipnet::CheckVpnNetMasks(t, ctx).value_or(""), "VPN0 --> MASKE");
    t.Net2Mask = Adr("255...");
    EXPECT_FALSE(ipnet::CheckVpnNetMasks(t, ctx));
}

TEST_F(VpnChecks, ARecordIsJudgedAsItsPageShowsIt) {
    TCfgVpn r{};
    r.Typ = 2;
    r.ClientPort = 4500;
    std::memset(r.ServAdr, 255, 4); // never typed
    std::strcpy(r.DevID, "12");
    // The second argument is the tunnel number that the message later shows as VPN3.
    const TVpnTunnelTexts t = ipnet::TunnelTexts(r, 3);
    EXPECT_EQ(t.Server, Adr(""));
    EXPECT_EQ(t.Net1Adr, Adr("0.0.0.0"));
    EXPECT_EQ(t.ClientPort, "4500");
    EXPECT_EQ(t.DevID, "12");
    // Ident, AuthKey and VPNKey are empty as well, but the server comes first and is the one field
    // told.
    EXPECT_EQ(ipnet::CheckVpnTunnel(t, ctx).Messages, std::vector<std::string>{"VPN3 --> Server: KONFIG"});
}

} // namespace
} // namespace core_tests
