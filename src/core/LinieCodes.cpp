/*
 * Checks and completes the short codes of a line, and matches line numbers to a TELIM centre's
 * identifiers. Codes are upper-cased before they are compared or completed, so "ff" and "FF" are
 * the same.
 */
#include "core/LinieCodes.h"

#include "record/CfgZielNsl.h"

#include <cctype>

namespace liniecodes {

namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    // std::toupper is undefined for negative values, so a char above 127 must go through unsigned
    // char.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Filled(const char (&id)[14]) {
    return id[0] != '\0';
}

} // namespace

bool IsTelimCode(std::string_view code) {
    static constexpr std::string_view kCodes[] = {"FF", "00", "40", "48", "61", "71", "72",
                                                  "73", "74", "75", "76", "77", "78"};
    const std::string upper = Upper(code);
    for (std::string_view c : kCodes)
        if (upper == c) return true;
    return false;
}

bool TelimCoversLine(const TCfgZielNsl& ziel, int line) {
    const bool wide = ziel.Telim16 == 1;
    struct TBlock {
        int first, last;
    };
    const TBlock blocks[4] = {
        wide ? TBlock{1, 16} : TBlock{1, 8},
        wide ? TBlock{17, 32} : TBlock{9, 16},
        {17, 24},
        {25, 32},
    };
    for (int i = 0; i < 4; ++i)
        if (Filled(ziel.ID[i]) && line >= blocks[i].first && line <= blocks[i].last) return true;
    return false;
}

std::string CompleteCodeAusg(std::string_view code, bool sia) {
    if (code.empty()) return sia ? "--" : "FF";
    std::string upper = Upper(code);
    if (upper.size() != 1) return upper;
    if (!sia) return upper + "0";
    return upper == "-" ? "--" : upper + "A";
}

std::string CompleteCodeRuhe(std::string_view code, bool freeCodeType) {
    if (code.empty()) return freeCodeType ? "__" : "--";
    std::string upper = Upper(code);
    if (upper.size() != 1) return upper;
    // The two marks are doubled before the letter rule, which would turn "-" into "-A".
    if (upper == "-") return "--";
    if (upper == "_") return "__";
    return upper + "A";
}

} // namespace liniecodes
