// The date and time form of the device's clock command.
#include "core/Globalfkt.h"

#include "core/CfgView.h"
#include "core/ProgramContext.h"

#include <algorithm>
#include <cctype>

namespace {

// A text that does not convert counts as 99, so a field "99" reads as no number either.
int NumberOr99(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || text.size() - i > 9) return 99;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 99;
        v = v * 10 + (text[i] - '0');
    }
    return negative ? -v : v;
}

// Characters from 1-based position `from`, as many as there are.
std::string Mid(const std::string& text, std::size_t from, std::size_t count) {
    if (from == 0 || from > text.size()) return {};
    return text.substr(from - 1, count);
}

} // namespace

std::string Global_Fkt::ClockCommandText(const std::string& dateIn, const std::string& timeIn,
                                         std::string* dateOut, std::string* timeOut) {
    std::string date = dateIn;
    std::string time = timeIn;
    // One combined date-and-time text may come as both arguments.
    if (date.size() > 10) {
        date = date.substr(0, date.find(' '));
        const std::size_t blank = time.find(' ');
        time = blank == std::string::npos ? std::string() : time.substr(blank + 1, 8);
    }
    if (NumberOr99(Mid(date, 1, 4)) > 99)
        date = Mid(date, 9, 2) + "." + Mid(date, 6, 2) + "." + Mid(date, 1, 4);
    if (NumberOr99(Mid(date, 1, 2)) == 99) date = "0" + date;
    if (NumberOr99(Mid(date, 4, 2)) == 99) date.insert(std::min<std::size_t>(3, date.size()), "0");
    if (date.size() == 8) date.insert(6, "20");
    if (NumberOr99(Mid(time, 1, 2)) == 99) time = "0" + time;
    if (dateOut) *dateOut = date;
    if (timeOut) *timeOut = time;
    return time + " " + date;
}

void Global_Fkt::SendClock(const std::string& date, const std::string& time) {
    std::string d;
    std::string t;
    const std::string text = ClockCommandText(date, time, &d, &t);
    Ctx.WriteLog("Datum:" + d);
    Ctx.WriteLog("Zeit:" + t);
    if (View != nullptr) View->SendSwitchOrClock(0, 0, 2, text);
}
