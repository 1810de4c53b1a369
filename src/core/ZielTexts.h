#pragma once
// The text forms of destination fields that are no plain number: an address with its port in
// five blocks, the maximum connection time as days and hours, a blocking window's times.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ziele {

/// The four octets and the port of an address text, cut off its front in turn: three blocks
/// before a ".", one before a ":", the rest. A missing separator gives an empty block and
/// takes nothing ("4711" lands whole in the port block).
std::array<std::string, 5> SplitIpText(std::string_view text);
/// The blocks joined as "a.b.c.d:port" when that is an address with a port 1 to 65535; none
/// otherwise (an empty block, an octet above 255, port 0).
std::optional<std::string> JoinIpBlocks(const std::array<std::string, 5>& blocks);
bool AllEmpty(const std::array<std::string, 5>& blocks);

/// Minutes as "dd,hh" (days and hours, two digits each): 64800 is "45,00".
std::string MaxVbTimeText(std::uint32_t minutes);
/// The text read back: days before the first "," (45 when they are no number), hours the two
/// characters after it (0 when they are no number).
std::uint32_t MaxVbTimeMinutes(std::string_view text);
/// What leaving the edit makes of its five characters: blanks of digits become "0", a blank
/// in place of the comma a ","; 45 days or more become "45,00". `hoursTooLarge` tells that
/// the hours read above 23, which the user is told and which are kept.
std::string NormalizeMaxVbTime(std::string_view text, bool* hoursTooLarge);

/// Minutes after midnight as "HH:MM".
std::string MinutesToText(std::uint32_t minutes);
/// "HH:MM" as minutes: hours above 23 become 23, minutes above 59 become 59, a part that is
/// empty or holds a blank becomes "00". `corrected` is the text as it should show, given when
/// any part was replaced.
std::uint32_t TextToMinutes(std::string_view text, std::string* corrected = nullptr);

/// A decimal number, or `fallback` for a text that is none (empty, a letter, a sign).
long long NumberOr(std::string_view text, long long fallback);

} // namespace ziele
