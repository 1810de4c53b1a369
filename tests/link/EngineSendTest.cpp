// Sending, acknowledgement and retries of the protocol engine on the virtual clock, with the
// device played byte by byte.
#include "link/EngineHarness.h"
#include "support/TestLoop.h"

#include <gtest/gtest.h>

namespace {

using enginetest::DeviceFrame;
using enginetest::Rig;

class EngineSendTest : public ::testing::Test {
protected:
    EngineSendTest() {
        loop.SetStuckHandler([](const std::string& why) { ADD_FAILURE() << why; });
    }
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
};

bool IsFrame(const std::vector<std::uint8_t>& w, std::uint8_t type, std::uint8_t cmd) {
    return w.size() >= 4 && w[0] == devlink::STX && w[1] == type && w[2] == cmd;
}

int CountFrames(const enginetest::WireLink& wire, std::uint8_t type, std::uint8_t cmd) {
    int n = 0;
    for (const auto& w : wire.writes)
        n += IsFrame(w, type, cmd);
    return n;
}

const std::vector<std::uint8_t> kAck{devlink::ACK};
const std::vector<std::uint8_t> kNak{devlink::NAK};

TEST_F(EngineSendTest, ConstructionSetsTheLinkTypesIntervals) {
    struct Case {
        int linkType;
        unsigned cfgData;
        bool running;
    };
    for (const Case c : {Case{0, 18000, true}, Case{1, 120000, true}, Case{2, 6000, true},
                         Case{3, 6000, true}, Case{4, 18000, true}, Case{5, 6000, false}}) {
        Rig rig(c.linkType, Cfg_Daten_Fkt::CFG_SENDEN);
        rig.Make();
        EXPECT_EQ(rig.owner.timerCfgData.Interval(), c.cfgData) << c.linkType;
        EXPECT_EQ(rig.owner.timerCfgData.Enabled(), c.running) << c.linkType;
        EXPECT_EQ(rig.owner.timerUserRequest.Interval(), c.linkType == 1 ? 120000u : 15000u) << c.linkType;
        EXPECT_EQ(rig.events.front(), "STATUS");
    }
}

TEST_F(EngineSendTest, UnknownLinkTypeShowsTheMessageAndWritesNothing) {
    Rig rig(9, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make(true);
    EXPECT_EQ(rig.Only({"BOX"}), std::vector<std::string>{"BOX <MsgNoWay>"});
    e.SendProtokollReq();
    EXPECT_EQ(rig.Only({"BOX"}), (std::vector<std::string>{"BOX <MsgNoWay>", "BOX <MsgNoWay>"}));
}

TEST_F(EngineSendTest, SilentDeviceGetsThreeResendsThenTheOwnerEnds) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.Connect();
    ASSERT_EQ(CountFrames(rig.wire, '0', '%'), 1);
    for (int i = 1; i <= 3; ++i) {
        loop.Advance(6000);
        EXPECT_EQ(CountFrames(rig.wire, '0', '%'), 1 + i);
    }
    EXPECT_FALSE(rig.owner.ended);
    loop.Advance(6000);
    EXPECT_TRUE(rig.Saw("NOANSWER"));
    EXPECT_EQ(CountFrames(rig.wire, '0', '%'), 4);
}

TEST_F(EngineSendTest, UserRequestOnAModemLinkIsResentTenTimes) {
    Rig rig(1, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.ProtokollDone = 1;
    e.Connect();
    ASSERT_EQ(CountFrames(rig.wire, '1', 'A'), 1);
    EXPECT_EQ(e.RetryCount, 10);
    loop.Advance(6000 * 10);
    EXPECT_EQ(CountFrames(rig.wire, '1', 'A'), 11);
    EXPECT_FALSE(rig.owner.ended);
    loop.Advance(6000);
    EXPECT_TRUE(rig.Saw("NOANSWER"));
}

TEST_F(EngineSendTest, UserStringIsAskedForByModeAndTheTerminalModeAlsoByLink) {
    struct Case {
        std::uint32_t mode;
        bool onConnectSerial;
        bool onConnectTcp;
        bool afterProtocol;
    };
    const Case cases[] = {
        {Cfg_Daten_Fkt::CFG_SENDEN, true, true, true}, {Cfg_Daten_Fkt::TERMINAL_REMOTE, true, true, true},
        {Cfg_Daten_Fkt::TERMINAL, false, true, true},  {Cfg_Daten_Fkt::WEITERLEITEN, false, false, false},
        {Cfg_Daten_Fkt::KZV_GMA, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        for (const int linkType : {2, 3}) {
            Rig rig(linkType, static_cast<int>(c.mode));
            Cfg_Daten_Fkt& e = rig.Make();
            e.Connected = 1;
            e.ProtokollDone = 1;
            e.Connect();
            EXPECT_EQ(CountFrames(rig.wire, '1', 'A'), linkType == 2 ? c.onConnectSerial : c.onConnectTcp)
                << linkType;
        }
        Rig rig(2, static_cast<int>(c.mode));
        Cfg_Daten_Fkt& e = rig.Make();
        e.Connected = 1;
        e.SendProtokollReq();
        rig.Deliver(kAck);
        EXPECT_EQ(CountFrames(rig.wire, '1', 'A'), c.afterProtocol);
        EXPECT_EQ(e.ExpectedAnswer, c.afterProtocol ? 65u : 0x25u);
        EXPECT_EQ(rig.owner.timerUserRequest.Enabled(), c.afterProtocol);
    }
}

TEST_F(EngineSendTest, TcpNeverRepeatsACommand) {
    Rig rig(3, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.Connect();
    loop.Advance(6000 * 3);
    EXPECT_EQ(CountFrames(rig.wire, '0', '%'), 1);
    EXPECT_TRUE(rig.host.Logged("IP Verbindung das CMD wird nicht wiederholt"));
    loop.Advance(6000);
    EXPECT_TRUE(rig.Saw("NOANSWER"));
}

TEST_F(EngineSendTest, NakResendsUntilRetriesAreUsedThenErrorBoxAbort) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.Connect();
    rig.Deliver(kNak);
    rig.Deliver(kNak);
    EXPECT_EQ(CountFrames(rig.wire, '0', '%'), 3);
    rig.Deliver(kNak);
    EXPECT_EQ(CountFrames(rig.wire, '0', '%'), 3);
    EXPECT_EQ(rig.Only({"ERROR", "BOX", "ABORT"}),
              (std::vector<std::string>{"ERROR 0", "BOX <MsgNackError>", "ABORT 0"}));
}

TEST_F(EngineSendTest, NakLoopOnTheCentralServerWayEnds) {
    Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.SendProtokollReq();
    // The device's NAK in the server's plain data message, each with the next number.
    for (std::uint8_t i = 0; i < 20 && !rig.owner.ended; ++i)
        rig.Deliver({0, 9, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(i + 1), 'Z', 0x40, 0, 1, devlink::NAK});
    EXPECT_TRUE(rig.owner.ended);
    EXPECT_LE(rig.wire.writes.size(), 4u);
    EXPECT_EQ(rig.Only({"ERROR", "BOX", "ABORT"}),
              (std::vector<std::string>{"ERROR 0", "BOX <MsgNackError>", "ABORT 0"}));
}

TEST_F(EngineSendTest, KeepAliveWhileACommandIsInFlightIsHeldOnce) {
    Rig rig(2, Cfg_Daten_Fkt::HELPDESK);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.SendHdReq(3, 0, 0);
    e.SendKeepAlive();
    e.SendKeepAlive();
    EXPECT_EQ(e.AnswerPending, 2u);
    EXPECT_EQ(CountFrames(rig.wire, '2', 'Z'), 0);
    rig.Deliver(kAck);
    EXPECT_EQ(CountFrames(rig.wire, '2', 'Z'), 1);
    EXPECT_EQ(e.ExpectedAnswer, 22u);
    rig.Deliver(kAck);
    EXPECT_EQ(CountFrames(rig.wire, '2', 'Z'), 1);
}

TEST_F(EngineSendTest, LogoutHeldBackGoesOutAfterTheAckAndItsAckEnds) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.SendDataFct(1, 1);
    e.SendLogoutAbort();
    EXPECT_EQ(CountFrames(rig.wire, '1', 'H'), 0);
    rig.Deliver(kAck);
    EXPECT_EQ(CountFrames(rig.wire, '1', 'H'), 1);
    EXPECT_FALSE(rig.owner.ended);
    rig.Deliver(kAck);
    EXPECT_EQ(rig.Only({"INFO", "ERROR", "ABORT"}),
              (std::vector<std::string>{"INFO <MsgAbortUser>", "ERROR 0", "ABORT 0"}));
}

TEST_F(EngineSendTest, NothingIsSentAfterTheLogoutWasAnswered) {
    Rig rig(2, Cfg_Daten_Fkt::HELPDESK);
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.SendLogoutAbort();
    ASSERT_EQ(CountFrames(rig.wire, '1', 'H'), 1);
    e.AnswerPending = 0; // the answer arrived
    const auto before = rig.wire.writes.size();
    e.SendHdReq(3, 0, 0);
    EXPECT_EQ(rig.wire.writes.size(), before);
    EXPECT_TRUE(rig.host.Logged("Im Abbau, kein senden"));
}

TEST_F(EngineSendTest, LoneAckWriteDoesNotAwaitAnAnswerButNakDoes) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    Cfg_Daten_Fkt& e = rig.Make();
    e.SendAckNak(devlink::ACK);
    EXPECT_EQ(e.AnswerPending, 0u);
    e.SendAckNak(devlink::NAK);
    EXPECT_EQ(e.AnswerPending, 1u);
}

TEST_F(EngineSendTest, ConfigurationSendStepsInOrder) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    const auto image = enginetest::ImageWithSum(300, 5);
    ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image));
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.ProtokollDone = 1;
    e.Connect();
    rig.Deliver(kAck);
    rig.Deliver(DeviceFrame('1', 'a', enginetest::UserString()));
    ASSERT_EQ(CountFrames(rig.wire, '1', 'B'), 1) << rig.events.back();
    rig.Deliver(kAck);
    rig.Deliver(DeviceFrame('1', 'b'));
    EXPECT_EQ(CountFrames(rig.wire, '1', 'D'), 1); // the clock first
    EXPECT_EQ(CountFrames(rig.wire, '2', 'D'), 0);
    rig.Deliver(kAck);
    EXPECT_EQ(e.ExpectedAnswer, 1u); // write request after the clock's lone ACK
    rig.Deliver(kAck);
    rig.Deliver(DeviceFrame('1', 'b'));
    EXPECT_EQ(e.ExpectedAnswer, 4u);
    rig.Deliver(kAck);
    rig.Deliver(DeviceFrame('2', 'f', {0, 1, 0, 0, 0, 0, 0x94, 0x8A, 0, 0}));
    EXPECT_EQ(e.ExpectedAnswer, 5u);
    rig.Deliver(kAck);
    rig.Deliver(DeviceFrame('1', 'b'));
    EXPECT_EQ(e.ExpectedAnswer, 7u);
    EXPECT_EQ(e.FwRemaining, 60);
    rig.Deliver(kAck);
    EXPECT_EQ(e.FwRemaining, 0);
    EXPECT_EQ(e.FwBlockOffset, 300u);
    rig.Deliver(kAck);
    EXPECT_EQ(e.ExpectedAnswer, 3u);
    EXPECT_TRUE(rig.Saw("INFO <MsgKonfGesendet>"));
    rig.Deliver(kAck);
    rig.Deliver(DeviceFrame('2', 'f', {0, 3, 1}));
    EXPECT_EQ(rig.Only({"ERROR", "ABORT"}), (std::vector<std::string>{"ERROR 98"}));
    EXPECT_TRUE(rig.Saw("INFO <MsgKonfigOK>"));
    EXPECT_EQ(rig.host.cfgSerial, "12345678");
}

TEST_F(EngineSendTest, RefusedLoginDuringASendEndsWith96) {
    Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN);
    rig.Make().ExpectedAnswer = 0x42;
    rig.Deliver(DeviceFrame('1', 'c'));
    EXPECT_EQ(rig.Only({"ERROR", "INFO", "BOX", "ABORT"}),
              (std::vector<std::string>{"ERROR 0", "INFO <MsgDeviceError> --> <MsgPwd>",
                                        "BOX <MsgDeviceError> --> <MsgPwd>", "ABORT 96"}));
}

struct RefusalCase {
    int mode;
    std::uint32_t expected;
    char cmd;
    std::vector<std::string> events;
};

TEST_F(EngineSendTest, EveryRefusalEndsOrContinuesWithItsMessage) {
    const std::vector<RefusalCase> cases = {
        {Cfg_Daten_Fkt::CFG_EMPF,
         0x42,
         'c',
         {"ERROR 0", "INFO <MsgDeviceError> --> <MsgPwd>", "BOX <MsgDeviceError> --> <MsgPwd>", "ABORT 96"}},
        // After the login a refusal is the device's, not a wrong password.
        {Cfg_Daten_Fkt::CFG_SENDEN,
         4,
         'c',
         {"ERROR 0", "INFO <MsgDeviceError>", "BOX <MsgDeviceError>", "ABORT 96"}},
        {Cfg_Daten_Fkt::HELPDESK,
         0x42,
         'c',
         {"HLPDSK 14 0 1", "INFO <MsgDeviceError>", "ERROR 0", "BOX <MsgDeviceError>", "ABORT 0"}},
        {Cfg_Daten_Fkt::HELPDESK,
         22,
         'd',
         {"INFO <MsgHlpDskCheck>", "ERROR 0", "BOX <MsgHlpDskCheck>", "ABORT 0"}},
        {Cfg_Daten_Fkt::HELPDESK, 3, 'c', {"ERROR 0", "BOX <MsgHlpDskPwd>", "HLPDSK 14 0 0"}},
        {Cfg_Daten_Fkt::HELPDESK, 5, 'd', {}},
        {Cfg_Daten_Fkt::KEY_CHECK,
         2,
         'c',
         {"ERROR 0", "INFO <MsgKeyNotStore>", "BOX <MsgKeyNotStore>", "ABORT 0"}},
        {Cfg_Daten_Fkt::KEY_CHECK, 1, 'd', {"ERROR 0", "INFO <MsgKey>", "BOX <MsgKey>", "ABORT 0"}},
        {Cfg_Daten_Fkt::JEZ_MESS_RUHE, 12, 'c', {"ERROR 0", "INFO <MsgDeviceError>"}},
        {Cfg_Daten_Fkt::JEZ_PRG_UPLOAD, 7, 'c', {"BOX <MsgDeviceError>", "HLPDSK 9 1 0"}},
        {Cfg_Daten_Fkt::JEZ_PRG_UPLOAD, 7, 'd', {"INFO <MsgUnb>", "ERROR 0", "BOX <MsgUnb>", "ABORT 0"}},
        {Cfg_Daten_Fkt::PRG_UPLOAD, 0x42, 'c', {"ERROR 0", "ABORT 0", "BOX <MsgDeviceError> --> <MsgPwd>"}},
    };
    for (const RefusalCase& c : cases) {
        Rig rig(2, c.mode);
        Cfg_Daten_Fkt& e = rig.Make();
        e.ExpectedAnswer = c.expected;
        rig.events.clear();
        rig.Deliver(DeviceFrame('1', static_cast<std::uint8_t>(c.cmd)));
        EXPECT_EQ(rig.Only({"ERROR", "INFO", "BOX", "ABORT", "HLPDSK"}), c.events)
            << "mode " << c.mode << " answer " << c.expected << " " << c.cmd;
        if (c.mode == Cfg_Daten_Fkt::HELPDESK || c.mode == Cfg_Daten_Fkt::JEZ_PRG_UPLOAD) {
            if (c.cmd == 'c' || c.expected == 5) {
                EXPECT_EQ(e.ConnMode, Cfg_Daten_Fkt::HELPDESK);
            }
        }
    }
}

TEST_F(EngineSendTest, RefusalOnUsbEndsAfterTheBoxAndPauses) {
    Rig rig(4, Cfg_Daten_Fkt::PRG_UPLOAD);
    Cfg_Daten_Fkt& e = rig.Make();
    e.ExpectedAnswer = 0x42;
    const auto before = loop.NowMs();
    rig.Deliver(DeviceFrame('1', 'c'));
    EXPECT_EQ(rig.Only({"ERROR", "BOX", "ABORT"}),
              (std::vector<std::string>{"ERROR 0", "BOX <MsgDeviceError> --> <MsgPwd>", "ABORT 0"}));
    EXPECT_GE(loop.NowMs() - before, 500u);
}

} // namespace

namespace {

TEST_F(EngineSendTest, TheFlexibleEventTestCarriesThePagesWords) {
    using Words = std::array<std::uint32_t, 12>;
    struct Case {
        Words words;
        const char* log;
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes; // payload offset, value
    };
    const Case cases[] = {
        // A line to a receiving centre's second number: group and line, the line number's six
        // bits of word 7 and the event value in bit 7; the number slot counts from 0.
        {{1, 0, 4, 2, 17, 18, 33, 0x45, 0x2A, 1, 0, 0},
         "--> INBCHK_EVT_FLEX Line",
         {{34, 1}, {35, 0}, {36, 4}, {37, 1}, {46, 17}, {47, 18}, {48, 0}, {49, 0}, {50, 0x05}, {51, 0x80}}},
        // A routine call by SMS: the record's four bits, no number slot, no event value.
        {{2, 1, 3, 3, 5, 0x1B, 0x30, 0, 0, 1, 0, 0},
         "--> INBCHK_EVT_FLEX Routine",
         {{34, 2}, {35, 1}, {36, 3}, {37, 0}, {46, 0}, {47, 0}, {48, 0x0B}, {49, 0}, {50, 0}, {51, 0}}},
        // A system message (mains fault) of set 2 with the event value set.
        {{5, 0, 0, 1, 0, 2, 0x40, 1, 0, 0, 0, 0},
         "--> INBCHK_EVT_FLEX System",
         {{34, 5}, {37, 0}, {48, 2}, {49, 0x80}, {50, 0}, {51, 0}}},
    };
    for (const Case& c : cases) {
        Rig rig(2, Cfg_Daten_Fkt::HELPDESK);
        enginetest::RecordingHelpdeskView view;
        view.flex.words = c.words;
        rig.host.helpdesk = &view;
        Cfg_Daten_Fkt& e = rig.Make();
        e.Connected = 1;
        e.SendHdReq(2, 5, 19, "", "", "", "", "");
        ASSERT_FALSE(rig.wire.writes.empty());
        const std::vector<std::uint8_t> frame = enginetest::DecodeFrame(rig.wire.writes.back());
        ASSERT_GE(frame.size(), 2u + 54u);
        for (const auto& [at, value] : c.bytes)
            EXPECT_EQ(frame[2 + at], value) << c.log << " byte " << at;
        EXPECT_EQ(frame[2 + 33], 19) << "the sub-function";
        EXPECT_TRUE(rig.host.Logged(c.log));
        EXPECT_TRUE(rig.host.Logged("--> INBCHK_EVT_FLEX"));
    }
}

TEST_F(EngineSendTest, AOneCharacterPasswordDoesNotTurnTheEventTestIntoAnotherRequest) {
    // The commissioning steps 2 to 5 are told by their first text; the event test's first
    // text is the password, which may read the same.
    Rig rig(2, Cfg_Daten_Fkt::HELPDESK);
    enginetest::RecordingHelpdeskView view;
    view.flex.words = {1, 0, 0, 1, 3, 4, 0, 0, 0, 0, 0, 0};
    rig.host.helpdesk = &view;
    Cfg_Daten_Fkt& e = rig.Make();
    e.Connected = 1;
    e.SendHdReq(2, 5, 19, "3", "", "", "", "");
    const std::vector<std::uint8_t> frame = enginetest::DecodeFrame(rig.wire.writes.back());
    EXPECT_EQ(frame[2 + 34], 1);
    EXPECT_EQ(frame[2 + 46], 3);
    EXPECT_FALSE(rig.host.Logged("--> INBEVT_WEG1,INBEVT_WEG2,INBEVT_NETZ,INBEVT_BATT"));
}

} // namespace
