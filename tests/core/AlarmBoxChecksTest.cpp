// The alarm box's store checks: the port, and network by network its mask and address, each
// refusal with its message and the entry that takes the focus.
#include "core/AlarmBoxChecks.h"
#include "IpNetFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace core_tests {
namespace {

using ipnet::TAlarmBoxTexts;

// Each test fills a page of texts, passes it to CheckAlarmBox and reads the verdict: a message and
// the network at fault when the page is refused, the values to store when it is accepted. Pages
// start from Page(), which is valid apart from the port it is given, so a refusal can only come
// from what the test changed.
class AlarmBoxChecks : public IpNetTest {
protected:
    static TAlarmBoxTexts Page(const char* port, int duration = 0) {
        TAlarmBoxTexts t;
        t.Port = port;
        t.DurationItem = duration;
        for (auto& a : t.Adr)
            a = Adr("0.0.0.0");
        for (auto& m : t.Mask)
            m = Adr("0.0.0.0");
        return t;
    }
};

TEST_F(AlarmBoxChecks, ThePortIsAWholeNumberFrom1To65535) {
    for (const char* good : {"1", "53240", "65535"})
        EXPECT_FALSE(ipnet::CheckAlarmBox(Page(good), ctx).Refused()) << good;
    // The bounds are tested from just outside, 0 and 65536; "12a" shows that leading digits are
    // not enough.
    for (const char* bad : {"", "0", "65536", "99999", "12a"}) {
        const auto v = ipnet::CheckAlarmBox(Page(bad), ctx);
        EXPECT_EQ(v.Message, "ALPORT") << bad;
        // -1 says that no network is at fault; networks count from 0.
        EXPECT_EQ(v.Net, -1) << bad;
    }
}

TEST_F(AlarmBoxChecks, EachNetworkIsAnAddressUnderAValidMask) {
    struct Case {
        const char* Name;
        const char* Address;
        const char* Mask;
        std::string Message;
        // Only compared for a refusal; in accepted rows the value has no effect.
        bool FocusMask;
    };
    const Case cases[] = {
        {"no network, a mask typed", "", "255.255.255.0", "", false},
        {"0.0.0.0 is no network", "0.0.0.0", "255.255.0.0", "", false},
        {"a network", "192.168.1.0", "255.255.255.0", "", false},
        {"without mask", "192.168.1.0", "", "NETZMASKE", true},
        {"mask 0.0.0.0", "192.168.1.0", "0.0.0.0", "NETZMASKE", true},
        {"mask 255.255.255.252", "192.168.1.4", "255.255.255.252", "", false},
        {"mask 255.255.0.0", "10.1.0.0", "255.255.0.0", "", false},
        {"mask 255.255.255.254", "192.168.1.4", "255.255.255.254", "MASKE", true},
        {"mask 255.255.255.255", "192.168.1.4", "255.255.255.255", "MASKE", true},
        {"mask with a gap", "192.168.1.0", "255.0.255.0", "MASKE", true},
        {"mask of two digits", "64.0.0.0", "64.0.0.0", "MASKE", true},
        // "10", "0", "0" and an empty box join to "1000": a network, whose entry refuses the box.
        {"an empty box", "10.0.0.", "255.0.0.0", "3.    Netz --> ADRESSE", false},
        {"an octet above 255", "192.168.300.0", "255.255.255.0", "3.    Netz --> ADRESSE", false},
        {"host bits", "192.168.1.5", "255.255.255.0", "KEINNETZ 192.168.1.0", false},
        {"host bits of a wider net", "10.1.2.3", "255.255.0.0", "KEINNETZ 10.1.0.0", false},
    };
    for (const Case& c : cases) {
        TAlarmBoxTexts t = Page("53240");
        // Index 2 is the third network, hence the "3." in the expected captions.
        t.Adr[2] = Adr(c.Address);
        t.Mask[2] = Adr(c.Mask);
        const auto v = ipnet::CheckAlarmBox(t, ctx);
        EXPECT_EQ(v.Message, c.Message) << c.Name;
        if (!c.Message.empty()) {
            EXPECT_EQ(v.Net, 2) << c.Name;
            EXPECT_EQ(v.FocusMask, c.FocusMask) << c.Name;
        }
    }
}

TEST_F(AlarmBoxChecks, WhatAnAcceptedPageWrites) {
    TAlarmBoxTexts t = Page("4000", -1);
    t.Adr[0] = Adr("10.0.0.0");
    t.Mask[0] = Adr("255.0.0.0");
    t.Adr[1] = Adr("");
    t.Mask[1] = Adr("255.255.255.0");
    t.Adr[9] = Adr("172.16.0.0");
    t.Mask[9] = Adr("255.240.0.0");
    const auto v = ipnet::CheckAlarmBox(t, ctx);
    // Stops here on a refusal, since the values below are only meant for an accepted page.
    ASSERT_FALSE(v.Refused()) << v.Message;
    EXPECT_EQ(v.Port, 4000U);
    EXPECT_EQ(v.MaxVbDauer, 1U); // no duration chosen
    EXPECT_EQ(v.NetAdr[0], (std::array<std::uint8_t, 4>{10, 0, 0, 0}));
    EXPECT_EQ(v.NetMask[0], (std::array<std::uint8_t, 4>{255, 0, 0, 0}));
    EXPECT_EQ(v.NetMask[1], (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(v.NetAdr[9], (std::array<std::uint8_t, 4>{172, 16, 0, 0}));
    EXPECT_EQ(ipnet::CheckAlarmBox(Page("4000", 6), ctx).MaxVbDauer, 8U);
}

TEST_F(AlarmBoxChecks, TheAddressCaptionsLineUp) {
    EXPECT_EQ(ipnet::AlarmBoxNetLabel(0, ctx), "1.    Netz");
    // The second digit takes the place of two spaces, so the captions differ in character count.
    EXPECT_EQ(ipnet::AlarmBoxNetLabel(9, ctx), "10.  Netz");
}

} // namespace
} // namespace core_tests
