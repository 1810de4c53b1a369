#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A phase of a fault call: its duration and the interval range between calls in minutes (0 to
/// 9999; `IntvMax` 0 = not set). 99:99 marks a duration apart from real ones.
struct TCfgStoerrufWindow {
    std::uint32_t Hour;
    std::uint32_t Minute;
    std::uint32_t IntvMin;
    std::uint32_t IntvMax;
};

/// A fault-call record: calls to up to eight NSL destinations in up to four phases, with a delay range
/// (seconds or minutes), line number, code word or SIA code. `CfgData.Stoerruf` holds 8 (the KOZD fault
/// calls; the page edits 0 to 3) and `CfgData.Stoerruf2Weg` one more for a second-path fault.
struct TCfgStoerruf {
    std::uint32_t LineNo; ///< line number reported with the call, 0 to 999
    std::uint32_t Eine;   ///< one destination
    std::uint8_t Res008[8];
    std::uint32_t ImageBit1;      ///< set only by an image reader
    std::uint32_t DelayMin;       ///< delay before the first call, lower bound
    std::uint32_t DelayInMinutes; ///< 1 = delays in minutes, 0 = seconds
    std::uint32_t DelayMax;       ///< delay upper bound, 0 = not set
    std::uint32_t ImageBit6;      ///< no page edits it; a new second-path record gets 1 for some device types
    std::uint32_t CodeWord;       ///< code word, 0x00 to 0xFE
    std::uint32_t SiaCode;        ///< SIA event code, two letters (first << 8); 0 = "--"
    std::uint32_t KozdZiel;       ///< KOZD destination 1 to 8, 0 = none
    std::uint32_t Acknowledge;    ///< acknowledgement flag
    std::uint8_t Res052[4];
    TCfgStoerrufWindow Window[4]; ///< phases 0 to 3
    std::uint32_t Ziel[12];       ///< NSL destination numbers 1 to 8, 0 = none; slots 0 to 7 edited
    std::uint8_t Res168[4];
};

#pragma pack(pop)

static_assert(sizeof(TCfgStoerrufWindow) == 16);
static_assert(offsetof(TCfgStoerrufWindow, Hour) == 0);
static_assert(offsetof(TCfgStoerrufWindow, Minute) == 4);
static_assert(offsetof(TCfgStoerrufWindow, IntvMin) == 8);
static_assert(offsetof(TCfgStoerrufWindow, IntvMax) == 12);
static_assert(sizeof(TCfgStoerruf) == 172);
static_assert(offsetof(TCfgStoerruf, LineNo) == 0);
static_assert(offsetof(TCfgStoerruf, Eine) == 4);
static_assert(offsetof(TCfgStoerruf, ImageBit1) == 16);
static_assert(offsetof(TCfgStoerruf, DelayMin) == 20);
static_assert(offsetof(TCfgStoerruf, DelayInMinutes) == 24);
static_assert(offsetof(TCfgStoerruf, DelayMax) == 28);
static_assert(offsetof(TCfgStoerruf, ImageBit6) == 32);
static_assert(offsetof(TCfgStoerruf, CodeWord) == 36);
static_assert(offsetof(TCfgStoerruf, SiaCode) == 40);
static_assert(offsetof(TCfgStoerruf, KozdZiel) == 44);
static_assert(offsetof(TCfgStoerruf, Acknowledge) == 48);
static_assert(offsetof(TCfgStoerruf, Window) == 56);
static_assert(offsetof(TCfgStoerruf, Ziel) == 120);
