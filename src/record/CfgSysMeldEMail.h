#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A set of system messages by e-mail. Four sets back to back; events as in `TCfgSysMeldNsl`. The texts
/// are indexed by text slot, not by event.
struct TCfgSysMeldEMail {
    std::uint32_t Ein[10];      ///< enable flags of events 0 to 9
    std::uint32_t S1DevMod[16]; ///< 1 = module slot n is reported by the S1Dev message (slots 1 to 15 edited)
    std::uint32_t Zeit[7];      ///< delay in minutes of events 0 to 6
    std::uint32_t ZeitS1Dev;    ///< delay in minutes of event 9
    std::uint8_t Res136[4];
    std::uint32_t AlleZiele; ///< all-destinations flag; the page stores 1
    std::uint32_t Ziel[12];  ///< destination numbers, 0 = none; slots 0 to 7 edited
    std::uint32_t QuittMask; ///< acknowledge bits, bit i = slot i
    char Txt[10][31];        ///< message text by text slot, at most 30 characters
};

#pragma pack(pop)

static_assert(sizeof(TCfgSysMeldEMail) == 506);
static_assert(offsetof(TCfgSysMeldEMail, Ein) == 0);
static_assert(offsetof(TCfgSysMeldEMail, S1DevMod) == 40);
static_assert(offsetof(TCfgSysMeldEMail, Zeit) == 104);
static_assert(offsetof(TCfgSysMeldEMail, ZeitS1Dev) == 132);
static_assert(offsetof(TCfgSysMeldEMail, AlleZiele) == 140);
static_assert(offsetof(TCfgSysMeldEMail, Ziel) == 144);
static_assert(offsetof(TCfgSysMeldEMail, QuittMask) == 192);
static_assert(offsetof(TCfgSysMeldEMail, Txt) == 196);
