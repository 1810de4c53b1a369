// The LAN side of the IP path: the LAN record with its DHCP-server, static-route and VPN records,
// and the port-forwarding record.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

using namespace image_bytes;

namespace {

constexpr std::size_t kLan = 332;
constexpr std::size_t kDhcp = 160;
constexpr std::size_t kRoutes = 80;
constexpr std::size_t kPortForward = 288;
constexpr std::size_t kVpn = 88;
constexpr std::size_t kVpnExtra = 48;
constexpr std::size_t kVpnOptByte[8] = {0, 1, 2, 7, 12, 13, 14, 19};
/// The fourth LAN address, not yet named in the record.
constexpr std::size_t kWegIpLanAdr4 = 609;

std::uint8_t* LanAdr4(TCfgWegIP& w) {
    return reinterpret_cast<std::uint8_t*>(&w) + kWegIpLanAdr4;
}

bool InRange(const std::uint8_t* a) {
    return std::any_of(a, a + 4, [](std::uint8_t x) { return x >= 1 && x <= 254; });
}

/// The eight activation flags of a VPN record, by their place in the record (packed fields).
constexpr std::size_t kVpnOptField[8] = {
    offsetof(TCfgVpn, Line),  offsetof(TCfgVpn, HlpDsk),  offsetof(TCfgVpn, KZV),  offsetof(TCfgVpn, Freig),
    offsetof(TCfgVpn, Line1), offsetof(TCfgVpn, HlpDsk1), offsetof(TCfgVpn, KZV1), offsetof(TCfgVpn, Freig1)};

std::uint32_t GetVpnOpt(const TCfgVpn& v, int i) {
    std::uint32_t x = 0;
    std::memcpy(&x, reinterpret_cast<const std::uint8_t*>(&v) + kVpnOptField[i], 4);
    return x;
}

void SetVpnOpt(TCfgVpn& v, int i, std::uint32_t x) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(&v) + kVpnOptField[i], &x, 4);
}

} // namespace

std::uint16_t Dyna_Speicher_Fkt::BuildLanRecord() {
    auto& w = Doc.CfgData.WegIP;
    const std::uint32_t variant = Doc.CfgData.Geraet.DevSubTyp;
    std::uint8_t r[kLan] = {};
    std::memcpy(r + 20, w.LanAdr, 4);
    std::memcpy(r + 24, w.LanMask, 4);
    if (variant == 5) {
        std::memcpy(r + 28, w.Wan2Gate1Adr, 4);
        std::memcpy(r + 32, LanAdr4(w), 4);
    }
    std::memcpy(r + 48, w.PingCheckAdr, 4);
    r[0] = static_cast<std::uint8_t>(w.LanFunction & 15U);
    Doc.LanAktiv = w.LanFunction != 0 ? 1 : 0;
    Put16(r + 52, BuildDhcpRecord());
    if (w.LanFunction == 3) Put16(r + 54, BuildStaticRoutes());
    r[1] = static_cast<std::uint8_t>(w.LanMode & 15U);
    r[0] |= static_cast<std::uint8_t>(Flag(w.LanFirewall, 4) | Flag(w.LanPing, 5));
    if (w.LanFunction == 1) r[68] = static_cast<std::uint8_t>(w.LanPppZiel);
    if (w.LanFunction == 2) r[0] |= Flag(w.LanPassThrough, 7);
    if (w.LanFunction == 3)
        for (int n = 0; n < 8; ++n)
            Put16(r + 68 + 2 * n, BuildVpnRecord(n));
    r[0] |= Flag(w.LanDhcp, 6);
    if (w.Wan2DHCPName[0] != '\0' && w.LanDhcp != 0)
        Put16(r + 2, AppendField(w.Wan2DHCPName, sizeof w.Wan2DHCPName));
    // The interval travels in a u16 of seconds; a longer one is kept at the longest it can say.
    const std::uint64_t seconds = static_cast<std::uint64_t>(w.PingIntMin) * 60 + w.PingIntSek;
    Put16(r + 44, static_cast<std::uint32_t>(std::min<std::uint64_t>(seconds, 0xFFFF)));
    r[46] = static_cast<std::uint8_t>(w.PingRetries);
    r[47] = static_cast<std::uint8_t>(w.PingRetryDelay);
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseLanRecord(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kLan);
    if (r == nullptr) return false;
    auto& w = Doc.CfgData.WegIP;
    std::memcpy(w.LanAdr, r + 20, 4);
    std::memcpy(w.LanMask, r + 24, 4);
    std::memcpy(w.Wan2Gate1Adr, r + 28, 4);
    std::memcpy(LanAdr4(w), r + 32, 4);
    std::memcpy(w.PingCheckAdr, r + 48, 4);
    w.LanFunction = r[0] & 15U;
    w.LanFirewall = Bit(r[0], 4);
    w.LanPing = Bit(r[0], 5);
    w.LanDhcp = Bit(r[0], 6);
    w.LanMode = r[1] & 15U;
    if (w.LanFunction == 1) w.LanPppZiel = r[68];
    if (w.LanFunction == 2) w.LanPassThrough = Bit(r[0], 7);
    if (!FetchField(2, Get16(r + 2), w.Wan2DHCPName, sizeof w.Wan2DHCPName)) return false;
    const std::uint16_t seconds = Get16(r + 44);
    w.PingIntMin = seconds / 60U;
    w.PingIntSek = seconds % 60U;
    w.PingRetries = r[46];
    w.PingRetryDelay = r[47];
    if (w.LanFunction == 3)
        for (int n = 0; n < 8; ++n)
            if (!ParseVpnRecord(n, Get16(r + 68 + 2 * n))) return false;
    return ParseDhcpRecord(Get16(r + 52)) && (w.LanFunction != 3 || ParseStaticRoutes(Get16(r + 54)));
}

std::uint16_t Dyna_Speicher_Fkt::BuildDhcpRecord() {
    const auto& d = Doc.CfgData.DhcpServer;
    const bool any =
        std::any_of(std::begin(d.Reservierung), std::end(d.Reservierung),
                    [](const TCfgDhcpReservierung& x) { return strnlen(x.MacAdr, sizeof x.MacAdr) == 17; });
    if (!any) return 0;
    std::uint8_t r[kDhcp] = {};
    std::memcpy(r + 0, d.RangeFrom, 4);
    std::memcpy(r + 4, d.RangeTo, 4);
    for (int n = 0; n < 10; ++n) {
        const auto& x = d.Reservierung[n];
        std::uint8_t* e = r + 8 + 12 * n;
        const std::string mac(x.MacAdr, sizeof x.MacAdr);
        for (int k = 0; k < 6; ++k)
            e[k] = static_cast<std::uint8_t>(Global_Fkt::HexPairToInt(mac.substr(3 * k, 2)));
        Put16(e + 6, AppendField(x.Name, sizeof x.Name));
        std::memcpy(e + 8, x.IpAdr, 4);
    }
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseDhcpRecord(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kDhcp);
    if (r == nullptr) return false;
    auto& d = Doc.CfgData.DhcpServer;
    std::memcpy(d.RangeFrom, r + 0, 4);
    std::memcpy(d.RangeTo, r + 4, 4);
    for (int n = 0; n < 10; ++n) {
        auto& x = d.Reservierung[n];
        const std::uint8_t* e = r + 8 + 12 * n;
        char mac[sizeof x.MacAdr] = {};
        std::snprintf(mac, sizeof mac, "%02X-%02X-%02X-%02X-%02X-%02X", e[0], e[1], e[2], e[3], e[4], e[5]);
        std::memcpy(x.MacAdr, mac, sizeof mac);
        if (!FetchField(1, Get16(e + 6), x.Name, sizeof x.Name)) return false;
        std::memcpy(x.IpAdr, e + 8, 4);
    }
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildStaticRoutes() {
    std::uint8_t r[kRoutes] = {};
    int k = 0;
    for (const auto& route : Doc.CfgData.StaticRoute.Route) {
        if (!InRange(route.NetAdr) || !InRange(route.RouterAdr)) continue;
        std::memcpy(r + 12 * k, route.NetAdr, 4);
        std::memcpy(r + 12 * k + 4, route.NetMask, 4);
        std::memcpy(r + 12 * k + 8, route.RouterAdr, 4);
        ++k;
    }
    return k == 0 ? 0 : static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseStaticRoutes(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kRoutes);
    if (r == nullptr) return false;
    for (int k = 0; k < 4; ++k) {
        const std::uint8_t* e = r + 12 * k;
        if (e[0] == 0 && e[1] == 0 && e[2] == 0 && e[3] == 0) continue;
        auto& route = Doc.CfgData.StaticRoute.Route[k];
        std::memcpy(route.NetAdr, e, 4);
        std::memcpy(route.NetMask, e + 4, 4);
        std::memcpy(route.RouterAdr, e + 8, 4);
    }
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildPortForward() {
    std::uint8_t r[kPortForward] = {};
    for (int n = 0; n < 5; ++n) {
        const auto& f = Doc.CfgData.PortForward[n];
        std::uint8_t* e = r + 16 * n;
        e[0] = static_cast<std::uint8_t>(f.Protocol);
        std::memcpy(e + 8, f.IpAdr, 4);
        Put16(e + 12, f.ExtPort);
        Put16(e + 14, f.IntPort);
    }
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParsePortForward(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kPortForward);
    if (r == nullptr) return false;
    for (int n = 0; n < 5; ++n) {
        auto& f = Doc.CfgData.PortForward[n];
        const std::uint8_t* e = r + 16 * n;
        f.Protocol = e[0];
        std::memcpy(f.IpAdr, e + 8, 4);
        f.ExtPort = Get16(e + 12);
        f.IntPort = Get16(e + 14);
        f.Active = (f.ExtPort != 0 && f.IntPort != 0) ? 1 : 0;
    }
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildVpnRecord(int n) {
    const auto& v = Doc.CfgData.Vpn[n];
    if (v.ServAdr[0] == 0 && v.ServAdr[1] == 0 && v.ServAdr[2] == 0 && v.ServAdr[3] == 0) return 0;
    std::uint8_t r[kVpn] = {};
    r[0] = static_cast<std::uint8_t>(Flag(v.Weg, 0) | ((v.Typ & 3U) << 1) | ((v.KeyLen & 15U) << 4));
    r[3] = static_cast<std::uint8_t>(v.PppZielNr);
    std::memcpy(r + 4, v.ServAdr, 4);
    Put16(r + 8, v.ServerPort);
    Put16(r + 10, AppendField(v.ServerName, sizeof v.ServerName));
    Put16(r + 12, 10);
    Put16(r + 14, 30);
    Put16(r + 16, AppendField(v.NetName1, sizeof v.NetName1));
    std::memcpy(r + 20, v.Net1Adr, 4);
    std::memcpy(r + 24, v.Net1Mask, 4);
    Put16(r + 28, AppendField(v.NetName2, sizeof v.NetName2));
    std::memcpy(r + 32, v.Net2Adr, 4);
    std::memcpy(r + 36, v.Net2Mask, 4);
    std::memset(r + 44, 0xFF, 4);
    std::memset(r + 56, 0xFF, 4);
    Put16(r + 64, v.ClientPort);
    Put16(r + 66, AppendField(v.Ident, sizeof v.Ident));
    Put16(r + 68, AppendField(v.AuthKey, sizeof v.AuthKey));
    Put16(r + 70, AppendField(v.VPNKey, sizeof v.VPNKey));
    Put16(r + 72, BuildVpnExtra(n));
    Put16(r + 74, v.Typ == 2 ? 60 : 0);
    Put16(r + 76, AppendField(v.DevID, sizeof v.DevID));
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

std::uint16_t Dyna_Speicher_Fkt::BuildVpnExtra(int n) {
    auto& v = Doc.CfgData.Vpn[n];
    std::uint8_t r[kVpnExtra] = {};
    for (int i = 0; i < 8; ++i)
        r[kVpnOptByte[i]] = static_cast<std::uint8_t>(GetVpnOpt(v, i));
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseVpnRecord(int n, std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kVpn);
    if (r == nullptr) return false;
    auto& v = Doc.CfgData.Vpn[n];
    v.Weg = Bit(r[0], 0);
    v.Typ = (r[0] >> 1) & 3U;
    v.KeyLen = r[0] >> 4;
    v.PppZielNr = r[3];
    std::memcpy(v.ServAdr, r + 4, 4);
    v.ServerPort = Get16(r + 8);
    std::memcpy(v.Net1Adr, r + 20, 4);
    std::memcpy(v.Net1Mask, r + 24, 4);
    std::memcpy(v.Net2Adr, r + 32, 4);
    std::memcpy(v.Net2Mask, r + 36, 4);
    v.ClientPort = Get16(r + 64);
    if (!FetchField(1, Get16(r + 10), v.ServerName, sizeof v.ServerName) ||
        !FetchField(1, Get16(r + 16), v.NetName1, sizeof v.NetName1) ||
        !FetchField(1, Get16(r + 28), v.NetName2, sizeof v.NetName2) ||
        !FetchField(1, Get16(r + 66), v.Ident, sizeof v.Ident) ||
        !FetchField(1, Get16(r + 68), v.AuthKey, sizeof v.AuthKey) ||
        !FetchField(1, Get16(r + 70), v.VPNKey, sizeof v.VPNKey) ||
        !FetchField(1, Get16(r + 76), v.DevID, sizeof v.DevID) || !ParseVpnExtra(n, Get16(r + 72)))
        return false;
    std::memset(v.VPNBez, 0, sizeof v.VPNBez);
    std::snprintf(v.VPNBez, sizeof v.VPNBez, "VPN:%d", n);
    return true;
}

bool Dyna_Speicher_Fkt::ParseVpnExtra(int n, std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kVpnExtra);
    if (r == nullptr) return false;
    for (int i = 0; i < 8; ++i)
        SetVpnOpt(Doc.CfgData.Vpn[n], i, r[kVpnOptByte[i]]);
    return true;
}
