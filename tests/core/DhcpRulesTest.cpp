// The DHCP server's rules: reservations inside the range as whole addresses, and what counts as
// a MAC address typed.
#include "core/DhcpRules.h"
#include "IpNetFixture.h"
#include "record/CfgDhcpServer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace core_tests {
namespace {

// Parses a dotted address and copies its four octets into a record field. ASSERT_TRUE leaves only
// this void function, so after a text that does not parse the failure is recorded, the field keeps
// its zeros and the calling test runs on.
void Set(std::uint8_t* at, const std::string& dotted) {
    const auto octets = ipnet::ParseDotted(dotted);
    ASSERT_TRUE(octets) << dotted;
    std::memcpy(at, octets->data(), 4);
}

class DhcpRules : public IpNetTest {
protected:
    TCfgDhcpServer Server(const std::string& from, const std::string& to,
                          std::initializer_list<std::string> reservations) {
        TCfgDhcpServer s{};
        Set(s.RangeFrom, from);
        Set(s.RangeTo, to);
        int i = 0;
        for (const std::string& r : reservations)
            Set(s.Reservierung[i++].IpAdr, r);
        return s;
    }
};

TEST_F(DhcpRules, ReservationsLieInsideTheRangeAsWholeAddresses) {
    struct Case {
        const char* Name;
        TCfgDhcpServer Server;
        std::optional<std::string> Message;
    };
    const Case cases[] = {
        {"inside", Server("192.168.1.10", "192.168.1.100", {"192.168.1.50"}), std::nullopt},
        {"the bounds", Server("192.168.1.10", "192.168.1.100", {"192.168.1.10", "192.168.1.100"}),
         std::nullopt},
        {"below", Server("192.168.1.10", "192.168.1.100", {"192.168.1.50", "192.168.1.5"}), "BEREICH2"},
        {"above", Server("192.168.1.10", "192.168.1.100", {"192.168.1.101"}), "BEREICH1"},
        // Octet by octet the third octet 200 lies above the bound's 0; as an address it lies between.
        {"between as a whole", Server("10.0.5.1", "10.1.0.200", {"10.0.200.100"}), std::nullopt},
        {"below as a whole", Server("10.0.5.1", "10.1.0.200", {"10.0.4.255"}), "BEREICH1"},
        {"no range", Server("0.0.0.0", "0.0.0.0", {"172.16.0.1"}), std::nullopt},
        {"behind an empty reservation",
         Server("192.168.1.10", "192.168.1.100", {"192.168.1.50", "0.0.0.0", "1.2.3.4"}), std::nullopt},
        {"the tenth",
         Server("10.0.0.1", "10.0.0.9",
                {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5", "10.0.0.6", "10.0.0.7",
                 "10.0.0.8", "10.0.0.9", "10.0.0.10"}),
         "BEREICH10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ipnet::CheckDhcpRange(c.Server, ctx), c.Message) << c.Name;
}

TEST(DhcpMac, WhatCountsAsAMacTypedAndWhichCharactersItTakes) {
    EXPECT_FALSE(ipnet::MacGiven("  -  -  -  -  -  "));
    EXPECT_FALSE(ipnet::MacGiven("00-00-00-00-00-00"));
    EXPECT_TRUE(ipnet::MacGiven("00-1A-2B-3C-4D-5E"));
    // One typed digit among blanks counts as given even when it is a zero, while a complete
    // address of zeros does not.
    EXPECT_TRUE(ipnet::MacGiven("0 -  -  -  -  -  "));
    // Blanks left by the input mask and small letters are accepted here; completeness is not part
    // of this check.
    EXPECT_TRUE(ipnet::MacCharactersValid("00-1a-2B-  -  -  "));
    EXPECT_FALSE(ipnet::MacCharactersValid("0G-1A-2B-3C-4D-5E"));
}

} // namespace
} // namespace core_tests
