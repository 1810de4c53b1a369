// The clock command's date and time form from the PC's regional date and time texts.
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalfktClock, NormalisesRegionalForms) {
    struct Case {
        const char *date, *time, *command;
    };
    const Case cases[] = {
        {"28.05.2019", "10:15:00", "10:15:00 28.05.2019"},
        {"2019-05-28", "10:15:00", "10:15:00 28.05.2019"},
        {"1.5.19", "7:03:09", "07:03:09 01.05.2019"},
        {"1.05.2019", "10:15:00", "10:15:00 01.05.2019"},
        {"01.5.2019", "10:15:00", "10:15:00 01.05.2019"},
        {"28.05.19", "10:15:00", "10:15:00 28.05.2019"},
        {"28.05.2019 10:15:00", "28.05.2019 10:15:00", "10:15:00 28.05.2019"},
        {"2019-05-28 9:05:03", "2019-05-28 9:05:03", "09:05:03 28.05.2019"},
        // Forms the rules do not cover go on as they come.
        {"05/28/2019", "10:15:00", "10:15:00 05/28/2019"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Global_Fkt::ClockCommandText(c.date, c.time), c.command) << c.date << " " << c.time;

    std::string date, time;
    Global_Fkt::ClockCommandText("1.5.19", "7:03:09", &date, &time);
    EXPECT_EQ(date, "01.05.2019");
    EXPECT_EQ(time, "07:03:09");
}

} // namespace
