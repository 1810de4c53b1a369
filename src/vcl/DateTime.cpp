/*
 * Checks a date with its time, converts it to and from seconds since 1970, and writes it as text.
 * The conversions rest on std::chrono's calendar and do not check the fields, so ToSysSeconds
 * needs a value that IsValid accepts. Format walks the pattern once, taking a quoted text or a run
 * of one repeated character at a time.
 */
#include "vcl/DateTime.h"

namespace {
// The width is a minimum: 5 at width 2 gives "05", while 1899 at width 2 stays whole.
std::string Padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}
} // namespace

bool TDateTime::IsValid() const {
    using namespace std::chrono;
    const year_month_day date{year{Year}, month{static_cast<unsigned>(Month)},
                              day{static_cast<unsigned>(Day)}};
    // date.ok() knows leap years: 29 February passes in 2024 and fails in 2023. Second 60 is
    // refused, so a leap second cannot be held.
    return Month >= 1 && Month <= 12 && Day >= 1 && date.ok() && Hour >= 0 && Hour < 24 && Minute >= 0 &&
           Minute < 60 && Second >= 0 && Second < 60;
}

std::chrono::sys_seconds TDateTime::ToSysSeconds() const {
    using namespace std::chrono;
    const sys_days date{year{Year} / month{static_cast<unsigned>(Month)} / day{static_cast<unsigned>(Day)}};
    return date + hours{Hour} + minutes{Minute} + seconds{Second};
}

TDateTime TDateTime::FromSysSeconds(std::chrono::sys_seconds moment) {
    using namespace std::chrono;
    // floor rounds toward the past; rounding toward zero would leave a negative time of day before
    // 1970. One second before the epoch becomes 31.12.1969 23:59:59.
    const sys_days date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> time{moment - date};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

std::string TDateTime::Format(std::string_view format) const {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            // Quoted text; '' is a quote, inside quotes and out.
            ++i;
            if (i < format.size() && format[i] == '\'') {
                out += '\'';
                ++i;
                continue;
            }
            // Copies up to the closing quote, or to the end of the pattern when there is none:
            // 'a''b' gives a'b.
            while (i < format.size()) {
                if (format[i] == '\'' && i + 1 < format.size() && format[i + 1] == '\'') {
                    out += '\'';
                    i += 2;
                    continue;
                }
                if (format[i] == '\'') {
                    ++i;
                    break;
                }
                out += format[i++];
            }
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        // The 12-hour clock has no 0: hours 0 and 12 both give 12, and 13 gives 1.
        const int hour12 = Hour % 12 == 0 ? 12 : Hour % 12;
        switch (c) {
        case 'd':
            out += Padded(Day, run >= 2 ? 2 : 1);
            break;
        case 'M':
            out += Padded(Month, run >= 2 ? 2 : 1);
            break;
        case 'y':
            // For 2005, "yyyy" gives 2005, "yy" gives 05 and "y" gives 5.
            out += run >= 3 ? Padded(Year, 4) : Padded(Year % 100, run >= 2 ? 2 : 1);
            break;
        case 'H':
            out += Padded(Hour, run >= 2 ? 2 : 1);
            break;
        case 'h':
            out += Padded(hour12, run >= 2 ? 2 : 1);
            break;
        case 'm':
            out += Padded(Minute, run >= 2 ? 2 : 1);
            break;
        case 's':
            out += Padded(Second, run >= 2 ? 2 : 1);
            break;
        case 't':
            out += Hour < 12 ? (run >= 2 ? "AM" : "A") : (run >= 2 ? "PM" : "P");
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}
