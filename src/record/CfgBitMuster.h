#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The bit patterns of a module slot, `CfgData.BitMuster` holds 16 in slot order: 33 entries of 5
/// bytes, each a text of at most 4 characters.
struct TCfgBitMuster {
    char Linie[16][5]; ///< lines 1 to 16
    char Port[8][5];   ///< ports 1 to 8
    std::uint8_t Res120[5];
    char Setzart[4][5]; ///< port pairs 1/2 to 7/8
    std::uint8_t Res145[5];
    char Zustand[3][5]; ///< states 5 to 7
};

#pragma pack(pop)

static_assert(sizeof(TCfgBitMuster) == 165);
static_assert(offsetof(TCfgBitMuster, Linie) == 0);
static_assert(offsetof(TCfgBitMuster, Port) == 80);
static_assert(offsetof(TCfgBitMuster, Setzart) == 125);
static_assert(offsetof(TCfgBitMuster, Zustand) == 150);
