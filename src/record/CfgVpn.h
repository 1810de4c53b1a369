#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A VPN tunnel. `CfgData.Vpn` holds 8; record n is tunnel n. Addresses are four octets in display
/// order, 255.255.255.255 when empty.
struct TCfgVpn {
    std::uint32_t Weg;       ///< path of the device type: 0 first, 1 second
    std::uint32_t Typ;       ///< tunnel type: 0 off, 1 static, 2 dynamic
    std::uint32_t PppZielNr; ///< PPP destination on the GPRS path: 0 first, 255 none
    std::uint8_t ServAdr[4]; ///< VPN server address
    char ServerName[33];
    std::uint32_t ServerPort;
    std::uint32_t ClientPort;
    std::uint8_t Res057[4];
    char DevID[13]; ///< device id, up to 12 digits
    char Ident[33];
    char VPNKey[65];
    std::uint32_t KeyLen; ///< 0 = 128 bit, 1 = 256 bit
    char AuthKey[33];
    char NetName1[21];
    std::uint8_t Net1Adr[4];
    std::uint8_t Net1Mask[4];
    char NetName2[21];
    std::uint8_t Net2Adr[4];
    std::uint8_t Net2Mask[4];
    char VPNBez[21];    ///< designation; empty shows "VPN:" and the number
    std::uint32_t Line; ///< row 1: activated by an alarm line
    std::uint32_t HlpDsk;
    std::uint32_t KZV;
    std::uint32_t Freig; ///< row 1 mark, stored 0
    std::uint32_t Line1; ///< row 2
    std::uint32_t HlpDsk1;
    std::uint32_t KZV1;
    std::uint32_t Freig1; ///< row 2 mark, stored 1
};

#pragma pack(pop)

static_assert(sizeof(TCfgVpn) == 320);
static_assert(offsetof(TCfgVpn, Weg) == 0);
static_assert(offsetof(TCfgVpn, Typ) == 4);
static_assert(offsetof(TCfgVpn, PppZielNr) == 8);
static_assert(offsetof(TCfgVpn, ServAdr) == 12);
static_assert(offsetof(TCfgVpn, ServerName) == 16);
static_assert(offsetof(TCfgVpn, ServerPort) == 49);
static_assert(offsetof(TCfgVpn, ClientPort) == 53);
static_assert(offsetof(TCfgVpn, DevID) == 61);
static_assert(offsetof(TCfgVpn, Ident) == 74);
static_assert(offsetof(TCfgVpn, VPNKey) == 107);
static_assert(offsetof(TCfgVpn, KeyLen) == 172);
static_assert(offsetof(TCfgVpn, AuthKey) == 176);
static_assert(offsetof(TCfgVpn, NetName1) == 209);
static_assert(offsetof(TCfgVpn, Net1Adr) == 230);
static_assert(offsetof(TCfgVpn, Net1Mask) == 234);
static_assert(offsetof(TCfgVpn, NetName2) == 238);
static_assert(offsetof(TCfgVpn, Net2Adr) == 259);
static_assert(offsetof(TCfgVpn, Net2Mask) == 263);
static_assert(offsetof(TCfgVpn, VPNBez) == 267);
static_assert(offsetof(TCfgVpn, Line) == 288);
static_assert(offsetof(TCfgVpn, HlpDsk) == 292);
static_assert(offsetof(TCfgVpn, KZV) == 296);
static_assert(offsetof(TCfgVpn, Freig) == 300);
static_assert(offsetof(TCfgVpn, Line1) == 304);
static_assert(offsetof(TCfgVpn, HlpDsk1) == 308);
static_assert(offsetof(TCfgVpn, KZV1) == 312);
static_assert(offsetof(TCfgVpn, Freig1) == 316);
