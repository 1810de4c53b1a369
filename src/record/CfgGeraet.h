#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The device area: device type and variant and the general device words. The six system words
/// belong to the general system page and are stored in the common part of the image; their
/// meaning is bound there.
struct TCfgGeraet {
    std::uint32_t DevTyp;        ///< device type 0 to 12, the combination of transmission paths
    std::uint32_t DevSubTyp;     ///< device variant; variant 3 changes destination defaults and layouts
    std::uint32_t TextMode;      ///< read by the image parts, edited on the interface page
    std::uint8_t Reserved1[4];   ///< never read or written
    std::uint32_t NewRecordFlag; ///< 1 in a new record, 0 when created under a special function
    std::uint32_t BoardVariant;  ///< main-board variant 0, 2, 3 or 4
    std::uint32_t FernzuSource;  ///< release source of remote access
    std::uint32_t SysWord1;
    std::uint32_t SysWord2;
    std::uint32_t SysWord3;
    std::uint32_t SysWord4;
    std::uint32_t PwdRetries;  ///< password retries, 1 to 9
    std::uint32_t PwdLockTime; ///< lock time index in steps of 5 minutes
    std::uint32_t SysWord5;
    std::uint32_t SysWord6;
    std::uint8_t Reserved2[42]; ///< never read or written
};

#pragma pack(pop)

static_assert(offsetof(TCfgGeraet, DevTyp) == 0);
static_assert(offsetof(TCfgGeraet, DevSubTyp) == 4);
static_assert(offsetof(TCfgGeraet, TextMode) == 8);
static_assert(offsetof(TCfgGeraet, Reserved1) == 12);
static_assert(offsetof(TCfgGeraet, NewRecordFlag) == 16);
static_assert(offsetof(TCfgGeraet, BoardVariant) == 20);
static_assert(offsetof(TCfgGeraet, FernzuSource) == 24);
static_assert(offsetof(TCfgGeraet, SysWord1) == 28);
static_assert(offsetof(TCfgGeraet, SysWord4) == 40);
static_assert(offsetof(TCfgGeraet, PwdRetries) == 44);
static_assert(offsetof(TCfgGeraet, PwdLockTime) == 48);
static_assert(offsetof(TCfgGeraet, SysWord5) == 52);
static_assert(offsetof(TCfgGeraet, SysWord6) == 56);
static_assert(offsetof(TCfgGeraet, Reserved2) == 60);
