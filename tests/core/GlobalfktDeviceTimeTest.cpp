// The device clock shown as text, whatever time zone the PC runs in.
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Runs the test body in a given time zone and restores the previous one.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

struct Case {
    std::uint32_t seconds; // the device's wall clock, counted from 1970
    const char* text;
};

const Case kCases[] = {
    {0, "00:00:00    1 Jan 1970"},
    {1709647402, "14:03:22    5 Mar 2024"},
    {1559038500, "10:15:00   28 May 2019"},
    {1721087999, "23:59:59   15 Jul 2024"}, // summer time in both zones below
    {1730597400, "01:30:00    3 Nov 2024"}, // the hour New York's clocks go through twice
    {4294967295u, "06:28:15    7 Feb 2106"},
};

TEST(GlobalfktDeviceTime, SameWallClockInEveryZone) {
    // West of UTC with daylight saving, east of UTC with daylight saving, and UTC itself.
    for (const char* tz : {"EST5EDT,M3.2.0,M11.1.0", "CET-1CEST,M3.5.0,M10.5.0/3", "UTC0"}) {
        const ZoneGuard zone(tz);
        for (const Case& c : kCases)
            EXPECT_EQ(Global_Fkt::DeviceTimeToText(c.seconds), c.text) << tz;
    }
}

} // namespace
