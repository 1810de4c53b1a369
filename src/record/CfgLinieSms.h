#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The SMS routing and text of a line. `CfgData.LinieSms` holds 256, indexed like `CfgData.Linie`.
/// Triggers: 0 none, 1 on alarm, 2 on restore, 3 both.
struct TCfgLinieSms {
    std::uint32_t Ausl;  ///< trigger
    std::uint32_t Aktiv; ///< 1 after a reset; no page edits it
    std::uint32_t Nak;
    std::uint32_t One;
    std::uint32_t Ziel[12]; ///< SMS destination numbers 1 to 32, 0 = none; first 8 edited
    char Txt[41];           ///< SMS text, up to 40 characters
    std::uint8_t Res105[4];
};

#pragma pack(pop)

static_assert(sizeof(TCfgLinieSms) == 109);
static_assert(offsetof(TCfgLinieSms, Ausl) == 0);
static_assert(offsetof(TCfgLinieSms, Aktiv) == 4);
static_assert(offsetof(TCfgLinieSms, Nak) == 8);
static_assert(offsetof(TCfgLinieSms, One) == 12);
static_assert(offsetof(TCfgLinieSms, Ziel) == 16);
static_assert(offsetof(TCfgLinieSms, Txt) == 64);
