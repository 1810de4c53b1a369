#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A set of system messages by voice. Four sets back to back; events as in `TCfgSysMeldNsl`.
struct TCfgSysMeldVoice {
    std::uint32_t Ein[10];      ///< enable flags of events 0 to 9
    std::uint32_t S1DevMod[16]; ///< 1 = module slot n is reported by the S1Dev message (slots 1 to 15 edited)
    std::uint32_t Zeit[7];      ///< delay in minutes of events 0 to 6
    std::uint32_t ZeitS1Dev;    ///< delay in minutes of event 9
    std::uint8_t Res136[4];
    std::uint32_t AlleZiele; ///< all-destinations flag
    std::uint32_t Ziel[12];  ///< destination numbers, 0 = none; all 12 edited
    std::uint32_t QuittMask; ///< acknowledge bits, bit i = slot i
    char Ansage[10][50];     ///< announcement name of events 0 to 9
};

#pragma pack(pop)

static_assert(sizeof(TCfgSysMeldVoice) == 696);
static_assert(offsetof(TCfgSysMeldVoice, Ein) == 0);
static_assert(offsetof(TCfgSysMeldVoice, S1DevMod) == 40);
static_assert(offsetof(TCfgSysMeldVoice, Zeit) == 104);
static_assert(offsetof(TCfgSysMeldVoice, ZeitS1Dev) == 132);
static_assert(offsetof(TCfgSysMeldVoice, AlleZiele) == 140);
static_assert(offsetof(TCfgSysMeldVoice, Ziel) == 144);
static_assert(offsetof(TCfgSysMeldVoice, QuittMask) == 192);
static_assert(offsetof(TCfgSysMeldVoice, Ansage) == 196);
