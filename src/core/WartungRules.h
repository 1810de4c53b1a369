#pragma once
// The maintenance times' rules: what the three entries show for a record and which of the two
// checks a store fails.
#include "record/CfgWartung.h"

#include <array>
#include <cstdint>
#include <string>

namespace wartung {

enum class TVerdict {
    Ok,
    /// A set maximum duration is not above the lead time.
    MaxNotAboveLead,
    /// A set lead time is not below the extension.
    EnlargeNotAboveLead,
};

/// The first rule the three values break, in the order the store checks them.
TVerdict Check(std::uint32_t max, std::uint32_t lead, std::uint32_t enlarge);

/// The texts of the maximum, lead time and extension: all "0" while the maximum is 0.
std::array<std::string, 3> Shown(const TCfgWartung& w);

/// An entry's value: its whole number, 0 for an empty or unreadable text.
std::uint32_t Value(const std::string& text);
/// The maximum's text as its value shows it: leading zeros go, no number is "0".
std::string MaxText(const std::string& text);

} // namespace wartung
