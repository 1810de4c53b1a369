#pragma once
// Payloads of the device's reports that carry more than a code: a helpdesk report of given
// contents and the GSM provider report (the helpdesk reports built from the device's state are
// HelpdeskReports.h).
#include "SimSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sim {

/// A zero-terminated text in a field of `field` bytes at `at`: at most field - 1 characters
/// travel.
void PutText(std::vector<std::uint8_t>& p, std::size_t at, const std::string& text, std::size_t field);

/// BMLD_HELPDESK: the sub-code, then the contents.
std::vector<std::uint8_t> HelpdeskReport(std::uint8_t sub, std::span<const std::uint8_t> contents = {});

/// BMLD_GSM_PROVIDER_RESP: status, eight 22-byte entries, levels, mode, SIM number, IMSI.
std::vector<std::uint8_t> GsmProviderReport(const GsmProviderSettings& s);
inline constexpr std::size_t kProviderEntrySize = 22;
inline constexpr std::size_t kProviderSimAt = 181;
inline constexpr std::size_t kProviderImsiAt = 211;

} // namespace sim
