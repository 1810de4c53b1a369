#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A remote-access row of the PSTN path (its flags lie in another order than on GSM rows).
struct TCfgFernzugangPstn {
    char Nr[21];        ///< caller number
    std::uint32_t Mode; ///< acknowledgement: 0 none, 1 tone, 2 announcement
    char Ansage[50];    ///< announcement when `Mode` is 2
    std::uint32_t Qev;
    std::uint32_t Dtmf;
    std::uint32_t Nsl;
    std::uint32_t Gma;
    std::uint32_t Serial;
    std::uint32_t Port;
    std::uint32_t RRuf;
    char RZiel[21]; ///< remote destination number
};

/// The PSTN path: its remote-access rows, the dial-tone check, the ring count and the analogue line
/// parameters of the line-parameter dialog.
struct TCfgWegPSTN {
    char SMSServAbs[21];              ///< sender number towards the SMS server
    char Amtshol[21];                 ///< exchange-line prefix
    std::uint32_t Aktiv;              ///< path on
    TCfgFernzugangPstn Fernzugang[8]; ///< remote-access rows
    std::uint32_t PegelOffen;         ///< default 500
    std::uint32_t RuheHigh;           ///< default 2800
    std::uint32_t RuheLow;
    std::uint32_t HTon;           ///< dial-tone check, default 1
    std::uint32_t RingCnt;        ///< ring count, default 2
    std::uint32_t RingPulseCnt;   ///< default 25
    std::uint32_t RingPulsePause; ///< default 1000
    std::uint32_t TimeLtgBel;     ///< default 1
    std::uint32_t TimeLtgBelHTon; ///< default 3
    std::uint32_t TimeDialedHTon; ///< default 15
    std::uint32_t AmtHPause;
    std::uint32_t HTonFreeTime;     ///< default 5000
    std::uint32_t HTonFreeToleranz; ///< default 300
    std::uint32_t HTonFreeBelCnt;   ///< default 2
    std::uint32_t HTonBusyTime;     ///< default 600
    std::uint32_t HTonBusyToleranz; ///< default 50
    std::uint32_t HTonBusyCnt;      ///< default 4
};

#pragma pack(pop)

static_assert(sizeof(TCfgFernzugangPstn) == 124);
static_assert(offsetof(TCfgFernzugangPstn, Nr) == 0);
static_assert(offsetof(TCfgFernzugangPstn, Mode) == 21);
static_assert(offsetof(TCfgFernzugangPstn, Ansage) == 25);
static_assert(offsetof(TCfgFernzugangPstn, Qev) == 75);
static_assert(offsetof(TCfgFernzugangPstn, Dtmf) == 79);
static_assert(offsetof(TCfgFernzugangPstn, Nsl) == 83);
static_assert(offsetof(TCfgFernzugangPstn, Gma) == 87);
static_assert(offsetof(TCfgFernzugangPstn, Serial) == 91);
static_assert(offsetof(TCfgFernzugangPstn, Port) == 95);
static_assert(offsetof(TCfgFernzugangPstn, RRuf) == 99);
static_assert(offsetof(TCfgFernzugangPstn, RZiel) == 103);
static_assert(sizeof(TCfgWegPSTN) == 1106);
static_assert(offsetof(TCfgWegPSTN, SMSServAbs) == 0);
static_assert(offsetof(TCfgWegPSTN, Amtshol) == 21);
static_assert(offsetof(TCfgWegPSTN, Aktiv) == 42);
static_assert(offsetof(TCfgWegPSTN, Fernzugang) == 46);
static_assert(offsetof(TCfgWegPSTN, PegelOffen) == 1038);
static_assert(offsetof(TCfgWegPSTN, RuheHigh) == 1042);
static_assert(offsetof(TCfgWegPSTN, RuheLow) == 1046);
static_assert(offsetof(TCfgWegPSTN, HTon) == 1050);
static_assert(offsetof(TCfgWegPSTN, RingCnt) == 1054);
static_assert(offsetof(TCfgWegPSTN, RingPulseCnt) == 1058);
static_assert(offsetof(TCfgWegPSTN, RingPulsePause) == 1062);
static_assert(offsetof(TCfgWegPSTN, TimeLtgBel) == 1066);
static_assert(offsetof(TCfgWegPSTN, TimeLtgBelHTon) == 1070);
static_assert(offsetof(TCfgWegPSTN, TimeDialedHTon) == 1074);
static_assert(offsetof(TCfgWegPSTN, AmtHPause) == 1078);
static_assert(offsetof(TCfgWegPSTN, HTonFreeTime) == 1082);
static_assert(offsetof(TCfgWegPSTN, HTonFreeToleranz) == 1086);
static_assert(offsetof(TCfgWegPSTN, HTonFreeBelCnt) == 1090);
static_assert(offsetof(TCfgWegPSTN, HTonBusyTime) == 1094);
static_assert(offsetof(TCfgWegPSTN, HTonBusyToleranz) == 1098);
static_assert(offsetof(TCfgWegPSTN, HTonBusyCnt) == 1102);
