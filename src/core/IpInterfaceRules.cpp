/*
 * Decides from a device's type, sub-type and kind which interface pages it has and which functions
 * they offer, and translates stored words into list items. WanItemOf takes the number of offered
 * items, as WanItemCount yields it, and rejects what lies beyond. Nothing is kept between calls;
 * NtpAddressOf and ClearLanEventSwitches write into the caller's data.
 */
#include "core/IpInterfaceRules.h"

#include "core/IpOctets.h"
#include "record/CfgData.h"

#include <cstring>

namespace ipnet {

bool HasIpPath(std::uint32_t devTyp) {
    return devTyp == 2 || devTyp == 3 || devTyp == 5 || devTyp == 7 || devTyp == 9;
}

bool NewKind(std::uint32_t devKind) {
    return devKind == 2 || devKind == 4 || devKind == 7;
}

TIpPathParts IpPathParts(std::uint32_t devTyp, std::uint32_t devSubTyp, std::uint32_t devKind) {
    TIpPathParts p;
    if (!HasIpPath(devTyp)) return p;
    if (devTyp == 2 && devSubTyp == 4) {
        p.Lan = true;
        p.LanAtLeft = true;
        return p;
    }
    const bool fresh = NewKind(devKind);
    // Type 2 needs a new kind for any page from here on, while the other types get WAN 1
    // regardless and need it only for the right panel.
    if (devTyp == 2 && !fresh) return p;
    p.Wan1 = true;
    if (!fresh) return p;
    if (devSubTyp == 5)
        p.Wan2 = true;
    else
        p.Lan = true;
    return p;
}

std::vector<long long> LanFunctionValues(std::uint32_t devTyp, std::uint32_t devSubTyp) {
    if (devSubTyp == 4) return devTyp == 2 ? std::vector<long long>{0, 1} : std::vector<long long>{};
    return {kLanOff, 4, kLanIpRouter, kLanVpn, kLanSwitch};
}

int WanItemCount(std::uint32_t devTyp, std::uint32_t devSubTyp, bool alarmBox) {
    if (devSubTyp == 5 || alarmBox) return 2;
    return devTyp == 3 || devTyp == 7 ? 4 : 3;
}

int WanItemOf(std::uint32_t wanAktiv, std::uint32_t tcpFct, int itemCount) {
    if (wanAktiv == 0) return 0;
    if (tcpFct == 3) return 0;
    // Functions 0 to 2 become items 1 to 3. With three items offered, function 2 gives item 3,
    // which is off the list, hence -1.
    const int item = tcpFct <= 2 ? static_cast<int>(tcpFct) + 1 : -1;
    return item >= 0 && item < itemCount ? item : -1;
}

bool NtpAddressOf(std::string_view text, std::uint8_t* address) {
    if (text.empty()) {
        std::memset(address, 0, 4);
        return true;
    }
    const auto octets = ParseDotted(text);
    if (!octets) return false;
    std::memcpy(address, octets->data(), 4);
    return true;
}

void ClearLanEventSwitches(TCfgData& data) {
    data.SumStoerPort.Lan2 = 0;
    // The LAN event switch is the third word of each channel's record.
    constexpr std::size_t kLanEvent = 8;
    const std::uint32_t off = 0;
    for (int r = 0; r < 4; ++r) {
        std::memcpy(reinterpret_cast<unsigned char*>(&data.SysMeldNsl[r]) + kLanEvent, &off, 4);
        std::memcpy(reinterpret_cast<unsigned char*>(&data.SysMeldSms[r]) + kLanEvent, &off, 4);
        std::memcpy(reinterpret_cast<unsigned char*>(&data.SysMeldVoice[r]) + kLanEvent, &off, 4);
    }
}

} // namespace ipnet
