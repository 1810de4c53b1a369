#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The panel-transparent routing.
struct TCfgTranspZiele {
    std::uint32_t Nak; ///< messages must be acknowledged
    std::uint32_t NslOne;
    std::uint32_t TrfErr;
    std::uint8_t Res012[8];
    std::uint32_t Ziel[12]; ///< NSL destination numbers 1 to 8, 0 = none; slots 0 to 7 edited
};

#pragma pack(pop)

static_assert(sizeof(TCfgTranspZiele) == 68);
static_assert(offsetof(TCfgTranspZiele, Nak) == 0);
static_assert(offsetof(TCfgTranspZiele, NslOne) == 4);
static_assert(offsetof(TCfgTranspZiele, TrfErr) == 8);
static_assert(offsetof(TCfgTranspZiele, Ziel) == 20);
