// The device's answers to the program's requests, on the test's own clock.
#include "SimTestLink.h"

#include "DeviceCommands.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using simtest::Answer;
using simtest::DataFct;
using simtest::SimTestLink;
using Bytes = std::vector<std::uint8_t>;

// Reads four bytes, low byte first: 94 8A 00 00 is 35476. The caller checks that they exist.
std::uint32_t U32At(const Bytes& p, std::size_t at) {
    return static_cast<std::uint32_t>(p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (p[at + 3] << 24));
}

TEST(SimDevice, UserRequestIsAcknowledgedAndAnsweredWithTheUserString) {
    SimTestLink link;
    const auto a = link.Send(kTypeCtrl, BCTRL_REQUSER);
    ASSERT_EQ(a.size(), 2u) << simtest::Show(a);
    EXPECT_TRUE(a[0].IsAck());
    ASSERT_TRUE(a[1].IsFrame(kTypeCtrl, BSTAT_USERSTR));
    // The first frame after a user request carries 0xC0 by default; the counter table further down
    // shows how the numbers go on.
    EXPECT_EQ(a[1].frame.counter, std::optional<std::uint8_t>(0xC0));
    EXPECT_EQ(a[1].frame.payload, UserStringPayload(DeviceIdentity{}));
}

// wrongAnswer is what the device is told to reply to a bad password, and answer is what the test
// expects. They are separate so that a case with the right password can expect BSTAT_ACK.
struct LoginCase {
    const char* name;
    bool loginInClear;
    std::uint8_t wrongAnswer;
    std::string sent; ///< the login payload as it travels
    std::uint8_t answer;
};

class SimDeviceLogin : public testing::TestWithParam<LoginCase> {};

TEST_P(SimDeviceLogin, AnswersThePassword) {
    const LoginCase& c = GetParam();
    SimSettings s;
    s.password = "1234";
    s.loginInClear = c.loginInClear;
    s.wrongPasswordAnswer = c.wrongAnswer;
    SimTestLink link(s);
    link.Send(kTypeCtrl, BCTRL_REQUSER);
    const auto a = link.Send(kTypeCtrl, BCTRL_LOGIN, Bytes(c.sent.begin(), c.sent.end()));
    ASSERT_EQ(a.size(), 2u) << simtest::Show(a);
    EXPECT_TRUE(a[0].IsAck());
    EXPECT_TRUE(a[1].IsFrame(kTypeCtrl, c.answer)) << simtest::Show(a);
    // A refused password must leave the session logged out, so the state is checked along with the
    // reply.
    EXPECT_EQ(link.device.LoggedIn(), c.answer == BSTAT_ACK);
}

// The first case spells out the scrambled bytes instead of calling Scrambled(), so a mistake
// shared by that helper and the device would not go unnoticed. The clear password is refused or
// accepted by the setting alone.
INSTANTIATE_TEST_SUITE_P(
    Table, SimDeviceLogin,
    testing::Values(LoginCase{"Scrambled", false, 'c', "\x26\x25\x24\x23", BSTAT_ACK},
                    LoginCase{"ClearWhenScrambledIsExpected", false, 'c', "1234", BSTAT_NAK},
                    LoginCase{"WrongPassword", false, 'c', SimTestLink::Scrambled("1235"), BSTAT_NAK},
                    LoginCase{"WrongPasswordAsMissingRight", false, 'd', SimTestLink::Scrambled("1"),
                              BSTAT_NAK_PWD},
                    LoginCase{"EmptyPassword", false, 'c', "", BSTAT_NAK},
                    LoginCase{"ClearWhenClearIsExpected", true, 'c', "1234", BSTAT_ACK}),
    [](const testing::TestParamInfo<LoginCase>& i) { return std::string(i.param.name); });

// The frame itself is acknowledged, as it arrived intact; the refusal is a second frame. The clock
// must stay unset, which shows that the request was turned down and not merely answered so.
TEST(SimDevice, RequestsBeforeTheLoginAreRefusedAsMissingRight) {
    SimTestLink link;
    link.Send(kTypeCtrl, BCTRL_REQUSER);
    const auto a = link.Send(kTypeCtrl, BCTRL_UHR, {24, 6, 11, 10, 30, 0});
    ASSERT_EQ(a.size(), 2u);
    EXPECT_TRUE(a[1].IsFrame(kTypeCtrl, BSTAT_NAK_PWD));
    EXPECT_FALSE(link.device.Clock());
}

// For these three requests the ACK is the whole answer: no status frame follows, so a sender that
// waited for one would wait in vain.
TEST(SimDevice, ClockKeepAliveAndLogoutAreAnsweredWithALoneAck) {
    SimTestLink link;
    link.Login();
    auto a = link.Send(kTypeCtrl, BCTRL_UHR, {24, 6, 11, 10, 30, 5});
    EXPECT_EQ(simtest::Show(a), "ACK");
    EXPECT_EQ(link.device.Clock(), (DeviceClock{24, 6, 11, 10, 30, 5}));
    EXPECT_EQ(simtest::Show(link.Send(kTypeData, BKMD_REM_KEEPALIVE)), "ACK");
    EXPECT_EQ(simtest::Show(link.Send(kTypeCtrl, BCTRL_LOGOUT)), "ACK");
    EXPECT_FALSE(link.device.LoggedIn());
}

// This exchange needs no login, which lets the program settle the block size before it logs in.
TEST(SimDevice, ProtocolRequestIsAnsweredWithTheBlockFlags) {
    SimTestLink link;
    const auto a = link.Send(kTypeBoot, CMD_PROTOKOLL, {0});
    ASSERT_EQ(a.size(), 2u);
    ASSERT_TRUE(a[1].IsFrame(kTypeBoot, CMD_PROTOKOLL));
    EXPECT_EQ(a[1].frame.payload, Bytes{0x20});
}

// The ACK confirms only that the frame was received; nothing further is sent for a type the device
// does not know.
TEST(SimDevice, FrameOfUnknownTypeIsAcknowledgedAndDropped) {
    SimTestLink link;
    EXPECT_EQ(simtest::Show(link.Send('3', 'A')), "ACK");
}

TEST(SimDevice, ConfigurationSendStoresTheImageByteForByte) {
    SimTestLink link;
    link.Login();
    const Bytes image = simtest::ImageWithSum(1000, 3);
    EXPECT_EQ(simtest::Show(link.Send(kTypeCtrl, BCTRL_UHR, {24, 6, 11, 10, 30, 0})), "ACK");
    EXPECT_EQ(simtest::Show(link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_WR_REQ))),
              "ACK 1b");

    auto a = link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_GETSIZE));
    ASSERT_EQ(simtest::Show(a), "ACK 2f");
    const Bytes& size = a[1].frame.payload;
    ASSERT_EQ(size.size(), 10u);
    EXPECT_EQ(size[1], DMLD_VFCT_SIZE);
    EXPECT_EQ(U32At(size, 2), 0u); // nothing stored yet
    // The size of the image area. The erase below covers all of it, and the test of a block beyond
    // the area builds on the same number.
    EXPECT_EQ(U32At(size, 6), 35476u);

    EXPECT_EQ(
        simtest::Show(link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_DELETE, {0, 35476}))),
        "ACK 1b");
    // 1000 bytes go out as four blocks of 240 and one of 40.
    for (std::uint32_t off = 0; off < image.size(); off += 240) {
        // The type is given to min because 240 is an int and the rest a size_t. The result is at
        // most 240 and so fits the one-byte count.
        const auto n = static_cast<std::uint8_t>(std::min<std::size_t>(240, image.size() - off));
        EXPECT_EQ(simtest::Show(link.Send(kTypeData, DKMD_DAFCT,
                                          simtest::WriteBlock(kDataConfig, off, &image[off], n))),
                  "ACK");
    }
    // The stop ends the write and has the image judged. For a configuration the verdict comes as a
    // result frame, 1 for stored and 0 for rejected, where other stops get BSTAT_ACK.
    a = link.Send(kTypeData, DKMD_DAFCT, {kDataConfig, DKMD_DAFCT_STOP, 0});
    ASSERT_EQ(simtest::Show(a), "ACK 2f");
    EXPECT_EQ(a[1].frame.payload, (Bytes{kDataConfig, DMLD_VFCT_CFGRES, 1}));
    EXPECT_EQ(link.device.StoredImage(), image);
    // The generation goes up with a stored image, so this first one makes it 1.
    EXPECT_EQ(link.device.ImageGeneration(), 1u);
}

// Runs the same sequence as a good send but looks only at the answer to the stop, since that is
// where the sum is checked.
TEST(SimDevice, ImageWithAWrongSumIsRejectedAndTheStoredOneKept) {
    SimTestLink link;
    const Bytes old = simtest::ImageWithSum(300, 1);
    link.device.SetStoredImage(old);
    link.Login();
    Bytes bad = simtest::ImageWithSum(300, 2);
    // Flipping one bit after the sum was made leaves the length right and the sum wrong.
    bad[100] ^= 0x01;
    link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_WR_REQ));
    link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_DELETE, {0, 35476}));
    link.Send(kTypeData, DKMD_DAFCT, simtest::WriteBlock(kDataConfig, 0, bad.data(), 240));
    link.Send(kTypeData, DKMD_DAFCT, simtest::WriteBlock(kDataConfig, 240, bad.data() + 240, 60));
    const auto a = link.Send(kTypeData, DKMD_DAFCT, {kDataConfig, DKMD_DAFCT_STOP, 0});
    ASSERT_EQ(simtest::Show(a), "ACK 2f");
    EXPECT_EQ(a[1].frame.payload, (Bytes{kDataConfig, DMLD_VFCT_CFGRES, 0}));
    // The erase and the blocks worked on a copy being written; the stored image is replaced only
    // when the stop accepts the new one. A failed send therefore does not cost the device its
    // configuration.
    EXPECT_EQ(link.device.StoredImage(), old);
}

TEST(SimDevice, BlockBeyondTheImageAreaIsRefused) {
    SimTestLink link;
    link.Login();
    const Bytes data(20, 0x41);
    const auto a =
        link.Send(kTypeData, DKMD_DAFCT, simtest::WriteBlock(kDataConfig, 35476 - 10, data.data(), 20));
    EXPECT_EQ(simtest::Show(a), "ACK 1c");
}

TEST(SimDevice, ConfigurationReadSendsTheImageInBlocksEachAwaitingItsAck) {
    SimTestLink link;
    const Bytes image = simtest::ImageWithSum(1000, 9);
    link.device.SetStoredImage(image);
    link.Login();
    EXPECT_EQ(simtest::Show(link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_RD_REQ))),
              "ACK 1b");
    const auto size = link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_GETSIZE));
    ASSERT_EQ(simtest::Show(size), "ACK 2f");
    EXPECT_EQ(U32At(size[1].frame.payload, 2), 1000u);

    // With the automatic ACK off, the test decides when each block is confirmed and can see that
    // the device holds back the next one until then.
    link.autoAck = false;
    auto a = link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_READ, {0, 1000}));
    ASSERT_EQ(simtest::Show(a), "ACK 2f"); // the next block waits for the ACK of this one
    Bytes got;
    for (;;) {
        // This refers into the current answer, so the data has to be copied out before that answer
        // is replaced by the next.
        const Bytes& p = a.back().frame.payload;
        ASSERT_GE(p.size(), 7u);
        EXPECT_EQ(p[1], DMLD_VFCT_READ);
        // The offset must equal the bytes gathered so far, so a lost or repeated block fails here
        // at once.
        EXPECT_EQ(U32At(p, 2), got.size());
        // Read blocks are not padded: the seven bytes in front and the counted data make up the
        // whole payload.
        ASSERT_EQ(p[6] + 7u, p.size());
        got.insert(got.end(), p.begin() + 7, p.end());
        // Sends the ACK byte alone; it either releases the next block or, after the last one,
        // brings nothing and ends the loop.
        a = link.SendRaw({kAck});
        if (a.empty()) break;
        ASSERT_EQ(simtest::Show(a), "2f");
    }
    EXPECT_EQ(got, image);
    // Switched back on before the stop, so that its answer is confirmed again and not left waiting
    // for an ACK.
    link.autoAck = true;
    EXPECT_EQ(simtest::Show(link.Send(kTypeData, DKMD_DAFCT, {kDataConfig, DKMD_DAFCT_STOP, 0})), "ACK 1b");
}

// The memory takes bytes as they are: a header filled with 0x11 is no valid record, yet it is
// stored and read back unchanged.
TEST(SimDevice, AnnouncementMemoryIsWrittenAndReadByOffset) {
    SimTestLink link;
    link.Login();
    link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_WR_REQ));
    link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_DELETE, {0, 1u << 20}));
    const Bytes header(64, 0x11);
    EXPECT_EQ(simtest::Show(
                  link.Send(kTypeData, DKMD_DAFCT, simtest::WriteBlock(kDataVoice, 0, header.data(), 64))),
              "ACK");
    // A stop outside a configuration write is acknowledged with BSTAT_ACK.
    EXPECT_EQ(simtest::Show(link.Send(kTypeData, DKMD_DAFCT, {kDataVoice, DKMD_DAFCT_STOP, 0})), "ACK 1b");
    // Reads across the end of the header, from 60 to 67: four written bytes and four erased ones.
    const auto a = link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_READ, {60, 8}));
    ASSERT_EQ(simtest::Show(a), "ACK 2f");
    // Past the written header the memory reads as erased.
    EXPECT_EQ(Bytes(a[1].frame.payload.begin() + 7, a[1].frame.payload.end()),
              (Bytes{0x11, 0x11, 0x11, 0x11, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// Sets a rule next to a request and the answer it should get; the request need not match the rule,
// as the case of the read request shows.
struct RefusalCase {
    const char* name;
    RefusalRule rule;
    std::uint8_t type;
    std::uint8_t cmd;
    Bytes payload;
    std::string answer;
};

class SimDeviceRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SimDeviceRefusal, AnswersTheChosenRefusal) {
    const RefusalCase& c = GetParam();
    SimSettings s;
    s.refusals.push_back(c.rule);
    SimTestLink link(s);
    link.Send(kTypeCtrl, BCTRL_REQUSER);
    // A rule against the login has to meet the login under test, so none is sent beforehand in
    // those cases.
    if (c.cmd != BCTRL_LOGIN) link.Login();
    EXPECT_EQ(simtest::Show(link.Send(c.type, c.cmd, c.payload)), c.answer);
}

const std::string kPwd = SimTestLink::Scrambled("1234");

// The rule holds type, command, function, answer and count, and -1 as function matches whatever
// the payload holds. For 'D' the function is compared with the second payload byte, as the first
// is the data type: the rule with 1 refuses {1, 1} and lets {1, 2} through. For 'Q' and 'S' it is
// the first byte.
INSTANTIATE_TEST_SUITE_P(
    Table, SimDeviceRefusal,
    testing::Values(
        RefusalCase{"LoginNak", {'1', 'B', -1, 'c', -1}, '1', 'B', Bytes(kPwd.begin(), kPwd.end()), "ACK 1c"},
        RefusalCase{
            "LoginNakPwd", {'1', 'B', -1, 'd', -1}, '1', 'B', Bytes(kPwd.begin(), kPwd.end()), "ACK 1d"},
        RefusalCase{"KeepAlive", {'2', 'Z', -1, 'd', -1}, '2', 'Z', {}, "ACK 1d"},
        RefusalCase{"SystemInfo", {'2', 'Q', 3, 'd', -1}, '2', 'Q', {3}, "ACK 1d"},
        RefusalCase{"PasswordFunction", {'2', 'Q', 2, 'd', -1}, '2', 'Q', {2}, "ACK 1d"},
        RefusalCase{"WriteRequest", {'2', 'D', 1, 'c', -1}, '2', 'D', {1, 1}, "ACK 1c"},
        RefusalCase{"ReadRequestNotMeant", {'2', 'D', 1, 'c', -1}, '2', 'D', {1, 2}, "ACK 1b"},
        RefusalCase{"KeyStorage", {'2', 'S', 2, 'd', -1}, '2', 'S', {2, 0}, "ACK 1d"}),
    [](const testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// A count of 1 refuses the first write request and lets the second, identical one through, as a
// device does that is busy for a moment.
TEST(SimDevice, RefusalWithACountStopsAfterIt) {
    SimSettings s;
    s.refusals.push_back({'2', 'D', DKMD_DAFCT_WR_REQ, 'c', 1});
    SimTestLink link(s);
    link.Login();
    EXPECT_EQ(simtest::Show(link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_WR_REQ))),
              "ACK 1c");
    EXPECT_EQ(simtest::Show(link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_WR_REQ))),
              "ACK 1b");
}

// An empty optional stands for a frame without a counter, which is what a device that does not
// number its frames sends.
struct CounterCase {
    const char* name;
    CounterMode mode;
    std::uint8_t first;
    std::vector<std::optional<std::uint8_t>> counters; ///< of four frames after the user request
};

class SimDeviceCounter : public testing::TestWithParam<CounterCase> {};

// Goes through the same four requests twice on one link. The second round must give the same
// numbers, which shows that the user request starts the count again and that nothing carries over
// from the session before.
TEST_P(SimDeviceCounter, NumbersFramesAndStartsAgainWithEachUserRequest) {
    const CounterCase& c = GetParam();
    SimSettings s;
    s.counterMode = c.mode;
    s.firstCounter = c.first;
    SimTestLink link(s);
    for (int session = 0; session < 2; ++session) {
        std::vector<std::optional<std::uint8_t>> seen;
        // The last item of an answer is the device's own frame, behind the ACK; its counter is the
        // one collected.
        seen.push_back(link.Send(kTypeCtrl, BCTRL_REQUSER).back().frame.counter);
        seen.push_back(
            link.Send(kTypeCtrl, BCTRL_LOGIN, Bytes(kPwd.begin(), kPwd.end())).back().frame.counter);
        for (int i = 0; i < 2; ++i)
            seen.push_back(link.Send(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_WR_REQ))
                               .back()
                               .frame.counter);
        EXPECT_EQ(seen, c.counters) << "session " << session;
    }
}

using C = std::optional<std::uint8_t>;

// The first frame carries 0xC0 plus the count and later ones 0x80 plus the count, which runs from
// 0 to 7. Starting at 6 this gives C6, 87, then 80 after the wrap. With FirstValueTwice the second
// frame repeats the first one's count: C0, 80, 81.
INSTANTIATE_TEST_SUITE_P(
    Table, SimDeviceCounter,
    testing::Values(
        CounterCase{"None", CounterMode::None, 0, {C{}, C{}, C{}, C{}}},
        CounterCase{"Sequential", CounterMode::Sequential, 0, {C{0xC0}, C{0x81}, C{0x82}, C{0x83}}},
        CounterCase{"SequentialWraps", CounterMode::Sequential, 6, {C{0xC6}, C{0x87}, C{0x80}, C{0x81}}},
        CounterCase{
            "FirstValueTwice", CounterMode::FirstValueTwice, 0, {C{0xC0}, C{0x80}, C{0x81}, C{0x82}}}),
    [](const testing::TestParamInfo<CounterCase>& i) { return std::string(i.param.name); });

// The frame goes out once, again after 500 ms without an ACK, and again on a NAK. Timeouts and
// NAKs draw on the same two retries, so the next timeout ends in giving up.
TEST(SimDevice, UnacknowledgedFrameIsResentUnchangedAndGivenUpAfterItsRetries) {
    SimSettings s;
    s.ackTimeoutMs = 500;
    s.frameRetries = 2;
    SimTestLink link(s);
    link.autoAck = false;
    link.Send(kTypeCtrl, BCTRL_REQUSER);
    const Bytes first = link.wire;
    // Emptied so that what is compared below is the resent frame alone.
    link.wire.clear();
    EXPECT_TRUE(link.Advance(499).empty());
    EXPECT_EQ(simtest::Show(link.Advance(1)), "1a");
    // The bytes must match in full, counter included, so that the receiver can tell a repeat from
    // a new frame.
    EXPECT_EQ(Bytes(link.wire.begin(), link.wire.end()),
              Bytes(first.begin() + 1, first.end()));     // minus the ACK
    EXPECT_EQ(simtest::Show(link.SendRaw({kNak})), "1a"); // a NAK resends at once
    EXPECT_TRUE(link.Advance(500).empty());               // both retries used: given up
    EXPECT_EQ(link.device.Stats().resends, 2);
    EXPECT_EQ(link.device.Stats().framesGivenUp, 1);
    // With the frame given up no timer is left, so the device asks for no further wake-up.
    EXPECT_FALSE(link.device.NextWake());
}

TEST(SimDevice, RequestHookAnswersWhatTheDeviceHasNoAnswerFor) {
    SimTestLink link;
    // Returning nullopt leaves the request to the device's own handling; returning frames sends
    // those as the answer. The ACK still comes from the device, as the expected "ACK 2q" shows.
    link.device.SetRequestHook([](const Frame& f) -> std::optional<std::vector<Frame>> {
        if (f.type != kTypeData || f.cmd != HDREQ) return std::nullopt;
        Frame report;
        report.type = kTypeData;
        report.cmd = BMLD_HELPDESK;
        // Echoes the first payload byte, so the check below also proves that the hook was given
        // the request's payload. Using at() makes an empty payload throw instead of being read
        // past its end.
        report.payload = {f.payload.at(0), 0x42};
        return std::vector<Frame>{report};
    });
    link.Login();
    const auto a = link.Send(kTypeData, HDREQ, {3});
    ASSERT_EQ(simtest::Show(a), "ACK 2q");
    EXPECT_EQ(a[1].frame.payload, (Bytes{3, 0x42}));
    EXPECT_EQ(simtest::Show(link.Send(kTypeData, BKMD_REM_KEEPALIVE)), "ACK"); // others as before
}

// No request leads to this frame, so it is collected from the device's output and has no ACK in
// front.
TEST(SimDevice, ReloginRequestGoesOutAsItsOwnFrame) {
    SimTestLink link;
    link.Login();
    link.device.SendRelogin();
    EXPECT_EQ(simtest::Show(link.Collect()), "1i");
}

TEST(SimDevice, NewLinkSessionDropsTheLoginAndPendingOutput) {
    SimTestLink link;
    link.Login();
    // Left unconfirmed, the answer to the request below would normally be resent, which makes it a
    // fair test of what a new session drops.
    link.autoAck = false;
    // Handed straight to the device and not through Send, so that the answer is still waiting
    // inside it when the new session begins.
    link.device.Receive(sim::EncodeFrame(kTypeCtrl, BCTRL_REQUSER, {}), link.now);
    link.device.Connected(link.now);
    // Neither the ACK nor the user string of the old session may reach the new one.
    EXPECT_TRUE(link.Collect().empty());
    EXPECT_FALSE(link.device.LoggedIn());
}

} // namespace
