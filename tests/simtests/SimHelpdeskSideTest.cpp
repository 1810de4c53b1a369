// The helpdesk side of the simulated device as the program's decoder meets it: the status
// stream and its reports of changes, the commands and tests with their effects on the device's
// state, the timed effects, the faults of the reports and the dropped link.
#include "SimProgramLink.h"

#include "DeviceCommands.h"
#include "HelpdeskCodes.h"
#include "HelpdeskReports.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sim;
using simtest::Got;
using simtest::ProgramLink;
using Bytes = std::vector<std::uint8_t>;

// Both payloads travel under the HDREQ command. The bytes 1, 1 start the status stream and 0, 0
// stop it; the stop is answered with the ACK alone, while the start brings a whole burst of
// reports.
const Bytes kStatusOn{HDREQ_STATUS_INFO, 1, 1};
const Bytes kStatusOff{HDREQ_STATUS_INFO, 0, 0};

/// HDREQ_PWD_FCT as the program builds it: 54 bytes, the password scrambled from byte 3, the
/// version flag in byte 32, the number again in byte 33 and the arguments from byte 34.
Bytes PwdFct(std::uint8_t fn, std::uint8_t number, const Bytes& args = {},
             const std::string& password = "1234") {
    // The zero filling matters: an empty password leaves bytes 3 to 31 at zero, and this is how
    // the tests below send a request without one. A password may have up to 29 characters before
    // it reaches byte 32, and the arguments up to 20 bytes before they pass the end.
    Bytes p(54, 0);
    p[0] = HDREQ_PWD_FCT;
    p[1] = fn;
    p[2] = number;
    // Each character is XORed with 0x17, so '1' (0x31) travels as 0x26. No length goes along; the
    // zeros behind the last character mark the end.
    for (std::size_t i = 0; i < password.size(); ++i)
        p[3 + i] = static_cast<std::uint8_t>(password[i] ^ 0x17);
    p[32] = 1;
    p[33] = number;
    std::copy(args.begin(), args.end(), p.begin() + 34);
    return p;
}

/// The report codes of the helpdesk reports among the answers.
std::vector<int> Codes(const std::vector<Got>& got) {
    // The codes keep the order of arrival, so a test that compares the list checks the order of
    // the reports as well as their presence. The ACK and the short answers such as 1b are passed
    // over.
    std::vector<int> codes;
    for (const Got& g : got)
        if (g.Is('2', 'q') && !g.payload.empty()) codes.push_back(g.payload[0]);
    return codes;
}

/// The payload of the last helpdesk report (of the code, when one is given) among the answers;
/// empty when none came.
Bytes LastReport(const std::vector<Got>& got, int code = -1) {
    // The search runs from the newest answer backwards. With a code of -1 any helpdesk report
    // matches; with a code given, an empty payload is skipped before its first byte is read.
    for (auto it = got.rbegin(); it != got.rend(); ++it)
        if (it->Is('2', 'q') && (code < 0 || (!it->payload.empty() && it->payload[0] == code)))
            return it->payload;
    return {};
}

/// A logged-in link whose status stream runs and whose first burst is taken.
struct Streaming {
    // The settings come in by value, so a test's own copy stays intact and can still be compared
    // with the reports later. The login has to come before the request that starts the stream.
    explicit Streaming(SimSettings s = {}) : link(std::move(s)) {
        link.Login();
        burst = link.Send('2', HDREQ, kStatusOn);
    }
    ProgramLink link;
    // Holds the ACK at index 0 as well, so the first report is burst[1].
    std::vector<Got> burst;
};

// Module 2 is given a type and switched off so that both the position of a module's type and its
// bit in the mask of switched-off modules can be checked.
TEST(SimHelpdeskSide, SystemInfoGrantsOrRefusesTheAccessAndNamesTheModules) {
    for (bool granted : {true, false}) {
        SimSettings s;
        s.helpdesk.accessGranted = granted;
        s.helpdesk.state.modules[2].type = 5;
        s.helpdesk.state.modules[2].off = true;
        ProgramLink link(s);
        link.Login();
        const auto got = link.Send('2', HDREQ, {HDREQ_SYSTEM_INFO});
        // Asserted rather than expected, because got[1] below exists only when both answers came.
        ASSERT_EQ(simtest::Show(got), "ACK 2q");
        const Bytes& p = got[1].payload;
        ASSERT_EQ(p.size(), 95u);
        EXPECT_EQ(p[0], HD_SYSTEM_INFO);
        // Bit 0 carries the granted access: 3 is both bits, 2 is bit 1 alone.
        EXPECT_EQ(p[1], granted ? 3 : 2); // bit 1: the maintenance state is shown
        // The type of module 2 stands at byte 79. Its off flag is bit 2 of byte 93, 1 << 2 = 0x04,
        // and byte 94 stays clear.
        EXPECT_EQ(p[79], 5);
        EXPECT_EQ(p[93], 0x04);
        EXPECT_EQ(p[94], 0);
    }
}

TEST(SimHelpdeskSide, TheStreamBeginsWithEveryReportAndRepeatsTheStatusEachInterval) {
    SimSettings s;
    // Without the second interface the burst has four reports; its presence adds HD_STATUS_IPDEV
    // as the fifth.
    s.helpdesk.state.eth2.present = true;
    Streaming st(s);
    ProgramLink& link = st.link;
    EXPECT_EQ(simtest::Show(st.burst), "ACK 2q 2q 2q 2q 2q");
    EXPECT_EQ(Codes(st.burst), (std::vector<int>{HD_KONFIG_IO, HD_KONFIG_IO_BER, HD_STATUS_SYSTEM,
                                                 HD_STATUS_GER, HD_STATUS_IPDEV}));
    EXPECT_TRUE(link.device.StatusStreamOn());
    // The interval is 1000 ms: 999 ms stay silent and the first step of the loop adds the missing
    // millisecond.
    EXPECT_EQ(simtest::Show(link.Advance(999)), "");
    // These are the nine short intervals with the two status reports alone. The tenth, checked
    // after the loop, repeats the full set of the first burst.
    for (int cycle = 1; cycle < 10; ++cycle)
        EXPECT_EQ(Codes(link.Advance(cycle == 1 ? 1 : 1000)),
                  (std::vector<int>{HD_STATUS_SYSTEM, HD_STATUS_GER}))
            << cycle;
    // Every tenth interval the presence, the areas and the second interface ride along.
    EXPECT_EQ(Codes(link.Advance(1000)), (std::vector<int>{HD_KONFIG_IO, HD_KONFIG_IO_BER, HD_STATUS_SYSTEM,
                                                           HD_STATUS_GER, HD_STATUS_IPDEV}));
    // The keep-alive is answered with the lone ACK alone, in between.
    EXPECT_EQ(simtest::Show(link.Send('2', BKMD_REM_KEEPALIVE)), "ACK");
    // Stopping the stream brings no 2u. That message comes when the device itself ends the
    // helpdesk, as EndHelpdesk does below, even with the stream already off.
    EXPECT_EQ(simtest::Show(link.Send('2', HDREQ, kStatusOff)), "ACK");
    EXPECT_FALSE(link.device.StatusStreamOn());
    EXPECT_EQ(simtest::Show(link.Advance(5000)), "");
    link.device.EndHelpdesk();
    EXPECT_EQ(simtest::Show(link.Collect()), "2u");
}

// The burst counts towards the limit: four reports at once and two in the next interval make six.
// The 2u follows directly behind the sixth, and the stream is off from then on.
TEST(SimHelpdeskSide, TheDeviceEndsTheHelpdeskAfterSoManyReports) {
    SimSettings s;
    s.helpdesk.endAfterReports = 6;
    Streaming st(s);
    EXPECT_EQ(simtest::Show(st.burst), "ACK 2q 2q 2q 2q");
    EXPECT_EQ(simtest::Show(st.link.Advance(1000)), "2q 2q 2u");
    EXPECT_FALSE(st.link.device.StatusStreamOn());
    EXPECT_EQ(simtest::Show(st.link.Advance(5000)), "");
}

TEST(SimHelpdeskSide, GivenPayloadsReplaceTheReportsOfTheState) {
    SimSettings s;
    // One given payload goes out per turn: the first at the start of the stream, the second one
    // interval later. They stand in for the whole set, so the burst has a single report.
    s.helpdesk.statusReports = {Bytes{HD_STATUS_SYSTEM, 1, 2}, Bytes{HD_STATUS_GER}};
    Streaming st(s);
    EXPECT_EQ(simtest::Show(st.burst), "ACK 2q");
    EXPECT_EQ(st.burst[1].payload, (Bytes{HD_STATUS_SYSTEM, 1, 2}));
    // A triggered line would normally send HD_STATUS_GER at once. With given payloads the change
    // causes no report, and the next payload still waits for the full interval.
    st.link.device.ChangeHelpdesk([](HelpdeskState& h) { h.lines[0].rest = false; });
    EXPECT_EQ(simtest::Show(st.link.Advance(999)), "");
    EXPECT_EQ(LastReport(st.link.Advance(1)), Bytes{HD_STATUS_GER});
}

TEST(SimHelpdeskSide, AChangeGoesOutAtOnceInTheReportThatShowsIt) {
    struct Case {
        const char* name;
        std::function<void(HelpdeskState&)> change;
        // The expected reports in the order they are sent; an empty list means that the change
        // must stay silent.
        std::vector<int> codes;
    } cases[] = {
        {"line triggered", [](HelpdeskState& h) { h.lines[2].rest = false; }, {HD_STATUS_GER}},
        {"port on", [](HelpdeskState& h) { h.ports[140].active = true; }, {HD_STATUS_GER}},
        {"line added", [](HelpdeskState& h) { h.lines[19].exists = true; }, {HD_KONFIG_IO}},
        {"line moved to another area", [](HelpdeskState& h) { h.lines[4].area = 2; }, {HD_KONFIG_IO_BER}},
        {"mains fault", [](HelpdeskState& h) { h.system.mainsOk = false; }, {HD_STATUS_SYSTEM}},
        {"signal", [](HelpdeskState& h) { h.gsm.level = 17; }, {HD_STATUS_SYSTEM}},
        {"second interface link", [](HelpdeskState& h) { h.eth2.linkUp = true; }, {HD_STATUS_IPDEV}},
        {"nothing that travels", [](HelpdeskState& h) { h.lines[0].rest = true; }, {}},
        {"two at once",
         [](HelpdeskState& h) {
             // The line is changed before the battery, yet HD_STATUS_SYSTEM is expected first: the
             // order of the reports is fixed and does not follow the order of the changes.
             h.lines[3].rest = false;
             h.system.batteryOk = false;
         },
         {HD_STATUS_SYSTEM, HD_STATUS_GER}},
    };
    for (const Case& c : cases) {
        SimSettings s;
        // The case of the second interface's link needs it present, since its report is otherwise
        // not part of the stream. A new link for each case keeps one change from showing up in the
        // next.
        s.helpdesk.state.eth2.present = true;
        Streaming st(s);
        // Time is not advanced between the change and Collect, so a report found here was caused
        // by the change and not by the interval.
        st.link.device.ChangeHelpdesk(c.change);
        EXPECT_EQ(Codes(st.link.Collect()), c.codes) << c.name;
    }
    // Changes made before the report goes out travel in one report.
    Streaming st;
    // Two separate calls, in contrast to the case above that changes two values in one call. Both
    // concern the same report, so a single HD_STATUS_GER is expected.
    st.link.device.ChangeHelpdesk([](HelpdeskState& h) { h.lines[2].rest = false; });
    st.link.device.ChangeHelpdesk([](HelpdeskState& h) { h.lines[3].rest = false; });
    const auto got = st.link.Collect();
    ASSERT_EQ(Codes(got), std::vector<int>{HD_STATUS_GER});
    EXPECT_EQ(LastReport(got)[1], 0xF3);
    // Without the stream a change waits for the next stream.
    EXPECT_EQ(simtest::Show(st.link.Send('2', HDREQ, kStatusOff)), "ACK");
    // The mains fault would be reported at once in a running stream. The three seconds cover
    // several intervals, so neither the change nor the clock may bring a report now.
    st.link.device.ChangeHelpdesk([](HelpdeskState& h) { h.system.mainsOk = false; });
    EXPECT_EQ(simtest::Show(st.link.Advance(3000)), "");
}

// Each case sends its requests to a newly logged-in device and then compares three things: the
// answers, the resulting state and the device's own wording of the request. Refused requests must
// also leave the state as it was. Maintenance shows the arithmetic: switching on gives 30 minutes,
// and one extension adds 15 to make 45.
TEST(SimHelpdeskSide, CommandsChangeTheDevice) {
    using Check = std::function<bool(const HelpdeskState&)>;
    struct Case {
        const char* name;
        // May be left empty, in which case the device runs with the default settings.
        std::function<void(SimSettings&)> setup;
        // Sent in order on one link, so earlier requests prepare the state for the last one, such
        // as blocking a line before releasing it.
        std::vector<std::pair<std::uint8_t, Bytes>> requests; ///< '2' frames: command and payload
        // A plain ACK or ACK 1b stands for a request carried out, 1c for one refused because its
        // target does not exist or its payload is too short, and 1d for a refused password.
        std::string answers;                                  ///< to the last request
        Check check;
        std::string what; ///< the device's reading of the last request
    } cases[] = {
        {"switch a port on",
         {},
         {{'P', {2, 1}}},
         "ACK",
         [](auto& h) { return h.ports[2].active; },
         "switch port 3 on"},
        {"switch it off again",
         {},
         {{'P', {2, 1}}, {'P', {2, 0}}},
         "ACK",
         [](auto& h) { return !h.ports[2].active; },
         "switch port 3 off"},
        {"a port that does not exist",
         {},
         {{'P', {9, 1}}},
         "ACK 1c",
         [](auto& h) { return !h.ports[9].active; },
         "switch port 10 on (refused)"},
        {"block a line",
         {},
         {{'Q', PwdFct(8, 4, {1})}},
         "ACK",
         [](auto& h) { return h.lines[4].blocked; },
         "block line 5"},
        {"release it",
         {},
         {{'Q', PwdFct(8, 4, {1})}, {'Q', PwdFct(8, 4, {0})}},
         "ACK",
         [](auto& h) { return !h.lines[4].blocked; },
         "release line 5"},
        {"a line that does not exist",
         {},
         {{'Q', PwdFct(8, 39, {1})}},
         "ACK 1c",
         [](auto& h) { return !h.lines[39].blocked; },
         "block line 40 (refused)"},
        {"arm an area",
         {},
         {{'Q', PwdFct(9, 0)}},
         "ACK",
         [](auto& h) { return h.areas[0].armed; },
         "area 0 armed"},
        {"an area not in use",
         {},
         {{'Q', PwdFct(9, 5)}},
         "ACK 1c",
         [](auto& h) { return !h.areas[5].armed; },
         "area 5 (refused)"},
        {"maintenance on",
         {},
         {{'Q', PwdFct(3, 1)}},
         "ACK",
         [](auto& h) { return h.system.maintenance && h.system.maintenanceMinutes == 30; },
         "maintenance on"},
        {"maintenance extended",
         {},
         {{'Q', PwdFct(3, 1)}, {'Q', PwdFct(3, 2)}},
         "ACK",
         [](auto& h) { return h.system.maintenanceMinutes == 45; },
         "maintenance extended"},
        {"maintenance off",
         {},
         {{'Q', PwdFct(3, 1)}, {'Q', PwdFct(3, 0)}},
         "ACK",
         [](auto& h) { return !h.system.maintenance && h.system.maintenanceMinutes == 0; },
         "maintenance off"},
        {"maintenance on needs the password",
         {},
         {{'Q', PwdFct(3, 1, {}, "")}},
         "ACK 1d",
         [](auto& h) { return !h.system.maintenance; },
         "password function 3 1 (password refused)"},
        {"maintenance extended without one",
         {},
         {{'Q', PwdFct(3, 1)}, {'Q', PwdFct(3, 2, {}, "")}},
         "ACK",
         [](auto& h) { return h.system.maintenanceMinutes == 45; },
         "maintenance extended"},
        {"maintenance off without one",
         {},
         {{'Q', PwdFct(3, 1)}, {'Q', PwdFct(3, 0, {}, "")}},
         "ACK",
         [](auto& h) { return !h.system.maintenance && h.system.maintenanceMinutes == 0; },
         "maintenance off"},
        {"sabotage reset",
         [](SimSettings& s) {
             // The overall sabotage state and the flag of a single line are both set, because the
             // reset has to clear both.
             s.helpdesk.state.sabotageState = 5;
             s.helpdesk.state.lines[1].sabotage = true;
         },
         {{'Q', PwdFct(10, 0)}},
         "ACK",
         [](auto& h) { return h.sabotageState == 0 && !h.lines[1].sabotage; },
         "sabotage reset"},
        {"queues deleted",
         [](SimSettings& s) { s.helpdesk.state.system.queueSms = true; },
         {{'Q', PwdFct(2, 0)}},
         "ACK",
         [](auto& h) { return !h.system.queueSms; },
         "delete the queues"},
        {"a tunnel up",
         {},
         {{'Q', {HDREQ_VPN, 1, 2}}},
         "ACK",
         [](auto& h) { return h.system.vpnBits == 0x04; },
         "vpn on tunnel 2"},
        {"fault simulation on path 1",
         {},
         {{'Q', {HDREQ_SIMULATION, 1, 1, 0, 0}}},
         "ACK 1b",
         [](auto& h) { return h.paths[0].faultSimulated && h.paths[0].state == 2; },
         "fault simulation path 1 on"},
        {"and off again",
         {},
         {{'Q', {HDREQ_SIMULATION, 1, 1, 0, 0}}, {'Q', {HDREQ_SIMULATION, 1, 0, 0, 0}}},
         "ACK 1b",
         [](auto& h) { return !h.paths[0].faultSimulated && h.paths[0].state == 1; },
         "fault simulation path 1 off"},
        {"a wrong password",
         {},
         {{'Q', PwdFct(8, 4, {1}, "9999")}},
         "ACK 1d",
         [](auto& h) { return !h.lines[4].blocked; },
         "password function 8 4 (password refused)"},
        {"an empty password",
         {},
         {{'Q', PwdFct(8, 4, {1}, "")}},
         "ACK 1d",
         [](auto& h) { return !h.lines[4].blocked; },
         "password function 8 4 (password refused)"},
        {"an empty password where the device takes it",
         [](SimSettings& s) { s.helpdesk.acceptEmptyTestPassword = true; },
         {{'Q', PwdFct(8, 4, {1}, "")}},
         "ACK",
         [](auto& h) { return h.lines[4].blocked; },
         "block line 5"},
        {"a test password of its own",
         [](SimSettings& s) { s.helpdesk.testPassword = "777"; },
         {{'Q', PwdFct(8, 4, {1}, "777")}},
         "ACK",
         [](auto& h) { return h.lines[4].blocked; },
         "block line 5"},
        {"a cut password function",
         {},
         {{'Q', Bytes{HDREQ_PWD_FCT, 8, 4, 0, 0}}},
         "ACK 1c",
         [](auto& h) { return !h.lines[4].blocked; },
         "password function 8 4 (too short)"},
        {"the help call",
         {},
         {{'O',
           [] {
               // The number starts at byte 2 and ends at the first of the remaining zeros. Bytes 0
               // and 1 appear as the two figures in front of it, hence "help call 0 3 0301234".
               Bytes p(27, 0);
               p[1] = 3;
               const std::string nr = "0301234";
               std::copy(nr.begin(), nr.end(), p.begin() + 2);
               return p;
           }()}},
         "ACK 1b",
         [](auto&) { return true; },
         "help call 0 3 0301234"},
    };
    for (const Case& c : cases) {
        SimSettings s;
        // An empty std::function throws when called, so the cases without a setup have to be
        // skipped here.
        if (c.setup) c.setup(s);
        ProgramLink link(s);
        link.Login();
        // Overwritten by each request, so after the loop it holds the answers to the last one
        // alone.
        std::vector<Got> got;
        for (const auto& [cmd, payload] : c.requests)
            got = link.Send('2', cmd, payload);
        EXPECT_EQ(simtest::Show(got), c.answers) << c.name;
        EXPECT_TRUE(c.check(link.device.Helpdesk())) << c.name;
        // Guards the call of back() below, which is undefined on an empty list.
        ASSERT_FALSE(link.device.HelpdeskRequests().empty()) << c.name;
        EXPECT_EQ(link.device.HelpdeskRequests().back().what, c.what) << c.name;
    }
}

TEST(SimHelpdeskSide, SettingTheClockMakesItValid) {
    SimSettings s;
    // The clock starts as not valid, so the flag at the end can only come from the command. The
    // test looks at that flag and not at the time that was set.
    s.helpdesk.state.system.clockValid = false;
    ProgramLink link(s);
    link.Login();
    EXPECT_EQ(simtest::Show(link.Send('1', BCTRL_UHR, {19, 12, 24, 8, 30, 5})), "ACK");
    EXPECT_TRUE(link.device.Helpdesk().system.clockValid);
}

TEST(SimHelpdeskSide, TimedEffectsEndByThemselves) {
    SimSettings s;
    // A reference into the settings, so the path has to be filled in before the link is built from
    // them. The address is set to a known value to see whether the same one returns after the
    // interruption.
    HdPath& gprs = s.helpdesk.state.paths[1];
    gprs.type = kPathGprs;
    gprs.pppAddress = {10, 1, 2, 3};
    s.helpdesk.state.gsm.signalQuery = true;
    // Sets how long the device takes to confirm a new key; the key check below advances by exactly
    // this time.
    s.helpdesk.tests.keyChangeMs = 3000;
    ProgramLink link(s);
    link.Login();
    // The lambda returns a copy, so each call gives a fresh snapshot of the state at that moment.
    auto now = [&] { return link.device.Helpdesk(); };

    // A line simulation locks its module's button for its time.
    EXPECT_EQ(simtest::Show(link.Send('2', HDREQ, {HDREQ_SIMULATION, 2, 1, 3, 0})), "ACK 1b");
    // The fourth byte of the request names module 3, so the lock is bit 3: 1 << 3 = 0x08.
    EXPECT_EQ(now().system.simLockBits, 0x08);
    // The lock lasts 10000 ms: it is still set after 9999 and gone one millisecond later.
    link.Advance(9999);
    EXPECT_EQ(now().system.simLockBits, 0x08);
    link.Advance(1);
    EXPECT_EQ(now().system.simLockBits, 0);

    // The signal test takes the data connection down and brings it back.
    EXPECT_EQ(simtest::Show(link.Send('2', HDREQ, {HDREQ_PPP_DISC, 1})), "ACK");
    // While the connection is down, its address is cleared and the signal query is off as well.
    // All of them have to come back after the 5000 ms below.
    EXPECT_FALSE(now().paths[1].up);
    EXPECT_EQ(now().paths[1].pppAddress, (Ipv4{}));
    EXPECT_FALSE(now().gsm.signalQuery);
    link.Advance(5000);
    EXPECT_TRUE(now().paths[1].up);
    EXPECT_EQ(now().paths[1].state, 1);
    // The address is the one configured above, so the device has to keep it through the
    // interruption instead of losing it with the cleared field.
    EXPECT_EQ(now().paths[1].pppAddress, (Ipv4{10, 1, 2, 3}));
    EXPECT_TRUE(now().gsm.signalQuery);

    // The new key is there at once and valid once the device confirms it.
    link.Send('2', HDREQ, PwdFct(PWD_KEY_CHANGE, 0));
    // Bit 0 stands for the first key. Directly after the change it is available but no longer
    // valid, until the confirmation sets the second bit mask too.
    EXPECT_EQ(now().system.keyAvail & 1, 1);
    EXPECT_EQ(now().system.keyValid & 1, 0);
    link.Advance(3000);
    EXPECT_EQ(now().system.keyValid & 1, 1);

    // Maintenance counts down a minute at a time and ends by itself.
    link.Send('2', HDREQ, PwdFct(PWD_MAINTENANCE, 1));
    // Maintenance starts with 30 minutes, so one minute leaves 29.
    link.Advance(60000);
    EXPECT_EQ(now().system.maintenanceMinutes, 29);
    // The remaining 29 minutes pass in one step. The device has to work off each of the minutes
    // that fell due, and reaching 0 also clears the maintenance flag.
    link.Advance(29 * 60000);
    EXPECT_EQ(now().system.maintenanceMinutes, 0);
    EXPECT_FALSE(now().system.maintenance);
}

TEST(SimHelpdeskSide, AKeyChangeTheDeviceNeverConfirmsStaysAFault) {
    SimSettings s;
    s.helpdesk.tests.keyChangeConfirms = false;
    // The slot from the settings decides which key is replaced: bit 2 appears below although the
    // request carries the number 1.
    s.helpdesk.tests.keyChangeSlot = 2;
    ProgramLink link(s);
    link.Login();
    link.Send('2', HDREQ, PwdFct(PWD_KEY_CHANGE, 1));
    // Two minutes are far beyond the three seconds that the confirmed key change above was given.
    link.Advance(120000);
    // 0x0005 is bit 0 for the key that was there before and bit 2 for the new one. In keyValid bit
    // 2 stays missing, and this difference between the masks is the fault.
    EXPECT_EQ(link.device.Helpdesk().system.keyAvail, 0x0005);
    EXPECT_EQ(link.device.Helpdesk().system.keyValid, 0x0001);
}

TEST(SimHelpdeskSide, MaintenanceSetByTheTestCountsDownToo) {
    Streaming st;
    // The state is written directly, without the maintenance command, so the countdown has to
    // start from the change of the state itself.
    st.link.device.ChangeHelpdesk([](HelpdeskState& h) {
        h.system.maintenance = true;
        h.system.maintenanceMinutes = 2;
    });
    ASSERT_EQ(Codes(st.link.Collect()), std::vector<int>{HD_STATUS_SYSTEM});
    // The minute after the change shows 1 left, the next one the end.
    std::vector<Got> got;
    // Sixty steps of one second make up the minute. The answers of all steps are collected, as the
    // report that matters is the last system report among them.
    for (int s = 0; s < 60; ++s) {
        const auto more = st.link.Advance(1000);
        got.insert(got.end(), more.begin(), more.end());
    }
    // The code is needed here: each interval ends with HD_STATUS_GER, so the last report of any
    // kind would be the wrong one.
    const Bytes last = LastReport(got, HD_STATUS_SYSTEM);
    ASSERT_EQ(last.size(), 239u);
    // Byte 117 carries the minutes left: 2 at the change, 1 after the first minute.
    EXPECT_EQ(last[117], 1);
    st.link.Advance(60000);
    EXPECT_FALSE(st.link.device.Helpdesk().system.maintenance);
}

TEST(SimHelpdeskSide, SystemCheckItemsRunThenEnd) {
    SimSettings s;
    // A result is a status and a time in milliseconds. The -1 stands for no time and travels as
    // 0xFF, 0xFF.
    s.helpdesk.tests.systemCheck[SYSCHK_IP_DNS] = {STS_ERROR, -1};
    s.helpdesk.tests.unreachable = {{10, 9, 9, 9}};
    // The key is the destination and the number within it, the same pair as in the request's
    // arguments. The 900 ms are 0x0384 and travel low byte first as 0x84, 0x03.
    s.helpdesk.tests.destinationPing[{0, 1}] = {STS_ERROR, 900};
    struct Case {
        const char* name;
        Bytes request;
        // The report holds its code 6, the item, the status and the time in two bytes. Status 1
        // means running, 3 done, 4 failed, 2 stopped and 0 that the item cannot be run. The time
        // is 0 as long as there is no result.
        Bytes first;  ///< at once
        Bytes result; ///< after the result time; empty: none comes
    } cases[] = {
        {"gateway", PwdFct(7, SYSCHK_IP_GATEWAY), {6, 23, 1, 0, 0}, {6, 23, 3, 20, 0}},
        {"link state carries no time", PwdFct(7, SYSCHK_IP_LINK), {6, 16, 1, 0, 0}, {6, 16, 3, 0, 0}},
        {"a failing dns", PwdFct(7, SYSCHK_IP_DNS), {6, 24, 1, 0, 0}, {6, 24, 4, 0xFF, 0xFF}},
        {"manual ping",
         PwdFct(7, SYSCHK_IP_PING_ADR, {192, 168, 1, 1, 32, 0, 2}),
         {6, 21, 1, 0, 0},
         {6, 21, 3, 20, 0}},
        {"manual ping without answer",
         PwdFct(7, SYSCHK_IP_PING_ADR, {10, 9, 9, 9, 32, 0, 0}),
         {6, 21, 1, 0, 0},
         {6, 21, 4, 0xFF, 0xFF}},
        {"destination number", PwdFct(7, SYSCHK_IP_PING_ZIEL, {0, 0}), {6, 26, 1, 0, 0}, {6, 26, 3, 20, 0}},
        {"destination number failing",
         PwdFct(7, SYSCHK_IP_PING_ZIEL, {0, 1}),
         {6, 26, 1, 0, 0},
         {6, 26, 4, 0x84, 0x03}},
        {"an empty number", PwdFct(7, SYSCHK_IP_PING_ZIEL, {0, 2}), {6, 26, 0, 0, 0}, {}},
        {"a destination the device lacks", PwdFct(7, SYSCHK_IP_PING_ZIEL, {6, 0}), {6, 26, 0, 0, 0}, {}},
        {"an item without meaning", PwdFct(7, 19), {6, 19, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        // Each case gets its own link, so no item from an earlier case can still be running.
        ProgramLink link(s);
        link.Login();
        EXPECT_EQ(LastReport(link.Send('2', HDREQ, c.request)), c.first) << c.name;
        // The result is due after 300 ms: nothing may come at 299, and the next millisecond brings
        // it.
        EXPECT_EQ(simtest::Show(link.Advance(299)), "") << c.name;
        // LastReport gives an empty payload when nothing arrived, so the cases without a result
        // pass through the same comparison.
        EXPECT_EQ(LastReport(link.Advance(1)), c.result) << c.name;
    }
    // Stopped while an item runs, the device closes it as not done at once; its result never comes.
    ProgramLink link(s);
    link.Login();
    // The item is still running when the stop follows, since no time is advanced in between.
    link.Send('2', HDREQ, PwdFct(7, SYSCHK_IP_NTP));
    EXPECT_EQ(LastReport(link.Send('2', HDREQ, PwdFct(7, SYSCHK_STOP))), (Bytes{6, 25, 2, 0, 0}));
    EXPECT_EQ(simtest::Show(link.Advance(5000)), "");
    // A second stop finds nothing running, so it brings the ACK and no report.
    EXPECT_EQ(simtest::Show(link.Send('2', HDREQ, PwdFct(7, SYSCHK_STOP))), "ACK");
}

TEST(SimHelpdeskSide, CommissioningStepsNeedTheStartedTestMode) {
    SimSettings s;
    // Event 3 and the second number of destination 0 are set to fail, so the steps below can show
    // a failure next to a success of the same kind.
    s.helpdesk.tests.events[3] = STS_ERROR;
    s.helpdesk.tests.destinationCall[{0, 1}] = {STS_ERROR, 0};
    s.helpdesk.tests.eventTestByKind[2] = STS_ERROR; // routine calls fail
    ProgramLink link(s);
    link.Login();
    // Before the start a step is turned down at once with status 0, even though event 2 would
    // succeed.
    EXPECT_EQ(LastReport(link.Send('2', HDREQ, PwdFct(5, INBCHK_EVT, {2, 0, 0}))), (Bytes{7, 17, 0}));
    // The start itself has no running phase: it reports status 3 immediately.
    EXPECT_EQ(LastReport(link.Send('2', HDREQ, PwdFct(5, INBCHK_START))), (Bytes{7, 1, 3}));
    // The steps share one link and run in order, as the started test mode has to last through all
    // of them. Their reports have three bytes, the code 7, the step and the status, without the
    // time of the system check.
    struct Step {
        Bytes request;
        Bytes first, result;
    } steps[] = {
        {PwdFct(5, INBCHK_EVT, {2, 0, 0}), {7, 17, 1}, {7, 17, 3}},
        {PwdFct(5, INBCHK_EVT, {3, 1, 255}), {7, 17, 1}, {7, 17, 4}},
        {PwdFct(5, INBCHK_PROTOCOL), {7, 18, 1}, {7, 18, 3}},
        {PwdFct(5, INBCHK_VB_ZIEL, {0, 0}), {7, 16, 1}, {7, 16, 3}},
        {PwdFct(5, INBCHK_VB_ZIEL, {0, 1}), {7, 16, 1}, {7, 16, 4}},
        {PwdFct(5, INBCHK_VB_ZIEL, {0, 3}), {7, 16, 0}, {}},
        {PwdFct(5, INBCHK_EVT_FLEX, {1, 0, 0, 0}), {7, 19, 1}, {7, 19, 3}},
        {PwdFct(5, INBCHK_EVT_FLEX, {2, 0, 0, 0}), {7, 19, 1}, {7, 19, 4}},
    };
    for (const Step& st : steps) {
        // A step that can run answers with status 1 and gives its result 300 ms later. For {0, 3}
        // the status is 0 and both the result and the answer after the wait are empty.
        EXPECT_EQ(LastReport(link.Send('2', HDREQ, st.request)), st.first);
        EXPECT_EQ(LastReport(link.Advance(300)), st.result);
    }
    // The stop ends the test mode and drops a pending result.
    link.Send('2', HDREQ, PwdFct(5, INBCHK_EVT, {4, 0, 0}));
    EXPECT_EQ(LastReport(link.Send('2', HDREQ, PwdFct(5, INBCHK_STOPP))), (Bytes{7, 0, 3}));
    EXPECT_EQ(simtest::Show(link.Advance(1000)), "");
    // With the test mode ended, the protocol step that succeeded above is turned down again.
    EXPECT_EQ(LastReport(link.Send('2', HDREQ, PwdFct(5, INBCHK_PROTOCOL))), (Bytes{7, 18, 0}));

    // A refused start leaves the test mode off.
    s.helpdesk.tests.startStatus = STS_ERROR;
    ProgramLink refused(s);
    refused.Login();
    EXPECT_EQ(LastReport(refused.Send('2', HDREQ, PwdFct(5, INBCHK_START))), (Bytes{7, 1, 4}));
    EXPECT_EQ(LastReport(refused.Send('2', HDREQ, PwdFct(5, INBCHK_PROTOCOL))), (Bytes{7, 18, 0}));
}

TEST(SimHelpdeskSide, DestinationsByIndex) {
    ProgramLink link;
    link.Login();
    const Bytes first = LastReport(link.Send('2', HDREQ, {HDREQ_ZIELE, 0}));
    ASSERT_EQ(first.size(), 108u);
    // Byte 2 repeats the index asked for and the name follows from byte 3, ended by a zero.
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[3])), "Leitstelle");
    // An index without a destination still brings a report of the full 108 bytes; the 255 in place
    // of the index tells the two apart.
    const Bytes none = LastReport(link.Send('2', HDREQ, {HDREQ_ZIELE, 7}));
    ASSERT_EQ(none.size(), 108u);
    EXPECT_EQ(none[2], 255);
}

TEST(SimHelpdeskSide, HistoriesAndQueuesArriveAsTerminalText) {
    SimSettings s;
    // Histories are stored by kind. Kind 1 has entries here and kind 2 has none, so a request for
    // kind 2 brings historyText instead.
    s.helpdesk.histories[1] = {"001 Alarm Linie 1", "002 Ruhe Linie 1", "003 Netz"};
    s.helpdesk.historyText = "keine Eintraege\r\n";
    s.helpdesk.consoleText = "NSL: 0\r\n";
    struct Case {
        // The second byte of a history request is the kind and the fourth the number of entries
        // wanted. A 2 gives the newest two, oldest first; 0 gives all, and so does 40, which is
        // more than the three there are.
        Bytes request;
        std::string text;
    } cases[] = {
        {{HDREQ_HISTORY, 1, 0, 2, 0}, "002 Ruhe Linie 1\r\n003 Netz\r\n"},
        {{HDREQ_HISTORY, 1, 0, 0, 0}, "001 Alarm Linie 1\r\n002 Ruhe Linie 1\r\n003 Netz\r\n"},
        {{HDREQ_HISTORY, 1, 0, 40, 0}, "001 Alarm Linie 1\r\n002 Ruhe Linie 1\r\n003 Netz\r\n"},
        {{HDREQ_HISTORY, 2, 0, 5, 0}, "keine Eintraege\r\n"},
        {{HDREQ_CONSOLE, 1}, "NSL: 0\r\n"},
    };
    for (const Case& c : cases) {
        ProgramLink link(s);
        link.Login();
        // The text does not come as a framed answer, so the list shows the ACK alone and the text
        // is gathered in link.text. A new link per case starts with that text empty.
        EXPECT_EQ(simtest::Show(link.Send('2', HDREQ, c.request)), "ACK");
        EXPECT_EQ(link.text, c.text);
    }
    // Deleting the first-trigger history empties kind 4.
    s.helpdesk.histories[4] = {"001 Erstausloesung"};
    ProgramLink link(s);
    link.Login();
    // The deletion adds no text of its own, so the comparison below sees just the answer to the
    // history request. With kind 4 emptied, that answer is the text for a history without entries.
    link.Send('2', HDREQ, PwdFct(PWD_DELETE_FIRST_TRIGGER, 0));
    link.Send('2', HDREQ, {HDREQ_HISTORY, 4, 0, 0, 0});
    EXPECT_EQ(link.text, "keine Eintraege\r\n");
}

TEST(SimHelpdeskSide, ReportsDamagedOnPurpose) {
    using Kind = HdReportFault::Kind;
    struct Case {
        const char* name;
        // A fault names the report code, or -1 for any, then its kind and the size for Cut and
        // Extend. The last case adds how many matching reports pass first and how often the fault
        // strikes: 2 and 1 hit the third report alone.
        HdReportFault fault;
        // Undamaged, the four reports have 111, 209, 239 and 214 bytes. Garbling keeps the length,
        // so its sizes look normal, while a dropped report is missing from the list.
        std::vector<std::size_t> sizes; ///< of the burst's reports
    } cases[] = {
        {"cut", {HD_STATUS_SYSTEM, Kind::Cut, 10}, {111, 209, 10, 214}},
        {"grown", {HD_STATUS_GER, Kind::Extend, 250}, {111, 209, 239, 250}},
        {"garbled", {HD_KONFIG_IO, Kind::Garble, 0}, {111, 209, 239, 214}},
        {"dropped", {HD_KONFIG_IO_BER, Kind::Drop, 0}, {111, 239, 214}},
        {"any report", {-1, Kind::Cut, 1, 2, 1}, {111, 209, 1, 214}},
    };
    for (const Case& c : cases) {
        SimSettings s;
        s.helpdesk.reportFaults = {c.fault};
        Streaming st(s);
        std::vector<std::size_t> sizes;
        for (const Got& g : st.burst)
            if (g.Is('2', 'q')) sizes.push_back(g.payload.size());
        EXPECT_EQ(sizes, c.sizes) << c.name;
    }
    SimSettings s;
    s.helpdesk.reportFaults = {{HD_KONFIG_IO, Kind::Garble, 0}};
    Streaming st(s);
    // The ACK and four reports; the size has to be certain before burst[1] is read.
    ASSERT_EQ(st.burst.size(), 5u);
    // Garbling leaves the code byte alone, so the report is still recognised by its code while its
    // content differs from the one built from the same state.
    EXPECT_EQ(st.burst[1].payload[0], HD_KONFIG_IO);
    EXPECT_NE(st.burst[1].payload, KonfigIoReport(s.helpdesk.state, 711));
    // A fault that has run its times is spent: the next KONFIG_IO travels whole.
    st.link.device.ChangeHelpdesk([](HelpdeskState& h) { h.lines[30].exists = true; });
    const Bytes next = LastReport(st.link.Collect());
    EXPECT_EQ(next.size(), 111u);
    EXPECT_EQ(next[4], 0x40);
}

TEST(SimHelpdeskSide, TheLinkDropsAfterSoManyReportsUntilANewSession) {
    SimSettings s;
    // The burst would have four reports; the link goes after the third, so the last one is lost.
    s.helpdesk.dropLinkAfterReports = 3;
    Streaming st(s);
    EXPECT_EQ(simtest::Show(st.burst), "ACK 2q 2q 2q");
    // Taking the drop also clears it, so the second call returns false and one drop is not handled
    // twice.
    EXPECT_TRUE(st.link.device.TakeLinkDrop());
    EXPECT_FALSE(st.link.device.TakeLinkDrop());
    EXPECT_EQ(simtest::Show(st.link.Send('1', BCTRL_REQUSER)), "");
    // Time alone does not bring the link back within these three seconds; the call of Connected
    // does, and it receives the link's current time.
    EXPECT_EQ(simtest::Show(st.link.Advance(3000)), "");
    st.link.device.Connected(st.link.now);
    EXPECT_EQ(simtest::Show(st.link.Send('1', BCTRL_REQUSER)), "ACK 1a");
    // Without a new session (a pseudo-terminal) the link comes back after its time down.
    SimSettings t;
    // With 0 the link drops before the first report, in the middle of answering the request that
    // starts the stream.
    t.helpdesk.dropLinkAfterReports = 0;
    t.helpdesk.linkDownMs = 4000;
    Streaming line(t);
    EXPECT_EQ(simtest::Show(line.burst), ""); // the link went before even the lone ACK
    EXPECT_EQ(simtest::Show(line.link.Send('1', BCTRL_REQUSER)), "");
    // The time down is 4000 ms: a request after 3999 ms gets no answer, and one a millisecond
    // later does. The unanswered requests do not prolong it.
    line.link.Advance(3999);
    EXPECT_EQ(simtest::Show(line.link.Send('1', BCTRL_REQUSER)), "");
    line.link.Advance(1);
    EXPECT_EQ(simtest::Show(line.link.Send('1', BCTRL_REQUSER)), "ACK 1a");
    // The link returns without its stream, so the program has to ask for it again.
    EXPECT_FALSE(line.link.device.StatusStreamOn());
}

TEST(SimHelpdeskSide, ANewSessionStopsTheStreamAndForgetsRunningTests) {
    Streaming st;
    // Leaves a gateway check running whose result would be due after 300 ms.
    st.link.Send('2', HDREQ, PwdFct(7, SYSCHK_IP_GATEWAY));
    // The second login on the same link is the new session. The 3000 ms afterwards cover both the
    // due result and several intervals of the stream.
    st.link.Login();
    EXPECT_FALSE(st.link.device.StatusStreamOn());
    EXPECT_EQ(simtest::Show(st.link.Advance(3000)), "");
}

TEST(SimHelpdeskSide, TheDemonstrationTogglesTheLinesInTurn) {
    SimSettings s;
    s.helpdesk.demoChangeMs = 500;
    ProgramLink link(s);
    link.Login();
    auto rest = [&](std::size_t i) { return link.device.Helpdesk().lines[i].rest; };
    link.Advance(500);
    EXPECT_FALSE(rest(0));
    link.Advance(500);
    EXPECT_TRUE(rest(0));
    link.Advance(500);
    EXPECT_FALSE(rest(1));
}

} // namespace
