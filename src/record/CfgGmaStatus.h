#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The seven panel status options (0 off, 1 on) of status record 0. The status frame addresses
/// record i at 32 * i from the start of the area, so records 1 to 3 lie in `TCfgData::Reserved1`.
struct TCfgGmaStatus {
    std::uint32_t Sum;
    std::uint32_t Nak;
    std::uint32_t MeldBuff;
    std::uint32_t WegUnKrit;
    std::uint32_t WegKrit;
    std::uint32_t Netz;
    std::uint32_t Akku;
};

#pragma pack(pop)

static_assert(sizeof(TCfgGmaStatus) == 28);
static_assert(offsetof(TCfgGmaStatus, Sum) == 0);
static_assert(offsetof(TCfgGmaStatus, Nak) == 4);
static_assert(offsetof(TCfgGmaStatus, MeldBuff) == 8);
static_assert(offsetof(TCfgGmaStatus, WegUnKrit) == 12);
static_assert(offsetof(TCfgGmaStatus, WegKrit) == 16);
static_assert(offsetof(TCfgGmaStatus, Netz) == 20);
static_assert(offsetof(TCfgGmaStatus, Akku) == 24);
