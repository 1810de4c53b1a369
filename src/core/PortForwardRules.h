#pragma once
// The port-forwarding rules: which rule a row may hold, how a port text is kept in range, and how
// the rows in use are written back packed to the front of the five records.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TProgramContext;
struct TCfgPortForward;

namespace ipnet {

inline constexpr int kPortForwardRules = 5;

/// One row's values as they are stored.
struct TPortRule {
    std::uint32_t Protocol = 0;
    std::uint32_t ExtPort = 0;
    std::uint32_t IntPort = 0;
    std::array<std::uint8_t, 4> IpAdr{};
};

/// A port edit's text while the user types: its number in decimal (leading zeros go, a text
/// that is no number becomes "0") and at most "65535".
std::string NormalizedPortText(std::string_view text);

/// A rule a row may be stored with: complete (both ports and an address) or untouched (both
/// ports 0 and address 0.0.0.0).
bool RuleAcceptable(const TPortRule& rule);
/// The refusal of the row at `place` (from 0) of the page's list.
std::string RuleRefusal(int place, const TProgramContext& ctx);

/// Indexes of the records in use, in record order: the rows the page shows, one per rule.
std::vector<int> RulesInUse(std::span<const TCfgPortForward> records);
/// Writes the rules in list order into records 0, 1, ..., each in use, and clears the records
/// behind them (not their last four bytes, which the page does not own).
void StoreRules(std::span<TCfgPortForward> records, std::span<const TPortRule> rules);

} // namespace ipnet
