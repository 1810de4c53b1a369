#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The voice routing of a line. `CfgData.LinieVoice` holds 256, indexed like `CfgData.Linie`.
struct TCfgLinieVoice {
    std::uint32_t Ausl;  ///< trigger, as `TCfgLinieSms::Ausl`
    std::uint32_t Aktiv; ///< 1 after a reset; no page edits it
    std::uint32_t One;
    std::uint32_t Nak;
    std::uint32_t Ziel[12]; ///< voice destination numbers 1 to 32, 0 = none
    char Ansage[50];        ///< announcement name; "-----" or empty = none
    std::uint8_t Res114[4];
    std::uint32_t QuittMaske; ///< acknowledge flags of the 12 slots, bit i = slot i
};

#pragma pack(pop)

static_assert(sizeof(TCfgLinieVoice) == 122);
static_assert(offsetof(TCfgLinieVoice, Ausl) == 0);
static_assert(offsetof(TCfgLinieVoice, Aktiv) == 4);
static_assert(offsetof(TCfgLinieVoice, One) == 8);
static_assert(offsetof(TCfgLinieVoice, Nak) == 12);
static_assert(offsetof(TCfgLinieVoice, Ziel) == 16);
static_assert(offsetof(TCfgLinieVoice, Ansage) == 64);
static_assert(offsetof(TCfgLinieVoice, QuittMaske) == 118);
