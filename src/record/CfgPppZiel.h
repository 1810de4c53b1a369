#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A PPP destination. `CfgData.PppZiel` holds 8; an empty name means not defined. Addresses are four
/// octets in display order.
struct TCfgPppZiel {
    char Name[21];
    std::uint32_t Protokoll; ///< authentication: 0 none, 1 PAP, 2 CHAP, 3 CHAP or PAP
    std::uint32_t Weg;       ///< path of the device type: 0 first, 1 second
    std::uint32_t VbDir;     ///< 0 outgoing, 1 incoming
    char User[51];
    char Pwd[21];
    std::uint32_t DNSTyp; ///< 0 two from the peer, 1 one, 2 fixed, 3 none
    std::uint32_t Firewall;
    std::uint32_t Ping;
    std::uint8_t Ip1Adr[4]; ///< local address
    std::uint8_t Ip2Adr[4]; ///< remote address
    std::uint8_t Dns1Adr[4];
    std::uint8_t Dns2Adr[4];
    std::uint32_t Perma;    ///< permanent connection
    std::uint32_t VBTime;   ///< maximum connection time in minutes, 0 = no limit
    std::uint32_t IdelTime; ///< idle time in seconds; a new record gets 30
    char EinwKnoten[21];    ///< dial-in node number
    std::uint8_t Res166[62];
};

#pragma pack(pop)

static_assert(sizeof(TCfgPppZiel) == 228);
static_assert(offsetof(TCfgPppZiel, Name) == 0);
static_assert(offsetof(TCfgPppZiel, Protokoll) == 21);
static_assert(offsetof(TCfgPppZiel, Weg) == 25);
static_assert(offsetof(TCfgPppZiel, VbDir) == 29);
static_assert(offsetof(TCfgPppZiel, User) == 33);
static_assert(offsetof(TCfgPppZiel, Pwd) == 84);
static_assert(offsetof(TCfgPppZiel, DNSTyp) == 105);
static_assert(offsetof(TCfgPppZiel, Firewall) == 109);
static_assert(offsetof(TCfgPppZiel, Ping) == 113);
static_assert(offsetof(TCfgPppZiel, Ip1Adr) == 117);
static_assert(offsetof(TCfgPppZiel, Ip2Adr) == 121);
static_assert(offsetof(TCfgPppZiel, Dns1Adr) == 125);
static_assert(offsetof(TCfgPppZiel, Dns2Adr) == 129);
static_assert(offsetof(TCfgPppZiel, Perma) == 133);
static_assert(offsetof(TCfgPppZiel, VBTime) == 137);
static_assert(offsetof(TCfgPppZiel, IdelTime) == 141);
static_assert(offsetof(TCfgPppZiel, EinwKnoten) == 145);
