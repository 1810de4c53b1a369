#pragma once
// The program-wide default call numbers of the SMS service centres: sections [Server] and
// [ServerPstn] of the settings file, one key per service centre.
#include <cstdint>
#include <string>
#include <string_view>

namespace servers {

/// [Server] for device types 0, 1 and 8 (ISDN first), [ServerPstn] for every other.
std::string_view SectionFor(std::uint32_t devTyp);
/// The call-number key of service centre 0..6 ("None", "Serv_GSM", ...); "" for another index.
std::string_view NumberKey(int serviceCentre);
/// The stored default, "**" when the settings file has none (or the index names no key).
std::string ReadDefaultNumber(const std::string& settingsFile, std::uint32_t devTyp, int serviceCentre);
/// False when the index names no key or the file could not be written (it is then unchanged).
bool WriteDefaultNumber(const std::string& settingsFile, std::uint32_t devTyp, int serviceCentre,
                        const std::string& number);
/// A call number a service centre can be dialled by: 1 to 19 digits, a "+" before them allowed.
bool IsCallNumber(std::string_view number);

} // namespace servers
