#pragma once
// Codes inside the helpdesk requests and reports: the request codes the catalogue adds to the
// ones of DeviceCommands.h, the password functions, the test items and the item statuses.
#include <cstddef>
#include <cstdint>

namespace sim {

inline constexpr std::uint8_t HDREQ_CONSOLE = 7;
inline constexpr std::uint8_t HDREQ_DEBUG = 9;
inline constexpr std::uint8_t HDREQ_PPP_DISC = 10;
inline constexpr std::uint8_t HDREQ_VPN = 11;

/// HDREQ_PWD_FCT is 54 bytes: code, function, number, the password (bytes 3-31), the version
/// flag (32), the sub-function (33) and its arguments from byte 34.
inline constexpr std::size_t kPwdFctSize = 54;
inline constexpr std::size_t kPwdFctPasswordAt = 3;
inline constexpr std::size_t kPwdFctPasswordMax = 28;
inline constexpr std::size_t kPwdFctArgsAt = 34;

// Password functions (HDREQ_PWD_FCT byte 1).
inline constexpr std::uint8_t PWD_RESET_PASSWORD = 1;
inline constexpr std::uint8_t PWD_DELETE_QUEUES = 2;
inline constexpr std::uint8_t PWD_MAINTENANCE = 3; ///< number 1 on, 0 off, 2 extend
inline constexpr std::uint8_t PWD_DELETE_FIRST_TRIGGER = 4;
inline constexpr std::uint8_t PWD_COMMISSIONING = 5; // = PWD_FCT_INBCHK
inline constexpr std::uint8_t PWD_KEY_CHANGE = 6;
inline constexpr std::uint8_t PWD_SYSTEM_CHECK = 7; // = PWD_FCT_SYSCHK
inline constexpr std::uint8_t PWD_LINE_BLOCK = 8;
inline constexpr std::uint8_t PWD_AREA = 9;
inline constexpr std::uint8_t PWD_SABOTAGE_RESET = 10;

// Commissioning items (request byte 2, report byte 1).
inline constexpr std::uint8_t INBCHK_STOPP = 0;
inline constexpr std::uint8_t INBCHK_START = 1;
inline constexpr std::uint8_t INBCHK_VB_ZIEL = 16;
inline constexpr std::uint8_t INBCHK_EVT = 17;
inline constexpr std::uint8_t INBCHK_PROTOCOL = 18;
inline constexpr std::uint8_t INBCHK_EVT_FLEX = 19;

// System check items.
inline constexpr std::uint8_t SYSCHK_STOP = 0;
inline constexpr std::uint8_t SYSCHK_IP_LINK = 16;
inline constexpr std::uint8_t SYSCHK_IP_DHCP = 17;
inline constexpr std::uint8_t SYSCHK_IP_CONFLICT = 18;
inline constexpr std::uint8_t SYSCHK_IP_PING_ADR = 21;
inline constexpr std::uint8_t SYSCHK_IP_GATEWAY = 23;
inline constexpr std::uint8_t SYSCHK_IP_DNS = 24;
inline constexpr std::uint8_t SYSCHK_IP_NTP = 25;
inline constexpr std::uint8_t SYSCHK_IP_PING_ZIEL = 26;

// Item statuses of both test reports.
inline constexpr std::uint8_t STS_NAVAIL = 0;
inline constexpr std::uint8_t STS_ACTIV = 1;
inline constexpr std::uint8_t STS_NOT_DONE = 2;
inline constexpr std::uint8_t STS_OK = 3;
inline constexpr std::uint8_t STS_ERROR = 4;

/// HDREQ_SIMULATION kinds (byte 1).
inline constexpr std::uint8_t SIM_PATH_FAULT = 1;
inline constexpr std::uint8_t SIM_LINES = 2;

} // namespace sim
