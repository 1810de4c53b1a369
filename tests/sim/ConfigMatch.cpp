#include "ConfigMatch.h"

#include <algorithm>
#include <array>

namespace sim {

namespace {

constexpr std::size_t kHeaderEnd = 28;
constexpr std::uint32_t kImageMagic = 0x2311054C;
constexpr std::uint8_t kBoardJqw = 0xB6;
// Module codes of the path modules as the device reports them in its slots.
constexpr std::uint8_t kModuleIsdn = 2;
constexpr std::uint8_t kModulePstn = 3;
constexpr std::uint8_t kModuleMobile = 4;
// A mobile module that also carries announcements over the radio path (boards other than JQW).
constexpr std::uint8_t kModuleMobileVoice = 3;
// Every interface feature a board reports: the panel interface, the second and third serial
// ports, both LAN interfaces.
constexpr std::uint16_t kAllFeatures = 0x07FF;

struct DevType {
    const char* paths;
    bool isdn, pstn, mobile;
};
constexpr std::array<DevType, 13> kDevTypes = {{
    {"ISDN", true, false, false},      {"ISDN/GSM", true, false, true}, {"ISDN/IP", true, false, false},
    {"IP/GSM", false, false, true},    {"PSTN/GSM", false, true, true}, {"PSTN/IP", false, true, false},
    {"PSTN", false, true, false},      {"IP/GPRS", false, false, true}, {"ISDN/GPRS", true, false, true},
    {"IP", false, false, false},       {"GSM", false, false, true},     {"UMTS/GSM", false, false, true},
    {"UMTS/GPRS", false, false, true},
}};

bool KnownBoard(std::uint8_t code) {
    static constexpr std::uint8_t kBoards[] = {0xAC, 0xA7, 0xB0, 0xB3, 0xB6, 0xBA, 0xB9, 0xBB};
    return std::find(std::begin(kBoards), std::end(kBoards), code) != std::end(kBoards);
}

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

} // namespace

bool MatchConfiguration(const std::vector<std::uint8_t>& file, DeviceIdentity& id,
                        std::vector<std::uint8_t>& image, std::string& error) {
    if (file.size() < kHeaderEnd || (U16(file, 4) | (U16(file, 6) << 16)) != kImageMagic) {
        error = "not a configuration file";
        return false;
    }
    const std::uint32_t length = U16(file, 2);
    if (length < kHeaderEnd || length > file.size()) {
        error = "the configuration's length does not fit the file";
        return false;
    }
    std::uint32_t sum = 0;
    for (std::size_t i = 2; i < length; ++i)
        sum += file[i];
    if ((sum & 0xFFFF) != U16(file, 0)) {
        error = "the configuration's checksum is wrong";
        return false;
    }
    const std::uint8_t board = file[10];
    const std::uint8_t type = file[11];
    if (!KnownBoard(board) || type >= kDevTypes.size()) {
        error = "the configuration names an unknown board or device type";
        return false;
    }

    const DevType& t = kDevTypes[type];
    DeviceIdentity made = id;
    made.boardType = board;
    made.devType = type;
    made.ipType = file[16];
    made.featureFlags = kAllFeatures;
    made.noCfg = false;
    made.slot1 = made.slot2 = made.slot3 = 0;
    if (board == kBoardJqw) {
        // Two module slots, each taking one path module.
        std::vector<std::uint8_t> modules;
        if (t.isdn) modules.push_back(kModuleIsdn);
        if (t.pstn) modules.push_back(kModulePstn);
        if (t.mobile) modules.push_back(kModuleMobile);
        if (!modules.empty()) made.slot1 = modules[0];
        if (modules.size() > 1) made.slot2 = modules[1];
    } else if (t.mobile) {
        made.slot1 = kModuleMobileVoice;
    }
    made.devTypeText = std::string("\x01") + t.paths + " V" + std::to_string(made.fwMajor) + "." +
                       (made.fwMinor < 10 ? "0" : "") + std::to_string(made.fwMinor);

    // The image proper and its two closing zero bytes: what a device stores and sends back.
    image.assign(file.begin(), file.begin() + std::min<std::size_t>(file.size(), length + 2));
    image.resize(length + 2, 0);
    id = made;
    return true;
}

} // namespace sim
