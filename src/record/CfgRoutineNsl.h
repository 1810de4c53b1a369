#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A routine call to receiving centres. `CfgData.RoutineNsl` holds 4.
struct TCfgRoutineNsl {
    std::uint32_t LiNr; ///< line number sent with the call, 0 to 255
    std::uint8_t Res004[4];
    std::uint32_t Kwz;     ///< code word
    std::uint32_t SiaCode; ///< SIA event code, two letters (first << 8); 0 = none
    std::uint8_t Res016[4];
    std::uint32_t Abs;  ///< offered only while a line with function 2 exists
    std::uint32_t Eine; ///< one destination ("alle" box)
    std::uint8_t Res028[8];
    std::uint32_t Altern; ///< alternates between the first two destination slots
    std::uint32_t PQuitt; ///< "LoA" box, device variant 3 with the bank option
    std::uint8_t Res044[4];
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
    std::uint8_t Res112[4];
    std::uint32_t Time2TrblWay2; ///< minutes until a fault of the second path, carried through
    std::uint32_t Ziel[12];      ///< destination numbers, 0 = none
    std::uint32_t QuittMask;     ///< acknowledge bits, bit i = slot i
};

#pragma pack(pop)

static_assert(sizeof(TCfgRoutineNsl) == 172);
static_assert(offsetof(TCfgRoutineNsl, LiNr) == 0);
static_assert(offsetof(TCfgRoutineNsl, Kwz) == 8);
static_assert(offsetof(TCfgRoutineNsl, SiaCode) == 12);
static_assert(offsetof(TCfgRoutineNsl, Abs) == 20);
static_assert(offsetof(TCfgRoutineNsl, Eine) == 24);
static_assert(offsetof(TCfgRoutineNsl, Altern) == 36);
static_assert(offsetof(TCfgRoutineNsl, PQuitt) == 40);
static_assert(offsetof(TCfgRoutineNsl, BerNr) == 48);
static_assert(offsetof(TCfgRoutineNsl, Gma) == 52);
static_assert(offsetof(TCfgRoutineNsl, RRuf) == 56);
static_assert(offsetof(TCfgRoutineNsl, IntervTage) == 60);
static_assert(offsetof(TCfgRoutineNsl, AuslStd) == 64);
static_assert(offsetof(TCfgRoutineNsl, IntervStd) == 68);
static_assert(offsetof(TCfgRoutineNsl, AuslMin) == 72);
static_assert(offsetof(TCfgRoutineNsl, IntervMin) == 76);
static_assert(offsetof(TCfgRoutineNsl, WTag) == 80);
static_assert(offsetof(TCfgRoutineNsl, Vorl) == 108);
static_assert(offsetof(TCfgRoutineNsl, Time2TrblWay2) == 116);
static_assert(offsetof(TCfgRoutineNsl, Ziel) == 120);
static_assert(offsetof(TCfgRoutineNsl, QuittMask) == 168);
