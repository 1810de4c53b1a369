// Cases for the helpdesk reports a connected device sends: the system status decoded from a
// report built byte by byte, the rules that turn it into the view's lamps, and the line, port,
// virtual-line and area tables of the three input/output reports with their firmware gates,
// written from the reports' layouts, not from the code or the simulated device.
#include "core/HelpdeskReports.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace helpdesk_reports_cases {
namespace {

using namespace hdreport;

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& r, std::size_t at, std::uint16_t v) {
    r[at] = std::uint8_t(v & 0xFF);
    r[at + 1] = std::uint8_t(v >> 8);
}
void Put4(Bytes& r, std::size_t at, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    r[at] = a, r[at + 1] = b, r[at + 2] = c, r[at + 3] = d;
}
void PutText(Bytes& r, std::size_t at, const char* s) {
    std::memcpy(r.data() + at, s, std::strlen(s) + 1);
}
/// Sets entry i of a bitmap from `at`.
void SetBit(Bytes& r, std::size_t at, std::size_t i) {
    r[at + i / 8] = std::uint8_t(r[at + i / 8] | (1u << (i % 8)));
}

// ---- The system status -----------------------------------------------------------------------

Bytes StatusReport() {
    Bytes r(239, 0);
    r[0] = 2;
    r[1] = 0x89;                             // NSL and e-mail queues waiting, being sent
    r[2] = 0x55;                             // maintenance, mains OK, clock valid, IP test failed
    r[3] = 0x02 | 0x04 | 0x10 | 0x60 | 0x80; // Chiasmus 2, AES 1, alarm-box fault, server 3, blocked
    Put16(r, 4, 0x1234);
    Put16(r, 6, 0x0081);
    r[8] = 77;
    r[9] = 0x04 | 0x20 | 0x40;  // type 4, state 2, up
    r[10] = 0x05 | 0x18 | 0x80; // number b 5 (bits 0-2), number a 3 (bits 3-5), connection fault
    r[11] = 0x01 | 0x30 | 0x80; // type 1, state 3, fault simulated
    Put16(r, 13, 0x0003);
    Put16(r, 15, 0x0001);
    r[17] = 0x05;
    r[18] = 0x80;
    Put4(r, 21, 192, 168, 1, 10);
    Put4(r, 25, 255, 255, 255, 0);
    Put4(r, 29, 192, 168, 1, 1);
    Put4(r, 33, 10, 0, 0, 1);
    Put4(r, 37, 8, 8, 8, 8);
    Put4(r, 41, 1, 1, 1, 1);
    Put4(r, 45, 10, 1, 1, 1);
    const std::uint8_t mac[6] = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    std::memcpy(r.data() + 49, mac, 6);
    r[57] = 25;
    r[58] = 5;
    PutText(r, 60, "Netz A");
    r[81] = 0x04;
    r[88] = 0x05;
    r[89] = 10;
    r[90] = 1;
    PutText(r, 92, "Netz U");
    r[115] = 85;
    r[116] = 2;
    Put16(r, 117, 300);
    r[119] = 16;
    r[134] = 24;
    r[135] = 3;
    r[151] = 0xFF; // slot 0, second part: -1
    r[152] = 7;    // slot 0, third part
    r[181] = 2;    // slot 15, second part
    r[182] = 15;   // slot 15, third part
    Put4(r, 183, 10, 64, 0, 1);
    Put4(r, 187, 10, 64, 0, 2);
    Put4(r, 191, 10, 64, 0, 3);
    Put4(r, 195, 10, 65, 0, 1);
    Put4(r, 199, 10, 65, 0, 2);
    Put4(r, 203, 10, 65, 0, 3);
    r[207] = 0x01;
    r[209] = 0x06;
    r[211] = 200;
    r[212] = 2;
    PutText(r, 214, "Extern");
    r[235] = 0x04;
    r[237] = 90;
    r[238] = 1;
    return r;
}

TEST(HelpdeskReportsCases, SystemStatusFields) {
    const Bytes r = StatusReport();
    const std::optional<StatusSystem> s = DecodeStatusSystem(r.data(), r.size());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->queues, 0x09);
    EXPECT_TRUE(s->queueSending);
    EXPECT_TRUE(s->maintenance);
    EXPECT_FALSE(s->powerSupervision);
    EXPECT_TRUE(s->mainsOk);
    EXPECT_FALSE(s->batteryOk);
    EXPECT_TRUE(s->clockValid);
    EXPECT_TRUE(s->ipTestFailed);
    EXPECT_FALSE(s->systemFault);
    EXPECT_EQ(s->keyChias, 2);
    EXPECT_EQ(s->keyAes, 1);
    EXPECT_TRUE(s->alarmBoxFault);
    EXPECT_EQ(s->kzvState, 3);
    EXPECT_TRUE(s->kzvBlocked);
    EXPECT_EQ(s->simLockBits, 0x1234);
    EXPECT_EQ(s->panelIfFaults, 0x0081);
    EXPECT_EQ(s->gsmPercent, 77);

    EXPECT_EQ(s->path[0].type, 4);
    EXPECT_EQ(s->path[0].state, 2);
    EXPECT_TRUE(s->path[0].up);
    EXPECT_FALSE(s->path[0].faultSimulated);
    EXPECT_EQ(s->path[0].centreA, 3);
    EXPECT_EQ(s->path[0].centreB, 5);
    EXPECT_TRUE(s->path[0].centreFault);
    EXPECT_EQ(s->path[1].type, 1);
    EXPECT_EQ(s->path[1].state, 3);
    EXPECT_FALSE(s->path[1].up);
    EXPECT_TRUE(s->path[1].faultSimulated);
    EXPECT_FALSE(s->path[1].centreFault);

    EXPECT_EQ(s->keyAvail, 0x0003);
    EXPECT_EQ(s->keyValid, 0x0001);
    EXPECT_TRUE(s->dhcpAddress);
    EXPECT_FALSE(s->dhcpNtp);
    EXPECT_TRUE(s->dhcpDns);
    EXPECT_TRUE(s->linkUp);
    EXPECT_EQ(Dotted(s->address), "192.168.1.10");
    EXPECT_EQ(Dotted(s->mask), "255.255.255.0");
    EXPECT_EQ(Dotted(s->gateway1), "192.168.1.1");
    EXPECT_EQ(Dotted(s->gateway2), "10.0.0.1");
    EXPECT_EQ(Dotted(s->dns1), "8.8.8.8");
    EXPECT_EQ(Dotted(s->dns2), "1.1.1.1");
    EXPECT_EQ(Dotted(s->ntp), "10.1.1.1");
    EXPECT_EQ(MacText(s->mac), "00-0A-1B-2C-3D-4E");

    EXPECT_EQ(s->gsm.level, 25);
    EXPECT_EQ(s->gsm.registration, 5);
    EXPECT_EQ(s->gsm.provider, "Netz A");
    EXPECT_TRUE(s->gsm.signalQuery);
    EXPECT_EQ(s->kozdBits, 0x05);
    EXPECT_EQ(s->umts.level, 10);
    EXPECT_EQ(s->umts.registration, 1);
    EXPECT_EQ(s->umts.provider, "Netz U");
    EXPECT_FALSE(s->umts.signalQuery);
    EXPECT_EQ(s->umtsSignal, 85);
    EXPECT_EQ(s->umtsMode, 2);
    EXPECT_EQ(s->maintenanceMinutes, 300);

    EXPECT_EQ(s->moduleState[0], 16);
    EXPECT_EQ(s->moduleState[15], 24);
    EXPECT_EQ(s->moduleVers1[0], 3);
    EXPECT_EQ(s->moduleVers2[0], -1);
    EXPECT_EQ(s->moduleVers3[0], 7);
    EXPECT_EQ(s->moduleVers2[15], 2);
    EXPECT_EQ(s->moduleVers3[15], 15);

    EXPECT_EQ(Dotted(s->ppp[0][0]), "10.64.0.1");
    EXPECT_EQ(Dotted(s->ppp[0][1]), "10.64.0.2");
    EXPECT_EQ(Dotted(s->ppp[0][2]), "10.64.0.3");
    EXPECT_EQ(Dotted(s->ppp[1][0]), "10.65.0.1");
    EXPECT_EQ(Dotted(s->ppp[1][2]), "10.65.0.3");
    EXPECT_TRUE(s->moduleFlag17);
    EXPECT_FALSE(s->moduleFlag18);
    EXPECT_EQ(s->vpnBits, 0x06);

    EXPECT_EQ(s->external.level, 200);
    EXPECT_EQ(s->external.registration, 2);
    EXPECT_EQ(s->external.provider, "Extern");
    EXPECT_TRUE(s->external.signalQuery);
    EXPECT_EQ(s->externalSignal, 90);
    EXPECT_EQ(s->externalMode, 1);
}

TEST(HelpdeskReportsCases, SystemStatusRefusals) {
    Bytes r = StatusReport();
    EXPECT_FALSE(DecodeStatusSystem(r.data(), 238).has_value());
    EXPECT_FALSE(DecodeStatusSystem(r.data(), 0).has_value());
    EXPECT_FALSE(DecodeStatusSystem(nullptr, 239).has_value());
    r[0] = 3;
    EXPECT_FALSE(DecodeStatusSystem(r.data(), r.size()).has_value());
    // Bytes past the layout are no reason to refuse.
    Bytes longer = StatusReport();
    longer.resize(255, 0xEE);
    EXPECT_TRUE(DecodeStatusSystem(longer.data(), longer.size()).has_value());
}

TEST(HelpdeskReportsCases, SystemStatusLamps) {
    StatusSystem s;
    // The alarm queues: only the channels in use count; "being sent" wins.
    struct QueueCase {
        std::uint8_t queues;
        bool sending;
        std::array<std::uint32_t, 4> inUse;
        int led;
    } queues[] = {
        {0x0F, false, {0, 0, 0, 0}, kLedGrey},  {0x0F, true, {0, 0, 0, 0}, kLedYellow},
        {0x00, false, {1, 0, 0, 0}, kLedGreen}, {0x01, false, {1, 0, 0, 0}, kLedRed},
        {0x02, false, {1, 0, 0, 0}, kLedGreen}, {0x08, false, {0, 0, 0, 1}, kLedRed},
        {0x01, true, {1, 0, 0, 0}, kLedYellow}, {0x04, false, {1, 1, 1, 1}, kLedRed},
    };
    for (const QueueCase& c : queues) {
        s.queues = c.queues;
        s.queueSending = c.sending;
        EXPECT_EQ(QueueLed(s, c.inUse), c.led) << int(c.queues) << " sending " << c.sending;
    }

    // Keys: a fault is a key held that is not valid; the lamp, first match wins.
    struct KeyCase {
        std::uint16_t avail, valid;
        int chias, aes;
        bool ipDestination;
        bool fault;
        int led;
    } keys[] = {
        {0x0003, 0x0003, 1, 1, false, false, kLedGreen}, {0x0003, 0x0001, 1, 1, true, true, kLedRed},
        {0x0000, 0x0001, 1, 1, false, false, kLedGreen}, {0x0001, 0x0001, 0, 1, true, false, kLedRed},
        {0x0001, 0x0001, 1, 0, true, false, kLedRed},    {0x0000, 0x0000, 2, 2, true, false, kLedGreen},
        {0x0000, 0x0000, 2, 2, false, false, kLedGrey},  {0x8000, 0x0000, 2, 2, false, true, kLedRed},
        {0x0000, 0x0000, 2, 1, false, false, kLedGreen},
    };
    for (const KeyCase& c : keys) {
        s.keyAvail = c.avail;
        s.keyValid = c.valid;
        s.keyChias = c.chias;
        s.keyAes = c.aes;
        EXPECT_EQ(KeyFault(s), c.fault) << c.avail << "/" << c.valid;
        EXPECT_EQ(KeyLed(s, c.ipDestination), c.led) << c.avail << "/" << c.valid << " " << c.chias << c.aes;
    }

    // The central server's lamp.
    struct KzvCase {
        int state;
        bool blocked;
        int led;
    } kzv[] = {{0, false, kLedRed},
               {1, false, kLedGreen},
               {3, false, kLedGreen},
               {2, true, kLedGreenMark},
               {0, true, kLedRedMark}};
    for (const KzvCase& c : kzv) {
        s.kzvState = c.state;
        s.kzvBlocked = c.blocked;
        EXPECT_EQ(KzvLed(s), c.led) << c.state << " blocked " << c.blocked;
    }
}

TEST(HelpdeskReportsCases, FirmwareVersionNumber) {
    EXPECT_EQ(VersionNumber("760"), 760);
    EXPECT_EQ(VersionNumber("152"), 152);
    EXPECT_EQ(VersionNumber(""), 0);
    EXPECT_EQ(VersionNumber("abc"), 0);
    EXPECT_EQ(VersionNumber("7.60"), 0);
}

// ---- Lines, ports, virtual lines and areas ----------------------------------------------

/// A report of the kind, long enough for every gate.
Bytes IoReport(std::uint8_t code) {
    Bytes r(255, 0);
    r[0] = code;
    return r;
}

Applied Apply(IoTables& t, const Bytes& r, int version, int blockMapVersion = 431, bool areaFromLines = false,
              bool blockAll = false) {
    IoOptions o;
    o.version = version;
    o.blockMapVersion = blockMapVersion;
    o.areaFromLines = areaFromLines;
    o.blockAllLines = blockAll;
    return ApplyIoReport(t, r.data(), r.size(), o);
}

TEST(HelpdeskReportsCases, DeviceStateReport) {
    Bytes r = IoReport(kStatusGer);
    SetBit(r, 0x01, 0);
    SetBit(r, 0x01, 9);
    SetBit(r, 0x01, 255);
    SetBit(r, 0x21, 3);
    SetBit(r, 0x21, 127);
    r[0x31] = 0x33; // outputs A and B active, both inverted
    SetBit(r, 0x32, 31);
    SetBit(r, 0x36, 8);
    Put16(r, 0x76, 0x8001);
    Put16(r, 0x78, 0x0002);
    Put16(r, 0x7a, 0x0004);
    SetBit(r, 0x7e, 5);
    SetBit(r, 0x7e, 20);
    Put16(r, 0x9e, 0x0102);
    SetBit(r, 0xa0, 2);
    SetBit(r, 0xc0, 2);  // port 130: only from 5.14 on
    SetBit(r, 0xc3, 40); // port 40 inverted: only from "535" on
    IoTables t;
    ASSERT_EQ(Apply(t, r, 450), Applied::Ok);
    EXPECT_TRUE(t.statusSeen);
    EXPECT_EQ(t.lineRest[0], 1);
    EXPECT_EQ(t.lineRest[1], 0);
    EXPECT_EQ(t.lineRest[9], 1);
    EXPECT_EQ(t.lineRest[255], 1);
    EXPECT_EQ(t.portState[3], 1);
    EXPECT_EQ(t.portState[127], 1);
    EXPECT_EQ(t.portState[4], 0);
    EXPECT_EQ(t.portState[130], 0);
    EXPECT_EQ(t.portInverted[40], 0);
    EXPECT_EQ(t.devOutA, 1);
    EXPECT_EQ(t.devOutB, 1);
    EXPECT_EQ(t.devOutAInv, 1);
    EXPECT_EQ(t.devOutBInv, 1);
    EXPECT_EQ(t.virtRest[31], 1);
    EXPECT_EQ(t.virtRest[0], 0);
    EXPECT_EQ(t.lineSabo[8], 1);
    EXPECT_EQ(t.lineSabo[9], 0);
    EXPECT_EQ(t.areaActive[0], 1);
    EXPECT_EQ(t.areaActive[15], 1);
    EXPECT_EQ(t.areaActive[1], 0);
    EXPECT_EQ(t.areaArmed[1], 1);
    EXPECT_EQ(t.areaReady[2], 1);
    EXPECT_EQ(t.lineBlocked[5], 1);
    EXPECT_EQ(t.lineBlocked[20], 1);
    EXPECT_EQ(t.lineBlocked[6], 0);
    EXPECT_EQ(t.saboState, 0x0102u);
    EXPECT_EQ(t.lineFault[2], 1);

    // The inverted outputs stay set when a later report no longer says so.
    r[0x31] = 0x00;
    ASSERT_EQ(Apply(t, r, 450), Applied::Ok);
    EXPECT_EQ(t.devOutA, 0);
    EXPECT_EQ(t.devOutAInv, 1);
    EXPECT_EQ(t.devOutBInv, 1);
}

TEST(HelpdeskReportsCases, DeviceStateFirmwareGates) {
    Bytes r = IoReport(kStatusGer);
    SetBit(r, 0x36, 8); // sabotage
    SetBit(r, 0x32, 1); // virtual line at rest
    Put16(r, 0x76, 0x0001);
    SetBit(r, 0x7e, 5); // line 6 blocked in the bitmap form, and in the per-area form below
    for (int a = 0; a < 16; ++a) {
        Put16(r, 0x56 + 2 * std::size_t(a), a == 0 ? 5 : 0xFFFF);
    }
    SetBit(r, 0xa0, 2);  // fault
    SetBit(r, 0xc0, 2);  // port 130
    SetBit(r, 0xc3, 40); // port 40 inverted
    struct Case {
        int version;
        bool sabo, virt, areas, fault, port130, inverted;
    } cases[] = {
        {151, false, false, false, false, false, false}, {152, true, false, false, false, false, false},
        {399, true, false, false, false, false, false},  {400, true, true, true, false, false, false},
        {449, true, true, true, false, false, false},    {450, true, true, true, true, false, false},
        {513, true, true, true, true, false, false},     {514, true, true, true, true, true, false},
        {534, true, true, true, true, true, false},      {535, true, true, true, true, true, true},
        {999, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        IoTables t;
        ASSERT_EQ(Apply(t, r, c.version), Applied::Ok) << c.version;
        EXPECT_EQ(t.lineSabo[8], c.sabo ? 1 : 0) << c.version;
        EXPECT_EQ(t.virtRest[1], c.virt ? 1 : 0) << c.version;
        EXPECT_EQ(t.areaActive[0], c.areas ? 1 : 0) << c.version;
        EXPECT_EQ(t.lineBlocked[5], c.areas ? 1 : 0) << c.version;
        EXPECT_EQ(t.lineFault[2], c.fault ? 1 : 0) << c.version;
        EXPECT_EQ(t.portState[130], c.port130 ? 1 : 0) << c.version;
        EXPECT_EQ(t.portInverted[40], c.inverted ? 1 : 0) << c.version;
    }
}

// The gate compares version numbers: firmware 10.00 ("1000") is above 5.35 and reads the
// inverted ports (compared as text, "1000" would sort before "535").
TEST(HelpdeskReportsCases, InvertedPortsGateComparesTheVersionAsANumber) {
    Bytes r = IoReport(kStatusGer);
    SetBit(r, 0xc3, 40);
    IoTables t;
    ASSERT_EQ(Apply(t, r, 1000), Applied::Ok);
    EXPECT_EQ(t.portInverted[40], 1);
}

TEST(HelpdeskReportsCases, BlockedLinesPerAreaAndAsBitmap) {
    // Below the bitmap version: one blocked line per area, 0xFFFF and index 254 for none.
    Bytes r = IoReport(kStatusGer);
    for (int a = 0; a < 16; ++a) {
        Put16(r, 0x56 + 2 * std::size_t(a), 0xFFFF);
    }
    Put16(r, 0x56 + 0, 0x0000); // area 0 blocks line 1
    Put16(r, 0x56 + 4, 9);      // area 2 blocks line 10
    Put16(r, 0x56 + 6, 254);    // stored as 255: none
    SetBit(r, 0x7e, 100);       // the bitmap is not read in this form
    IoTables t;
    t.lineBlocked[100] = 1;
    t.lineBlocked[200] = 1;
    ASSERT_EQ(Apply(t, r, 430), Applied::Ok);
    EXPECT_EQ(t.areaBlockedLine[0], 1u);
    EXPECT_EQ(t.areaBlockedLine[1], 0xFFu);
    EXPECT_EQ(t.areaBlockedLine[2], 10u);
    EXPECT_EQ(t.areaBlockedLine[3], 0xFFu);
    std::vector<int> blocked;
    for (int n = 0; n < 256; ++n) {
        if (t.lineBlocked[std::size_t(n)]) {
            blocked.push_back(n);
        }
    }
    EXPECT_EQ(blocked, (std::vector<int>{0, 9}));

    // The engine's threshold for a device that sends the short configuration report.
    IoTables moved;
    ASSERT_EQ(Apply(moved, r, 500, 501), Applied::Ok);
    EXPECT_EQ(moved.areaBlockedLine[2], 10u);
    EXPECT_EQ(moved.lineBlocked[100], 0);

    // From the bitmap version on: the bitmap, and with areas from the lines the last blocked
    // line of an area wins.
    Bytes areas = IoReport(kKonfigIoBer);
    areas[0x01 + 2] = 0x03;  // line 4 in area 3
    areas[0x01 + 10] = 0x30; // line 21 in area 3
    areas[0x01 + 50] = 0x07; // line 100 in area 7
    Bytes bitmap = IoReport(kStatusGer);
    SetBit(bitmap, 0x7e, 4);
    SetBit(bitmap, 0x7e, 21);
    IoTables b;
    ASSERT_EQ(Apply(b, areas, 431), Applied::Ok);
    ASSERT_EQ(Apply(b, bitmap, 431, 431, true), Applied::Ok);
    EXPECT_EQ(b.lineBlocked[4], 1);
    EXPECT_EQ(b.lineBlocked[21], 1);
    EXPECT_EQ(b.areaBlockedLine[3], 22u);
    EXPECT_EQ(b.areaBlockedLine[7], 0xFFu);
    EXPECT_EQ(b.areaBlockedLine[0], 0xFFu);

    // Without that option the areas' entries are left as they were.
    IoTables keep;
    keep.areaBlockedLine[3] = 5;
    ASSERT_EQ(Apply(keep, bitmap, 431, 431, false), Applied::Ok);
    EXPECT_EQ(keep.areaBlockedLine[3], 5u);
}

TEST(HelpdeskReportsCases, ConfigurationReport) {
    Bytes r = IoReport(kKonfigIo);
    SetBit(r, 0x01, 0);
    SetBit(r, 0x01, 200);
    SetBit(r, 0x21, 5);
    SetBit(r, 0x31, 6);
    SetBit(r, 0x43, 2);
    SetBit(r, 0x49, 7);
    SetBit(r, 0x69, 0);  // port 128
    SetBit(r, 0x6c, 23); // port 151
    struct Case {
        int version;
        bool blockAll;
        bool virt, blockable, highPorts;
    } cases[] = {
        {399, false, false, false, false}, {400, false, true, false, false}, {450, false, true, true, false},
        {514, false, true, true, true},    {514, true, true, true, true},
    };
    for (const Case& c : cases) {
        IoTables t;
        t.portKonfig[5] = 0; // replaced by the report, whatever the configuration said
        t.lineKonfig[1] = 1;
        ASSERT_EQ(Apply(t, r, c.version, 431, false, c.blockAll), Applied::Ok) << c.version;
        EXPECT_EQ(t.lineKonfig[0], 1) << c.version;
        EXPECT_EQ(t.lineKonfig[1], 0) << c.version;
        EXPECT_EQ(t.lineKonfig[200], 1) << c.version;
        EXPECT_EQ(t.portKonfig[5], 1) << c.version;
        EXPECT_EQ(t.portSwitchable[6], 1) << c.version;
        EXPECT_EQ(t.portSwitchable[5], 0) << c.version;
        EXPECT_EQ(t.virtKonfig[2], c.virt ? 1 : 0) << c.version;
        EXPECT_EQ(t.virtPresent, c.virt) << c.version;
        EXPECT_EQ(t.lineBlockable[7], c.blockable ? 1 : 0) << c.version;
        // Every line may be blocked with that option.
        EXPECT_EQ(t.lineBlockable[8], c.blockable && c.blockAll ? 1 : 0) << c.version;
        EXPECT_EQ(t.portKonfig[128], c.highPorts ? 1 : 0) << c.version;
        EXPECT_EQ(t.portSwitchable[151], c.highPorts ? 1 : 0) << c.version;
        // The states are another report's.
        EXPECT_FALSE(t.statusSeen) << c.version;
    }
}

TEST(HelpdeskReportsCases, AreaReport) {
    Bytes r = IoReport(kKonfigIoBer);
    r[0x01] = 0x53;       // line 0 area 3, line 1 area 5
    r[0x01 + 127] = 0xF9; // line 254 area 9, line 255 area 15
    for (std::size_t k = 1; k < 127; ++k) {
        r[0x01 + k] = 0x33;
    }
    r[0x81] = 0xEE; // the ports' areas are not used
    r[0xc1] = 0x21; // virtual line 0 area 1, virtual line 1 area 2
    IoTables t;
    EXPECT_EQ(t.lineArea[0], -1);
    ASSERT_EQ(Apply(t, r, 400), Applied::Ok);
    EXPECT_EQ(t.lineArea[0], 3);
    EXPECT_EQ(t.lineArea[1], 5);
    EXPECT_EQ(t.lineArea[254], 9);
    EXPECT_EQ(t.lineArea[255], 15);
    EXPECT_EQ(t.virtArea[0], 1);
    EXPECT_EQ(t.virtArea[1], 2);
    std::vector<int> used;
    for (int a = 0; a < 16; ++a) {
        if (t.areaUsed[std::size_t(a)]) {
            used.push_back(a);
        }
    }
    EXPECT_EQ(used, (std::vector<int>{3, 5, 9, 15}));

    // Areas already used stay used.
    r[0x01] = 0x33;
    ASSERT_EQ(Apply(t, r, 400), Applied::Ok);
    EXPECT_EQ(t.areaUsed[5], 1);

    // Before 4.00 the virtual lines' areas are not read.
    IoTables old;
    ASSERT_EQ(Apply(old, r, 399), Applied::Ok);
    EXPECT_EQ(old.lineArea[0], 3);
    EXPECT_EQ(old.virtArea[0], IoTables().virtArea[0]);
}

TEST(HelpdeskReportsCases, RefusedReportsChangeNothing) {
    Bytes r = IoReport(kStatusGer);
    SetBit(r, 0x01, 0);
    IoTables t;
    EXPECT_EQ(ApplyIoReport(t, r.data(), 10, IoOptions{450}), Applied::Short);
    EXPECT_NE(ApplyIoReport(t, nullptr, 255, IoOptions{450}), Applied::Ok);
    r[0] = kStatusSystem;
    EXPECT_EQ(ApplyIoReport(t, r.data(), r.size(), IoOptions{450}), Applied::WrongKind);
    r[0] = kKonfigZiele;
    EXPECT_EQ(ApplyIoReport(t, r.data(), r.size(), IoOptions{450}), Applied::WrongKind);
    EXPECT_EQ(t.lineRest[0], 0);
    EXPECT_FALSE(t.statusSeen);
}

} // namespace
} // namespace helpdesk_reports_cases
