// Cases for the update instruction files, one small file per case: a few keys of every section
// with the place in the record each one writes, the value kinds, the "**"/empty/missing rule,
// the keys with a test of their own, the device-type gates and the values a field refuses,
// written from the description of the file, not from the code. Places are byte offsets inside
// their area, as the file's description gives them.
#include "core/CfgDocument.h"
#include "core/UpdateFile.h"
#include "record/CfgData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace update_instruction_cases {
namespace {

/// A record with recognisable values, so that a field left alone shows it.
struct TRecord {
    TCfgData d;
    TCfgKunde k;
};

std::unique_ptr<TRecord> Fresh(std::uint32_t devTyp = 0) {
    auto r = std::make_unique<TRecord>();
    std::memset(&r->d, 0, sizeof r->d);
    std::memset(&r->k, 0, sizeof r->k);
    r->d.Geraet.DevTyp = devTyp;
    // Every port already at its own address, so that the ports' rewrite is invisible.
    for (std::uint32_t p = 0; p < 152; ++p) {
        r->d.Port[p].ModulPos = p;
    }
    return r;
}

const std::uint8_t* Bytes(const void* p) {
    return static_cast<const std::uint8_t*>(p);
}
std::uint32_t U32(const void* area, std::size_t ofs) {
    std::uint32_t v;
    std::memcpy(&v, Bytes(area) + ofs, 4);
    return v;
}
void SetU32(void* area, std::size_t ofs, std::uint32_t v) {
    std::memcpy(static_cast<std::uint8_t*>(area) + ofs, &v, 4);
}
std::string Str(const void* area, std::size_t ofs) {
    return reinterpret_cast<const char*>(Bytes(area) + ofs);
}
void SetStr(void* area, std::size_t ofs, const char* s) {
    std::strcpy(static_cast<char*>(area) + ofs, s);
}

update::TUpdateResult Apply(TRecord& r, const std::string& file) {
    return update::ApplyUpdateText(r.d, r.k, file);
}

/// Where a case looks: an area of the record (by the fresh record) and a byte offset in it.
using TArea = std::function<void*(TRecord&)>;

struct TWordCase {
    const char* file;
    TArea area;
    std::size_t ofs;
    std::uint32_t preset;
    std::uint32_t want;
    std::uint32_t devTyp = 0;
};

void RunWordCases(const std::vector<TWordCase>& cases) {
    for (const TWordCase& c : cases) {
        auto r = Fresh(c.devTyp);
        SetU32(c.area(*r), c.ofs, c.preset);
        const update::TUpdateResult res = Apply(*r, c.file);
        EXPECT_TRUE(res.Read) << c.file;
        EXPECT_EQ(U32(c.area(*r), c.ofs), c.want) << c.file;
    }
}

bool RefusedKey(const update::TUpdateResult& res, const std::string& key) {
    for (const update::TUpdateMessage& m : res.Messages) {
        if (m.Refused && m.Key == key) {
            return true;
        }
    }
    return false;
}

TArea SumStoer() {
    return [](TRecord& r) -> void* { return &r.d.SumStoerPort; };
}
TArea PortAllg() {
    return [](TRecord& r) -> void* { return &r.d.PortAllg; };
}
TArea WegIP() {
    return [](TRecord& r) -> void* { return &r.d.WegIP; };
}
TArea Kunde() {
    return [](TRecord& r) -> void* { return &r.k; };
}
TArea ZielNsl(int n) {
    return [n](TRecord& r) -> void* { return &r.d.ZielNsl[n - 1]; };
}
TArea SysMeld(int rec = 1) {
    return [rec](TRecord& r) -> void* { return &r.d.SysMeldNsl[rec - 1]; };
}
TArea Routine(int n) {
    return [n](TRecord& r) -> void* { return &r.d.RoutineNsl[n - 1]; };
}
TArea Stoerruf2Weg() {
    return [](TRecord& r) -> void* { return &r.d.Stoerruf2Weg; };
}
TArea Stoerruf(int n) {
    return [n](TRecord& r) -> void* { return &r.d.Stoerruf[n - 1]; };
}
TArea Linie(int l) {
    return [l](TRecord& r) -> void* { return &r.d.Linie[l - 1]; };
}
TArea LinieNsl(int l) {
    return [l](TRecord& r) -> void* { return &r.d.LinieNsl[l - 1]; };
}
TArea Port(int p) {
    return [p](TRecord& r) -> void* { return &r.d.Port[p - 1]; };
}
TArea Server(int n) {
    return [n](TRecord& r) -> void* { return &r.d.CentralServerZiel[n - 1]; };
}

// ---- The general rules ---------------------------------------------------------------------

TEST(UpdateInstructionCases, MarkerEmptyAndMissingLeaveAField) {
    struct Case {
        const char* file;
        const char* firma;
    } cases[] = {
        {"[Kunde]\r\nFirma=Neu GmbH\r\n", "Neu GmbH"},
        {"[Kunde]\r\nFirma=**\r\n", "Alt AG"},
        {"[Kunde]\r\nFirma=\r\n", "Alt AG"},
        {"[Kunde]\r\nName=x\r\n", "Alt AG"},
        {"[Other]\r\nFirma=Neu\r\n", "Alt AG"},
        // The marker only as a whole value.
        {"[Kunde]\r\nFirma=***\r\n", "***"},
        {"[Kunde]\r\nFirma=A**B\r\n", "A**B"},
        // Names without regard to case; blanks around names and values and enclosing quotes go.
        {"[kunde]\r\nfirma=klein\r\n", "klein"},
        {"[KUNDE]\r\n  FIRMA  =  Gross  \r\n", "Gross"},
        {"[Kunde]\r\nFirma=\"Zitat AG\"\r\n", "Zitat AG"},
        {"[Kunde]\r\nFirma=\"**\"\r\n", "Alt AG"},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        SetStr(&r->k, 211, "Alt AG");
        Apply(*r, c.file);
        EXPECT_EQ(Str(&r->k, 211), c.firma) << c.file;
    }
}

TEST(UpdateInstructionCases, NumberValues) {
    // "Weg1Verz" falls back to 0, "KeyVerz" to 1.
    RunWordCases({
        {"[System]\r\nWeg1Verz=120\r\n", SumStoer(), 56, 7, 120},
        {"[System]\r\nWeg1Verz=+12\r\n", SumStoer(), 56, 7, 12},
        {"[System]\r\nWeg1Verz=$1F\r\n", SumStoer(), 56, 7, 31},
        {"[System]\r\nWeg1Verz=x1F\r\n", SumStoer(), 56, 7, 31},
        {"[System]\r\nWeg1Verz=X1F\r\n", SumStoer(), 56, 7, 31},
        {"[System]\r\nWeg1Verz=0x1F\r\n", SumStoer(), 56, 7, 31},
        {"[System]\r\nWeg1Verz=0X1f\r\n", SumStoer(), 56, 7, 31},
        {"[System]\r\nWeg1Verz=1F\r\n", SumStoer(), 56, 7, 0},
        {"[System]\r\nWeg1Verz=x\r\n", SumStoer(), 56, 7, 0},
        {"[System]\r\nWeg1Verz=12a\r\n", SumStoer(), 56, 7, 0},
        {"[System]\r\nWeg1Verz=4294967296\r\n", SumStoer(), 56, 7, 0},
        {"[System]\r\nKeyVerz=x\r\n", SumStoer(), 88, 7, 1},
        {"[System]\r\nKeyVerz=\r\n", SumStoer(), 88, 7, 7},
        {"[System]\r\nKeyVerz=**\r\n", SumStoer(), 88, 7, 7},
    });
}

TEST(UpdateInstructionCases, SectionsApplyInTheirFixedOrder) {
    auto r = Fresh();
    const update::TUpdateResult res = Apply(*r, "[Linie]\r\nLiNr1Fct=2\r\n"
                                                "[Port]\r\nPoNr1Nsl=1\r\n"
                                                "[Kunde]\r\nFirma=Erst\r\n");
    ASSERT_TRUE(res.Read);
    int kunde = -1, linie = -1, port = -1;
    for (int i = 0; i < int(res.Changes.size()); ++i) {
        const std::string& s = res.Changes[std::size_t(i)].Section;
        if (s == "Kunde" && kunde < 0) kunde = i;
        if (s == "Linie" && linie < 0) linie = i;
        if (s == "Port" && port < 0) port = i;
    }
    ASSERT_GE(kunde, 0);
    ASSERT_GE(linie, 0);
    ASSERT_GE(port, 0);
    EXPECT_LT(kunde, linie);
    EXPECT_LT(linie, port);
}

TEST(UpdateInstructionCases, DamagedFileChangesNothing) {
    auto r = Fresh();
    r->d.Port[41].ModulPos = 2;
    SetU32(&r->d.WegIP, 106, 1);
    SetU32(&r->d.RoutineNsl[0], 64, 5);
    auto before = std::make_unique<TRecord>();
    std::memcpy(before.get(), r.get(), sizeof *r);
    const update::TUpdateResult res = Apply(*r, std::string("[Kunde]\r\nFirma=X\0Y\r\n", 20));
    EXPECT_FALSE(res.Read);
    EXPECT_EQ(std::memcmp(before.get(), r.get(), sizeof *r), 0);
}

// ---- "Kunde" and "System" ------------------------------------------------------------------

TEST(UpdateInstructionCases, CustomerKeys) {
    struct Case {
        const char* key;
        std::size_t ofs;
    } cases[] = {
        {"Name", 140},        {"Firma", 211},       {"Strasse", 282}, {"Ort", 359},
        {"Fernzugang1", 410}, {"Telefon", 431},     {"Fax", 452},     {"Mobil", 473},
        {"EMail", 494},       {"Fernzugang2", 727}, {"Info", 565},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        SetStr(&r->k, 706, "4711"); // the customer number: never changed
        auto before = std::make_unique<TCfgKunde>(r->k);
        Apply(*r, std::string("[Kunde]\r\n") + c.key + "=0301234\r\n");
        EXPECT_EQ(Str(&r->k, c.ofs), "0301234") << c.key;
        // Nothing else of the customer block changed.
        for (std::size_t i = 0; i < sizeof(TCfgKunde); ++i) {
            if (i < c.ofs || i >= c.ofs + 8) {
                ASSERT_EQ(Bytes(&r->k)[i], Bytes(before.get())[i]) << c.key << " byte " << i;
            }
        }
    }
    // A five-digit postcode fills its six bytes exactly; the city behind it stays.
    auto r = Fresh();
    SetStr(&r->k, 359, "Ort");
    Apply(*r, "[Kunde]\r\nPLZ=12345\r\n");
    EXPECT_EQ(std::memcmp(Bytes(&r->k) + 353, "12345", 6), 0);
    EXPECT_EQ(Str(&r->k, 359), "Ort");
    // A memo longer than its field stays inside it.
    r = Fresh();
    SetStr(&r->k, 706, "4711");
    Apply(*r, "[Kunde]\r\nInfo=" + std::string(200, 'm') + "\r\n");
    EXPECT_LE(std::strlen(reinterpret_cast<const char*>(Bytes(&r->k) + 565)), 140u);
    EXPECT_EQ(Str(&r->k, 706), "4711");
}

TEST(UpdateInstructionCases, SystemKeys) {
    RunWordCases({
        {"[System]\r\nSpgSt\xF6=0\r\n", [](TRecord& r) -> void* { return &r.d.SchnittstAllg; }, 0, 1, 0},
        {"[System]\r\nWeg1=0\r\n", SumStoer(), 0, 1, 0},
        {"[System]\r\nWeg1=x\r\n", SumStoer(), 0, 0, 1},
        {"[System]\r\nWeg2=0\r\n", SumStoer(), 4, 1, 0},
        {"[System]\r\nWeg2Verz=3\r\n", SumStoer(), 60, 7, 3},
        {"[System]\r\nWeg1u2=0\r\n", SumStoer(), 8, 1, 0},
        {"[System]\r\nWeg1u2Verz=4\r\n", SumStoer(), 76, 7, 4},
        {"[System]\r\nNetz=0\r\n", SumStoer(), 12, 1, 0},
        {"[System]\r\nNetzVerz=5\r\n", SumStoer(), 64, 7, 5},
        {"[System]\r\nAkku=0\r\n", SumStoer(), 16, 1, 0},
        {"[System]\r\nAkkuVerz=6\r\n", SumStoer(), 68, 7, 6},
        {"[System]\r\nSystem=0\r\n", SumStoer(), 20, 1, 0},
        {"[System]\r\nSystemVerz=8\r\n", SumStoer(), 72, 7, 8},
        {"[System]\r\nLan2=1\r\n", SumStoer(), 40, 0, 1},
        {"[System]\r\nLan2Verz=9\r\n", SumStoer(), 84, 7, 9},
        {"[System]\r\nZieleTest=1\r\n", SumStoer(), 32, 0, 1},
        {"[System]\r\nZieleTestVerz=10\r\n", SumStoer(), 80, 7, 10},
        {"[System]\r\nUebertragungStoe=0\r\n", SumStoer(), 24, 1, 0},
        {"[System]\r\nSabotage=0\r\n", SumStoer(), 36, 1, 0},
        {"[System]\r\nNetz=1\r\n", SumStoer(), 36, 1, 1}, // a missing key leaves its source
        {"[System]\r\nRuheInvertSum=1\r\n", SumStoer(), 28, 0, 1},
        {"[System]\r\nQuittSchaltZeit=100\r\n", PortAllg(), 4, 2, 100},
        {"[System]\r\nQuittZeitBSt\xF6r=240\r\n", PortAllg(), 12, 7, 240},
        {"[System]\r\nQuittZeitBSt\xF6r=x\r\n", PortAllg(), 12, 7, 1},
        {"[System]\r\nKey=0\r\n", SumStoer(), 44, 1, 0},
        {"[System]\r\nKozdAll=0\r\n", SumStoer(), 48, 1, 0},
        {"[System]\r\nS1Dev=0\r\n", SumStoer(), 52, 1, 0},
        {"[System]\r\nKozdAllVerz=x\r\n", SumStoer(), 92, 7, 1},
        {"[System]\r\nS1DevVerz=x\r\n", SumStoer(), 96, 7, 1},
    });

    // The summary-fault sources of the output ports are another place.
    auto r = Fresh();
    Apply(*r, "[System]\r\nWeg1=1\r\nNetz=1\r\nWeg1Verz=5\r\nS1DevVerz=5\r\n");
    for (int p = 0; p < 152; ++p) {
        const std::uint8_t* s = Bytes(&r->d.Port[p]) + 205;
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(s[i], 0) << "port " << p + 1 << " byte " << 205 + i;
        }
    }
}

TEST(UpdateInstructionCases, ValuesAFieldDoesNotTakeAreRefused) {
    struct Case {
        const char* file;
        const char* key;
        TArea area;
        std::size_t ofs;
    } cases[] = {
        {"[System]\r\nNetz=2\r\n", "Netz", SumStoer(), 12},
        {"[System]\r\nWeg1Verz=70000\r\n", "Weg1Verz", SumStoer(), 56},
        {"[System]\r\nWeg1Verz=-1\r\n", "Weg1Verz", SumStoer(), 56},
        {"[Weg]\r\nRemotePort=70000\r\n", "RemotePort", WegIP(), 94},
        {"[Weg]\r\nIpAdresse=10.0.0.300\r\n", "IpAdresse", WegIP(), 0},
        {"[Linie]\r\nLiNr1Dest1=9\r\n", "LiNr1Dest1", LinieNsl(1), 48},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        SetU32(c.area(*r), c.ofs, 1);
        const update::TUpdateResult res = Apply(*r, c.file);
        EXPECT_EQ(U32(c.area(*r), c.ofs), 1u) << c.file;
        EXPECT_TRUE(RefusedKey(res, c.key)) << c.file;
    }
    // The other keys of the file still apply.
    auto r = Fresh();
    const update::TUpdateResult res = Apply(*r, "[System]\r\nNetz=2\r\nAkku=1\r\n");
    EXPECT_EQ(U32(&r->d.SumStoerPort, 16), 1u);
    EXPECT_TRUE(RefusedKey(res, "Netz"));
}

// ---- "Weg" and "Datus" -----------------------------------------------------------------

TEST(UpdateInstructionCases, TcpFunctionOfTheFirstWan) {
    struct Case {
        const char* file;
        std::uint32_t on, code;
    } cases[] = {
        {"[Weg]\r\nIP_Fct=2\r\n", 1, 2},
        // Present but no number: on, with code 1.
        {"[Weg]\r\nIP_Fct=x\r\n", 1, 1},
        // Missing, empty or the marker: off, the code kept.
        {"[Weg]\r\nPing=1\r\n", 0, 4},
        {"[Weg]\r\nIP_Fct=\r\n", 0, 4},
        {"[Weg]\r\nIP_Fct=**\r\n", 0, 4},
        {"[Kunde]\r\nFirma=x\r\n", 0, 4},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        SetU32(&r->d.WegIP, 106, 1);
        SetU32(&r->d.WegIP, 110, 4);
        Apply(*r, c.file);
        EXPECT_EQ(U32(&r->d.WegIP, 106), c.on) << c.file;
        EXPECT_EQ(U32(&r->d.WegIP, 110), c.code) << c.file;
    }
}

TEST(UpdateInstructionCases, AddressesOfTheFirstWan) {
    struct Case {
        const char* file;
        std::size_t ofs;
        std::array<std::uint8_t, 4> want;
    } cases[] = {
        {"[Weg]\r\nIpAdresse=10.1.2.3\r\n", 0, {10, 1, 2, 3}},
        {"[Weg]\r\nIpAdresse=10.0.1\r\n", 0, {10, 0, 0, 1}},
        // The rest "4.5" is no number.
        {"[Weg]\r\nIpAdresse=1.2.3.4.5\r\n", 0, {1, 2, 3, 0}},
        {"[Weg]\r\nIpAdresse=**\r\n", 0, {9, 9, 9, 9}},
        {"[Weg]\r\nIpAdresse=\r\n", 0, {9, 9, 9, 9}},
        {"[Weg]\r\nSubNetMaske=255.255.255.0\r\n", 4, {255, 255, 255, 0}},
        {"[Weg]\r\nGateway=192.168.1.1\r\n", 8, {192, 168, 1, 1}},
        {"[Weg]\r\nIpAdresse=10.1.2.3\r\n", 8, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        std::memset(&r->d.WegIP, 9, 12);
        Apply(*r, c.file);
        EXPECT_EQ(std::memcmp(Bytes(&r->d.WegIP) + c.ofs, c.want.data(), 4), 0) << c.file;
    }
}

TEST(UpdateInstructionCases, PathAndModemKeys) {
    RunWordCases({
        {"[Weg]\r\nIP_DHCP=0\r\n", WegIP(), 130, 1, 0},
        {"[Weg]\r\nFirewall=1\r\n", WegIP(), 118, 0, 1},
        {"[Weg]\r\nPing=1\r\n", WegIP(), 122, 0, 1},
        {"[Weg]\r\nRemotePort=4000\r\n", WegIP(), 94, 0, 4000},
        {"[Weg]\r\nRemotePort=x\r\n", WegIP(), 94, 0, 23},
        {"[Weg]\r\nNTP_DHCP=1\r\n", WegIP(), 134, 0, 1},
        {"[Weg]\r\nNTP_Interv=60\r\n", WegIP(), 40, 0, 60},
        {"[Weg]\r\nGSM_ModemTyp=1\r\n", [](TRecord& r) -> void* { return &r.d.WegGSM; }, 42, 0, 1},
        {"[Datus]\r\nModemTyp=1\r\n", [](TRecord& r) -> void* { return &r.d.DslModem; }, 0, 0, 1},
        {"[Datus]\r\nModemVci=35\r\n", [](TRecord& r) -> void* { return &r.d.DslModem; }, 20, 0, 35},
        {"[Datus]\r\nModemVci=x\r\n", [](TRecord& r) -> void* { return &r.d.DslModem; }, 20, 9, 0},
        {"[Datus]\r\nModemVpi=8\r\n", [](TRecord& r) -> void* { return &r.d.DslModem; }, 24, 0, 8},
        {"[Datus]\r\nModemAtmEncapIdx=1\r\n", [](TRecord& r) -> void* { return &r.d.DslModem; }, 28, 0, 1},
        {"[Datus]\r\nModemProtEncapIdx=1\r\n", [](TRecord& r) -> void* { return &r.d.DslModem; }, 32, 0, 1},
        {"[Datus]\r\nModemAnnexIdx=1\r\n", [](TRecord& r) -> void* { return &r.d.DslModem; }, 36, 0, 1},
    });

    // The access point names and the time server are texts of their own areas.
    auto r = Fresh();
    Apply(*r, "[Weg]\r\nGPRS_APN=internet\r\nNTPAdresse=pool.ntp.example\r\n");
    EXPECT_EQ(Str(&r->d.WegGSM, 1157), "internet");
    EXPECT_EQ(Str(&r->d.WegUMTS, 1157), "");
    EXPECT_EQ(Str(&r->d.WegIP, 48), "pool.ntp.example");
    r = Fresh();
    Apply(*r, "[Weg]\r\nUMTS_APN=umts.example\r\nZOQ_APN=ext.example\r\n");
    EXPECT_EQ(Str(&r->d.WegUMTS, 1157), "umts.example");
    EXPECT_EQ(Str(&r->d.WegGSM, 1157), "");
    EXPECT_EQ(Str(&r->d.ExtUnit, 1123), "ext.example");
}

// ---- "Ziele" -------------------------------------------------------------------------------

TEST(UpdateInstructionCases, DestinationKeys) {
    RunWordCases({
        {"[Ziele]\r\nZiel5_Way=1\r\n", ZielNsl(5), 1049, 0, 1},
        {"[Ziele]\r\nZiel5_Kozd=1\r\n", ZielNsl(5), 1053, 0, 1},
        {"[Ziele]\r\nZiel1_Check=5\r\n", ZielNsl(1), 1177, 0, 5},
        {"[Ziele]\r\nZiel1_ReRout=5\r\n", ZielNsl(1), 1377, 0, 300},
        {"[Ziele]\r\nZiel1_ReRout=x\r\n", ZielNsl(1), 1377, 60, 0},
        {"[Ziele]\r\nZiel2_ReRoutIntv=3\r\n", ZielNsl(2), 1381, 0, 3},
        {"[Ziele]\r\nZiel3_Pollf=8\r\n", ZielNsl(3), 1369, 0, 8},
        {"[Ziele]\r\nZiel3_Zeit_Stoer=20\r\n", ZielNsl(3), 1373, 0, 20},
        {"[Ziele]\r\nZiel4_Poll_Check=1\r\n", ZielNsl(4), 1405, 0, 1},
        {"[Ziele]\r\nZiel4_Poll_Req=0\r\n", ZielNsl(4), 1409, 1, 0},
        {"[Ziele]\r\nZiel4_Poll_Tmo=30\r\n", ZielNsl(4), 1413, 0, 30},
        {"[Ziele]\r\nZiel3_SchlVerDauer2=10\r\n", ZielNsl(3), 1438 + 33, 0, 10},
        {"[Ziele]\r\nZiel3_SchlVerPause2=15\r\n", ZielNsl(3), 1442 + 33, 0, 15},
        {"[Ziele]\r\nZiel8_SchlVerPause4=15\r\n", ZielNsl(8), 1442 + 99, 0, 15},
    });

    struct TextCase {
        const char* file;
        int n;
        std::size_t ofs;
        const char* want;
    } texts[] = {
        {"[Ziele]\r\nZiel1_Name=Leitstelle\r\n", 1, 0, "Leitstelle"},
        {"[Ziele]\r\nZiel1_Name=\r\n", 1, 0, "Alt"},
        {"[Ziele]\r\nZiel6_Name=Neu\r\n", 6, 0, "Alt"}, // destinations 6 to 8: call rows only
        {"[Ziele]\r\nZiel2_Ruf_Adr1=0301\r\n", 2, 21, "0301"},
        {"[Ziele]\r\nZiel2_Ruf_Adr2=0302\r\n", 2, 278, "0302"},
        {"[Ziele]\r\nZiel2_Ruf_Adr3=0303\r\n", 2, 535, "0303"},
        {"[Ziele]\r\nZiel2_Ruf_Adr4=0304\r\n", 2, 792, "0304"},
        {"[Ziele]\r\nZiel8_SchlVerRufNr4=0301\r\n", 8, 1417 + 99, "0301"},
        {"[Ziele]\r\nZiel1_SchlVerRufNr1=0401\r\n", 1, 1417, "0401"},
    };
    for (const TextCase& c : texts) {
        auto r = Fresh();
        for (int n = 0; n < 8; ++n) {
            SetStr(&r->d.ZielNsl[n], 0, "Alt");
        }
        Apply(*r, c.file);
        EXPECT_EQ(Str(&r->d.ZielNsl[c.n - 1], c.ofs), c.want) << c.file;
    }
}

TEST(UpdateInstructionCases, DestinationIdAndPollOption) {
    struct Case {
        const char* file;
        const char* id1;
        const char* id2;
    } cases[] = {
        {"[Ziele]\r\nZiel2_ID=\r\n", "123456", "123456"},
        // Destination 1's keys come first: destination 2 copies the new ID.
        {"[Ziele]\r\nZiel2_ID=\r\nZiel1_ID=777\r\n", "777", "777"},
        {"[Ziele]\r\nZiel1_ID=\r\n", "123456", "222"},
        {"[Ziele]\r\nZiel2_ID=**\r\n", "123456", "222"},
        {"[Ziele]\r\nZiel2_ID=999\r\n", "123456", "999"},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        SetStr(&r->d.ZielNsl[0], 1121, "123456");
        SetStr(&r->d.ZielNsl[1], 1121, "222");
        Apply(*r, c.file);
        EXPECT_EQ(Str(&r->d.ZielNsl[0], 1121), c.id1) << c.file;
        EXPECT_EQ(Str(&r->d.ZielNsl[1], 1121), c.id2) << c.file;
    }

    // Any of the three poll keys switches the poll option on, the others leave it.
    struct OptCase {
        const char* file;
        bool on;
    } opts[] = {
        {"[Ziele]\r\nZiel4_Poll_Req=0\r\n", true},
        {"[Ziele]\r\nZiel1_Poll_Check=1\r\n", true},
        {"[Ziele]\r\nZiel5_Poll_Tmo=10\r\n", true},
        {"[Ziele]\r\nZiel4_Poll_Req=\r\n", false},
        {"[Ziele]\r\nZiel1_Name=x\r\nZiel1_Pollf=8\r\n", false},
    };
    for (const OptCase& c : opts) {
        auto r = Fresh();
        r->k.OptFlags = 0x1;
        Apply(*r, c.file);
        EXPECT_EQ(U32(&r->k, 120), c.on ? 0x401u : 0x1u) << c.file;
    }

    // A long ID stays inside the ID area.
    auto r = Fresh();
    SetU32(&r->d.ZielNsl[0], 1177, 5);
    Apply(*r, "[Ziele]\r\nZiel1_ID=" + std::string(70, '1') + "\r\n");
    EXPECT_EQ(U32(&r->d.ZielNsl[0], 1177), 5u);
}

// ---- "SysMeld" -----------------------------------------------------------------------------

TEST(UpdateInstructionCases, SystemMessageKeys) {
    RunWordCases({
        {"[SysMeld]\r\nEreignisWeg1=1\r\n", SysMeld(), 0, 0, 1},
        {"[SysMeld]\r\nEreignisNetz=0\r\n", SysMeld(), 12, 1, 0},
        {"[SysMeld]\r\nEreignisNetz=\r\n", SysMeld(), 12, 1, 1},
        {"[SysMeld]\r\nEreignisSabo=1\r\n", SysMeld(), 24, 0, 1},
        {"[SysMeld]\r\nEreignisReset=1\r\n", SysMeld(), 28, 0, 1},
        {"[SysMeld]\r\nEreignisRevision=1\r\n", SysMeld(), 32, 0, 1},
        {"[SysMeld]\r\nEreignisS1Dev=1\r\n", SysMeld(), 44, 0, 1},
        {"[SysMeld]\r\nMeldArtWeg1=9\r\n", SysMeld(), 260, 0, 9},
        {"[SysMeld]\r\nMeldArtNetz=123\r\n", SysMeld(), 272, 0, 0x12},
        {"[SysMeld]\r\nMeldArtSabo=3A\r\n", SysMeld(), 296, 0, 58},
        {"[SysMeld]\r\nMeldArtSabo=3A\r\n", SysMeld(), 284, 5, 5},
        {"[SysMeld]\r\nMeldArtReset=ZZ\r\n", SysMeld(), 284, 5, 0},
        {"[SysMeld]\r\nMeldArtRevision=1A\r\n", SysMeld(), 292, 0, 26},
        {"[SysMeld]\r\nDelayNetz=10\r\n", SysMeld(), 124, 0, 10},
        {"[SysMeld]\r\nDelayBatt=abc\r\n", SysMeld(), 128, 5, 0},
        {"[SysMeld]\r\nDelayS1Dev=5\r\n", SysMeld(), 140, 0, 5},
        {"[SysMeld]\r\nSytemM1Dest3=5\r\n", SysMeld(), 168 + 8, 0, 5},
        {"[SysMeld]\r\nSytemM1Dest12=8\r\n", SysMeld(), 168 + 44, 0, 8},
        {"[SysMeld]\r\nSytemM2Dest1=4\r\n", SysMeld(2), 168, 0, 0},
    });

    // S1DevMask: character k sets flag k; flags past the value keep theirs.
    struct Case {
        const char* value;
        std::vector<std::uint32_t> flags; // flags 1 to 5 after
    } cases[] = {
        {"1", {1, 0, 0, 1, 1}},
        {"101", {1, 0, 1, 1, 1}},
        {"1x1", {1, 0, 1, 1, 1}},
        {"00000", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        for (int i = 4; i <= 15; ++i) {
            SetU32(&r->d.SysMeldNsl[0], 52 + 4 * std::size_t(i - 1), 1);
        }
        Apply(*r, std::string("[SysMeld]\r\nS1DevMask=") + c.value + "\r\n");
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(U32(&r->d.SysMeldNsl[0], 52 + 4 * std::size_t(i - 1)), c.flags[std::size_t(i - 1)])
                << c.value << " flag " << i;
        }
        EXPECT_EQ(U32(&r->d.SysMeldNsl[0], 108), 1u) << c.value;
    }
    // A mask longer than the fifteen flags does not reach the delays behind them.
    auto r = Fresh();
    SetU32(&r->d.SysMeldNsl[0], 112, 3);
    Apply(*r, "[SysMeld]\r\nS1DevMask=" + std::string(20, '1') + "\r\n");
    EXPECT_EQ(U32(&r->d.SysMeldNsl[0], 112), 3u);
}

// ---- "Routine" and "KOZDVerb" --------------------------------------------------------

TEST(UpdateInstructionCases, RoutineTriggerTime) {
    struct Case {
        const char* keys;
        std::uint32_t hour, minute; // bytes 64 and 72 after; the record held 5 and 7
    } cases[] = {
        {"", 0, 0},
        {"Ro1AuslZeit=0\r\nRo1AuslMin=0\r\n", 0, 0},
        {"Ro1AuslZeit=**\r\nRo1AuslMin=0\r\n", 0, 0},
        {"Ro1AuslZeit=00\r\nRo1AuslMin=00\r\n", 1, 1},
        {"Ro1AuslZeit=0\r\nRo1AuslMin=30\r\n", 1, 31},
        {"Ro1AuslZeit=7\r\n", 8, 7},
        {"Ro1AuslMin=15\r\n", 5, 16},
        {"Ro1AuslZeit=\r\n", 5, 7},
        {"Ro1AuslZeit=\r\nRo1AuslMin=0\r\n", 5, 1},
        {"Ro1AuslZeit=23\r\nRo1AuslMin=59\r\n", 24, 60},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        for (int n = 0; n < 4; ++n) {
            SetU32(&r->d.RoutineNsl[n], 64, 5);
            SetU32(&r->d.RoutineNsl[n], 72, 7);
        }
        Apply(*r, std::string("[Routine]\r\n") + c.keys + "[Pwd]\r\nPwdRetrys=3\r\n");
        EXPECT_EQ(U32(&r->d.RoutineNsl[0], 64), c.hour) << c.keys;
        EXPECT_EQ(U32(&r->d.RoutineNsl[0], 72), c.minute) << c.keys;
        // Records that the file names neither key of are cleared.
        for (int n = 1; n < 4; ++n) {
            EXPECT_EQ(U32(&r->d.RoutineNsl[n], 64), 0u) << c.keys << " record " << n + 1;
            EXPECT_EQ(U32(&r->d.RoutineNsl[n], 72), 0u) << c.keys << " record " << n + 1;
        }
    }
}

TEST(UpdateInstructionCases, RoutineAndFaultCallKeys) {
    RunWordCases({
        {"[Routine]\r\nRo1VdsLiNr=12\r\n", Routine(1), 0, 0, 12},
        {"[Routine]\r\nRo1MeldgCode=1F\r\n", Routine(1), 8, 0, 31},
        {"[Routine]\r\nRo1MeldgCode=9\r\n", Routine(1), 8, 0, 9},
        {"[Routine]\r\nRo1MeldgCode=123\r\n", Routine(1), 8, 0, 0x12},
        {"[Routine]\r\nRo1MeldgCode=ZZ\r\n", Routine(1), 8, 5, 0},
        {"[Routine]\r\nRo2Alle=1\r\n", Routine(2), 24, 0, 1},
        {"[Routine]\r\nRo2IntvTage=abc\r\n", Routine(2), 60, 3, 0},
        {"[Routine]\r\nRo2IntvTage=2\r\n", Routine(2), 60, 0, 2},
        {"[Routine]\r\nRo2IntvStd=3\r\n", Routine(2), 68, 0, 3},
        {"[Routine]\r\nRo2IntvMin=30\r\n", Routine(2), 76, 0, 30},
        {"[Routine]\r\nRo4VorlZeit=5\r\n", Routine(4), 108, 0, 5},
        {"[Routine]\r\nRo3Dest9=2\r\n", Routine(3), 120 + 32, 0, 2},
        {"[Routine]\r\nRo4Dest12=1\r\n", Routine(4), 120 + 44, 0, 1},
        {"[Routine]\r\nActivateSt\xF6r2Weg=0\r\n", Kunde(), 52, 1, 0},
        {"[Routine]\r\nActivateSt\xF6r2Weg=1\r\n", Kunde(), 52, 0, 1},
        {"[Routine]\r\nSt\xF6rRDauer1Std=2\r\n", Stoerruf2Weg(), 56, 0, 2},
        {"[Routine]\r\nSt\xF6rRDauer2Min=30\r\n", Stoerruf2Weg(), 60 + 16, 0, 30},
        {"[Routine]\r\nSt\xF6rRInterv2min=10\r\n", Stoerruf2Weg(), 64 + 16, 0, 10},
        {"[Routine]\r\nSt\xF6rRInterv4max=20\r\n", Stoerruf2Weg(), 68 + 48, 0, 20},
        {"[Routine]\r\nSt\xF6rRStartVerzmin=10\r\n", Stoerruf2Weg(), 20, 0, 10},
        {"[Routine]\r\nSt\xF6rRStartVerzmax=20\r\n", Stoerruf2Weg(), 28, 0, 20},
        {"[Routine]\r\nSt\xF6rREinheit=1\r\n", Stoerruf2Weg(), 24, 0, 1},
        {"[Routine]\r\nSt\xF6rRVdsLiNr=7\r\n", Stoerruf2Weg(), 0, 0, 7},
        {"[Routine]\r\nSt\xF6rRMeldgCode=123\r\n", Stoerruf2Weg(), 36, 0, 0x12},
        {"[Routine]\r\nSt\xF6rRDest10=3\r\n", Stoerruf2Weg(), 120 + 36, 0, 3},
        {"[KOZDVerb]\r\nSt\xF6rR5Dauer1Std=2\r\n", Stoerruf(5), 56, 0, 2},
        {"[KOZDVerb]\r\nSt\xF6rR2Interv3Max=30\r\n", Stoerruf(2), 68 + 32, 0, 30},
        {"[KOZDVerb]\r\nSt\xF6rR2Interv3Min=15\r\n", Stoerruf(2), 64 + 32, 0, 15},
        {"[KOZDVerb]\r\nSt\xF6rR8Dest12=1\r\n", Stoerruf(8), 120 + 44, 0, 1},
        {"[KOZDVerb]\r\nSt\xF6rR1F\xFCrZiel=3\r\n", Stoerruf(1), 44, 0, 3},
        {"[KOZDVerb]\r\nSt\xF6rR1StartVerzmin=5\r\n", Stoerruf(1), 20, 0, 5},
        {"[KOZDVerb]\r\nSt\xF6rR1Einheit=1\r\n", Stoerruf(1), 24, 0, 1},
        {"[KOZDVerb]\r\nSt\xF6rR1VdsLiNr=9\r\n", Stoerruf(1), 0, 0, 9},
        {"[KOZDVerb]\r\nSt\xF6rR1MeldgCode=123\r\n", Stoerruf(1), 36, 0, 0x12},
        // The KOZD keys have their own section.
        {"[Routine]\r\nSt\xF6rR1VdsLiNr=9\r\n", Stoerruf(1), 0, 0, 0},
    });

    // Any given value of the KOZD switch sets its bit; none clears it.
    struct Case {
        const char* file;
        std::uint32_t before, after;
    } cases[] = {
        {"[KOZDVerb]\r\nActivateSt\xF6rKozd=1\r\n", 0x1, 0x21},
        {"[KOZDVerb]\r\nActivateSt\xF6rKozd=0\r\n", 0x1, 0x21},
        {"[KOZDVerb]\r\nActivateSt\xF6rKozd=\r\n", 0x1, 0x1},
        {"[KOZDVerb]\r\nSt\xF6rR1VdsLiNr=9\r\n", 0x1, 0x1},
        {"[KOZDVerb]\r\nActivateSt\xF6rKozd=0\r\n", 0x21, 0x21},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        r->k.OptFlags = c.before;
        Apply(*r, c.file);
        EXPECT_EQ(U32(&r->k, 120), c.after) << c.file;
    }
}

TEST(UpdateInstructionCases, PasswordLockKeys) {
    TArea geraet = [](TRecord& r) -> void* { return &r.d.Geraet; };
    RunWordCases({
        {"[Pwd]\r\nPwdLocktime=15\r\n", geraet, 48, 0, 15},
        {"[Pwd]\r\nPwdRetrys=5\r\n", geraet, 44, 0, 5},
        {"[Pwd]\r\nPwdRetrys=abc\r\n", geraet, 44, 3, 0},
        {"[Pwd]\r\nPwdRetrys=**\r\n", geraet, 44, 3, 3},
    });
}

// ---- "Fernzu" ------------------------------------------------------------------------------

TEST(UpdateInstructionCases, RemoteAccessRowsByDeviceType) {
    struct Place {
        const char* path; // "ISDN", "PSTN", "GSM", "IP"
        int row;
        std::size_t ofs;
    };
    auto at = [](TRecord& r, const Place& p) -> std::uint8_t* {
        std::uint8_t* base = nullptr;
        std::size_t first = 0, size = 0;
        if (std::string(p.path) == "ISDN") {
            base = reinterpret_cast<std::uint8_t*>(&r.d.WegISDN), first = 180, size = 165;
        } else if (std::string(p.path) == "PSTN") {
            base = reinterpret_cast<std::uint8_t*>(&r.d.WegPSTN), first = 46, size = 124;
        } else if (std::string(p.path) == "GSM") {
            base = reinterpret_cast<std::uint8_t*>(&r.d.WegGSM), first = 333, size = 103;
        } else {
            base = reinterpret_cast<std::uint8_t*>(&r.d.WegIP), first = 213, size = 37;
        }
        return base + first + size * std::size_t(p.row - 1) + p.ofs;
    };
    struct Case {
        std::uint32_t devTyp;
        const char* key;
        const char* value;
        Place place;
        bool written;
    } cases[] = {
        // Device type 6: the PSTN rows; the MSN keys are not read.
        {6, "NrISDNPSTNATln2", "0301", {"PSTN", 2, 0}, true},
        {6, "NrISDNPSTNATln2", "0301", {"ISDN", 2, 0}, false},
        {6, "ServISDNPSTN2", "1", {"PSTN", 2, 75}, true},
        {6, "NrISDNMsn2", "55", {"ISDN", 2, 21}, false},
        {4, "NrISDNPSTNATln1", "0301", {"PSTN", 1, 0}, true},
        {5, "ServISDNPSTN4", "1", {"PSTN", 4, 75}, true},
        // Every other device type: the ISDN rows, also without an ISDN path.
        {0, "NrISDNPSTNATln3", "0301", {"ISDN", 3, 0}, true},
        {0, "NrISDNMsn3", "55", {"ISDN", 3, 21}, true},
        {0, "ServISDNPSTN3", "1", {"ISDN", 3, 100}, true},
        {9, "NrISDNPSTNATln1", "0301", {"ISDN", 1, 0}, true},
        {9, "NrISDNMsn1", "55", {"ISDN", 1, 21}, true},
        {12, "NrISDNPSTNATln1", "0301", {"ISDN", 1, 0}, true},
        // The IP rows on device types 2, 3, 5, 7 and 9 only.
        {2, "ServIpAdr2", "1", {"IP", 2, 4}, true},
        {9, "ServIpAdr1", "1", {"IP", 1, 4}, true},
        {12, "ServIpAdr1", "1", {"IP", 1, 4}, false},
        {0, "ServIpAdr1", "1", {"IP", 1, 4}, false},
        // The GSM rows on device types 1, 3, 4, 10 and 11 only.
        {1, "NrGSM4", "0171", {"GSM", 4, 0}, true},
        {11, "ServGSM4", "1", {"GSM", 4, 83}, true},
        {12, "NrGSM1", "0171", {"GSM", 1, 0}, false},
        {8, "ServGSM1", "1", {"GSM", 1, 83}, false},
        // Device type 3 reads all three groups.
        {3, "NrISDNPSTNATln1", "0301", {"ISDN", 1, 0}, true},
        {3, "ServIpAdr1", "1", {"IP", 1, 4}, true},
        {3, "NrGSM1", "0171", {"GSM", 1, 0}, true},
        // Rows 5 to 8 are never reached.
        {0, "NrISDNPSTNATln5", "0301", {"ISDN", 5, 0}, false},
    };
    for (const Case& c : cases) {
        auto r = Fresh(c.devTyp);
        Apply(*r, std::string("[Fernzu]\r\n") + c.key + "=" + c.value + "\r\n");
        const std::uint8_t* p = at(*r, c.place);
        const std::string what = "device type " + std::to_string(c.devTyp) + " " + c.key;
        if (std::string(c.value) == "1") {
            EXPECT_EQ(U32(p, 0), c.written ? 1u : 0u) << what;
        } else {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(p)), c.written ? c.value : "") << what;
        }
    }

    // An IP row's address, and the row's other fields kept.
    auto r = Fresh(9);
    SetU32(&r->d.WegISDN, 180 + 42, 3);
    Apply(*r, "[Fernzu]\r\nNrIPAdr1=10.0.1\r\nNrISDNPSTNATln1=0301\r\n");
    const std::uint8_t want[4] = {10, 0, 0, 1};
    EXPECT_EQ(std::memcmp(Bytes(&r->d.WegIP) + 213, want, 4), 0);
    EXPECT_EQ(U32(&r->d.WegISDN, 180 + 42), 3u);

    RunWordCases({
        {"[Fernzu]\r\nRemoteActiv=1\r\n", Kunde(), 68, 0, 1},
        {"[Fernzu]\r\nRemoteActiv=x\r\n", Kunde(), 68, 1, 0},
    });
}

// ---- "KZV" ---------------------------------------------------------------------------------

TEST(UpdateInstructionCases, CentralServerKeys) {
    RunWordCases({
        {"[KZV]\r\nKZVReRouteTime2=5\r\nKZVReRouteIVal2=7\r\n", Server(2), 184, 0, 5},
        {"[KZV]\r\nKZVReRouteTime2=5\r\nKZVReRouteIVal2=7\r\n", Server(2), 188, 0, 7},
        {"[KZV]\r\nKZVValidTime1=0\r\n", Server(1), 192, 60, 0},
        {"[KZV]\r\nKZVWayIdx1=1\r\n", Server(1), 31, 0, 1},
        {"[KZV]\r\nKZVFernz8=1\r\n", Server(8), 176, 0, 1},
    });
    auto r = Fresh();
    Apply(*r, "[KZV]\r\nKZVName6=Sechs\r\nKZVAdrPort1=server.example.net\r\nKZVDevId1=123456789012\r\n");
    EXPECT_EQ(Str(&r->d.CentralServerZiel[5], 0), "Sechs");
    EXPECT_EQ(Str(&r->d.CentralServerZiel[0], 47), "server.example.net");
    EXPECT_EQ(Str(&r->d.CentralServerZiel[0], 163), "123456789012");

    // One key changes its one word of the eight records.
    r = Fresh();
    auto before = std::make_unique<TRecord>();
    std::memcpy(before.get(), r.get(), sizeof *r);
    Apply(*r, "[KZV]\r\nKZVFernz3=1\r\n");
    for (std::size_t i = 0; i < sizeof r->d.CentralServerZiel; ++i) {
        const std::uint8_t want = (i == 2 * 196 + 176) ? 1 : Bytes(&before->d.CentralServerZiel)[i];
        ASSERT_EQ(Bytes(&r->d.CentralServerZiel)[i], want) << "byte " << i;
    }

    // A long address stays in front of the octets behind it.
    r = Fresh();
    std::uint8_t octets[4] = {1, 2, 3, 4};
    std::memcpy(r->d.CentralServerZiel[0].OwnAdr[0], octets, 4);
    Apply(*r, "[KZV]\r\nKZVAdrPort1=" + std::string(95, 'a') + ":80\r\n");
    EXPECT_EQ(std::memcmp(Bytes(&r->d.CentralServerZiel[0]) + 131, octets, 4), 0);
}

// ---- "Linie" and "Port" ------------------------------------------------------------------

TEST(UpdateInstructionCases, LineKeys) {
    RunWordCases({
        {"[Linie]\r\nLiNr2Invers=1\r\n", Linie(2), 4, 0, 1},
        {"[Linie]\r\nLiNr2RTyp=3\r\n", Linie(2), 8, 0, 3},
        {"[Linie]\r\nLiNr256Fct=2\r\n", Linie(256), 108, 0, 2},
        {"[Linie]\r\nLiNr5DeviceAdr=2\r\n", Linie(5), 88, 9, 2},
        {"[Linie]\r\nLiNr5DeviceAdr=2\r\n", Linie(5), 92, 9, 4},
        {"[Linie]\r\nLiNr5DeviceTyp=3\r\n", Linie(5), 96, 0, 3},
        {"[Linie]\r\nLiNr5DeviceTyp=3\r\n", Linie(5), 88, 9, 9},
        {"[Linie]\r\nLiNr5DeviceTyp=3\r\n", Linie(5), 92, 9, 9},
        {"[Linie]\r\nLiNr1MldgArt=1A\r\n", LinieNsl(1), 0, 7, 26},
        {"[Linie]\r\nLiNr1MldgArt=FF\r\n", LinieNsl(1), 0, 7, 255},
        {"[Linie]\r\nLiNr1MldgArt=1A7\r\n", LinieNsl(1), 0, 7, 26},
        {"[Linie]\r\nLiNr1MldgArt=G1\r\n", LinieNsl(1), 0, 7, 0},
        {"[Linie]\r\nLiNr2PQuitt=1\r\n", LinieNsl(2), 28, 0, 1},
        {"[Linie]\r\nLiNr2AlleZiele=1\r\n", LinieNsl(2), 32, 0, 1},
        {"[Linie]\r\nLiNr2SetLed=1\r\n", LinieNsl(2), 36, 0, 1},
        {"[Linie]\r\nLiNr3Dest11=3\r\n", LinieNsl(3), 48 + 40, 0, 3},
        {"[Linie]\r\nLiNr3Dest1=0\r\n", LinieNsl(3), 48, 5, 0},
        {"[Linie]\r\nLiNr3Dest1=x\r\n", LinieNsl(3), 48, 5, 0},
    });
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"[Linie]\r\nLiNr1Text=Eingang Nord\r\n", "Eingang Nord"},
        {"[Linie]\r\nLiNr1Text=\r\n", "Alt"},
        {"[Linie]\r\nLiNr1Text=**\r\n", "Alt"},
    };
    for (const Case& c : cases) {
        auto r = Fresh();
        SetStr(&r->d.Linie[0], 28, "Alt");
        Apply(*r, c.file);
        EXPECT_EQ(Str(&r->d.Linie[0], 28), c.text) << c.file;
    }
    // A line number past 256 has no record.
    auto r = Fresh();
    auto before = std::make_unique<TRecord>();
    std::memcpy(before.get(), r.get(), sizeof *r);
    Apply(*r, "[Linie]\r\nLiNr257Fct=2\r\nLiNr0Fct=2\r\nLiNr1Dest13=2\r\n");
    EXPECT_EQ(std::memcmp(before.get(), r.get(), sizeof *r), 0);
}

TEST(UpdateInstructionCases, PortKeys) {
    RunWordCases({
        {"[Port]\r\nPoNr7Fct=2\r\n", Port(7), 45, 0, 2},
        {"[Port]\r\nPoNr1Fct=3x\r\n", Port(1), 45, 3, 0},
        {"[Port]\r\nPoNr7ModemWayIdx=1\r\n", Port(7), 129, 0, 1},
        {"[Port]\r\nPoNr7Invers=1\r\n", Port(7), 41, 0, 1},
        {"[Port]\r\nPoNr7Nsl=1\r\n", Port(7), 69, 0, 1},
        {"[Port]\r\nPoNr152HlpDsk=1\r\n", Port(152), 81, 0, 1},
        {"[Port]\r\nPoNr7SchaltTime=30\r\n", Port(7), 85, 0, 30},
        {"[Port]\r\nPoNr5PowerSaveDelayMin=15\r\n", Port(5), 125, 0, 15},
        {"[Port]\r\nPoNr5PowerSaveDelayMin=15\r\n", Port(5), 85, 77, 77},
        {"[Port]\r\nPoNr7DeviceAdr=2\r\n", Port(7), 25, 0, 2},
        {"[Port]\r\nPoNr7DeviceTyp=5\r\n", Port(7), 33, 0, 5},
    });

    // Every port lies at its own record's index afterwards, whatever the file names.
    for (const char* file : {"[Kunde]\r\nFirma=x\r\n", "[Port]\r\nPoNr1Nsl=1\r\n", ""}) {
        auto r = Fresh();
        for (int p = 0; p < 152; ++p) {
            r->d.Port[p].ModulPos = 2;
        }
        Apply(*r, file);
        for (int p = 0; p < 152; ++p) {
            EXPECT_EQ(U32(&r->d.Port[p], 29), std::uint32_t(p))
                << "port " << p + 1 << " after '" << file << "'";
        }
    }

    // A name past its field's 20 characters does not reach the slot behind it.
    auto r = Fresh();
    r->d.Port[9].Modul = 0xABCD;
    Apply(*r, "[Port]\r\nPoNr10Text=" + std::string(25, 'p') + "\r\n");
    EXPECT_EQ(U32(&r->d.Port[9], 25), 0xABCDu);
    EXPECT_LE(std::strlen(r->d.Port[9].Bez), 20u);

    r = Fresh();
    Apply(*r, "[Port]\r\nPoNr3Text=Sirene\r\n");
    EXPECT_EQ(Str(&r->d.Port[2], 4), "Sirene");
}

// ---- The file on disk ------------------------------------------------------------------

class UpdateInstructionFileCases : public ::testing::Test {
protected:
    UpdateInstructionFileCases() {
        dir_ = std::filesystem::temp_directory_path() /
               ("update_cases_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        doc_ = std::make_unique<TCfgDocument>();
        std::memset(&doc_->CfgData, 0, sizeof doc_->CfgData);
        std::memset(&doc_->CfgKunde, 0, sizeof doc_->CfgKunde);
        doc_->FramesReady = 1;
    }
    ~UpdateInstructionFileCases() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir_;
    std::unique_ptr<TCfgDocument> doc_;
};

TEST_F(UpdateInstructionFileCases, AFileThatWasReadMarksTheConfigurationModified) {
    const std::string path = Write("upd.ini", "[Kunde]\r\nFirma=Neu\r\n");
    const update::TUpdateResult res = update::ApplyUpdateFile(*doc_, path);
    EXPECT_TRUE(res.Read);
    EXPECT_EQ(Str(&doc_->CfgKunde, 211), "Neu");
    EXPECT_NE(doc_->CfgModified, 0);
}

TEST_F(UpdateInstructionFileCases, AMissingFileChangesNothing) {
    auto before = std::make_unique<TCfgData>(doc_->CfgData);
    const update::TUpdateResult res = update::ApplyUpdateFile(*doc_, (dir_ / "none.ini").string());
    EXPECT_FALSE(res.Read);
    EXPECT_EQ(std::memcmp(before.get(), &doc_->CfgData, sizeof(TCfgData)), 0);
    EXPECT_EQ(doc_->CfgModified, 0);
}

TEST(UpdateInstructionCases, OnlyAPlainNameReachesTheUpdateFolder) {
    const std::string base = "/srv/conv/";
    const std::string plain = update::UpdateFilePath(base, "Umstellung.ini");
    EXPECT_EQ(plain.rfind(base, 0), 0u) << plain;
    EXPECT_NE(plain.find("Update"), std::string::npos) << plain;
    EXPECT_EQ(plain.substr(plain.size() - 14), "Umstellung.ini") << plain;
    for (const char* name :
         {"", "   ", "..", "../x.ini", "..\\x.ini", "sub/x.ini", "sub\\x.ini", "C:x.ini", "/etc/passwd"}) {
        EXPECT_EQ(update::UpdateFilePath(base, name), "") << name;
    }
}

} // namespace
} // namespace update_instruction_cases
