// The window-free rules of the IP path page: the NTP server's text read as an address.
#include "core/IpInterfaceRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

TEST(IpInterfaceRules, TheNtpTextIsAnAddressOnlyWhenItIsADottedQuad) {
    struct Case {
        const char* Text;
        bool Address;
        std::array<std::uint8_t, 4> Expected;
    };
    // Leading zeros are read as decimal, so 010 gives 10 and not the octal 8. An empty text counts
    // as the address 0.0.0.0. A missing, extra or empty part, or a value such as 256, makes the
    // text no address.
    const Case cases[] = {
        {"10.1.2.3", true, {10, 1, 2, 3}},  {"010.001.2.3", true, {10, 1, 2, 3}},
        {"", true, {0, 0, 0, 0}},           {"ntp.example.org", false, {9, 9, 9, 9}},
        {"1.2.3", false, {9, 9, 9, 9}},     {"1.2.3.4.5", false, {9, 9, 9, 9}},
        {"1.2.3.256", false, {9, 9, 9, 9}}, {"1..3.4", false, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // The 9s serve as a marker: they survive only if the function writes nothing when it
        // returns false.
        std::array<std::uint8_t, 4> adr{9, 9, 9, 9};
        EXPECT_EQ(ipnet::NtpAddressOf(c.Text, adr.data()), c.Address);
        EXPECT_EQ(adr, c.Expected) << "a host name leaves the address as it was";
    }
}

} // namespace
