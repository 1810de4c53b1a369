#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A routine call by voice. `CfgData.RoutineVoice` holds 4.
struct TCfgRoutineVoice {
    char Ansage[54];      ///< announcement name, "-----" = none
    std::uint32_t Abs;    ///< offered only while a line with function 2 exists
    std::uint32_t Eine;   ///< one destination ("alle" box)
    std::uint32_t Altern; ///< alternates between the first two destination slots
    std::uint32_t PQuitt; ///< "LoA" box, device variant 3 with the bank option
    std::uint8_t Res070[4];
    std::uint32_t BerNr;      ///< area 0 to 15, 255 = whole system
    std::uint32_t Gma;        ///< triggered through the hazard panel of an interface slot
    std::uint32_t RRuf;       ///< callback
    std::uint32_t IntervTage; ///< interval, days 0 to 45
    std::uint32_t AuslStd;    ///< trigger hour as list position: 0 none, n = hour n - 1
    std::uint32_t IntervStd;  ///< interval, hours 0 to 23
    std::uint32_t AuslMin;    ///< trigger minute as list position: 0 none, n = minute n - 1
    std::uint32_t IntervMin;  ///< interval, minutes 0 to 59
    std::uint32_t WTag[7];    ///< weekday flags; all 1 when no trigger time is set
    std::uint32_t Vorl;       ///< lead time in minutes, 0 to 999
    std::uint32_t Ziel[12];   ///< destination numbers, 0 = none
    std::uint32_t QuittMask;  ///< acknowledge bits, bit i = slot i
};

#pragma pack(pop)

static_assert(sizeof(TCfgRoutineVoice) == 190);
static_assert(offsetof(TCfgRoutineVoice, Ansage) == 0);
static_assert(offsetof(TCfgRoutineVoice, Abs) == 54);
static_assert(offsetof(TCfgRoutineVoice, Eine) == 58);
static_assert(offsetof(TCfgRoutineVoice, Altern) == 62);
static_assert(offsetof(TCfgRoutineVoice, PQuitt) == 66);
static_assert(offsetof(TCfgRoutineVoice, BerNr) == 74);
static_assert(offsetof(TCfgRoutineVoice, Gma) == 78);
static_assert(offsetof(TCfgRoutineVoice, RRuf) == 82);
static_assert(offsetof(TCfgRoutineVoice, IntervTage) == 86);
static_assert(offsetof(TCfgRoutineVoice, AuslStd) == 90);
static_assert(offsetof(TCfgRoutineVoice, IntervStd) == 94);
static_assert(offsetof(TCfgRoutineVoice, AuslMin) == 98);
static_assert(offsetof(TCfgRoutineVoice, IntervMin) == 102);
static_assert(offsetof(TCfgRoutineVoice, WTag) == 106);
static_assert(offsetof(TCfgRoutineVoice, Vorl) == 134);
static_assert(offsetof(TCfgRoutineVoice, Ziel) == 138);
static_assert(offsetof(TCfgRoutineVoice, QuittMask) == 186);
