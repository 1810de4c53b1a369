#pragma once
// What a bit-pattern module's patterns decide of its lines: the line function (a pattern ending
// in "0" is a key switch; otherwise the last line of the module arms and the others have no
// function) and, on the bit-pattern module's own page, whether a line can be switched off.
#include <string>
#include <string_view>

struct TCfgData;
struct TModulRange;

namespace bitmuster {

/// A pattern that says nothing: the empty text, "0" or "0000".
bool IsEmptyPattern(std::string_view pattern);
/// The pattern text of entry `entry` (0 to 32) of slot `slot`'s record, at most four characters.
std::string Entry(const TCfgData& d, int slot, int entry);
/// The line records of slot `slot`'s line range (`range`, 1-based numbers) that the slot's
/// record covers: its k-th line is line input k. False for a line outside the range or the area.
bool LineOfInput(const TModulRange& range, int input, int& line);
/// The function of every line of the range with a pattern.
void ApplyFunctions(TCfgData& d, const TModulRange& range, int slot);
/// The switch-off flag of every line of the range with a pattern: bit 3 of its third digit.
void ApplySwitchable(TCfgData& d, const TModulRange& range, int slot);

} // namespace bitmuster
