#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A virtual line of line bundling. `CfgData.VirtLinie` holds 32; virtual line k uses the routing
/// records k - 1 of the four line routing areas.
struct TCfgVirtLinie {
    std::uint32_t InUse;   ///< 1 = has routing or a function (computed on store)
    std::uint32_t Bereich; ///< area 0 to 15
    std::uint8_t Res008[4];
    char Txt[31]; ///< virtual line text, up to 30 characters
};

#pragma pack(pop)

static_assert(sizeof(TCfgVirtLinie) == 43);
static_assert(offsetof(TCfgVirtLinie, InUse) == 0);
static_assert(offsetof(TCfgVirtLinie, Bereich) == 4);
static_assert(offsetof(TCfgVirtLinie, Txt) == 12);
