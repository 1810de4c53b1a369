/*
 * Checks the encoding half of the link codec, first against frames worked out by hand and then
 * against random payloads. The table test encodes each case and compares the complete frame, so a
 * change in escaping, run grouping or the sum shows up as a byte difference. The remaining tests
 * cover buffer limits, the control bytes that may appear on the wire, and the two sum checks. They
 * share no state and can run in any order.
 */
#include "link/FrameCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

using namespace devlink;
using Bytes = std::vector<std::uint8_t>;

namespace {
Bytes Encode(std::uint8_t type, std::uint8_t cmd, const Bytes& payload) {
    // The buffer starts at the upper bound for this payload and is then cut to the length
    // BuildFrame returns, so a refused frame comes back empty.
    Bytes out(MaxFrameLen(payload.size()));
    out.resize(BuildFrame(type, cmd, payload, out));
    return out;
}
Bytes Repeat(std::uint8_t value, std::size_t n) {
    return Bytes(n, value);
}

// The frame member holds the complete wire bytes, STX to ETX. In a run the byte after the marker
// is the count plus 0x1C: 4 gives 0x20 and 227 gives 0xFF, the largest a byte can hold, so longer
// runs are split. After marker 0x1C the value is also raised by 0x20, which turns five 1s into 1C
// 21 21.
struct EncodeCase {
    const char* name;
    std::uint8_t type, cmd;
    Bytes payload;
    Bytes frame;
};

// Sums worked out by hand: type + command + payload, modulo 256.
const EncodeCase kEncodeCases[] = {
    {"no payload", '1', 'A', {}, {0x02, 0x31, 0x41, 0x72, 0x03}},
    {"three equal bytes stay plain",
     '1',
     'A',
     {0x41, 0x41, 0x41},
     {0x02, 0x31, 0x41, 0x41, 0x41, 0x41, 0x35, 0x03}},
    {"four equal bytes are a run",
     '1',
     'A',
     {0x41, 0x41, 0x41, 0x41},
     {0x02, 0x31, 0x41, 0x1D, 0x20, 0x41, 0x76, 0x03}},
    {"a run below 0x20", '2', 'D', {1, 1, 1, 1, 1}, {0x02, 0x32, 0x44, 0x1C, 0x21, 0x21, 0x7B, 0x03}},
    {"three low bytes are escaped one by one",
     '2',
     'D',
     {0, 0, 0},
     {0x02, 0x32, 0x44, 0x1B, 0x20, 0x1B, 0x20, 0x1B, 0x20, 0x76, 0x03}},
    {"STX in the payload", '2', 'D', {0x02}, {0x02, 0x32, 0x44, 0x1B, 0x22, 0x78, 0x03}},
    {"ACK and NAK in the payload",
     '2',
     'D',
     {0x06, 0x15},
     {0x02, 0x32, 0x44, 0x1B, 0x26, 0x1B, 0x35, 0x91, 0x03}},
    {"escaped sum", '0', 0x20, {0xB5}, {0x02, 0x30, 0x20, 0xB5, 0x1B, 0x25, 0x03}},
    {"escaped command", '0', 0x10, {}, {0x02, 0x30, 0x1B, 0x30, 0x40, 0x03}},
    {"227 bytes fill one group",
     '0',
     '"',
     Repeat(0x41, 227),
     {0x02, 0x30, 0x22, 0x1D, 0xFF, 0x41, 0xF5, 0x03}},
    {"228 bytes: a group and one plain byte",
     '0',
     '"',
     Repeat(0x41, 228),
     {0x02, 0x30, 0x22, 0x1D, 0xFF, 0x41, 0x41, 0x36, 0x03}},
    {"300 bytes: groups of 227 and 73",
     '0',
     '"',
     Repeat(0x41, 300),
     {0x02, 0x30, 0x22, 0x1D, 0xFF, 0x41, 0x1D, 0x65, 0x41, 0x7E, 0x03}},
    {"a run after plain bytes",
     '2',
     'D',
     {0x50, 7, 7, 7, 7, 0x51},
     {0x02, 0x32, 0x44, 0x50, 0x1C, 0x20, 0x27, 0x51, 0x33, 0x03}},
};

class EncodeTable : public ::testing::TestWithParam<EncodeCase> {};
} // namespace

TEST_P(EncodeTable, FrameHasTheExpectedBytes) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(Encode(c.type, c.cmd, c.payload), c.frame);
}
INSTANTIATE_TEST_SUITE_P(Cases, EncodeTable, ::testing::ValuesIn(kEncodeCases), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    // GoogleTest accepts only letters, digits and underscores in a parameter name, and the names
    // must stay unique after this replacement.
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

TEST(FrameCodec, TheWorstCaseFitsAndAShorterBufferIsRefusedWhole) {
    Bytes payload(kMaxPayload);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i % 2); // no runs, every byte escaped
    Bytes out(MaxFrameLen(payload.size()), 0xEE);
    EXPECT_EQ(BuildFrame('0', '"', payload, out), MaxFrameLen(payload.size()) - 2); // type and cmd plain

    // One byte below the bound is still one more than this frame needs, yet the call must refuse
    // it: the size test goes by the bound, not by the encoded length. The 0xEE fill shows that
    // nothing was written before the refusal.
    Bytes shorter(MaxFrameLen(payload.size()) - 1, 0xEE);
    EXPECT_EQ(BuildFrame('0', '"', payload, shorter), 0u);
    EXPECT_TRUE(std::all_of(shorter.begin(), shorter.end(), [](std::uint8_t b) { return b == 0xEE; }));

    std::array<std::uint8_t, kFrameBufSize> wrapped{};
    const std::size_t n = BuildWrappedFrame('0', '"', payload, wrapped);
    EXPECT_GT(n, 2 * payload.size());
    EXPECT_LE(n, wrapped.size());
    // One byte over the payload limit gives 0, even though the buffer itself is unchanged.
    EXPECT_EQ(BuildWrappedFrame('0', '"', Bytes(kMaxPayload + 1), wrapped), 0u);
}

TEST(FrameCodec, EncodedFramesCarryNoControlByteButTheCodecsOwn) {
    std::mt19937 rng(7);
    for (int round = 0; round < 500; ++round) {
        Bytes payload(rng() % 300);
        // About a quarter of the bytes are forced below 0x20, so that escapes and low runs turn up
        // often.
        for (auto& b : payload)
            b = static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() % 0x20 : rng());
        const Bytes frame = Encode('2', static_cast<std::uint8_t>(rng()), payload);
        ASSERT_EQ(frame.front(), STX);
        ASSERT_EQ(frame.back(), ETX);
        for (std::size_t i = 1; i + 1 < frame.size(); ++i) {
            const std::uint8_t b = frame[i];
            ASSERT_TRUE(b >= 0x20 || b == ESC || b == RUN_LOW || b == RUN_HIGH) << "byte " << i;
        }
    }
}

TEST(FrameCodec, SumsAndImageSums) {
    // The range starts with STX, which is not summed, and ends with the sum itself: 0x31 + 0x41 =
    // 0x72.
    EXPECT_TRUE(CheckSum(Bytes{0x02, 0x31, 0x41, 0x72}));
    EXPECT_FALSE(CheckSum(Bytes{0x02, 0x31, 0x41, 0x73}));
    EXPECT_FALSE(CheckSum(Bytes{0x02}));
    EXPECT_TRUE(CheckSum(Bytes{0x02, 0x00})); // nothing summed equals a zero sum

    Bytes image(2, 0); // two head bytes, then 300 * 255 = 76,500, which wraps past 65,536
    image.insert(image.end(), 300, 0xFF);
    EXPECT_TRUE(CheckImageSum(image, static_cast<std::uint16_t>(76500 % 65536)));
    EXPECT_FALSE(CheckImageSum(image, 76500 % 65536 + 1));
    // An image shorter than its two head bytes fails, while one with just the head has an empty
    // sum of 0.
    EXPECT_FALSE(CheckImageSum(Bytes{0x00}, 0));
    EXPECT_TRUE(CheckImageSum(Bytes{0x12, 0x34}, 0));
}
