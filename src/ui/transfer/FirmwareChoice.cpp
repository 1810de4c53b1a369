/*
 * Picks, from candidates the caller has listed, the firmware file to load for a device.
 * ReadFirmwareInfo turns a file's head into a record, FirmwareFits holds that record against
 * device type and hardware code, and ChooseFirmware runs this test over the list and returns an
 * index into it. Nothing is kept between calls and no file is opened here.
 */
#include "ui/transfer/FirmwareChoice.h"

#include "core/Globalfkt.h"

#include <cctype>
#include <cstdlib>

namespace transfer {

namespace {

constexpr const char* kTypeNames[13] = {"Isdn",    "Isdn/Gsm", "Isdn/Ip",  "Ip/Gsm",    "Pstn/Gsm",
                                        "Pstn/Ip", "Pstn",     "Ip/Gprs",  "Isdn/Gprs", "Ip",
                                        "GSM",     "Umts/Gsm", "Umts/Gprs"};

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const char* DevTypeName(int devType) {
    return devType >= 0 && devType < 13 ? kTypeNames[devType] : "";
}

FirmwareInfo ReadFirmwareInfo(const std::vector<std::uint8_t>& head) {
    FirmwareInfo info;
    auto at = [&head](std::size_t i) { return i < head.size() ? head[i] : std::uint8_t{0}; };
    std::string text;
    for (std::size_t i = 16; i < 100 && at(i) != 0; ++i)
        text.push_back(static_cast<char>(at(i)));
    // Read by position, even when the text ended before byte 34; the signed cast turns 0xFF into
    // -1.
    info.hwCode = static_cast<std::int8_t>(at(34));
    info.version = std::atoi(Global_Fkt::TrailingNumberText(text).c_str());
    // The family: a code character, or a family name ending in "-" as the formatted texts
    // show it; the type name is the word after it.
    std::size_t start = 0;
    if (!text.empty() && static_cast<unsigned char>(text[0]) >= 1 && static_cast<unsigned char>(text[0]) <= 6)
        start = 1;
    const std::size_t blank = text.find(' ', start);
    std::string word = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    const std::size_t dash = word.find('-');
    // "AB-Isdn/Ip 711" is cut at the blank to "AB-Isdn/Ip" and after the dash to "Isdn/Ip".
    if (dash != std::string::npos) word = word.substr(dash + 1);
    info.typeName = word;
    return info;
}

bool FirmwareFits(const FirmwareInfo& info, int devType, int hwCode) {
    const std::string name = DevTypeName(devType);
    // An unknown device type has the name "", which would equal an empty typeName; the first test
    // rules that match out.
    return !name.empty() && SameNoCase(info.typeName, name) && info.hwCode == hwCode &&
           info.version >= kMinAutoUpdateVersion;
}

int ChooseFirmware(const std::vector<FirmwareCandidate>& files, int devType, int hwCode) {
    int best = -1;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!FirmwareFits(files[i].info, devType, hwCode)) continue;
        // The test for -1 must come first, since -1 is no index.
        if (best < 0 || files[i].info.version > files[static_cast<std::size_t>(best)].info.version)
            best = static_cast<int>(i);
    }
    return best;
}

} // namespace transfer
