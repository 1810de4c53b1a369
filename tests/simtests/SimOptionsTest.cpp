// The simulated-device program's command line.
#include "SimOptions.h"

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
    };
    for (const auto& [args, message] : cases) {
        sim::SimOptions o;
        std::string error;
        EXPECT_FALSE(sim::ParseSimOptions(args, o, error)) << message;
        EXPECT_EQ(error, message);
    }
}

} // namespace
