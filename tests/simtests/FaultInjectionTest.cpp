// Faults the device injects by setting: reproducible from the seed, at the rates asked for.
#include "SimTestLink.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using simtest::DataFct;
using simtest::SimTestLink;
using Bytes = std::vector<std::uint8_t>;

/// A configuration send as the program would run it, answering NAK to damaged device frames and
/// resending its own frame when no ACK came; returns every byte the device sent.
Bytes RunFaultySend(const SimSettings& s) {
    // Each call builds its own link and device, so nothing from an earlier run can affect the
    // bytes returned.
    SimTestLink link(s);
    // The loop below gives every ACK and NAK itself; answers from the link as well would count
    // twice.
    link.autoAck = false;
    const Bytes image = simtest::ImageWithSum(2000, 5);
    std::vector<Bytes> frames;
    frames.push_back(EncodeFrame(kTypeCtrl, BCTRL_REQUSER, {}));
    const std::string pwd = SimTestLink::Scrambled("1234");
    frames.push_back(EncodeFrame(kTypeCtrl, BCTRL_LOGIN, Bytes(pwd.begin(), pwd.end())));
    frames.push_back(EncodeFrame(kTypeData, DKMD_DAFCT, DataFct(kDataConfig, DKMD_DAFCT_WR_REQ)));
    // 2000 bytes make eight blocks of 240 and a last one of 80, so n always fits the single length
    // byte.
    for (std::uint32_t off = 0; off < image.size(); off += 240) {
        const auto n = static_cast<std::uint8_t>(std::min<std::size_t>(240, image.size() - off));
        frames.push_back(
            EncodeFrame(kTypeData, DKMD_DAFCT, simtest::WriteBlock(kDataConfig, off, &image[off], n)));
    }
    for (const Bytes& f : frames) {
        // Up to four attempts, each followed by 20 steps of 100 on the simulated clock. A frame
        // that never gets its ACK is passed over without failing, since only the bytes sent matter
        // here.
        for (int attempt = 0; attempt < 4; ++attempt) {
            auto answers = link.SendRaw(f);
            bool acked = false;
            // The steps go on after the ACK has come, so that frames arriving late are answered
            // too.
            for (int step = 0; step < 20; ++step) {
                for (const auto& a : answers) {
                    if (a.IsAck()) acked = true;
                    if (a.kind == DecodeEvent::Frame) link.device.Receive(Bytes{kAck}, link.now);
                    if (a.kind == DecodeEvent::BadSum) link.device.Receive(Bytes{kNak}, link.now);
                }
                answers = link.Advance(100);
            }
            if (acked) break;
        }
    }
    return link.wire;
}

// Only the seed differs between two calls, so any difference in the bytes comes from the random
// choices alone.
SimSettings Faulty(std::uint64_t seed) {
    SimSettings s;
    s.seed = seed;
    s.ackTimeoutMs = 300;
    s.outFrames = {10, 10, 10, 250};
    s.outAcks = {10, 10, 10, 250};
    s.inFrames.dropPct = 10;
    s.inFrames.corruptPct = 5;
    s.inAckDropPct = 10;
    return s;
}

TEST(FaultInjection, SameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    const Bytes a = RunFaultySend(Faulty(7));
    EXPECT_EQ(RunFaultySend(Faulty(7)), a);
    EXPECT_NE(RunFaultySend(Faulty(8)), a);
}

TEST(FaultInjection, LossRateFollowsThePercentage) {
    SimSettings s;
    s.seed = 42;
    s.outAcks.dropPct = 20;
    SimTestLink link(s);
    link.Login();
    // Taken after the login, whose own lost ACKs must not enter the count.
    const int before = link.device.Stats().faults;
    int acks = 0;
    for (int i = 0; i < 2000; ++i)
        acks += static_cast<int>(link.Send(kTypeData, BKMD_REM_KEEPALIVE).size());
    // Every lost ACK has to show up as exactly one fault.
    EXPECT_EQ(link.device.Stats().faults - before, 2000 - acks);
    // 20 percent of 2000 leaves about 1600 ACKs; a margin of 100 either way is more than five
    // standard deviations.
    EXPECT_GT(acks, 1500);
    EXPECT_LT(acks, 1700);
}

TEST(FaultInjection, CorruptedFrameFailsItsSumAndTheResendIsWhole) {
    SimSettings s;
    s.outFrames.corruptPct = 100;
    SimTestLink link(s);
    // Without an automatic ACK the last frame stays unconfirmed, and the NAK at the end can still
    // ask for it.
    link.autoAck = false;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        link.device.Configure([seed](SimSettings& x) { x.seed = seed; });
        // Damage may leave the decoder in the middle of a frame, which must not carry over into
        // the next seed.
        link.decoder.Reset();
        const auto a = link.Send(kTypeCtrl, BCTRL_REQUSER);
        ASSERT_FALSE(a.empty());
        // The setting damages frames only, so the ACK before them still arrives intact.
        EXPECT_TRUE(a[0].IsAck());
        for (const auto& x : a)
            EXPECT_NE(x.kind, DecodeEvent::Frame) << "seed " << seed;
    }
    link.device.Configure([](SimSettings& x) { x.outFrames.corruptPct = 0; });
    link.decoder.Reset();
    // The resend carries the full payload, so the damage touched only the bytes sent and not the
    // frame the device keeps.
    const auto a = link.SendRaw({kNak});
    ASSERT_EQ(simtest::Show(a), "1a");
    EXPECT_EQ(a[0].frame.payload, UserStringPayload(DeviceIdentity{}));
}

TEST(FaultInjection, DelayedAckHoldsBackWhatFollows) {
    SimSettings s;
    s.outAcks = {0, 0, 100, 400};
    SimTestLink link(s);
    EXPECT_TRUE(link.Send(kTypeCtrl, BCTRL_REQUSER).empty());
    // The frame has no delay of its own, yet it must not overtake the ACK: nothing at 399, both in
    // order at 400.
    EXPECT_TRUE(link.Advance(399).empty());
    EXPECT_EQ(simtest::Show(link.Advance(1)), "ACK 1a");
}

TEST(FaultInjection, LoneAckCanArriveBetweenTheBytesOfAFrame) {
    SimSettings s;
    s.ackInsideFramePct = 100;
    SimTestLink link(s);
    const auto a = link.Send(kTypeCtrl, BCTRL_REQUSER);
    // The decoder reports a frame only at its ETX, so an ACK inside it still comes first here; the
    // check of the first wire byte tells the two cases apart.
    EXPECT_EQ(simtest::Show(a), "ACK 1a");
    EXPECT_EQ(link.wire.front(), kStx); // the ACK did not go first
    EXPECT_EQ(a[1].frame.payload, UserStringPayload(DeviceIdentity{}));
}

TEST(FaultInjection, NakAnswerLeavesTheRequestUndone) {
    SimSettings s;
    s.nakPct = 100;
    SimTestLink link(s);
    EXPECT_EQ(simtest::Show(link.Send(kTypeCtrl, BCTRL_REQUSER)), "NAK");
    EXPECT_TRUE(link.device.Commands().empty());
}

TEST(FaultInjection, LostProgramFrameGetsNoAnswer) {
    SimSettings s;
    s.inFrames.dropPct = 100;
    SimTestLink link(s);
    EXPECT_TRUE(link.Send(kTypeCtrl, BCTRL_REQUSER).empty());
    EXPECT_TRUE(link.Advance(10000).empty());
}

TEST(FaultInjection, SilentDeviceAnswersNothingAfterItsCount) {
    SimSettings s;
    s.silentAfterFrames = 2;
    SimTestLink link(s);
    link.Login();
    EXPECT_TRUE(link.device.LoggedIn());
    // The login fits within the count of two; this is the first frame to go unanswered.
    EXPECT_TRUE(link.Send(kTypeData, BKMD_REM_KEEPALIVE).empty());
    EXPECT_TRUE(link.Advance(60000).empty());
    // No wake time means that no resend is left waiting either.
    EXPECT_FALSE(link.device.NextWake());
}

TEST(FaultInjection, SilenceSwitchedOnMidwayStopsResends) {
    SimTestLink link;
    // Leaves the answer unconfirmed, so a resend would be due if the device were not silenced.
    link.autoAck = false;
    link.Send(kTypeCtrl, BCTRL_REQUSER);
    link.device.Configure([](SimSettings& x) { x.silent = true; });
    EXPECT_TRUE(link.Advance(60000).empty());
}

} // namespace
