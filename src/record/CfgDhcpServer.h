#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A fixed DHCP reservation; address 0.0.0.0 = none.
struct TCfgDhcpReservierung {
    std::uint8_t IpAdr[4];
    char MacAdr[18]; ///< six hexadecimal pairs joined by "-"
    char Name[21];   ///< host name
};

/// The DHCP server of the LAN interface with 10 fixed reservations.
struct TCfgDhcpServer {
    std::uint8_t OwnIp[4]; ///< own address as the report prints it
    std::uint8_t Mask[4];
    std::uint8_t RangeFrom[4];
    std::uint8_t RangeTo[4];
    TCfgDhcpReservierung Reservierung[10];
};

#pragma pack(pop)

static_assert(sizeof(TCfgDhcpReservierung) == 43);
static_assert(offsetof(TCfgDhcpReservierung, IpAdr) == 0);
static_assert(offsetof(TCfgDhcpReservierung, MacAdr) == 4);
static_assert(offsetof(TCfgDhcpReservierung, Name) == 22);
static_assert(sizeof(TCfgDhcpServer) == 446);
static_assert(offsetof(TCfgDhcpServer, OwnIp) == 0);
static_assert(offsetof(TCfgDhcpServer, Mask) == 4);
static_assert(offsetof(TCfgDhcpServer, RangeFrom) == 8);
static_assert(offsetof(TCfgDhcpServer, RangeTo) == 12);
static_assert(offsetof(TCfgDhcpServer, Reservierung) == 16);
