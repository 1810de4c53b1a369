// The device clock as text. The device keeps the local wall-clock time it was set to (the
// clock command sends the PC's local date and time), counted in seconds since 1970, so the
// text is that count read as a calendar date with no time-zone arithmetic. Shifting it by the
// PC's zone and then taking the local time again only cancels out, and goes wrong wherever
// the two shifts differ (across a daylight-saving change, or with a sign mistake west of UTC).
#include "core/Globalfkt.h"

#include <chrono>
#include <cstdio>

std::string Global_Fkt::DeviceTimeToText(std::uint32_t seconds) {
    using namespace std::chrono;
    static constexpr const char* kMonth[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_seconds tp{std::chrono::seconds{seconds}};
    const sys_days day = floor<days>(tp);
    const year_month_day ymd{day};
    const hh_mm_ss hms{tp - day};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d   %2u %s %d", static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
                  static_cast<unsigned>(ymd.day()), kMonth[static_cast<unsigned>(ymd.month()) - 1],
                  static_cast<int>(ymd.year()));
    return buf;
}
