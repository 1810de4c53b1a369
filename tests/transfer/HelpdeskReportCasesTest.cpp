// The helpdesk report readers against the reports the simulated device builds from its state:
// each state comes back as the view's values; a short, foreign or damaged report is refused
// whole and leaves the tables as they were.
#include "HelpdeskReports.h"
#include "HelpdeskState.h"
#include "core/HelpdeskReports.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the report for the given firmware version and decodes it at once, so the tests below
// compare values that have gone through the wire layout. A refused report counts as a failure but
// does not stop the test: the caller then gets a default StatusSystem and its checks still run.
hdreport::StatusSystem Decode(const sim::HelpdeskState& h, int version) {
    const Bytes r = sim::StatusSystemReport(h, version);
    const auto s = hdreport::DecodeStatusSystem(r.data(), r.size());
    EXPECT_TRUE(s.has_value());
    return s.value_or(hdreport::StatusSystem{});
}

// Each row pairs a change to the typical state with checks on what was decoded. Whatever a row
// leaves alone keeps its typical value, and several expectations rest on that, such as the IP
// address, the link state and the power supervision.
TEST(HelpdeskReportCases, StatusSystemStatesComeBackAsTheViewShowsThem) {
    struct Case {
        const char* what;
        std::function<void(sim::HelpdeskState&)> set;
        // The check sees the decoded values only, never the simulator's state, so it cannot pass
        // on something the report did not carry.
        std::function<void(const hdreport::StatusSystem&)> check;
    };
    // Channel tables for QueueLed: in the first only entry 0 is in use, in the second nothing is.
    // The rows capture them by reference, so both must outlive the loop at the end of the test.
    const std::array<std::uint32_t, 4> nslOnly = {1, 0, 0, 0}, none = {0, 0, 0, 0};
    const Case cases[] = {
        {"an NSL queue waits", [](sim::HelpdeskState& h) { h.system.queueNsl = true; },
         [&](const hdreport::StatusSystem& s) {
             // One report gives two colours, because the waiting queue is judged together with the
             // channel table that the caller passes in.
             EXPECT_EQ(hdreport::QueueLed(s, nslOnly), hdreport::kLedRed);
             EXPECT_EQ(hdreport::QueueLed(s, none), hdreport::kLedGrey) << "no channel in use";
         }},
        {"an SMS queue waits on an NSL-only device", [](sim::HelpdeskState& h) { h.system.queueSms = true; },
         [&](const hdreport::StatusSystem& s) {
             EXPECT_EQ(hdreport::QueueLed(s, nslOnly), hdreport::kLedGreen);
         }},
        {"a queue is sent", [](sim::HelpdeskState& h) { h.system.queueSending = true; },
         [&](const hdreport::StatusSystem& s) {
             // Sending wins over the channel table: with no channel in use a waiting queue was
             // grey above, yet a queue being sent is yellow.
             EXPECT_EQ(hdreport::QueueLed(s, none), hdreport::kLedYellow);
         }},
        {"mains and battery fail, clock invalid, system fault",
         [](sim::HelpdeskState& h) {
             h.system.mainsOk = h.system.batteryOk = h.system.clockValid = false;
             h.system.systemFault = true;
         },
         [](const hdreport::StatusSystem& s) {
             EXPECT_FALSE(s.mainsOk);
             EXPECT_FALSE(s.batteryOk);
             EXPECT_FALSE(s.clockValid);
             EXPECT_TRUE(s.systemFault);
             // The row does not touch supervision, so this shows that failing mains and battery
             // leave that flag as it was.
             EXPECT_TRUE(s.powerSupervision);
         }},
        {"a key that is held but not valid",
         [](sim::HelpdeskState& h) {
             // Bits 0 and 1 are held but only bit 0 is valid. That leaves 0x0002 as a held key
             // without validity, which is the fault expected below.
             h.system.keyAvail = 0x0003;
             h.system.keyValid = 0x0001;
         },
         [](const hdreport::StatusSystem& s) {
             EXPECT_TRUE(hdreport::KeyFault(s));
             EXPECT_EQ(hdreport::KeyLed(s, false), hdreport::kLedRed);
         }},
        {"all keys valid", [](sim::HelpdeskState& h) { h.system.keyAvail = h.system.keyValid = 0x0005; },
         [](const hdreport::StatusSystem& s) {
             // 0x0005 leaves bit 1 out of both masks. A key that is not held is no fault, so only
             // a difference between the two masks counts.
             EXPECT_FALSE(hdreport::KeyFault(s));
             EXPECT_EQ(hdreport::KeyLed(s, false), hdreport::kLedGreen);
         }},
        {"a manual key state 0 is red without a fault", [](sim::HelpdeskState& h) { h.system.keyAes = 0; },
         [](const hdreport::StatusSystem& s) { EXPECT_EQ(hdreport::KeyLed(s, true), hdreport::kLedRed); }},
        {"no keys, both manual states 2",
         [](sim::HelpdeskState& h) { h.system.keyAvail = h.system.keyValid = 0; },
         [](const hdreport::StatusSystem& s) {
             // The second argument of KeyLed picks the source: with false the empty key masks give
             // grey, with true the manual key states decide, and these still have their typical
             // values.
             EXPECT_EQ(hdreport::KeyLed(s, false), hdreport::kLedGrey);
             EXPECT_EQ(hdreport::KeyLed(s, true), hdreport::kLedGreen) << "an IP destination";
         }},
        {"central server connected and blocked",
         [](sim::HelpdeskState& h) {
             h.system.centralServer = 2;
             h.system.centralServerBlocked = true;
         },
         [](const hdreport::StatusSystem& s) {
             EXPECT_EQ(s.kzvState, 2);
             // The blocked flag does not replace the connection state but picks the marked form of
             // its colour: green with a mark here, red with a mark when the server is off in the
             // next row.
             EXPECT_EQ(hdreport::KzvLed(s), hdreport::kLedGreenMark);
         }},
        {"central server off and blocked",
         [](sim::HelpdeskState& h) { h.system.centralServerBlocked = true; },
         [](const hdreport::StatusSystem& s) { EXPECT_EQ(hdreport::KzvLed(s), hdreport::kLedRedMark); }},
        {"central server off", [](sim::HelpdeskState&) {},
         [](const hdreport::StatusSystem& s) { EXPECT_EQ(hdreport::KzvLed(s), hdreport::kLedRed); }},
        {"path 1 being set up, path 2 in fault by simulation",
         [](sim::HelpdeskState& h) {
             h.paths[0] = {sim::kPathGsm, 1, false, false, 0, 0, false, {}, {}, {}};
             // These initialisers go by position, so reordering the members of the path state
             // would change the row without an error. The 1 and 2 next to each other come back as
             // centreA and centreB below.
             h.paths[1] = {sim::kPathIp, 2, false, true, 1, 2, true, {}, {}, {}};
         },
         [](const hdreport::StatusSystem& s) {
             const auto p1 = hdreport::PathLookOf(s.path[0]), p2 = hdreport::PathLookOf(s.path[1]);
             EXPECT_EQ(s.path[0].type, sim::kPathGsm);
             // The path's LED and its state LED are decided separately: a path being set up is
             // yellow while its state LED is still green.
             EXPECT_EQ(p1.led, hdreport::kLedYellow);
             EXPECT_TRUE(p1.faultButtonEnabled);
             EXPECT_EQ(p1.stateLed, hdreport::kLedGreen);
             EXPECT_EQ(p2.led, hdreport::kLedRed);
             EXPECT_TRUE(p2.faultButtonEnabled) << "the simulation can be ended";
             EXPECT_EQ(p2.stateLed, hdreport::kLedRed);
             EXPECT_EQ(s.path[1].centreA, 1);
             EXPECT_EQ(s.path[1].centreB, 2);
         }},
        {"path 1 blinking, path 2 off",
         [](sim::HelpdeskState& h) {
             h.paths[0].state = 3;
             // A path with nothing but default values counts as off, so its LED is grey and there
             // is no fault to set on it.
             h.paths[1] = {};
         },
         [](const hdreport::StatusSystem& s) {
             EXPECT_TRUE(hdreport::PathLookOf(s.path[0]).blink);
             EXPECT_EQ(hdreport::PathLookOf(s.path[1]).led, hdreport::kLedGrey);
             EXPECT_FALSE(hdreport::PathLookOf(s.path[1]).faultButtonEnabled);
         }},
        {"the Ethernet interface",
         [](sim::HelpdeskState& h) {
             // The leading 0x00 and 0x0A make sure that MacText keeps two digits for each byte.
             h.ip.mac = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
             h.ip.dhcpDns = true;
         },
         [](const hdreport::StatusSystem& s) {
             EXPECT_EQ(hdreport::Dotted(s.address), "192.168.1.20");
             EXPECT_EQ(hdreport::Dotted(s.mask), "255.255.255.0");
             EXPECT_EQ(hdreport::MacText(s.mac), "00-0A-1B-2C-3D-4E");
             EXPECT_TRUE(s.linkUp);
             EXPECT_TRUE(s.dhcpDns);
             // Only DHCP for the DNS was switched on. The address flag has to stay false, so the
             // two may not share a bit in the report.
             EXPECT_FALSE(s.dhcpAddress);
         }},
        {"PPP addresses: 10.0.0.0 is no own address of path 1 but one of path 2",
         [](sim::HelpdeskState& h) {
             // Both paths get the same address, so that a difference in the text can only come
             // from the flag passed to PppText.
             h.paths[0].pppAddress = {10, 0, 0, 0};
             h.paths[1].pppAddress = {10, 0, 0, 0};
             h.paths[0].pppDns1 = {10, 0, 0, 1};
         },
         [](const hdreport::StatusSystem& s) {
             EXPECT_EQ(hdreport::PppText(s.ppp[0][0], true), "");
             EXPECT_EQ(hdreport::PppText(s.ppp[1][0], false), "10.0.0.0");
             EXPECT_EQ(hdreport::PppText(s.ppp[0][1], false), "10.0.0.1");
             EXPECT_EQ(hdreport::PppText(s.ppp[0][2], false), "");
         }},
        {"modules, fault calls, maintenance and VPN",
         [](sim::HelpdeskState& h) {
             h.modules[3] = {5, 2, 7, -1, 12, false};
             h.system.kozdBits = 0x05;
             h.system.maintenanceMinutes = 30;
             h.system.vpnBits = 0x06;
             h.system.module18Flag = true;
             // The two bytes of 0x8001 differ, and so do those of 0x0102 below. With swapped bytes
             // they would come back as 0x0180 and 0x0201, and a lost upper byte would show as
             // well.
             h.system.simLockBits = 0x8001;
             h.system.panelFaultBits = 0x0102;
         },
         [](const hdreport::StatusSystem& s) {
             EXPECT_EQ(s.moduleState[3], 2);
             EXPECT_EQ(s.moduleVers1[3], 7);
             // The cast makes the check independent of the field's width and sign: -1 and 0xFFFF
             // both become 0xFFFF.
             EXPECT_EQ(static_cast<std::uint16_t>(s.moduleVers2[3]), 0xFFFF) << "a signed version part";
             EXPECT_EQ(s.moduleVers3[3], 12);
             EXPECT_EQ(s.moduleState[0], 16) << "no module";
             EXPECT_EQ(s.kozdBits, 0x05);
             EXPECT_EQ(s.maintenanceMinutes, 30);
             EXPECT_EQ(s.vpnBits, 0x06);
             EXPECT_TRUE(s.moduleFlag18);
             // Only the neighbouring flag 18 was set, so a reader that tests the wrong bit fails
             // on one of these two lines.
             EXPECT_FALSE(s.moduleFlag17);
             EXPECT_EQ(s.simLockBits, 0x8001);
             EXPECT_EQ(s.panelIfFaults, 0x0102);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh typical state for each row keeps the changes of one row out of the next, so rows
        // can be added or moved freely.
        sim::HelpdeskState h = sim::HelpdeskState::Typical();
        c.set(h);
        c.check(Decode(h, 760));
    }
}

// One state is sent as two firmware generations, because the same level byte is read differently
// on each side of 7.60. The version given to Decode must also be given to SignalLookOf, or the
// bytes would be read by the wrong scale.
TEST(HelpdeskReportCases, SignalPanelsFollowTheFirmwareGeneration) {
    sim::HelpdeskState h = sim::HelpdeskState::Typical();
    // The level 31 serves both scales: below 7.60 it is -113 + 2 * 31 = -51 dBm, from 7.60 it is
    // simply -31 dBm. The UMTS level 20 below gives -113 + 40 = -73 in the same way.
    h.gsm = {31, 1, "Netz Eins", false};
    h.gsmPercent = 80;
    h.umtsPercent = 15;
    h.umtsRscp = 80;
    h.umtsMode = 2;
    h.umts = {20, 5, "Netz Zwei", false};
    // Level 0 means that there is no measurement, which is shown as "--" and not as -113 dBm.
    h.externalUnit = {0, 5, "Roam", true};
    struct Case {
        const char* what;
        int version;
        hdreport::Radio radio;
        std::string dbm;
        // A value of -1 leaves both the percent and the red bar of the row unchecked.
        int percent;
        bool red;
        std::string provider;
    };
    const Case cases[] = {
        // Below 7.60 the level counts in 2 dB steps from -113 and the percent travels as is.
        {"GSM, old firmware", 759, hdreport::Radio::Gsm, "-51", 80, false, "Netz Eins"},
        // The UMTS modem's own block: never the GSM modem's level or provider.
        {"UMTS, old firmware: its own block's level", 759, hdreport::Radio::Umts, "-73", 15, true,
         "Netz Zwei"},
        // From 7.60 the level is the dBm magnitude; 51 is the best step.
        {"GSM, new firmware", 760, hdreport::Radio::Gsm, "-31", -1, false, "Netz Eins"},
        {"UMTS, new firmware: the RSCP", 760, hdreport::Radio::Umts, "-80", -1, false, "Netz Zwei"},
        {"external unit without a level", 760, hdreport::Radio::External, "--", 0, true, "Roam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const hdreport::StatusSystem s = Decode(h, c.version);
        const hdreport::RadioBlock& block = c.radio == hdreport::Radio::External ? s.external
                                            : c.radio == hdreport::Radio::Umts   ? s.umts
                                                                                 : s.gsm;
        // A GSM row is handed the UMTS byte too. Its expected 80 percent, and not 15, shows that
        // the GSM look does not use it.
        const std::uint8_t signal = c.radio == hdreport::Radio::External ? s.externalSignal : s.umtsSignal;
        const hdreport::SignalLook look =
            hdreport::SignalLookOf(c.radio, block, s.gsmPercent, signal, c.version, 20);
        EXPECT_EQ(look.dbm, c.dbm);
        if (c.percent >= 0) {
            EXPECT_EQ(look.percent, c.percent);
            EXPECT_EQ(look.redBar, c.red);
        }
        // This also holds for the rows without an expected percent: the text must always be made
        // from the number beside it.
        EXPECT_EQ(look.percentText, std::to_string(look.percent) + "%");
        EXPECT_EQ(look.provider, c.provider);
    }
    // From 7.60 the percent comes from the dBm magnitude: 51 is full, 113 none.
    for (const auto& [level, percent] : {std::pair{51, 100}, std::pair{113, 0}}) {
        h.gsm.level = static_cast<std::uint8_t>(level);
        // The device's own percent is passed as 0 here, so a result of 100 can only have been
        // worked out from the level.
        EXPECT_EQ(hdreport::SignalLookOf(hdreport::Radio::Gsm, Decode(h, 760).gsm, 0, 0, 760, 20).percent,
                  percent);
    }
    // The loop above left the level at 113; the checks that follow start from the original value
    // again.
    h.gsm.level = 31;
    // Not registered: no provider; the signal-query flag greys the bars.
    h.gsm.registration = 2;
    h.gsm.signalQuery = true;
    const hdreport::StatusSystem s = Decode(h, 700);
    const auto look = hdreport::SignalLookOf(hdreport::Radio::Gsm, s.gsm, s.gsmPercent, 0, 700, 20);
    // The name "Netz Eins" is still in the state, so it is the registration 2 that empties the
    // provider text.
    EXPECT_EQ(look.provider, "");
    EXPECT_EQ(look.registration, 2);
    EXPECT_TRUE(look.silver);
    h.gsm.level = 0;
    EXPECT_EQ(hdreport::SignalLookOf(hdreport::Radio::Gsm, Decode(h, 700).gsm, 0, 0, 700, 20).dbm, "--");
}

// A report is accepted only with the right kind in its first byte and enough bytes for its
// firmware version. The input and output reader must check both before it writes, since a
// half-applied report would mix old and new states.
TEST(HelpdeskReportCases, ShortForeignAndCutReportsAreRefusedWhole) {
    const sim::HelpdeskState h = sim::HelpdeskState::Typical();
    Bytes status = sim::StatusSystemReport(h, 760);
    EXPECT_FALSE(hdreport::DecodeStatusSystem(status.data(), status.size() - 1)) << "one byte short";
    EXPECT_FALSE(hdreport::DecodeStatusSystem(status.data(), 0));
    // The length is not zero, so the refusal has to come from the null pointer itself, before a
    // byte is read.
    EXPECT_FALSE(hdreport::DecodeStatusSystem(nullptr, 239));
    // This comes after the length checks because it spoils the report: from here on the length is
    // right and only the kind is wrong.
    status[0] = hdreport::kStatusGer;
    EXPECT_FALSE(hdreport::DecodeStatusSystem(status.data(), status.size())) << "another kind";

    // The line and port tables: every report cut below what its firmware sends is refused and
    // changes nothing; whole it is applied.
    struct Case {
        const char* what;
        Bytes report;
        int version;
    };
    // The versions lie on different sides of the layout changes, so each kind of report is tried
    // in more than one form.
    const Case cases[] = {
        {"device state 5.35", sim::StatusGerReport(h, 535), 535},
        {"device state 4.50", sim::StatusGerReport(h, 450), 450},
        {"device state 3.99", sim::StatusGerReport(h, 399), 399},
        {"inputs and outputs 5.14", sim::KonfigIoReport(h, 514), 514},
        {"inputs and outputs 4.50", sim::KonfigIoReport(h, 450), 450},
        {"inputs and outputs 4.00", sim::KonfigIoReport(h, 400), 400},
        {"areas 4.00", sim::KonfigIoBerReport(h, 400), 400},
        {"areas 3.99", sim::KonfigIoBerReport(h, 399), 399},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hdreport::IoOptions o;
        o.version = c.version;
        hdreport::IoTables t;
        // This copy is the measure for "changes nothing"; it has to be taken before the first call
        // that could write.
        const hdreport::IoTables before = t;
        // The reader's idea of the size and the simulator's builder must agree to the byte.
        // Otherwise the report cut by one byte below would not lie exactly on the limit.
        EXPECT_EQ(hdreport::IoReportSize(c.report[0], c.version), c.report.size());
        EXPECT_EQ(hdreport::ApplyIoReport(t, c.report.data(), c.report.size() - 1, o),
                  hdreport::Applied::Short);
        EXPECT_EQ(t.lineRest, before.lineRest);
        EXPECT_EQ(t.lineKonfig, before.lineKonfig);
        EXPECT_EQ(t.lineArea, before.lineArea);
        EXPECT_FALSE(t.statusSeen);
        // The same tables are used again, which shows that a refusal leaves them fit for the next
        // report.
        EXPECT_EQ(hdreport::ApplyIoReport(t, c.report.data(), c.report.size(), o), hdreport::Applied::Ok);
        Bytes foreign = c.report;
        // The status report of the system is a known kind, but not one for these tables, so the
        // answer is WrongKind and not Short.
        foreign[0] = hdreport::kStatusSystem;
        EXPECT_EQ(hdreport::ApplyIoReport(t, foreign.data(), foreign.size(), o),
                  hdreport::Applied::WrongKind);
    }
}

// The changes combine the line states on purpose, so that each LED colour and mark has one line to
// show it. All indexes here count from 0, while line numbers reported by the device count from 1.
TEST(HelpdeskReportCases, LinePortAndAreaStatesAsTheDeviceReportsThem) {
    sim::HelpdeskState h = sim::HelpdeskState::Typical();
    h.lines[2].rest = false;
    h.lines[3].sabotage = true;
    h.lines[4].rest = false;
    h.lines[4].sabotage = true;
    h.lines[5].blocked = true;
    h.lines[6].blocked = true;
    h.lines[6].rest = false;
    h.lines[7].fault = true;
    h.lines[6].area = 3;
    h.lines[9].area = 3;
    h.lines[9].blocked = true;
    h.ports[1].active = true;
    // This port has to be made to exist first; a port that does not exist stays grey, as port 20
    // shows below.
    h.ports[140].exists = true;
    h.ports[140].active = true;
    h.ports[3].inverted = true;
    h.outputAInverted = true;
    h.areas[3] = {true, true, false};
    h.sabotageState = 2;
    h.virtualLines[0] = {true, false, 1};

    auto apply = [](hdreport::IoTables& t, const Bytes& r, const hdreport::IoOptions& o) {
        EXPECT_EQ(hdreport::ApplyIoReport(t, r.data(), r.size(), o), hdreport::Applied::Ok);
    };
    hdreport::IoOptions o;
    o.version = 535;
    o.areaFromLines = true;
    hdreport::IoTables t;
    // The three reports fill the same tables one after another, and the checks below need parts
    // from each of them.
    apply(t, sim::KonfigIoReport(h, 535), o);
    apply(t, sim::KonfigIoBerReport(h, 535), o);
    apply(t, sim::StatusGerReport(h, 535), o);
    struct Line {
        std::size_t line;
        int led;
    };
    const Line lines[] = {{0, hdreport::kLedGreen},       {2, hdreport::kLedRed},
                          {3, hdreport::kLedGreenYellow}, {4, hdreport::kLedRedYellow},
                          {5, hdreport::kLedGreenMark},   {6, hdreport::kLedRedMark},
                          {7, hdreport::kLedYellow},      {20, hdreport::kLedGrey}};
    for (const Line& l : lines)
        EXPECT_EQ(hdreport::LineLed(t, l.line, 535), l.led) << "line " << l.line + 1;
    // The tables are the same as above. LineLed takes the version with each call, so the older
    // display follows from 449 alone.
    EXPECT_EQ(hdreport::LineLed(t, 3, 449), hdreport::kLedYellow) << "sabotage before 4.50";
    h.ports[5].active = true;
    h.ports[5].inverted = true;
    // Port 5 was changed after the first status report, so the tables learn of it only through a
    // second one.
    apply(t, sim::StatusGerReport(h, 535), o);
    // An existing port is green when exactly one of "active" and "inverted" is set: port 1 is
    // active only, port 3 inverted only. With neither (port 0) or both (port 5) it is red.
    EXPECT_EQ(hdreport::PortLed(t, 1), hdreport::kLedGreen);
    EXPECT_EQ(hdreport::PortLed(t, 0), hdreport::kLedRed);
    EXPECT_EQ(hdreport::PortLed(t, 3), hdreport::kLedGreen) << "inverted and not active";
    EXPECT_EQ(hdreport::PortLed(t, 5), hdreport::kLedRed) << "inverted and active";
    EXPECT_EQ(hdreport::PortLed(t, 140), hdreport::kLedGreen) << "a port above 128 from 5.14";
    EXPECT_EQ(hdreport::PortLed(t, 20), hdreport::kLedGrey);
    EXPECT_EQ(t.portInverted[3], 1);
    EXPECT_EQ(t.devOutAInv, 1);
    EXPECT_EQ(t.saboState, 2u);
    EXPECT_EQ(t.areaArmed[3], 1);
    EXPECT_EQ(t.areaActive[3], 1);
    EXPECT_EQ(t.areaUsed[3], 1);
    EXPECT_EQ(t.areaBlockedLine[3], 10u) << "the higher blocked line of the area wins";
    EXPECT_TRUE(t.virtPresent);
    EXPECT_EQ(t.virtArea[0], 1);
    EXPECT_EQ(t.virtRest[0], 0);

    // Firmware 5.00 with a short inputs-and-outputs report sends blocked lines per area; the
    // per-area index 0 blocks line 1.
    sim::HelpdeskState a = sim::HelpdeskState::Typical();
    a.lines[0].blocked = true;
    a.lines[0].area = 2;
    hdreport::IoOptions perArea;
    perArea.version = 500;
    // The version 500 lies below this limit of 501, which selects the blocked lines per area
    // instead of a map of single lines.
    perArea.blockMapVersion = 501;
    hdreport::IoTables p;
    apply(p, sim::StatusGerReport(a, 500), perArea);
    EXPECT_EQ(p.areaBlockedLine[2], 1u);
    EXPECT_EQ(p.lineBlocked[0], 1);
    // 0xFF marks an area without a blocked line. Area 0 keeps it, so the block was booked on the
    // line's own area 2.
    EXPECT_EQ(p.areaBlockedLine[0], 0xFFu);

    // Versions are numbers: "1000" is above 5.35 and reads the inverted ports.
    EXPECT_EQ(hdreport::VersionNumber("1000"), 1000);
    // One wrong character makes the whole version 0; the leading 4 is not kept.
    EXPECT_EQ(hdreport::VersionNumber("4x0"), 0);
    EXPECT_EQ(hdreport::VersionNumber(""), 0);
    hdreport::IoOptions modern;
    modern.version = hdreport::VersionNumber("1000");
    hdreport::IoTables m;
    apply(m, sim::StatusGerReport(h, 1000), modern);
    EXPECT_EQ(m.portInverted[3], 1);
}

TEST(HelpdeskReportCases, SecondEthernetInterface) {
    sim::HelpdeskState h = sim::HelpdeskState::Typical();
    h.eth2 = {true,
              2,
              true,
              true,
              false,
              {10, 1, 2, 3},
              {255, 0, 0, 0},
              {10, 0, 0, 1},
              {0xA, 0xB, 0xC, 0xD, 0xE, 0xF}};
    Bytes r = sim::StatusIpDevReport(h);
    auto s = hdreport::DecodeStatusIpDev(r.data(), r.size());
    // The checks below read through the optional, so the test has to stop here if the report was
    // refused.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->interfaceCode, hdreport::kIpDevEth2);
    EXPECT_TRUE(s->dhcp);
    EXPECT_EQ(hdreport::Dotted(s->address), "10.1.2.3");
    EXPECT_EQ(hdreport::Dotted(s->gateway), "10.0.0.1");
    EXPECT_EQ(hdreport::MacText(s->mac), "0A-0B-0C-0D-0E-0F");
    EXPECT_EQ(hdreport::IpDevLed(*s), hdreport::kLedGreen);
    // Nothing but the fault changes, so the fault alone turns the LED from green to red.
    h.eth2.fault = true;
    r = sim::StatusIpDevReport(h);
    EXPECT_EQ(hdreport::IpDevLed(*hdreport::DecodeStatusIpDev(r.data(), r.size())), hdreport::kLedRed);
    h.eth2 = {};
    // The reset above cleared the interface code too. It is set again so that the missing link is
    // what makes the LED red.
    h.eth2.interfaceCode = 2;
    r = sim::StatusIpDevReport(h);
    EXPECT_EQ(hdreport::IpDevLed(*hdreport::DecodeStatusIpDev(r.data(), r.size())), hdreport::kLedRed)
        << "no link";
    EXPECT_FALSE(hdreport::DecodeStatusIpDev(r.data(), r.size() - 1));
    r[0] = hdreport::kStatusGer;
    EXPECT_FALSE(hdreport::DecodeStatusIpDev(r.data(), r.size()));
}

// There is nothing to compare here: the results are dropped, and a read past the end shows only as
// a crash or through a memory checker.
TEST(HelpdeskReportCases, GarbledReportsNeverReadPastTheirEnd) {
    // Random bytes of every length and kind: each reader stays within the report.
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 259, so empty reports are among them, which is why the first byte
        // is set only after a check.
        Bytes r(static_cast<std::size_t>(rng() % 260));
        for (auto& b : r)
            b = static_cast<std::uint8_t>(rng());
        // A free random byte would seldom be a kind the readers know, and most rounds would end at
        // the kind check. With 0 to 9 more of them get to the fields.
        if (!r.empty()) r[0] = static_cast<std::uint8_t>(rng() % 10);
        (void)hdreport::DecodeStatusSystem(r.data(), r.size());
        (void)hdreport::DecodeStatusIpDev(r.data(), r.size());
        hdreport::IoTables t;
        hdreport::IoOptions o;
        // Versions from 0 to 1199 take in the layouts of old firmware as well as numbers with four
        // digits.
        o.version = static_cast<int>(rng() % 1200);
        o.areaFromLines = (rng() & 1) != 0;
        (void)hdreport::ApplyIoReport(t, r.data(), r.size(), o);
    }
}

} // namespace
