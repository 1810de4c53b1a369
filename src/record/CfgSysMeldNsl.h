#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A set of system messages to receiving centres. `CfgData.SysMeldNsl` holds 4 (sets 1 to 4). Events
/// 0 to 9: Weg1, Weg2, Lan2, NetzStoeAL, AkkuStoeAL, S1Stoer, Sabotage, Reset, Revision, S1Dev. Code
/// words are indexed by code slot, not by event; in SIA mode they hold two letters (first << 8).
struct TCfgSysMeldNsl {
    std::uint32_t Ein[9];       ///< enable flags of events 0 to 8
    std::uint32_t ResetArt;     ///< reset message: 0 "ResetMldg", 1 "RResetMldg"
    std::uint32_t Blocksts;     ///< block status flag of the reset message
    std::uint32_t EinS1Dev;     ///< enable flag of event 9 (S1Dev)
    std::uint32_t S1DevMod[16]; ///< 1 = module slot n is reported by the S1Dev message (slots 1 to 15 edited)
    std::uint32_t Zeit[7];      ///< delay in minutes of events 0 to 6
    std::uint32_t ZeitS1Dev;    ///< delay in minutes of event 9
    std::uint32_t PQuitt;
    std::uint32_t Zusatz; ///< set by the image reader only (the writer writes 0)
    std::uint8_t Res152[4];
    std::uint32_t AlleZiele; ///< all-destinations flag
    std::uint8_t Res160[8];
    std::uint32_t Ziel[12];    ///< destination numbers 1 to 8, 0 = none; slots 0 to 7 edited
    std::uint32_t QuittMask;   ///< acknowledge bits, bit i = slot i
    std::uint32_t LiNr[10];    ///< line number reported with events 0 to 9
    std::uint32_t Kwz[11];     ///< code words by code slot
    std::uint32_t KwzRuhe[11]; ///< restore code words by code slot (SIA mode)
};

#pragma pack(pop)

static_assert(sizeof(TCfgSysMeldNsl) == 348);
static_assert(offsetof(TCfgSysMeldNsl, Ein) == 0);
static_assert(offsetof(TCfgSysMeldNsl, ResetArt) == 36);
static_assert(offsetof(TCfgSysMeldNsl, Blocksts) == 40);
static_assert(offsetof(TCfgSysMeldNsl, EinS1Dev) == 44);
static_assert(offsetof(TCfgSysMeldNsl, S1DevMod) == 48);
static_assert(offsetof(TCfgSysMeldNsl, Zeit) == 112);
static_assert(offsetof(TCfgSysMeldNsl, ZeitS1Dev) == 140);
static_assert(offsetof(TCfgSysMeldNsl, PQuitt) == 144);
static_assert(offsetof(TCfgSysMeldNsl, Zusatz) == 148);
static_assert(offsetof(TCfgSysMeldNsl, AlleZiele) == 156);
static_assert(offsetof(TCfgSysMeldNsl, Ziel) == 168);
static_assert(offsetof(TCfgSysMeldNsl, QuittMask) == 216);
static_assert(offsetof(TCfgSysMeldNsl, LiNr) == 220);
static_assert(offsetof(TCfgSysMeldNsl, Kwz) == 260);
static_assert(offsetof(TCfgSysMeldNsl, KwzRuhe) == 304);
