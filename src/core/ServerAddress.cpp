/*
 * Converts between the record's single "address:port" text and the parts a page edits, and picks
 * the refusal message for an address and port. The functions keep no state and can be called in
 * any order; number reading and dotted formatting come from ipnet, the format checks from
 * Global_Fkt.
 */
#include "core/ServerAddress.h"

#include "core/Globalfkt.h"
#include "core/IpOctets.h"

#include <algorithm>

namespace serveraddr {

TSplit SplitAtColon(std::string_view text) {
    TSplit s;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        s.Address = std::string(text);
        return s;
    }
    s.Address = std::string(text.substr(0, colon));
    s.HasColon = true;
    s.Port = ipnet::NumberOr0(text.substr(colon + 1));
    return s;
}

std::string PortShown(long long port) {
    return port == 0 || port == 255 ? std::string() : std::to_string(port);
}

std::array<std::uint8_t, 4> TextToOctets(std::string_view text) {
    std::array<std::uint8_t, 4> octets{};
    // For "10.5:80" the second and third searches find no dot, so "5" is left for the last octet
    // and the result is 10.0.0.5.
    for (std::size_t k = 0; k < 4; ++k) {
        std::size_t at = text.find(k < 3 ? '.' : ':');
        // An address stored without its port still has its last octet.
        if (at == std::string_view::npos && k == 3) at = text.size();
        if (at == std::string_view::npos) continue; // an empty part: 0, the text stays
        octets[k] = static_cast<std::uint8_t>(ipnet::NumberOr0(text.substr(0, at)) & 0xFF);
        // Without a port `at` already equals the size, and at + 1 would reach past the end.
        text.remove_prefix(std::min(at + 1, text.size()));
    }
    return octets;
}

std::string OctetsToText(const std::uint8_t* octets, std::uint32_t port) {
    const bool none = octets[0] == 255 && octets[1] == 255 && octets[2] == 255 && octets[3] == 255;
    // Four octets of 255 with a real port such as 80 are still shown as 255.255.255.255.
    if (none && port == 255) return {};
    return ipnet::Dotted(octets);
}

bool IsNoAddress(std::string_view address) {
    return address == "255.255.255.255";
}

const char* AddressRefusal(const std::string& address, const std::string& port) {
    const std::string text = address + ":" + port;
    // A numeric text is judged by the numeric check alone and gets no second chance as a host
    // name.
    if (Global_Fkt::IsNumericIpPortText(text))
        return Global_Fkt::CheckIpPortText(text, false) ? nullptr : "MsgIpErrorDatF";
    return Global_Fkt::CheckHostPortText(text) ? nullptr : "MsgHostPortError";
}

std::string ErrorList(const std::vector<std::string>& texts, const std::string& closing) {
    if (texts.empty()) return {};
    std::string list;
    for (const std::string& t : texts)
        list += t + ", ";
    return list + closing;
}

TWayChoice CentralServerWay(std::uint32_t devTyp) {
    // The device types whose second path is the one used, and those whose list is fixed.
    switch (devTyp) {
    case 2:
    case 5:
    case 8:
        return {1, false};
    case 3:
    case 9:
    case 11:
        return {0, false};
    default:
        return {0, true};
    }
}

} // namespace serveraddr
