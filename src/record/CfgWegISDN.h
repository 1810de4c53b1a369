#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A remote-access row of the ISDN path; a row is in use when its first word is not 0. Flags are 0
/// or 1.
struct TCfgFernzugangIsdn {
    char Nr[21];          ///< caller number
    char Msn[21];         ///< called number (MSN) of the device
    std::uint32_t Mode;   ///< acknowledgement: 0 none, 1 tone, 2 announcement, 3 none with DTMF or callback
    char Ansage[54];      ///< announcement when `Mode` is 2, else "-----"
    std::uint32_t Qev;    ///< service-program access
    std::uint32_t Dtmf;   ///< DTMF control
    std::uint32_t Nsl;    ///< receiving-centre access
    std::uint32_t Gma;    ///< hazard-panel interface access
    std::uint32_t Serial; ///< serial-interface access
    std::uint8_t Res120[4];
    std::uint32_t RRuf;    ///< callback
    std::uint32_t Ppp;     ///< 1 when a PPP destination is chosen
    std::uint32_t Port;    ///< remote switching
    char RZiel[21];        ///< remote destination number
    std::uint32_t PppOpt;  ///< PPP option of the row
    std::uint32_t PppZiel; ///< PPP destination number
};

/// The ISDN path with its 8 remote-access rows.
struct TCfgWegISDN {
    char WegNr[21];         ///< own ISDN number of the path
    char SMSServAbs[21];    ///< sender number towards the SMS server
    char Amtshol[21];       ///< exchange-line prefix
    char Freischalt[3][21]; ///< release numbers 1 to 3
    std::uint8_t Res126[42];
    std::uint32_t Protokoll; ///< 0 off, 1 point-to-point, 2 point-to-multipoint
    std::uint8_t Res172[4];
    std::uint32_t TrblDelay;          ///< fault delay
    TCfgFernzugangIsdn Fernzugang[8]; ///< remote-access rows
};

#pragma pack(pop)

static_assert(sizeof(TCfgFernzugangIsdn) == 165);
static_assert(offsetof(TCfgFernzugangIsdn, Nr) == 0);
static_assert(offsetof(TCfgFernzugangIsdn, Msn) == 21);
static_assert(offsetof(TCfgFernzugangIsdn, Mode) == 42);
static_assert(offsetof(TCfgFernzugangIsdn, Ansage) == 46);
static_assert(offsetof(TCfgFernzugangIsdn, Qev) == 100);
static_assert(offsetof(TCfgFernzugangIsdn, Dtmf) == 104);
static_assert(offsetof(TCfgFernzugangIsdn, Nsl) == 108);
static_assert(offsetof(TCfgFernzugangIsdn, Gma) == 112);
static_assert(offsetof(TCfgFernzugangIsdn, Serial) == 116);
static_assert(offsetof(TCfgFernzugangIsdn, RRuf) == 124);
static_assert(offsetof(TCfgFernzugangIsdn, Ppp) == 128);
static_assert(offsetof(TCfgFernzugangIsdn, Port) == 132);
static_assert(offsetof(TCfgFernzugangIsdn, RZiel) == 136);
static_assert(offsetof(TCfgFernzugangIsdn, PppOpt) == 157);
static_assert(offsetof(TCfgFernzugangIsdn, PppZiel) == 161);
static_assert(sizeof(TCfgWegISDN) == 1500);
static_assert(offsetof(TCfgWegISDN, WegNr) == 0);
static_assert(offsetof(TCfgWegISDN, SMSServAbs) == 21);
static_assert(offsetof(TCfgWegISDN, Amtshol) == 42);
static_assert(offsetof(TCfgWegISDN, Freischalt) == 63);
static_assert(offsetof(TCfgWegISDN, Protokoll) == 168);
static_assert(offsetof(TCfgWegISDN, TrblDelay) == 176);
static_assert(offsetof(TCfgWegISDN, Fernzugang) == 180);
