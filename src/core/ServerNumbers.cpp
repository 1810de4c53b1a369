/*
 * Maps a device type and service centre to a section and key of the settings file and reads or
 * writes the default call number there. Reading and writing each build a TIniFile for the single
 * call, so no file content is held between them.
 */
#include "core/ServerNumbers.h"

#include "rtl/IniFile.h"

namespace servers {

namespace {

// Indexed by service centre, so the order must not change and a new key belongs at the end.
constexpr std::string_view kNumberKeys[] = {"None",          "Serv_GSM",   "Serv_TCOM",  "Serv_VODAFONE",
                                            "Serv_SWISSCOM", "Serv_EPLUS", "Serv_AnyWay"};

} // namespace

std::string_view SectionFor(std::uint32_t devTyp) {
    return (devTyp == 0 || devTyp == 1 || devTyp == 8) ? "Server" : "ServerPstn";
}

std::string_view NumberKey(int serviceCentre) {
    if (serviceCentre < 0 || serviceCentre >= static_cast<int>(std::size(kNumberKeys))) return {};
    return kNumberKeys[serviceCentre];
}

std::string ReadDefaultNumber(const std::string& settingsFile, std::uint32_t devTyp, int serviceCentre) {
    const std::string_view key = NumberKey(serviceCentre);
    if (key.empty() || settingsFile.empty()) return "**";
    return rtl::TIniFile(settingsFile).ReadString(SectionFor(devTyp), key, "**");
}

bool WriteDefaultNumber(const std::string& settingsFile, std::uint32_t devTyp, int serviceCentre,
                        const std::string& number) {
    const std::string_view key = NumberKey(serviceCentre);
    if (key.empty() || settingsFile.empty()) return false;
    return rtl::TIniFile(settingsFile).WriteString(SectionFor(devTyp), key, number);
}

bool IsCallNumber(std::string_view number) {
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    // The plus sign is already removed and does not count towards the 19: "+" with 19 digits
    // passes, "+" alone fails.
    if (number.empty() || number.size() > 19) return false;
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace servers
