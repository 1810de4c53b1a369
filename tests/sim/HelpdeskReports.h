#pragma once
// The helpdesk reports (payloads of BMLD_HELPDESK, report code first) built from the device's
// state. `version` is the firmware version as major x 100 + minor: reports of older firmware
// end where their layout ended then, as the fields a version adds lie behind the older ones.
#include "HelpdeskState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

/// Report lengths by layout.
inline constexpr std::size_t kSystemInfoSize = 95;
inline constexpr std::size_t kStatusSystemSize = 239;
inline constexpr std::size_t kKonfigZieleSize = 108;
inline constexpr std::size_t kSysChkRespSize = 5;
inline constexpr std::size_t kInbChkRespSize = 3;
inline constexpr std::size_t kStatusIpDevSize = 47;

/// HD_STATUS_GER: 214 bytes from firmware 5.35, 195 from 5.14, 192 from 4.50, else 160.
std::size_t StatusGerSize(int version);
/// HD_KONFIG_IO: 111 bytes from 5.14, 105 from 4.50, else 73 (such a device reports its blocked
/// lines per area).
std::size_t KonfigIoSize(int version);
/// HD_KONFIG_IO_BER: 209 bytes from 4.00, else 193.
std::size_t KonfigIoBerSize(int version);

std::vector<std::uint8_t> SystemInfoReport(const HelpdeskState& s, bool accessGranted);
std::vector<std::uint8_t> StatusSystemReport(const HelpdeskState& s, int version);
std::vector<std::uint8_t> StatusGerReport(const HelpdeskState& s, int version);
std::vector<std::uint8_t> KonfigIoReport(const HelpdeskState& s, int version);
std::vector<std::uint8_t> KonfigIoBerReport(const HelpdeskState& s, int version);
/// Destination `index` (0-7) of the device's list; an index without a destination reports 255.
std::vector<std::uint8_t> KonfigZieleReport(const HelpdeskState& s, std::uint8_t index);
std::vector<std::uint8_t> SysChkRespReport(std::uint8_t item, std::uint8_t status, std::int16_t pingMs);
std::vector<std::uint8_t> InbChkRespReport(std::uint8_t item, std::uint8_t status);
std::vector<std::uint8_t> StatusIpDevReport(const HelpdeskState& s);

} // namespace sim
