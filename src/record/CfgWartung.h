#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// Maintenance times in minutes, 0 to 9999; a maximum of 0 switches lead time and extension off.
struct TCfgWartung {
    std::uint32_t TimeMax;
    std::uint32_t TimeLead;
    std::uint32_t TimeEnlarge;
};

#pragma pack(pop)

static_assert(sizeof(TCfgWartung) == 12);
static_assert(offsetof(TCfgWartung, TimeMax) == 0);
static_assert(offsetof(TCfgWartung, TimeLead) == 4);
static_assert(offsetof(TCfgWartung, TimeEnlarge) == 8);
