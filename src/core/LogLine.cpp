/*
 * Builds the text of a log line purely from what the caller passes in, without touching a clock or
 * a file.
 */
#include "core/LogLine.h"

std::string CutLogText(const std::string& text) {
    std::size_t at = text.find('\r');
    if (at == std::string::npos) at = text.find('\n');
    return at == std::string::npos ? text : text.substr(0, at);
}

// Short numbers are not padded, and a sign counts as a character: 12345 gives "345", 7 gives "7"
// and -12 gives "-12".
std::string LogTickField(std::int32_t ticks) {
    const std::string digits = std::to_string(ticks);
    return digits.size() <= 3 ? digits : digits.substr(digits.size() - 3);
}

std::string FormatLogLine(const std::string& date, const std::string& time, std::int32_t ticks,
                          const std::string& text) {
    return date + " | " + time + " tTicks:" + LogTickField(ticks) + "     " + text + "\r\n";
}
