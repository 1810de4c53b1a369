#pragma once
// The format of a program log line, apart from the file it goes to.
#include <cstdint>
#include <string>

/// The caller's text up to its first carriage return, or without one up to its first line
/// feed; a text with neither is taken whole.
std::string CutLogText(const std::string& text);

/// The last three characters of the tick count printed as a signed 32-bit number.
std::string LogTickField(std::int32_t ticks);

/// date, " | ", time, " tTicks:", the tick field, five blanks, the text, CR LF.
std::string FormatLogLine(const std::string& date, const std::string& time, std::int32_t ticks,
                          const std::string& text);
