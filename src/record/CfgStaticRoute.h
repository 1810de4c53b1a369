#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A static route.
struct TCfgRoute {
    std::uint8_t NetAdr[4];
    std::uint8_t NetMask[4];
    std::uint8_t RouterAdr[4];
};

/// The static routes; every created or read record fills the area with 0xFF, so an unset route holds
/// 255 in every address byte.
struct TCfgStaticRoute {
    TCfgRoute Route[4]; ///< routes 1 to 4
    std::uint8_t Res048[96];
};

#pragma pack(pop)

static_assert(sizeof(TCfgRoute) == 12);
static_assert(offsetof(TCfgRoute, NetAdr) == 0);
static_assert(offsetof(TCfgRoute, NetMask) == 4);
static_assert(offsetof(TCfgRoute, RouterAdr) == 8);
static_assert(sizeof(TCfgStaticRoute) == 144);
static_assert(offsetof(TCfgStaticRoute, Route) == 0);
