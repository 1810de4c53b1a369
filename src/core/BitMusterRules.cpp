/*
 * Reads pattern texts out of a slot's record and derives the function and the switch-off flag of
 * the slot's lines from them. Both Apply functions walk the 16 line inputs the same way:
 * LineOfInput turns the input into a record index, Entry fetches the pattern, and a line with an
 * empty pattern keeps what it has.
 */
#include "core/BitMusterRules.h"

#include "core/CfgDocument.h"
#include "record/CfgData.h"

#include <cstring>

namespace bitmuster {

namespace {

constexpr int kLineInputs = 16;

} // namespace

bool IsEmptyPattern(std::string_view pattern) {
    return pattern.empty() || pattern == "0" || pattern == "0000";
}

std::string Entry(const TCfgData& d, int slot, int entry) {
    if (slot < 0 || slot >= 16 || entry < 0 || entry >= 33) return {};
    // The slot's record is read as rows of five characters; strnlen stops at four, so a row
    // without a terminating zero does not run into the next.
    const auto* entries = reinterpret_cast<const char(*)[5]>(&d.BitMuster[slot]);
    return std::string(entries[entry], strnlen(entries[entry], 4));
}

bool LineOfInput(const TModulRange& range, int input, int& line) {
    if (input < 0 || input >= kLineInputs || range.FirstLine == 0) return false;
    line = static_cast<int>(range.FirstLine) - 1 + input;
    return static_cast<std::uint32_t>(line) < range.LastLine && line < 256;
}

void ApplyFunctions(TCfgData& d, const TModulRange& range, int slot) {
    for (int k = 0; k < kLineInputs; ++k) {
        int line = 0;
        if (!LineOfInput(range, k, line)) continue;
        const std::string p = Entry(d, slot, k);
        if (IsEmptyPattern(p)) continue;
        const bool last = static_cast<std::uint32_t>(line) + 1 == range.LastLine;
        d.Linie[line].LiFkt = p.back() == '0' ? 6 : last ? 2 : 0;
    }
}

void ApplySwitchable(TCfgData& d, const TModulRange& range, int slot) {
    for (int k = 0; k < kLineInputs; ++k) {
        int line = 0;
        if (!LineOfInput(range, k, line)) continue;
        const std::string p = Entry(d, slot, k);
        if (IsEmptyPattern(p)) continue;
        // A third character that is no decimal digit (A to F) counts as 0.
        const int digit = p.size() >= 3 && p[2] >= '0' && p[2] <= '9' ? p[2] - '0' : 0;
        // Only the digits 8 and 9 have bit 3 set: "0080" gives 1, "0070" gives 0.
        d.Linie[line].Abschaltbar = (digit & 8) != 0 ? 1 : 0;
    }
}

} // namespace bitmuster
