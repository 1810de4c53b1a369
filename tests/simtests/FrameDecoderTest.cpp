// The device's frame parser against hand-built byte sequences, and a seeded round trip.
#include "FrameDecoder.h"
#include "FrameEncoder.h"
#include "SimRandom.h"

#include <gtest/gtest.h>

namespace {

using sim::DecodeEvent;
using Bytes = std::vector<std::uint8_t>;

/// Every event but Taken, in order, and the last frame decoded.
struct Fed {
    std::vector<DecodeEvent> events;
    // Stays empty unless a Frame event came; with several frames the last one wins.
    std::optional<sim::Frame> frame;
};

// The decoder belongs to the caller and keeps its state between calls, so one can be fed several
// frames in turn.
Fed FeedAll(sim::FrameDecoder& d, const Bytes& bytes) {
    Fed f;
    for (std::uint8_t b : bytes) {
        const DecodeEvent e = d.Feed(b);
        if (e == DecodeEvent::Taken) continue;
        f.events.push_back(e);
        // Fetched at the event itself, before later bytes can start another frame.
        if (e == DecodeEvent::Frame) f.frame = d.LastFrame();
    }
    return f;
}

struct DecodeCase {
    const char* name;
    Bytes wire;
    std::vector<DecodeEvent> events;
    Bytes frameBody; ///< type, command, payload of the frame expected last (empty: none)
};

class FrameDecoderCases : public testing::TestWithParam<DecodeCase> {};

TEST_P(FrameDecoderCases, ReportsWhatArrived) {
    const DecodeCase& c = GetParam();
    sim::FrameDecoder d;
    const Fed f = FeedAll(d, c.wire);
    EXPECT_EQ(f.events, c.events);
    // Cases that expect no frame are finished once their events match.
    if (c.frameBody.empty()) return;
    ASSERT_TRUE(f.frame);
    // Type, command and payload are joined again so that one comparison covers all three.
    Bytes body{f.frame->type, f.frame->cmd};
    body.insert(body.end(), f.frame->payload.begin(), f.frame->payload.end());
    EXPECT_EQ(body, c.frameBody);
}

const DecodeEvent kFrame = DecodeEvent::Frame;

// The sum is the low byte of type, command and decoded payload: 0x31 + 0x41 = 0x72. A sum below
// 0x20 travels escaped, 0x05 as 0x1B 0x25. In a run, the marker is followed by the count plus 28
// and the value: 0x1C 0x21 0x21 is five times 0x01, as 0x1C adds 0x20 to the value, while 0x1D
// 0x20 0x41 is four times 0x41 as it stands. An ACK or stray control byte inside a frame does not
// enter the sum, which is why 0x72 still fits in those cases.
INSTANTIATE_TEST_SUITE_P(
    Examples, FrameDecoderCases,
    testing::Values(
        DecodeCase{"UserRequest", {0x02, 0x31, 0x41, 0x72, 0x03}, {kFrame}, {0x31, 0x41}},
        DecodeCase{"LoginWithEscapedSum",
                   {0x02, 0x31, 0x42, 0x26, 0x25, 0x24, 0x23, 0x1B, 0x25, 0x03},
                   {kFrame},
                   {0x31, 0x42, 0x26, 0x25, 0x24, 0x23}},
        DecodeCase{"LowRun",
                   {0x02, 0x32, 0x44, 0x1C, 0x21, 0x21, 0x7B, 0x03},
                   {kFrame},
                   {0x32, 0x44, 1, 1, 1, 1, 1}},
        DecodeCase{"HighRun",
                   {0x02, 0x32, 0x44, 0x1D, 0x20, 0x41, 0x7A, 0x03},
                   {kFrame},
                   {0x32, 0x44, 0x41, 0x41, 0x41, 0x41}},
        DecodeCase{"StxInTheMiddleStartsAgain",
                   {0x02, 0x31, 0x42, 0x02, 0x31, 0x41, 0x72, 0x03},
                   {kFrame},
                   {0x31, 0x41}},
        DecodeCase{"EtxWithoutFrameIsTakenAndIgnored", {0x03}, {}, {}},
        DecodeCase{
            "TextOutsideFramesIsNotTaken", {'o', 'k'}, {DecodeEvent::NotTaken, DecodeEvent::NotTaken}, {}},
        DecodeCase{"AckInsideAFrameIsALoneAck",
                   {0x02, 0x31, 0x06, 0x41, 0x72, 0x03},
                   {DecodeEvent::Ack, kFrame},
                   {0x31, 0x41}},
        DecodeCase{"NakOutsideAFrame", {0x15}, {DecodeEvent::Nak}, {}},
        DecodeCase{"StrayControlByteLeavesTheFrameOpen",
                   {0x02, 0x31, 0x07, 0x41, 0x72, 0x03},
                   {DecodeEvent::NotTaken, kFrame},
                   {0x31, 0x41}},
        DecodeCase{"WrongSum", {0x02, 0x31, 0x41, 0x73, 0x03}, {DecodeEvent::BadSum}, {}},
        DecodeCase{"NoRoomForTypeCommandAndSum", {0x02, 0x31, 0x03}, {DecodeEvent::TooShort}, {}},
        DecodeCase{"EmptyFrame", {0x02, 0x03}, {DecodeEvent::TooShort}, {}},
        DecodeCase{"EscapeThenRunMarkerIsDamaged",
                   {0x02, 0x31, 0x41, 0x1B, 0x1C, 0x21, 0x21, 0x72, 0x03},
                   {DecodeEvent::BadSum},
                   {}},
        DecodeCase{"FrameEndingInsideARunIsDamaged",
                   {0x02, 0x31, 0x41, 0x72, 0x1D, 0x03},
                   {DecodeEvent::BadSum},
                   {}},
        DecodeCase{"TypeThreeFrameDecodes", {0x02, 0x33, 0x41, 0x74, 0x03}, {kFrame}, {0x33, 0x41}}),
    [](const testing::TestParamInfo<DecodeCase>& i) { return std::string(i.param.name); });

// A first byte with its top bit set is the counter; the types used here lie below 0x80, so the two
// cannot be confused. The counter still enters the sum.
TEST(FrameDecoder, CounterByteIsKeptApartFromTypeAndCommand) {
    sim::FrameDecoder d;
    // 0xC3 + 0x31 + 0x61 = 0x155.
    const Fed f = FeedAll(d, {0x02, 0xC3, 0x31, 0x61, 0x55, 0x03});
    ASSERT_TRUE(f.frame);
    EXPECT_EQ(f.frame->counter, std::optional<std::uint8_t>(0xC3));
    EXPECT_EQ(f.frame->type, 0x31);
    EXPECT_EQ(f.frame->cmd, 0x61);
    EXPECT_TRUE(f.frame->payload.empty());
}

TEST(FrameDecoder, FrameLongerThanTheBufferEndsAsBadSumAndTheNextOneDecodes) {
    // The limit applies to decoded bytes: the 40 equal bytes travel as one run, making a wire
    // frame of only 8 bytes, yet they overflow a buffer of 16. The sum sent is correct, so BadSum
    // can only come from the overflow.
    sim::FrameDecoder d(16);
    Bytes wire = sim::EncodeFrame('2', 'D', Bytes(40, 0x41));
    const Bytes next = sim::EncodeFrame('1', 'A', {});
    // The second frame follows directly, showing that the overflow ends with its own ETX and needs
    // no Reset.
    wire.insert(wire.end(), next.begin(), next.end());
    const Fed f = FeedAll(d, wire);
    EXPECT_EQ(f.events, (std::vector<DecodeEvent>{DecodeEvent::BadSum, kFrame}));
}

TEST(FrameDecoder, SeededRoundTripGivesBackEveryFrame) {
    // A fixed seed repeats the same 500 frames on every run, so a reported round number is enough
    // to find a failure again.
    sim::SimRandom rng(20240611);
    sim::FrameDecoder d;
    // Bytes the codec treats specially, runs and plain values, in random mixtures.
    const Bytes alphabet{0x00, 0x01, 0x02, 0x03, 0x06, 0x15, 0x1B, 0x1C, 0x1D, 0x1F, 0x20, 0x41, 0x80, 0xFF};
    for (int round = 0; round < 500; ++round) {
        sim::Frame in;
        in.type = static_cast<std::uint8_t>('0' + rng.Below(3));
        // The command may be any byte, control values included, so it has to survive escaping just
        // as the payload does.
        in.cmd = static_cast<std::uint8_t>(rng.Below(256));
        // About half the frames carry a counter. Setting the top bit keeps it distinct from the
        // types '0' to '2'.
        if (rng.Below(2)) in.counter = static_cast<std::uint8_t>(0x80 | rng.Below(128));
        const std::uint32_t len = rng.Below(700);
        while (in.payload.size() < len) {
            // Two bytes in three come from the special values; plain random bytes would hit them
            // too rarely.
            const std::uint8_t v = rng.Below(3)
                                       ? alphabet[rng.Below(static_cast<std::uint32_t>(alphabet.size()))]
                                       : static_cast<std::uint8_t>(rng.Below(256));
            // One pick in four becomes a run of up to 300, enough to pass 227, the longest run one
            // count byte can hold (0xFF = 28 + 227).
            const std::uint32_t run = rng.Below(4) == 0 ? 1 + rng.Below(300) : 1;
            // The second condition cuts a run off at the chosen length.
            for (std::uint32_t i = 0; i < run && in.payload.size() < len; ++i)
                in.payload.push_back(v);
        }
        // The same decoder serves all rounds, so anything left over from one frame would upset the
        // next.
        const Fed f = FeedAll(d, sim::EncodeFrame(in));
        // Must stop the test on failure, because the lines below read f.frame, which is empty when
        // no frame was decoded.
        ASSERT_EQ(f.events, std::vector<DecodeEvent>{kFrame}) << "round " << round;
        EXPECT_EQ(f.frame->counter, in.counter);
        EXPECT_EQ(f.frame->type, in.type);
        EXPECT_EQ(f.frame->cmd, in.cmd);
        ASSERT_EQ(f.frame->payload, in.payload) << "round " << round;
    }
}

} // namespace
