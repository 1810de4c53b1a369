#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// A key-management row of an NSL destination.
struct TCfgZielNslAutoS {
    char RufNr[21];         ///< call number
    std::uint32_t TryTime;  ///< tries, default 10
    std::uint32_t TryDelay; ///< pause, default 15
    std::uint32_t Weg;      ///< path entry of the destination
};

/// An alarm receiving centre destination. `CfgData.ZielNsl` holds 8; destination number d is record
/// d - 1 and an empty name means not defined. Call numbers are numbers or, on IP paths,
/// "address:port" texts.
struct TCfgZielNsl {
    char Name[21];               ///< at most 20 characters; empty = not defined
    char RufNr[4][257];          ///< the four call numbers or addresses
    std::uint32_t Weg;           ///< transmission path: item of the path list
    std::uint32_t Kozd;          ///< takes KOZD fault calls; default 1
    std::uint32_t IpModus;       ///< IP mode of the image record: 0, 1 or 2
    std::uint32_t KeyArt;        ///< key kind: 0 none, 1 keys of 40 digits, 2 keys of 32 digits
    std::uint32_t Typ;           ///< protocol type
    std::uint32_t WegArt;        ///< path kind; default 255
    std::uint32_t SvcDontWaitFF; ///< page-wide, equal in all 8 records
    std::uint32_t BlockSts;
    std::uint32_t EvNb; ///< event numbers: 0 none, 1 8-bit, 2 16-bit
    std::uint32_t PortInv;
    std::uint32_t WayChange;
    std::uint32_t ParalleleUebertr; ///< page-wide, equal in all 8 records
    std::uint32_t EinzelMelderTyp;  ///< single detectors: 0 both, 1 with, 2 separate
    std::uint32_t IpFernzugang;     ///< image: remote access over the IP path in use
    std::uint8_t Res1105[4];
    std::uint32_t ShowWayTrbl;
    std::uint32_t ShowVoltTrbl;
    std::uint32_t Telim16;         ///< 1 = one TELIM identifier covers 16 lines, else 8
    char ID[4][14];                ///< identifiers 1 to 4
    std::uint32_t CheckModem;      ///< modem check interval, one digit
    char Schluessel[4][41];        ///< transmission keys as hexadecimal text
    std::uint32_t SchluesselNr[4]; ///< key numbers 1 to 65534 while a key is set
    std::uint32_t ProtWert;        ///< protocol value (u16 in the image)
    std::uint8_t Res1365[4];
    std::uint32_t Pollfre;   ///< poll interval in seconds, default 8
    std::uint32_t Toleranz;  ///< time to fault in seconds, default 20
    std::uint32_t RouteTime; ///< reroute time in seconds
    std::uint32_t RouteInt;  ///< reroute interval
    std::uint32_t MaxVbTime; ///< maximum time in minutes, default 64800
    std::uint32_t Pollfre2;  ///< poll interval of the special columns, default 15
    std::uint8_t Res1393[4];
    std::uint32_t IpZeit; ///< default 60; kept for the image, no page shows it
    std::uint32_t Ersatz; ///< substitute destination number, 0 = none
    std::uint32_t PollChk;
    std::uint32_t PollReq;
    std::uint32_t PollReqIntv;
    TCfgZielNslAutoS AutoS[4];    ///< key-management rows
    std::uint32_t TestInt;        ///< IP test interval
    std::uint32_t TestIntBeiStoe; ///< IP test interval at fault, seconds
    std::uint32_t TestCnt;        ///< IP test tries
    std::uint32_t TestDelay;      ///< IP test pause
};

#pragma pack(pop)

static_assert(sizeof(TCfgZielNslAutoS) == 33);
static_assert(offsetof(TCfgZielNslAutoS, RufNr) == 0);
static_assert(offsetof(TCfgZielNslAutoS, TryTime) == 21);
static_assert(offsetof(TCfgZielNslAutoS, TryDelay) == 25);
static_assert(offsetof(TCfgZielNslAutoS, Weg) == 29);
static_assert(sizeof(TCfgZielNsl) == 1565);
static_assert(offsetof(TCfgZielNsl, Name) == 0);
static_assert(offsetof(TCfgZielNsl, RufNr) == 21);
static_assert(offsetof(TCfgZielNsl, Weg) == 1049);
static_assert(offsetof(TCfgZielNsl, Kozd) == 1053);
static_assert(offsetof(TCfgZielNsl, IpModus) == 1057);
static_assert(offsetof(TCfgZielNsl, KeyArt) == 1061);
static_assert(offsetof(TCfgZielNsl, Typ) == 1065);
static_assert(offsetof(TCfgZielNsl, WegArt) == 1069);
static_assert(offsetof(TCfgZielNsl, SvcDontWaitFF) == 1073);
static_assert(offsetof(TCfgZielNsl, BlockSts) == 1077);
static_assert(offsetof(TCfgZielNsl, EvNb) == 1081);
static_assert(offsetof(TCfgZielNsl, PortInv) == 1085);
static_assert(offsetof(TCfgZielNsl, WayChange) == 1089);
static_assert(offsetof(TCfgZielNsl, ParalleleUebertr) == 1093);
static_assert(offsetof(TCfgZielNsl, EinzelMelderTyp) == 1097);
static_assert(offsetof(TCfgZielNsl, IpFernzugang) == 1101);
static_assert(offsetof(TCfgZielNsl, ShowWayTrbl) == 1109);
static_assert(offsetof(TCfgZielNsl, ShowVoltTrbl) == 1113);
static_assert(offsetof(TCfgZielNsl, Telim16) == 1117);
static_assert(offsetof(TCfgZielNsl, ID) == 1121);
static_assert(offsetof(TCfgZielNsl, CheckModem) == 1177);
static_assert(offsetof(TCfgZielNsl, Schluessel) == 1181);
static_assert(offsetof(TCfgZielNsl, SchluesselNr) == 1345);
static_assert(offsetof(TCfgZielNsl, ProtWert) == 1361);
static_assert(offsetof(TCfgZielNsl, Pollfre) == 1369);
static_assert(offsetof(TCfgZielNsl, Toleranz) == 1373);
static_assert(offsetof(TCfgZielNsl, RouteTime) == 1377);
static_assert(offsetof(TCfgZielNsl, RouteInt) == 1381);
static_assert(offsetof(TCfgZielNsl, MaxVbTime) == 1385);
static_assert(offsetof(TCfgZielNsl, Pollfre2) == 1389);
static_assert(offsetof(TCfgZielNsl, IpZeit) == 1397);
static_assert(offsetof(TCfgZielNsl, Ersatz) == 1401);
static_assert(offsetof(TCfgZielNsl, PollChk) == 1405);
static_assert(offsetof(TCfgZielNsl, PollReq) == 1409);
static_assert(offsetof(TCfgZielNsl, PollReqIntv) == 1413);
static_assert(offsetof(TCfgZielNsl, AutoS) == 1417);
static_assert(offsetof(TCfgZielNsl, TestInt) == 1549);
static_assert(offsetof(TCfgZielNsl, TestIntBeiStoe) == 1553);
static_assert(offsetof(TCfgZielNsl, TestCnt) == 1557);
static_assert(offsetof(TCfgZielNsl, TestDelay) == 1561);
