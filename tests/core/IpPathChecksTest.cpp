// The IP path's store checks without a window: WAN ports, an interface's mask and gateway, the
// LAN function, and the port-forwarding rules.
#include "core/IpPathChecks.h"
#include "IpNetFixture.h"
#include "core/PortForwardRules.h"
#include "record/CfgExtUnit.h"
#include "record/CfgPortForward.h"
#include "record/CfgVpn.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>

namespace core_tests {
namespace {

// Feeds literal inputs to the ipnet functions and compares the results, refusal texts included,
// exactly. The tests that need messages run on the IpNetTest fixture and pass its ctx to each
// check; those that only read or write configuration records are plain tests that build their own
// zeroed arrays. An accepted input gives an empty message from the WAN port check but std::nullopt
// from the interface and LAN checks. The table loops use EXPECT_EQ with the row's name, so one
// failing row is identified and the rest still run.
class IpPathChecks : public IpNetTest {};

TEST_F(IpPathChecks, WanPortsInRangeAndNoTwoVisibleAlike) {
    using P = ipnet::TPortEdit;
    // Ports go by position: the first is the source port, refused with QUELLPORT, and the second
    // is the remote port, refused with PORT. An empty Message means accepted.
    struct Case {
        const char* Name;
        std::array<P, 4> Ports;
        std::string Message;
    };
    // The order of checks matters: when the first two are both 70000, the source port is reported.
    // Duplicates are compared as numbers, so 023 and 23 clash, while 0 and hidden ports may
    // repeat.
    const Case cases[] = {
        {"all zero", {P{"0"}, P{"0"}, P{"0"}, P{"0"}}, ""},
        {"distinct", {P{"1024"}, P{"23"}, P{"4000"}, P{"4001"}}, ""},
        {"source 70000", {P{"70000"}, P{"23"}, P{"0"}, P{"0"}}, "QUELLPORT"},
        {"remote 70000", {P{"0"}, P{"70000"}, P{"0"}, P{"0"}}, "PORT"},
        {"source before the others", {P{"70000"}, P{"70000"}, P{"0"}, P{"0"}}, "QUELLPORT"},
        {"two alike", {P{"0"}, P{"23"}, P{"23"}, P{"0"}}, "DOPPELT"},
        {"alike with one hidden", {P{"0"}, P{"23"}, P{"23", false}, P{"0"}}, ""},
        {"alike at 0", {P{"0"}, P{"0"}, P{"0"}, P{"5"}}, ""},
        {"leading zeros", {P{"0"}, P{"023"}, P{"23"}, P{"0"}}, "DOPPELT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ipnet::CheckWanPorts(c.Ports, ctx).Message, c.Message) << c.Name;
    // The result also carries the normalized texts: 007 loses its zeros, an empty or non-numeric
    // entry becomes 0, and 65535 is still in range.
    const auto v = ipnet::CheckWanPorts({P{"007"}, P{""}, P{"x"}, P{"65535"}}, ctx);
    EXPECT_EQ(v.Texts, (std::array<std::string, 4>{"7", "0", "0", "65535"}));
}

TEST_F(IpPathChecks, AnInterfaceMaskAndAGatewayInItsSubnet) {
    struct Case {
        const char* Name;
        const char* Own;
        const char* Mask;
        const char* Gate;
        bool MaskShown;
        std::optional<std::string> Message;
    };
    const Case cases[] = {
        {"inside", "192.168.1.10", "255.255.255.0", "192.168.1.1", true, std::nullopt},
        // The refusal names the gateway, the network it must lie in, the address and the mask.
        {"outside", "192.168.1.10", "255.255.255.0", "192.168.2.1", true,
         "SUBNETZ 192.168.2.1 192.168.1.0 192.168.1.10 255.255.255.0"},
        {"another network", "10.20.30.40", "255.255.255.0", "192.168.1.1", true,
         "SUBNETZ 192.168.1.1 10.20.30.0 10.20.30.40 255.255.255.0"},
        {"outside a wider mask, leading zeros", "10.020.30.40", "255.255.000.0", "10.21.1.1", true,
         "SUBNETZ 10.21.1.1 10.20.0.0 10.20.30.40 255.255.0.0"},
        {"no own address", "0.0.0.0", "255.255.255.0", "192.168.1.1", true, "KEINEADRESSE 192.168.1.1"},
        {"no gateway", "192.168.1.10", "255.255.255.0", "0.0.0.0", true, std::nullopt},
        {"an empty gateway", "192.168.1.10", "255.255.255.0", "", true, std::nullopt},
        {"a mask 0.0.0.0", "192.168.1.10", "0.0.0.0", "0.0.0.0", true, "MASKE"},
        {"a hidden bad mask", "192.168.1.10", "0.0.0.0", "0.0.0.0", false, std::nullopt},
        // A box left empty cannot be placed in a subnet: the entry's own refusal, not a failure.
        {"an own address with an empty box", "192.168..10", "255.255.255.0", "192.168.1.1", true,
         "Own --> ADRESSE"},
        {"a gateway with an empty box", "192.168.1.10", "255.255.255.0", "192..1.1", true,
         "Gate --> GATEWAY"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ipnet::CheckInterfaceAddresses(Adr(c.Own), Adr(c.Mask), Adr(c.Gate), c.MaskShown, true, ctx),
            c.Message)
            << c.Name;
    EXPECT_EQ(ipnet::CheckInterfaceAddresses(Adr("1.2.3.4"), Adr("255.255.255.0"), Adr("9.9.9.9"), true,
                                             false, ctx),
              std::nullopt);
}

TEST_F(IpPathChecks, TheLanFunctionNeedsAnAddressAndAMask) {
    struct Case {
        const char* Name;
        int Item;
        int Value;
        const char* Own;
        const char* Mask;
        std::optional<std::string> Message;
    };
    const Case cases[] = {
        {"off", 0, 0, "0.0.0.0", "0.0.0.0", std::nullopt},
        {"router", 2, 2, "192.168.1.1", "255.255.255.0", std::nullopt},
        {"router without address", 2, 2, "0.0.0.0", "255.255.255.0", "FUNKTION"},
        {"switch without address", 4, 5, "0.0.0.0", "255.255.255.0", std::nullopt},
        {"switch with a hidden bad mask", 4, 5, "0.0.0.0", "0.0.0.0", "MASKE"},
        {"VPN with a bad mask", 3, 3, "192.168.1.1", "255.0.255.0", "MASKE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ipnet::CheckLanFunction(c.Item, c.Value, Adr(c.Own), Adr(c.Mask), ctx), c.Message)
            << c.Name;
}

TEST(IpPathRules, TheVpnFunctionAndTheExternalUnit) {
    TCfgVpn tunnels[8] = {};
    EXPECT_FALSE(ipnet::VpnServerGiven(tunnels));
    std::memset(tunnels[0].ServAdr, 255, 4); // left empty by the user
    EXPECT_FALSE(ipnet::VpnServerGiven(tunnels));
    tunnels[1].ServAdr[0] = 10; // the second tunnel alone is enough
    EXPECT_TRUE(ipnet::VpnServerGiven(tunnels));
    tunnels[1] = {};
    tunnels[2].ServAdr[0] = 10; // the third is not looked at
    EXPECT_FALSE(ipnet::VpnServerGiven(tunnels));

    TCfgExtUnit unit{};
    EXPECT_FALSE(ipnet::ExtUnitConfigured(unit));
    // An access point name alone does not make the unit configured; here the operator code has to
    // be set as well.
    std::strcpy(unit.Apn, "internet");
    EXPECT_FALSE(ipnet::ExtUnitConfigured(unit));
    unit.OpCode = 26201;
    EXPECT_TRUE(ipnet::ExtUnitConfigured(unit));
}

// Adds nothing to the fixture; it gives the rule tests their own suite name while keeping ctx.
class PortForwardRules : public IpNetTest {};

TEST_F(PortForwardRules, ARuleIsCompleteOrUntouchedAndRowsAreNumberedByTheirPlace) {
    using R = ipnet::TPortRule;
    // A rule with nothing filled in is acceptable, so unused rows do not block saving. Once
    // something is entered, both ports and the address must be nonzero; the three refusals below
    // each leave out a different part.
    EXPECT_TRUE(ipnet::RuleAcceptable(R{}));
    EXPECT_TRUE(ipnet::RuleAcceptable(R{1, 80, 8080, {192, 168, 1, 5}}));
    EXPECT_FALSE(ipnet::RuleAcceptable(R{0, 80, 0, {192, 168, 1, 5}}));
    EXPECT_FALSE(ipnet::RuleAcceptable(R{0, 80, 80, {0, 0, 0, 0}}));
    EXPECT_FALSE(ipnet::RuleAcceptable(R{0, 0, 0, {10, 0, 0, 1}}));
    // The row index counts from 0, the row number in the message from 1.
    EXPECT_EQ(ipnet::RuleRefusal(0, ctx), "Zeile: 1 --> KONFIG");
    EXPECT_EQ(ipnet::RuleRefusal(3, ctx), "Zeile: 4 --> KONFIG");

    EXPECT_EQ(ipnet::NormalizedPortText("0080"), "80");
    // Too large a port is clamped here, whereas CheckWanPorts refuses the same 70000.
    EXPECT_EQ(ipnet::NormalizedPortText("70000"), "65535");
    EXPECT_EQ(ipnet::NormalizedPortText(""), "0");
}

TEST(PortForwardStore, RulesArePackedToTheFrontAndTheRestCleared) {
    TCfgPortForward records[5] = {};
    // Fills every record with nonzero values so that clearing, or wrongly touching a field, shows
    // up later.
    for (auto& r : records) {
        r.Active = 1;
        r.ExtPort = 9;
        r.Res020[0] = 0xAB;
    }
    records[1].Active = 0;
    // Returns the positions of the active records, so the gap at 1 is skipped and not renumbered.
    EXPECT_EQ(ipnet::RulesInUse(records), (std::vector<int>{0, 2, 3, 4}));
    const ipnet::TPortRule rules[] = {{1, 80, 81, {10, 0, 0, 1}}, {0, 22, 22, {10, 0, 0, 2}}};
    // Two rules go to records 0 and 1, which also switches the inactive record 1 back on; records
    // 2 to 4 are cleared.
    ipnet::StoreRules(records, rules);
    EXPECT_EQ(records[0].Protocol, 1U);
    EXPECT_EQ(records[1].ExtPort, 22U);
    EXPECT_EQ(records[1].Active, 1U);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(records[i].Active, 0U);
        EXPECT_EQ(records[i].ExtPort, 0U);
        // Clearing must go field by field: zeroing the whole record would lose these reserved
        // bytes.
        EXPECT_EQ(records[i].Res020[0], 0xAB); // not the page's
    }
}

} // namespace
} // namespace core_tests
