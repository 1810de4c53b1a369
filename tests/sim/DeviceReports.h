#pragma once
// Payloads of the device's reports that carry more than a code: helpdesk reports, the key
// check answer and the GSM provider report.
#include "SimSettings.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sim {

/// BMLD_HELPDESK: the sub-code, then the contents.
std::vector<std::uint8_t> HelpdeskReport(std::uint8_t sub, std::span<const std::uint8_t> contents = {});

/// HD_SYSTEM_INFO: byte 1 bit 0 grants the access, the settings' contents follow.
std::vector<std::uint8_t> SystemInfoReport(const HelpdeskSettings& s);

/// BMLD_GSM_PROVIDER_RESP: status, eight 22-byte entries, levels, mode, SIM number, IMSI.
std::vector<std::uint8_t> GsmProviderReport(const GsmProviderSettings& s);
inline constexpr std::size_t kProviderEntrySize = 22;
inline constexpr std::size_t kProviderSimAt = 181;
inline constexpr std::size_t kProviderImsiAt = 211;

} // namespace sim
