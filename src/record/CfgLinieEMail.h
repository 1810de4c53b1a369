#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The e-mail routing of a line. `CfgData.LinieEMail` holds 256, indexed like `CfgData.Linie`.
struct TCfgLinieEMail {
    std::uint32_t Ausl;      ///< trigger, as `TCfgLinieSms::Ausl`
    std::uint32_t ImageBit2; ///< 1 after a reset and from the image; no page edits it
    std::uint32_t Alle;      ///< always written 1 by the row
    std::uint32_t Nak;
    std::uint32_t Ziel[12]; ///< e-mail destination numbers 1 to 32, 0 = none; slots 0 to 7 edited
    std::uint8_t Res064[63];
    char Text[63]; ///< mail text, at most 60 characters
    std::uint8_t Res190[4];
};

#pragma pack(pop)

static_assert(sizeof(TCfgLinieEMail) == 194);
static_assert(offsetof(TCfgLinieEMail, Ausl) == 0);
static_assert(offsetof(TCfgLinieEMail, ImageBit2) == 4);
static_assert(offsetof(TCfgLinieEMail, Alle) == 8);
static_assert(offsetof(TCfgLinieEMail, Nak) == 12);
static_assert(offsetof(TCfgLinieEMail, Ziel) == 16);
static_assert(offsetof(TCfgLinieEMail, Text) == 127);
