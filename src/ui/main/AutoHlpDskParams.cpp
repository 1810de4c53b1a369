/*
 * Cuts a command line at its semicolons into nine fields and fills the parameter record from them,
 * turning the first and last into numbers. The two NOCHECK tests look at the raw text and are
 * case-sensitive.
 */
#include "ui/main/AutoHlpDskParams.h"

#include <charconv>
#include <cstdint>

namespace {

/// A decimal 32-bit number as the platform's conversion reads it; 0 for anything else.
std::uint32_t FieldNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus but no plus, so the plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || ptr != last || first == last) return 0;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    // Negative numbers wrap: "-1" becomes 4294967295.
    return static_cast<std::uint32_t>(value);
}

} // namespace

bool CmdLineHasNoCheck(const std::string& commandLine) {
    return commandLine.find("NOCHECK") != std::string::npos;
}

bool CmdLineHasFields(const std::string& commandLine) {
    return !commandLine.empty() && commandLine != "NOCHECK";
}

std::string ReadCmdLineFields(const std::string& commandLine, TAutoHlpDskParams& params) {
    std::string rest = commandLine;
    std::string field[9];
    for (int k = 0; k < 9; ++k) {
        const std::size_t p = rest.find(';');
        if (p == std::string::npos) continue; // field empty, the rest stays
        field[k] = rest.substr(0, p);
        // The ninth field is not cut off, so the returned rest still begins with it: eight fields
        // followed by "7;x" return "7;x".
        if (k < 8) rest.erase(0, p + 1);
    }
    params.ConnType = FieldNumber(field[0]);
    params.Password = field[1];
    params.CallNumber = field[2];
    params.IpAddress = field[3];
    params.User = field[4];
    params.Key = field[5];
    params.ServerId = field[6];
    params.DevPassword = field[7];
    params.Extra = FieldNumber(field[8]);
    return rest;
}
