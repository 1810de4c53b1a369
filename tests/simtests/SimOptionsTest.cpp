// The simulated-device program's command line.
#include "SimOptions.h"
#include "HelpdeskOptions.h"

#include <gtest/gtest.h>

namespace {

sim::SimOptions Parse(std::vector<std::string> args) {
    sim::SimOptions o;
    std::string error;
    EXPECT_TRUE(sim::ParseSimOptions(args, o, error)) << error;
    return o;
}

TEST(SimOptions, ReadsLinkIdentityFaultsAndRefusals) {
    const auto o = Parse({"--tcp",         "4711",   "--board",      "0xB3",   "--fw",     "5.52",
                          "--format",      "0x0758", "--serial",     "AB",     "--seed",   "9",
                          "--drop-frames", "5",      "--delay-acks", "20:300", "--refuse", "2:D:7:d:1",
                          "--counter",     "twice",  "--slots",      "2,3"});
    EXPECT_EQ(o.link, sim::SimOptions::Link::Tcp);
    EXPECT_EQ(o.tcpPort, 4711);
    EXPECT_EQ(o.bindAddress, "127.0.0.1");
    const auto& s = o.settings;
    EXPECT_EQ(s.identity.boardType, 0xB3);
    EXPECT_EQ(s.identity.fwMajor, 5);
    EXPECT_EQ(s.identity.fwMinor, 52);
    EXPECT_EQ(s.identity.cfgFormat, 0x0758);
    EXPECT_EQ(s.identity.serial, "AB");
    EXPECT_EQ(s.identity.slot1, 2);
    EXPECT_EQ(s.identity.slot2, 3);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.outFrames.dropPct, 5);
    EXPECT_EQ(s.outAcks.delayPct, 20);
    EXPECT_EQ(s.outAcks.delayMs, 300u);
    EXPECT_EQ(s.counterMode, sim::CounterMode::FirstValueTwice);
    ASSERT_EQ(s.refusals.size(), 1u);
    EXPECT_EQ(s.refusals[0].type, '2');
    EXPECT_EQ(s.refusals[0].cmd, 'D');
    EXPECT_EQ(s.refusals[0].sub, 7);
    EXPECT_EQ(s.refusals[0].answer, 'd');
    EXPECT_EQ(s.refusals[0].times, 1);
}

TEST(SimOptions, ReadsTheServiceSteps) {
    const auto o = Parse({"--pty", "--refuse-at", "sysinfo:d:2", "--refuse-at", "jeq", "--program-ms", "300",
                          "--abort-after", "2:11", "--key-result", "3", "--helpdesk-refused", "--records",
                          "36", "--remote-unit", "--end-helpdesk-after", "5"});
    const auto& s = o.settings;
    ASSERT_EQ(s.refusals.size(), 2u);
    EXPECT_EQ(s.refusals[0].cmd, 'Q');
    EXPECT_EQ(s.refusals[0].sub, 3);
    EXPECT_EQ(s.refusals[0].answer, 'd');
    EXPECT_EQ(s.refusals[0].times, 2);
    EXPECT_EQ(s.refusals[1].dataType, 5);
    EXPECT_EQ(s.refusals[1].answer, 'c');
    EXPECT_EQ(s.boot.programMs, 300u);
    EXPECT_EQ(s.boot.abortAfterChunks, 2);
    EXPECT_EQ(s.boot.abortCode, 11);
    EXPECT_EQ(s.keyCheckResult, 3);
    EXPECT_FALSE(s.helpdesk.accessGranted);
    EXPECT_EQ(s.helpdesk.endAfterReports, 5);
    EXPECT_EQ(s.announcementRecords, sim::AnnouncementRecords::Bytes36);
    ASSERT_TRUE(s.remote.unit);
    EXPECT_EQ(s.remote.unit->identity.boardType, 0xB9);
}

TEST(SimOptions, ReadsTheHelpdeskState) {
    const auto o = Parse({"--pty",
                          "--hd-blank",
                          "--hd-lines",
                          "1-8,12",
                          "--hd-triggered",
                          "3",
                          "--hd-area",
                          "2:5-8",
                          "--hd-armed",
                          "2",
                          "--hd-ports",
                          "1-4",
                          "--hd-ports-on",
                          "2",
                          "--hd-path",
                          "1:gsm",
                          "--hd-path",
                          "2:ip:fault",
                          "--hd-gsm",
                          "31:5:Netz",
                          "--hd-ip",
                          "10.0.0.9/255.0.0.0",
                          "--hd-destination",
                          "2:2:Zentrale:10.0.0.1:",
                          "--hd-mains-fault",
                          "--hd-maintenance",
                          "20",
                          "--hd-module",
                          "1:5:16:3.7.0",
                          "--hd-history",
                          "1:001 Alarm",
                          "--hd-syschk-fail",
                          "23,25",
                          "--hd-cut",
                          "2:10:1:3",
                          "--hd-demo",
                          "2000"});
    const sim::HelpdeskSettings& h = o.settings.helpdesk;
    const sim::HelpdeskState& st = h.state;
    int lines = 0;
    for (const auto& l : st.lines)
        lines += l.exists ? 1 : 0;
    EXPECT_EQ(lines, 9);
    EXPECT_TRUE(st.lines[11].exists && st.lines[11].blockable);
    EXPECT_FALSE(st.lines[2].rest);
    EXPECT_EQ(st.lines[4].area, 2);
    EXPECT_EQ(st.lines[8].area, 0);
    EXPECT_TRUE(st.areas[2].armed && st.areas[2].active);
    EXPECT_TRUE(st.ports[3].switchable);
    EXPECT_FALSE(st.ports[4].exists);
    EXPECT_TRUE(st.ports[1].active);
    EXPECT_EQ(st.paths[0].type, sim::kPathGsm);
    EXPECT_TRUE(st.paths[0].up);
    EXPECT_EQ(st.paths[1].state, 2);
    EXPECT_EQ(st.gsm.level, 31);
    EXPECT_EQ(st.gsm.registration, 5);
    EXPECT_EQ(st.gsm.provider, "Netz");
    EXPECT_EQ(st.gsmPercent, 100);
    EXPECT_EQ(st.ip.address, (sim::Ipv4{10, 0, 0, 9}));
    EXPECT_EQ(st.ip.mask, (sim::Ipv4{255, 0, 0, 0}));
    EXPECT_TRUE(st.destinations[2].present && st.destinations[2].secondPath);
    EXPECT_EQ(st.destinations[2].numbers[0], "10.0.0.1");
    EXPECT_FALSE(st.destinations[0].present);
    EXPECT_FALSE(st.system.mainsOk);
    EXPECT_TRUE(st.system.maintenance);
    EXPECT_EQ(st.system.maintenanceMinutes, 20);
    EXPECT_EQ(st.modules[1].state, 16);
    EXPECT_EQ(st.modules[1].version2, 7);
    EXPECT_EQ(h.histories.at(1), std::vector<std::string>{"001 Alarm"});
    EXPECT_EQ(h.tests.systemCheck.at(23).status, 4);
    EXPECT_EQ(h.tests.systemCheck.count(24), 0u);
    ASSERT_EQ(h.reportFaults.size(), 1u);
    EXPECT_EQ(h.reportFaults[0].keep, 10u);
    EXPECT_EQ(h.reportFaults[0].skip, 1);
    EXPECT_EQ(h.reportFaults[0].times, 3);
    EXPECT_EQ(h.demoChangeMs, 2000u);

    // A state file holds the same options without their leading "--hd-".
    sim::HelpdeskSettings fromText;
    std::string error;
    EXPECT_TRUE(sim::ApplyHelpdeskText(
        "# a device in a fault\nblank\n  lines 1-4  \ntriggered 2 # the door\n", fromText, error))
        << error;
    EXPECT_TRUE(fromText.state.lines[3].exists);
    EXPECT_FALSE(fromText.state.lines[4].exists);
    EXPECT_FALSE(fromText.state.lines[1].rest);
    EXPECT_FALSE(sim::ApplyHelpdeskText("lines\n", fromText, error));
    EXPECT_EQ(error, "line 1: lines");
    EXPECT_FALSE(sim::ApplyHelpdeskText("blank\nwobble 3\n", fromText, error));
    EXPECT_EQ(error, "line 2: wobble 3");
}

TEST(SimOptions, RefusesBadInputWithAMessage) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "choose --pty or --tcp PORT"},
        {{"--pty", "--frobnicate"}, "unknown option: --frobnicate"},
        {{"--pty", "--board"}, "missing value for --board"},
        {{"--pty", "--board", "0x1FF"}, "bad value for --board: 0x1FF"},
        {{"--tcp", "70000"}, "bad value for --tcp: 70000"},
        {{"--pty", "--drop-frames", "101"}, "bad value for --drop-frames: 101"},
        {{"--pty", "--refuse", "1"}, "bad value for --refuse: 1"},
        {{"--pty", "--fw", "7"}, "bad value for --fw: 7"},
        {{"--pty", "--refuse-at", "coffee"}, "bad value for --refuse-at: coffee"},
        {{"--pty", "--records", "48"}, "bad value for --records: 48"},
        {{"--pty", "--hd-lines"}, "missing value for --hd-lines"},
        {{"--pty", "--hd-lines", "0-3"}, "bad value for --hd-lines: 0-3"},
        {{"--pty", "--hd-path", "3:isdn"}, "bad value for --hd-path: 3:isdn"},
        {{"--pty", "--hd-path", "1:modem"}, "bad value for --hd-path: 1:modem"},
        {{"--pty", "--hd-ip", "10.0.0.256"}, "bad value for --hd-ip: 10.0.0.256"},
        {{"--pty", "--hd-state", "/nonexistent/state"}, "cannot read the state file /nonexistent/state"},
    };
    for (const auto& [args, message] : cases) {
        sim::SimOptions o;
        std::string error;
        EXPECT_FALSE(sim::ParseSimOptions(args, o, error)) << message;
        EXPECT_EQ(error, message);
    }
}

} // namespace
