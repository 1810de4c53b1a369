// Cases for the address texts of the central-server destinations: the record's "address:port"
// split for the entries, the octets of the address entry, the refusals of a row and the path a
// device type offers, written from the description of the page, not from the code.
#include "core/ServerAddress.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace server_address_cases {
namespace {

TEST(ServerAddressCases, RecordTextSplitAtTheFirstColon) {
    struct Case {
        const char* text;
        const char* address;
        bool colon;
        long long port;
    } cases[] = {
        {"", "", false, 0},
        {"10.0.0.1", "10.0.0.1", false, 0},
        {"10.0.0.1:5000", "10.0.0.1", true, 5000},
        {"server.example.net:4000", "server.example.net", true, 4000},
        {"10.0.0.1:", "10.0.0.1", true, 0},
        {"10.0.0.1:255", "10.0.0.1", true, 255},
        {":80", "", true, 80},
        // No number after the colon gives the default 0.
        {"host:port", "host", true, 0},
        {"host:12ab", "host", true, 0},
        // Only the first colon splits.
        {"a:1:2", "a", true, 0},
    };
    for (const Case& c : cases) {
        const serveraddr::TSplit s = serveraddr::SplitAtColon(c.text);
        EXPECT_EQ(s.Address, c.address) << c.text;
        EXPECT_EQ(s.HasColon, c.colon) << c.text;
        EXPECT_EQ(s.Port, c.port) << c.text;
    }
}

TEST(ServerAddressCases, PortAsThePortEntryShowsIt) {
    struct Case {
        long long port;
        const char* shown;
    } cases[] = {{0, ""}, {255, ""}, {1, "1"}, {254, "254"}, {256, "256"}, {4000, "4000"}, {65535, "65535"}};
    for (const Case& c : cases) {
        EXPECT_EQ(serveraddr::PortShown(c.port), c.shown) << c.port;
    }
}

TEST(ServerAddressCases, OctetsOfTheRecordText) {
    using O = std::array<std::uint8_t, 4>;
    struct Case {
        const char* text;
        O octets;
    } cases[] = {
        {"10.0.0.1:5000", {10, 0, 0, 1}},
        {"192.168.178.20:80", {192, 168, 178, 20}},
        {"255.255.255.255:255", {255, 255, 255, 255}},
        // A host name gives octets of 0.
        {"server.example.net:5000", {0, 0, 0, 0}},
        {"localhost:80", {0, 0, 0, 0}},
        // A missing point gives an empty third part (0) and leaves the rest for the fourth.
        {"10.20.30:5000", {10, 20, 0, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(serveraddr::TextToOctets(c.text), c.octets) << c.text;
    }
}

// The fourth octet is taken up to the first ":"; an address without port keeps its fourth octet
// (read up to the end, never turned into 0).
TEST(ServerAddressCases, FourthOctetWithoutColonIsKept) {
    EXPECT_EQ(serveraddr::TextToOctets("10.0.0.1"), (std::array<std::uint8_t, 4>{10, 0, 0, 1}));
}

TEST(ServerAddressCases, OctetsAsTheAddressEntryWritesThem) {
    struct Case {
        std::array<std::uint8_t, 4> octets;
        std::uint32_t port;
        const char* text;
    } cases[] = {
        {{10, 0, 0, 1}, 5000, "10.0.0.1"},
        {{0, 0, 0, 0}, 255, "0.0.0.0"},
        // Only all four octets and the port at 255 mean no address.
        {{255, 255, 255, 255}, 255, ""},
        {{255, 255, 255, 255}, 0, "255.255.255.255"},
        {{255, 255, 255, 255}, 4000, "255.255.255.255"},
        {{255, 255, 255, 254}, 255, "255.255.255.254"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(serveraddr::OctetsToText(c.octets.data(), c.port), c.text) << c.text;
    }
    EXPECT_TRUE(serveraddr::IsNoAddress("255.255.255.255"));
    EXPECT_FALSE(serveraddr::IsNoAddress("255.255.255.254"));
    EXPECT_FALSE(serveraddr::IsNoAddress("10.0.0.1"));
}

TEST(ServerAddressCases, AddressRefusals) {
    const std::string ip = "MsgIpErrorDatF";
    const std::string host = "MsgHostPortError";
    struct Case {
        const char* address;
        const char* port;
        std::string refusal; // "" = passes
    } cases[] = {
        {"10.0.0.1", "5000", ""},
        {"10.0.0.1", "1", ""},
        {"10.0.0.1", "65535", ""},
        {"0.0.0.0", "80", ""},
        {"255.255.255.255", "80", ""},
        {"10.0.0.256", "5000", ip},
        {"10.0.0.1", "0", ip},
        {"10.0.0.1", "65536", ip},
        {"10.0.0.1", "99999", ip},
        {"10.0.0.1", "", ip},
        {"10..0.1", "80", ip},
        // Two points and two colons still count as a numeric address.
        {"10.0.0:1", "80", ip},
        {"server.example.net", "5000", ""},
        {"server", "0", ""},
        {"server.example.net", "65535", ""},
        {"server.example.net", "70000", host},
        {"server.example.net", "", host},
        {"server", "x", host},
        // Letters make it a host name, whose name is not examined.
        {"10.0.0.a", "80", ""},
        // Two points and one colon are no numeric address: only the port is checked.
        {"10.0.1", "5000", ""},
        {"10.0.1", "70000", host},
    };
    for (const Case& c : cases) {
        const char* r = serveraddr::AddressRefusal(c.address, c.port);
        EXPECT_EQ(std::string(r ? r : ""), c.refusal) << c.address << ":" << c.port;
    }
}

TEST(ServerAddressCases, RowRefusalText) {
    EXPECT_EQ(serveraddr::ErrorList({}, "ALL"), "");
    EXPECT_EQ(serveraddr::ErrorList({"PORT"}, "ALL"), "PORT, ALL");
    EXPECT_EQ(serveraddr::ErrorList({"ADR", "ID"}, "ALL"), "ADR, ID, ALL");
    EXPECT_EQ(serveraddr::ErrorList({"PORT", "ID"}, "ALL"), "PORT, ID, ALL");
}

TEST(ServerAddressCases, PathChoiceByDeviceType) {
    struct Case {
        std::uint32_t devTyp;
        int item;
        bool enabled;
    } cases[] = {
        {0, 0, true},  {1, 0, true},   {2, 1, false}, {3, 0, false}, {4, 0, true},
        {5, 1, false}, {6, 0, true},   {7, 0, true},  {8, 1, false}, {9, 0, false},
        {10, 0, true}, {11, 0, false}, {12, 0, true},
    };
    for (const Case& c : cases) {
        const serveraddr::TWayChoice w = serveraddr::CentralServerWay(c.devTyp);
        EXPECT_EQ(w.Item, c.item) << "device type " << c.devTyp;
        EXPECT_EQ(w.Enabled, c.enabled) << "device type " << c.devTyp;
    }
}

} // namespace
} // namespace server_address_cases
