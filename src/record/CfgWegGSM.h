#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A provider reported by the device.
struct TCfgGsmProvider {
    std::uint8_t State;   ///< 0 unknown, 1 available, 2 current, 3 forbidden
    char Name[17];        ///< operator name; empty = no provider
    std::uint32_t OpCode; ///< numeric operator code
};

/// A remote-access row of the GSM path (no MSN, no remote destination).
struct TCfgFernzugangGsm {
    char Nr[21];        ///< caller number
    std::uint32_t Mode; ///< acknowledgement: 0 none, 1 tone, 2 announcement
    char Ansage[50];    ///< announcement when `Mode` is 2
    std::uint32_t Nsl;
    std::uint32_t Dtmf;
    std::uint32_t Qev;
    std::uint32_t Gma;
    std::uint32_t Serial;
    std::uint32_t RRuf;
    std::uint32_t Port;
};

/// The GSM path: SIM and operator settings, the providers and radio values the device reports, 8
/// remote-access rows and the APN of the GPRS connection. `CfgData.WegUMTS` has the same layout.
struct TCfgWegGSM {
    char Pin[21];                    ///< SIM PIN
    char Amtshol[21];                ///< exchange-line prefix
    std::uint32_t ModemTyp;          ///< 3 automatic; GSM 2 MC55, UMTS 4 HC25
    std::uint32_t Aktiv;             ///< path on
    std::uint32_t OpMode;            ///< operator selection: 0 automatic, 1 manual, 2 manual/automatic
    std::uint32_t OpCode;            ///< numeric operator code, 0 = none
    std::uint32_t WayAct;            ///< radio access: 0 automatic, 1 2G, 2 3G
    char ProvIni[41];                ///< provider from the settings list, "----" = none
    TCfgGsmProvider FixProvider[8];  ///< providers reported by the device
    std::uint32_t SignalPercent;     ///< signal quality in percent (device)
    std::uint32_t SignalLevel;       ///< raw signal level (device)
    std::uint32_t SignalTech;        ///< 1 = 2G, 2 = 3G (device)
    char SimNr[21];                  ///< SIM card number (device)
    char Imsi[21];                   ///< IMSI (device)
    TCfgFernzugangGsm Fernzugang[8]; ///< remote-access rows
    char Apn[41];                    ///< access point name of the GPRS connection
};

#pragma pack(pop)

static_assert(sizeof(TCfgGsmProvider) == 22);
static_assert(offsetof(TCfgGsmProvider, State) == 0);
static_assert(offsetof(TCfgGsmProvider, Name) == 1);
static_assert(offsetof(TCfgGsmProvider, OpCode) == 18);
static_assert(sizeof(TCfgFernzugangGsm) == 103);
static_assert(offsetof(TCfgFernzugangGsm, Nr) == 0);
static_assert(offsetof(TCfgFernzugangGsm, Mode) == 21);
static_assert(offsetof(TCfgFernzugangGsm, Ansage) == 25);
static_assert(offsetof(TCfgFernzugangGsm, Nsl) == 75);
static_assert(offsetof(TCfgFernzugangGsm, Dtmf) == 79);
static_assert(offsetof(TCfgFernzugangGsm, Qev) == 83);
static_assert(offsetof(TCfgFernzugangGsm, Gma) == 87);
static_assert(offsetof(TCfgFernzugangGsm, Serial) == 91);
static_assert(offsetof(TCfgFernzugangGsm, RRuf) == 95);
static_assert(offsetof(TCfgFernzugangGsm, Port) == 99);
static_assert(sizeof(TCfgWegGSM) == 1198);
static_assert(offsetof(TCfgWegGSM, Pin) == 0);
static_assert(offsetof(TCfgWegGSM, Amtshol) == 21);
static_assert(offsetof(TCfgWegGSM, ModemTyp) == 42);
static_assert(offsetof(TCfgWegGSM, Aktiv) == 46);
static_assert(offsetof(TCfgWegGSM, OpMode) == 50);
static_assert(offsetof(TCfgWegGSM, OpCode) == 54);
static_assert(offsetof(TCfgWegGSM, WayAct) == 58);
static_assert(offsetof(TCfgWegGSM, ProvIni) == 62);
static_assert(offsetof(TCfgWegGSM, FixProvider) == 103);
static_assert(offsetof(TCfgWegGSM, SignalPercent) == 279);
static_assert(offsetof(TCfgWegGSM, SignalLevel) == 283);
static_assert(offsetof(TCfgWegGSM, SignalTech) == 287);
static_assert(offsetof(TCfgWegGSM, SimNr) == 291);
static_assert(offsetof(TCfgWegGSM, Imsi) == 312);
static_assert(offsetof(TCfgWegGSM, Fernzugang) == 333);
static_assert(offsetof(TCfgWegGSM, Apn) == 1157);
