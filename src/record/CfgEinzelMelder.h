#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The single detectors.
struct TCfgEinzelMelder {
    std::uint32_t Nak; ///< messages must be acknowledged
    std::uint32_t NslOne;
    std::uint32_t TrfErr; ///< transfer-error flag
    std::uint8_t Res012[8];
    std::uint32_t Ziel[12]; ///< NSL destination numbers 1 to 8, 0 = none; slots 0 to 7 edited
    std::uint8_t Res068[4];
};

#pragma pack(pop)

static_assert(sizeof(TCfgEinzelMelder) == 72);
static_assert(offsetof(TCfgEinzelMelder, Nak) == 0);
static_assert(offsetof(TCfgEinzelMelder, NslOne) == 4);
static_assert(offsetof(TCfgEinzelMelder, TrfErr) == 8);
static_assert(offsetof(TCfgEinzelMelder, Ziel) == 20);
