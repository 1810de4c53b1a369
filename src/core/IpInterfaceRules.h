#pragma once
// The rules of the IP path page and its interface pages that need no window: which interfaces a
// device has, the function lists they offer, how the NTP server travels between its text and its
// address, and what switching the LAN interface off clears.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TCfgData;

namespace ipnet {

/// The interface pages of the IP path page.
struct TIpPathParts {
    bool Wan1 = false;
    /// The second WAN interface (sub-type 5) in the right panel.
    bool Wan2 = false;
    /// The LAN interface in the right panel.
    bool Lan = false;
    /// The LAN page stands in the left panel's place (device type 2, sub-type 4).
    bool LanAtLeft = false;
};

/// The device types that have an IP path: 2, 3, 5, 7 and 9.
bool HasIpPath(std::uint32_t devTyp);
/// A device of a new kind: `CfgKunde.DevKind` 2, 4 or 7.
bool NewKind(std::uint32_t devKind);
TIpPathParts IpPathParts(std::uint32_t devTyp, std::uint32_t devSubTyp, std::uint32_t devKind);

/// The LAN function list's values in entry order: off and PPP router on device type 2 with
/// sub-type 4, none on another type of sub-type 4, else off, WAN, IP router, VPN and switch.
std::vector<long long> LanFunctionValues(std::uint32_t devTyp, std::uint32_t devSubTyp);
inline constexpr long long kLanOff = 0;
inline constexpr long long kLanIpRouter = 2;
inline constexpr long long kLanVpn = 3;
inline constexpr long long kLanSwitch = 5;

/// WAN 1's function items: 0 off, 1 Ethernet, 2 PPPoE, 3 external unit; how many the device
/// offers (PPPoE and the external unit not on sub-type 5 nor in the alarm-box variant, the
/// external unit only on device types 3 and 7).
int WanItemCount(std::uint32_t devTyp, std::uint32_t devSubTyp, bool alarmBox);
/// The function (`TcpFct`) an item above 0 stands for.
inline constexpr std::uint32_t kWanFctValue[4] = {0, 0, 1, 2};
/// The item of WAN 1's stored words; -1 for a function the list does not offer.
int WanItemOf(std::uint32_t wanAktiv, std::uint32_t tcpFct, int itemCount);

/// The NTP server's text read as a dotted quad (the text up to the first ".", up to the second,
/// up to the third, the rest); an empty text is 0.0.0.0. False for a text that is no dotted quad
/// of numbers 0 to 255 (a host name): the address is then left as it was.
bool NtpAddressOf(std::string_view text, std::uint8_t* address);
/// Switching the LAN interface off: the summary fault port's LAN-2 switch and the LAN event
/// switch of the NSL, SMS and voice system-message records (not the e-mail channel's) become 0.
void ClearLanEventSwitches(TCfgData& data);

} // namespace ipnet
