// The address texts of the server destinations: the split at the first colon, the octets of a
// text, the dotted text of four octets, which check refuses a typed address, and the path a
// central-server destination offers on each device type.
#include "core/ServerAddress.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using serveraddr::SplitAtColon;

TEST(ServerAddressTest, SplitAtTheFirstColon) {
    struct Case {
        const char* text;
        const char* address;
        bool colon;
        long long port;
    };
    const Case cases[] = {
        {"192.0.2.1:5000", "192.0.2.1", true, 5000},
        {"host.example:4000", "host.example", true, 4000},
        {"192.0.2.1", "192.0.2.1", false, 0},
        {"a:b:7", "a", true, 0}, // the text after the first colon is no number
        {":11113", "", true, 11113},
        {"", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto s = SplitAtColon(c.text);
        EXPECT_EQ(s.Address, c.address);
        EXPECT_EQ(s.HasColon, c.colon);
        EXPECT_EQ(s.Port, c.port);
    }
    EXPECT_EQ(serveraddr::PortShown(0), "");
    EXPECT_EQ(serveraddr::PortShown(255), "");
    EXPECT_EQ(serveraddr::PortShown(5000), "5000");
}

TEST(ServerAddressTest, OctetsOfAText) {
    struct Case {
        const char* text;
        std::array<std::uint8_t, 4> octets;
    };
    const Case cases[] = {
        {"10.0.0.1:5000", {10, 0, 0, 1}},  {"192.0.2.300:1", {192, 0, 2, 44}}, // the low eight bits
        {"host.example:80", {0, 0, 0, 0}}, // a host name gives octets of 0
        {"10.1:80", {10, 0, 0, 1}},        // a missing "." gives 0 and leaves the text
        {"10.1.2.3", {10, 1, 2, 3}},       // no port: the last octet is the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(serveraddr::TextToOctets(c.text), c.octets);
    }
    const std::uint8_t none[4] = {255, 255, 255, 255};
    const std::uint8_t some[4] = {10, 0, 0, 1};
    EXPECT_EQ(serveraddr::OctetsToText(none, 255), "");
    EXPECT_EQ(serveraddr::OctetsToText(none, 5000), "255.255.255.255");
    EXPECT_EQ(serveraddr::OctetsToText(some, 255), "10.0.0.1");
}

TEST(ServerAddressTest, WhichCheckRefusesAnAddress) {
    struct Case {
        const char* address;
        const char* port;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {"10.0.0.1", "5000", nullptr},
        {"10.0.0.256", "5000", "MsgIpErrorDatF"},
        {"10.0.0.1", "0", "MsgIpErrorDatF"}, // port 0 refused
        {"server.example.com", "5000", nullptr},
        {"server.example.com", "0", nullptr},
        {"server.example.com", "70000", "MsgHostPortError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + c.port);
        const char* r = serveraddr::AddressRefusal(c.address, c.port);
        if (c.refusal == nullptr)
            EXPECT_EQ(r, nullptr);
        else
            EXPECT_STREQ(r, c.refusal);
    }
}

TEST(ServerAddressTest, ErrorListEndsWithTheClosingText) {
    EXPECT_EQ(serveraddr::ErrorList({"no address", "no id"}, "please fix"), "no address, no id, please fix");
    EXPECT_EQ(serveraddr::ErrorList({}, "please fix"), "");
}

TEST(ServerAddressTest, PathOfEachDeviceType) {
    // device type: preselected item, whether the list can be changed
    const std::array<std::pair<int, bool>, 13> expected = {{{0, true},
                                                            {0, true},
                                                            {1, false},
                                                            {0, false},
                                                            {0, true},
                                                            {1, false},
                                                            {0, true},
                                                            {0, true},
                                                            {1, false},
                                                            {0, false},
                                                            {0, true},
                                                            {0, false},
                                                            {0, true}}};
    for (std::uint32_t dev = 0; dev < expected.size(); ++dev) {
        SCOPED_TRACE(dev);
        const serveraddr::TWayChoice w = serveraddr::CentralServerWay(dev);
        EXPECT_EQ(w.Item, expected[dev].first);
        EXPECT_EQ(w.Enabled, expected[dev].second);
    }
}

} // namespace
