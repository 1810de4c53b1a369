#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A central-server destination. `CfgData.CentralServerZiel` holds 8; only connection 0 of the
/// per-connection fields is used. The re-route and validity times belong to the primary record.
struct TCfgCentralServerZiel {
    char Name[31];             ///< empty = not used
    std::uint32_t WayIdx[4];   ///< per connection: 0 first, 1 second path
    char AdrPort[84];          ///< "address:port" of connection 1
    std::uint8_t OwnAdr[4][4]; ///< per connection the four octets; 255.255.255.255 = none
    std::uint32_t Port[4];     ///< per connection the port; 0 and 255 = none
    char DevId[13];            ///< device id at the server, up to 12 digits
    std::uint32_t Fernz;       ///< option 1: remote access
    std::uint32_t Opt2;        ///< option 2
    std::uint32_t ReRouteTime;
    std::uint32_t ReRouteIVal;
    std::uint32_t ValidTime; ///< 0 is shown as 60
};

#pragma pack(pop)

static_assert(sizeof(TCfgCentralServerZiel) == 196);
static_assert(offsetof(TCfgCentralServerZiel, Name) == 0);
static_assert(offsetof(TCfgCentralServerZiel, WayIdx) == 31);
static_assert(offsetof(TCfgCentralServerZiel, AdrPort) == 47);
static_assert(offsetof(TCfgCentralServerZiel, OwnAdr) == 131);
static_assert(offsetof(TCfgCentralServerZiel, Port) == 147);
static_assert(offsetof(TCfgCentralServerZiel, DevId) == 163);
static_assert(offsetof(TCfgCentralServerZiel, Fernz) == 176);
static_assert(offsetof(TCfgCentralServerZiel, Opt2) == 180);
static_assert(offsetof(TCfgCentralServerZiel, ReRouteTime) == 184);
static_assert(offsetof(TCfgCentralServerZiel, ReRouteIVal) == 188);
static_assert(offsetof(TCfgCentralServerZiel, ValidTime) == 192);
