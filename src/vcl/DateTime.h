#pragma once
// A calendar date with a time of day, as date and time pickers hold it: plain fields, no
// time zone, to the second.
#include <chrono>
#include <compare>
#include <string>
#include <string_view>

struct TDateTime {
    int Year = 1899; // the platform's day zero, 30.12.1899 00:00:00
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    /// Field order is time order, so comparing compares the moments.
    auto operator<=>(const TDateTime&) const = default;

    /// A real day of the Gregorian calendar and a time from 00:00:00 to 23:59:59.
    bool IsValid() const;
    /// The moment as seconds since 1970-01-01 00:00:00, the fields read as UTC.
    std::chrono::sys_seconds ToSysSeconds() const;
    static TDateTime FromSysSeconds(std::chrono::sys_seconds moment);

    /// Formats with the pickers' codes: d dd (day), M MM (month), yy yyyy (year), H HH
    /// (hour 0-23), h hh (hour 1-12), m mm (minute), s ss (second), t tt (A/P, AM/PM); text
    /// in single quotes is copied ('' is a quote), as is every other character.
    std::string Format(std::string_view format) const;
};
