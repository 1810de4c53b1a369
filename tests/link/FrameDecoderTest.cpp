/*
 * Feeds byte streams to the frame decoder and compares what it reports to its sink with the
 * expected calls. The sink turns each acknowledgement, frame and refused byte into a short text in
 * one list, so a test can check the order as well as the content. Tables cover single inputs and
 * block counters, and a random stream checks that encoding and decoding agree however the bytes
 * are split. The last tests call the decoder from inside a frame handler, where bytes are either
 * queued until the running chunk is done or, under a NestedFeed guard, parsed at once.
 */
#include "link/FrameDecoder.h"
#include "link/FrameCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

using namespace devlink;
using Bytes = std::vector<std::uint8_t>;

namespace {
std::string Hex(const std::uint8_t* p, std::size_t n) {
    std::string out;
    // Two hex digits and the terminating zero need three of these bytes.
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", p[i]);
        out += buf;
    }
    return out;
}

// Records what the decoder calls, as short texts.
class RecordingSink : public FrameSink {
public:
    void SendAckNak(std::uint8_t c) override { events.push_back(c == ACK ? "ACK>" : "NAK>"); }
    void HandleAckNak(std::uint8_t c) override { events.push_back(c == ACK ? "<ACK" : "<NAK"); }
    void HandleBootMsg(std::uint8_t cmd, const std::uint8_t* p, std::uint16_t len) override {
        Frame('0', cmd, p, len);
    }
    void HandleCtrlMsg(const std::uint8_t* data, std::uint16_t len) override {
        // Control messages arrive with the command as the first data byte, unlike boot and block
        // messages, which pass it separately. It is split off here so that the three kinds are
        // recorded alike; len must be at least 1.
        Frame('1', data[0], data + 1, static_cast<std::uint16_t>(len - 1));
    }
    void HandleBlockMsg(std::uint8_t cmd, const std::uint8_t* p, std::uint16_t len) override {
        Frame('2', cmd, p, len);
    }
    void NotTaken(std::uint8_t b, std::size_t index, std::size_t count) override {
        // Index and count refer to the chunk being fed, so 07@3/6 means the fourth byte of a chunk
        // of six.
        events.push_back("nt " + Hex(&b, 1) + "@" + std::to_string(index) + "/" + std::to_string(count));
    }
    void Log(const std::string& line) override { log.push_back(line); }

    // The frame is recorded before onFrame runs, so a hook finds its own frame in frames.back().
    // The payload is copied, because the tests compare it long after the decoder has gone on to
    // other frames.
    void Frame(char type, std::uint8_t cmd, const std::uint8_t* p, std::uint16_t len) {
        events.push_back(std::string(1, type) + " " + Hex(&cmd, 1) + " " + Hex(p, len));
        frames.push_back({static_cast<std::uint8_t>(type), cmd, Bytes(p, p + len)});
        if (onFrame) onFrame(p, len);
    }

    struct Got {
        std::uint8_t type, cmd;
        Bytes payload;
    };
    std::vector<std::string> events;
    std::vector<std::string> log;
    std::vector<Got> frames;
    // Lets a test act as the frame handler, for instance to feed the decoder again; when left
    // empty, frames are just recorded.
    std::function<void(const std::uint8_t*, std::uint16_t)> onFrame;
};

Bytes Framed(std::uint8_t type, std::uint8_t cmd, const Bytes& payload) {
    Bytes out(MaxFrameLen(payload.size()));
    out.resize(BuildFrame(type, cmd, payload, out));
    return out;
}

// A device frame with its block counter: STX, counter, type, command, payload, sum, ETX.
Bytes Counted(std::uint8_t counter, std::uint8_t type, std::uint8_t cmd) {
    // The counter is part of the sum: 0xC3 + 0x31 + 0x61 = 0x155, which leaves 0x55.
    const std::uint8_t sum = static_cast<std::uint8_t>(counter + type + cmd);
    Bytes out{STX, counter, type, cmd};
    // Only the sum is escaped here, so callers must pass a type and command that are not control
    // bytes.
    if (sum < 0x20)
        out.insert(out.end(), {ESC, static_cast<std::uint8_t>(sum + 0x20)});
    else
        out.push_back(sum);
    out.push_back(ETX);
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The events must match completely and in order; an empty list means that the input leaves no
// trace in the sink.
struct DecodeCase {
    const char* name;
    Bytes input;
    std::vector<std::string> events;
};

// An accepted frame is acknowledged before its handler is called, hence ACK> ahead of the frame
// text. In the overflow case 1D FF 20 expands to 227 bytes and 1D 34 20 to 24, together 251. Type,
// command and these bytes add up to 0x32 + 0x44 + 251 * 0x20, whose low byte is 0xD6, the next
// byte sent. Only the cut therefore explains the NAK.
const DecodeCase kDecodeCases[] = {
    {"a control frame", {0x02, 0x31, 0x41, 0x72, 0x03}, {"ACK>", "1 41 "}},
    {"a wrong sum", {0x02, 0x31, 0x41, 0x73, 0x03}, {"NAK>"}},
    {"a run of five low bytes",
     {0x02, 0x32, 0x44, 0x1C, 0x21, 0x21, 0x7B, 0x03},
     {"ACK>", "2 44 0101010101"}},
    {"an escaped sum", {0x02, 0x30, 0x20, 0xB5, 0x1B, 0x25, 0x03}, {"ACK>", "0 20 b5"}},
    {"an ACK inside a frame", {0x02, 0x31, 0x06, 0x41, 0x72, 0x03}, {"<ACK", "ACK>", "1 41 "}},
    {"a lone NAK", {0x15}, {"<NAK"}},
    {"STX in the middle starts again", {0x02, 0x31, 0x41, 0x02, 0x31, 0x41, 0x72, 0x03}, {"ACK>", "1 41 "}},
    {"ETX with no frame open", {0x03}, {}},
    {"text outside frames is not taken", {'H', 'i'}, {"nt 48@0/2", "nt 69@1/2"}},
    {"a control byte inside a frame is not taken and the frame goes on",
     {0x02, 0x31, 0x41, 0x07, 0x72, 0x03},
     {"nt 07@3/6", "ACK>", "1 41 "}},
    {"a frame of an unknown type is acknowledged and dropped", {0x02, 0x33, 0x41, 0x74, 0x03}, {"ACK>"}},
    {"a frame without a command is dropped", {0x02, 0x31, 0x31, 0x03}, {"ACK>"}},
    {"a frame with nothing but a zero sum is dropped", {0x02, 0x1B, 0x20, 0x03}, {"ACK>"}},
    {"STX and ETX alone", {0x02, 0x03}, {"NAK>"}},
    // 251 bytes of 0x20 and a byte that matches their sum fill the frame buffer; the rest is cut.
    // The kept bytes would pass the sum check, but a cut frame is refused whole.
    {"an overflowing frame is refused whole",
     {0x02, 0x32, 0x44, 0x1D, 0xFF, 0x20, 0x1D, 0x34, 0x20, 0xD6, 0x41, 0x41, 0x99, 0x03},
     {"NAK>"}},
    {"a counted first frame", Counted(0xC3, '1', 'a'), {"ACK>", "1 61 "}},
};

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};
} // namespace

TEST_P(DecodeTable, CallsTheSinkInOrder) {
    RecordingSink sink;
    FrameDecoder decoder(sink);
    // The input goes in as one chunk, since the positions in the expected texts count from its
    // start.
    decoder.Feed(GetParam().input);
    EXPECT_EQ(sink.events, GetParam().events);
    EXPECT_FALSE(decoder.InFrame());
}
INSTANTIATE_TEST_SUITE_P(Cases, DecodeTable, ::testing::ValuesIn(kDecodeCases), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(FrameDecoder, ReceiveByteTellsWhichBytesWereTaken) {
    RecordingSink sink;
    FrameDecoder decoder(sink);
    EXPECT_FALSE(decoder.ReceiveByte('x'));
    EXPECT_TRUE(decoder.ReceiveByte(ETX));
    EXPECT_TRUE(decoder.ReceiveByte(ESC)); // codec control bytes are taken also outside frames
    EXPECT_TRUE(decoder.ReceiveByte(STX));
    EXPECT_TRUE(decoder.ReceiveByte('1'));
    EXPECT_FALSE(decoder.ReceiveByte(0x07));
    EXPECT_TRUE(decoder.InFrame());
    // Just STX and '1' are held: the refused 0x07 was not stored, and it did not close the frame
    // either.
    EXPECT_EQ(decoder.RxBuf().size(), 2u);
}

TEST(FrameDecoder, BlockCountersDropRepeatsInEitherNumbering) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> counters;
        std::size_t dispatched;
    };
    // The low three bits carry the number, and the first frame of each case has 0x40 set as well.
    // In the first case 0xC3 and 0x83 share number 3 and both count as new, while the second 0x84
    // is a repeat, so five frames give four dispatches.
    const Case cases[] = {
        // The second frame carries the first one's number, then one more each time.
        {"second repeats the first number", {0xC3, 0x83, 0x84, 0x84, 0x85}, 4},
        // Each frame one more than the last.
        {"numbered on from the first", {0xC3, 0x84, 0x85, 0x85, 0x86}, 4},
        {"the counter wraps after 7", {0xC6, 0x87, 0x80, 0x80, 0x81}, 4},
        // A repeat must not put the two sides out of step: the frames after it still come.
        {"several repeats", {0xC1, 0x82, 0x82, 0x82, 0x83, 0x84}, 4},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh decoder, because the counter numbering is carried from frame to
        // frame.
        RecordingSink sink;
        FrameDecoder decoder(sink);
        // Type and command are the same throughout, so the counter alone tells a repeat from a new
        // frame.
        for (std::uint8_t counter : c.counters)
            decoder.Feed(Counted(counter, '2', 'q'));
        EXPECT_EQ(sink.frames.size(), c.dispatched) << c.name;
        // A dropped repeat is still answered with an ACK, so this counts the frames sent, not
        // those dispatched.
        EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "ACK>"),
                  static_cast<long>(c.counters.size()))
            << c.name << ": every frame is acknowledged";
    }
}

TEST(FrameDecoder, RandomFramesSurviveEncodeAndDecodeInAnySplit) {
    std::mt19937 rng(2024);
    RecordingSink sink;
    // One decoder takes the whole stream, so state left over from one frame would spoil a later
    // one.
    FrameDecoder decoder(sink);
    Bytes stream;
    std::vector<RecordingSink::Got> sent;
    for (int i = 0; i < 1500; ++i) {
        const std::uint8_t type = static_cast<std::uint8_t>('0' + rng() % 3);
        const std::uint8_t cmd = static_cast<std::uint8_t>(rng());
        // Four bytes of the receive buffer go to STX, type, command and sum. The added 1 lets the
        // remainder reach the longest payload that still fits.
        Bytes payload(rng() % (FrameDecoder::kRxBufSize - 4 + 1));
        // The style is chosen once per frame, so a payload is wholly random, mostly control bytes,
        // or made of small quotients.
        const int style = static_cast<int>(rng() % 3);
        for (std::size_t j = 0; j < payload.size(); ++j) {
            if (style == 0)
                payload[j] = static_cast<std::uint8_t>(rng());
            else if (style == 1)
                payload[j] = static_cast<std::uint8_t>(rng() % 0x22); // control bytes
            else
                payload[j] = static_cast<std::uint8_t>(j / (1 + rng() % 40)); // runs
        }
        const Bytes frame = Framed(type, cmd, payload);
        ASSERT_LE(frame.size(), MaxFrameLen(payload.size()));
        stream.insert(stream.end(), frame.begin(), frame.end());
        // These reach the sink as acknowledgement events and must not add to the frames.
        if (rng() % 5 == 0) stream.push_back(ACK); // lone acknowledgements between the frames
        sent.push_back({type, cmd, payload});
    }
    // Chunks of any size, as a link delivers them.
    std::size_t at = 0;
    while (at < stream.size()) {
        // Chunks of 1 to 700 bytes can end anywhere, also between an escape or run marker and the
        // bytes that belong to it. The minimum keeps the last chunk inside the stream.
        const std::size_t n = std::min<std::size_t>(stream.size() - at, 1 + rng() % 700);
        decoder.Feed(std::span<const std::uint8_t>(stream.data() + at, n));
        at += n;
    }
    // This has to stop the test on a mismatch, because the loop below indexes both lists with the
    // same number.
    ASSERT_EQ(sink.frames.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(sink.frames[i].type, sent[i].type) << i;
        ASSERT_EQ(sink.frames[i].cmd, sent[i].cmd) << i;
        ASSERT_EQ(sink.frames[i].payload, sent[i].payload) << i;
    }
    EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "NAK>"), 0);
}

TEST(FrameDecoder, WrappedFramesUnwrapToTheInnerFrame) {
    // The inner payload holds STX, ETX, ACK and NAK and a run of four, so both layers have escapes
    // and a run to undo.
    const Bytes inner{0x01, 0x02, 0x03, 0x06, 0x15, 0x55, 0x55, 0x55, 0x55};
    Bytes wrapped(MaxWrappedFrameLen(inner.size()));
    wrapped.resize(BuildWrappedFrame('0', '"', inner, wrapped));

    RecordingSink outer;
    FrameDecoder outerDecoder(outer);
    outerDecoder.Feed(wrapped);
    ASSERT_EQ(outer.frames.size(), 1u);
    EXPECT_EQ(outer.frames[0].cmd, 'N');

    // The outer payload is itself a complete frame. A second decoder, standing for the receiver
    // behind the first, takes it from STX to ETX.
    RecordingSink unit;
    FrameDecoder unitDecoder(unit);
    unitDecoder.Feed(outer.frames[0].payload);
    ASSERT_EQ(unit.frames.size(), 1u);
    EXPECT_EQ(unit.frames[0].payload, inner);
}

// A handler that runs a nested loop (a message box) while the link keeps delivering: the bytes
// are parsed after the running chunk, in order, and never inside the handler.
TEST(FrameDecoder, BytesFedWhileAHandlerRunsAreParsedAfterTheRunningChunk) {
    RecordingSink sink;
    FrameDecoder decoder(sink);
    const Bytes first = Framed('1', 'a', {0x41});
    const Bytes second = Framed('1', 'b', {0x42});
    const Bytes third = Framed('1', 'c', {0x43});
    bool nested = false;
    // The hook also runs for the second and third frames; the tests on the payload and the flag
    // make it feed just once.
    sink.onFrame = [&](const std::uint8_t* p, std::uint16_t) {
        if (p[0] != 0x41 || nested) return;
        nested = true;
        decoder.Feed(third); // arrives "during the box"
        EXPECT_EQ(sink.frames.size(), 1u) << "parsed inside the running handler";
        // The queue holds the third frame alone. The second is still part of the running chunk and
        // is not counted.
        EXPECT_EQ(decoder.QueuedBytes(), third.size());
    };
    // Both frames go in as one chunk, so that unparsed bytes remain when the first handler runs.
    // The third was fed before the second was parsed, yet must come after it.
    decoder.Feed(Join({first, second}));
    ASSERT_EQ(sink.frames.size(), 3u);
    EXPECT_EQ(sink.frames[1].cmd, 'b');
    EXPECT_EQ(sink.frames[2].cmd, 'c');
    EXPECT_EQ(decoder.QueuedBytes(), 0u);
}

TEST(FrameDecoder, ReceiveByteInsideAHandlerIsQueuedToo) {
    RecordingSink sink;
    FrameDecoder decoder(sink);
    const Bytes inner = Framed('1', 'c', {});
    sink.onFrame = [&](const std::uint8_t* p, std::uint16_t len) {
        // The inner frame has no payload, so the length is tested before p[0] is read.
        if (len == 0 || p[0] != 0x41) return;
        for (std::uint8_t b : inner)
            EXPECT_TRUE(decoder.ReceiveByte(b));
    };
    decoder.Feed(Framed('1', 'a', {0x41}));
    // The queued frame has been dispatched by the time the outer Feed returns, without another
    // call.
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[1].cmd, 'c');
}

// Remote block mode: the handler of the outer frame feeds the unwrapped inner frames back at
// once; they are parsed, acknowledged and dispatched before the handler goes on, and the
// handler's own payload stays intact.
TEST(FrameDecoder, NestedFeedParsesInnerFramesInsideTheHandler) {
    RecordingSink sink;
    FrameDecoder decoder(sink);
    // The inner frames are complete with their own STX and ETX, which the outer encoding escapes.
    // The second also holds a run, so its run marker has to survive the outer layer.
    const Bytes innerFrames = Join({Framed('0', '!', {}), Framed('1', 'b', {0x07, 0x07, 0x07, 0x07})});
    const Bytes outer = Framed('2', 'n', innerFrames);
    std::size_t framesAfterFeed = 0;
    Bytes payloadAfterFeed;
    sink.onFrame = [&](const std::uint8_t* p, std::uint16_t len) {
        // The hook is entered again for each inner frame while the outer call is still active;
        // only the outer frame with command 'n' may feed.
        if (sink.frames.back().cmd != 'n') return;
        {
            // Feeds are parsed at once only while this guard lives. Without it the bytes would be
            // queued and framesAfterFeed would be 1. The inner braces end it before the results
            // are read.
            FrameDecoder::NestedFeed nested(decoder);
            decoder.Feed(std::span<const std::uint8_t>(p, len));
        }
        framesAfterFeed = sink.frames.size();
        // Copied after the nested feed on purpose: it shows that parsing the inner frames did not
        // overwrite the bytes p points to.
        payloadAfterFeed.assign(p, p + len);
    };
    decoder.Feed(outer);
    EXPECT_EQ(framesAfterFeed, 3u);
    EXPECT_EQ(payloadAfterFeed, innerFrames);
    // The outer ACK comes first, then each inner frame has its own ACK directly before its
    // dispatch.
    const std::vector<std::string> expected{"ACK>", "2 6e " + Hex(innerFrames.data(), innerFrames.size()),
                                            "ACK>", "0 21 ",
                                            "ACK>", "1 62 07070707"};
    EXPECT_EQ(sink.events, expected);
}
