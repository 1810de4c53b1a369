#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A routine call by SMS. `CfgData.RoutineSms` holds 4.
struct TCfgRoutineSms {
    char Txt[35];         ///< message text, at most 30 characters
    std::uint32_t Abs;    ///< offered only while a line with function 2 exists
    std::uint32_t Eine;   ///< one destination ("alle" box)
    std::uint32_t Altern; ///< alternates between the first two destination slots
    std::uint32_t PQuitt; ///< "LoA" box, device variant 3 with the bank option
    std::uint8_t Res051[4];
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

static_assert(sizeof(TCfgRoutineSms) == 171);
static_assert(offsetof(TCfgRoutineSms, Txt) == 0);
static_assert(offsetof(TCfgRoutineSms, Abs) == 35);
static_assert(offsetof(TCfgRoutineSms, Eine) == 39);
static_assert(offsetof(TCfgRoutineSms, Altern) == 43);
static_assert(offsetof(TCfgRoutineSms, PQuitt) == 47);
static_assert(offsetof(TCfgRoutineSms, BerNr) == 55);
static_assert(offsetof(TCfgRoutineSms, Gma) == 59);
static_assert(offsetof(TCfgRoutineSms, RRuf) == 63);
static_assert(offsetof(TCfgRoutineSms, IntervTage) == 67);
static_assert(offsetof(TCfgRoutineSms, AuslStd) == 71);
static_assert(offsetof(TCfgRoutineSms, IntervStd) == 75);
static_assert(offsetof(TCfgRoutineSms, AuslMin) == 79);
static_assert(offsetof(TCfgRoutineSms, IntervMin) == 83);
static_assert(offsetof(TCfgRoutineSms, WTag) == 87);
static_assert(offsetof(TCfgRoutineSms, Vorl) == 115);
static_assert(offsetof(TCfgRoutineSms, Ziel) == 119);
static_assert(offsetof(TCfgRoutineSms, QuittMask) == 167);
