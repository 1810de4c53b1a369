// Device frames against byte sequences worked out by hand from the link format.
#include "FrameEncoder.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Repeat(std::uint8_t v, std::size_t n) {
    return Bytes(n, v);
}

struct EncodeCase {
    const char* name;
    std::uint8_t type;
    std::uint8_t cmd;
    Bytes payload;
    std::optional<std::uint8_t> counter;
    Bytes wire;
};

class FrameEncoderCases : public testing::TestWithParam<EncodeCase> {};

TEST_P(FrameEncoderCases, GivesTheBytesOnTheWire) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(sim::EncodeFrame(c.type, c.cmd, c.payload, c.counter), c.wire);
}

// Sums: '1' 'A' = 0x31 + 0x41; '2' 'D' starts at 0x32 + 0x44 = 0x76.
INSTANTIATE_TEST_SUITE_P(
    Examples, FrameEncoderCases,
    testing::Values(
        EncodeCase{"UserRequest", '1', 'A', {}, {}, {0x02, 0x31, 0x41, 0x72, 0x03}},
        // Five 0x01: run marker for low values, count 28 + 5, value plus 0x20.
        EncodeCase{"RunOfFiveLowBytes",
                   '2',
                   'D',
                   Repeat(0x01, 5),
                   {},
                   {0x02, 0x32, 0x44, 0x1C, 0x21, 0x21, 0x7B, 0x03}},
        EncodeCase{"ThreeEqualBytesStayPlain",
                   '2',
                   'D',
                   Repeat(0x41, 3),
                   {},
                   {0x02, 0x32, 0x44, 0x41, 0x41, 0x41, 0x39, 0x03}},
        EncodeCase{"FourEqualBytesMakeARun",
                   '2',
                   'D',
                   Repeat(0x41, 4),
                   {},
                   {0x02, 0x32, 0x44, 0x1D, 0x20, 0x41, 0x7A, 0x03}},
        EncodeCase{"StxInPayloadIsEscaped", '2', 'D', {0x02}, {}, {0x02, 0x32, 0x44, 0x1B, 0x22, 0x78, 0x03}},
        // "1234" scrambled with 0x17 is 26 25 24 23; the sum 0x105 leaves 0x05, sent escaped.
        EncodeCase{"SumBelow0x20IsEscaped",
                   '1',
                   'B',
                   {0x26, 0x25, 0x24, 0x23},
                   {},
                   {0x02, 0x31, 0x42, 0x26, 0x25, 0x24, 0x23, 0x1B, 0x25, 0x03}},
        // 300 x 0x55: groups of 227 (count 0xFF) and 73 (count 101); sum 0x76 + 25500 = 0x12.
        EncodeCase{"RunOf300SplitsAt227",
                   '2',
                   'D',
                   Repeat(0x55, 300),
                   {},
                   {0x02, 0x32, 0x44, 0x1D, 0xFF, 0x55, 0x1D, 0x65, 0x55, 0x1B, 0x32, 0x03}},
        // 229 zeros: one full group, then two bytes too few for a run.
        EncodeCase{"RemainderBelowFourIsPlain",
                   '2',
                   'D',
                   Repeat(0x00, 229),
                   {},
                   {0x02, 0x32, 0x44, 0x1C, 0xFF, 0x20, 0x1B, 0x20, 0x1B, 0x20, 0x76, 0x03}},
        EncodeCase{"RunBetweenPlainBytes",
                   '2',
                   'D',
                   {0x01, 0x02, 0x02, 0x02, 0x02, 0x03},
                   {},
                   {0x02, 0x32, 0x44, 0x1B, 0x21, 0x1C, 0x20, 0x22, 0x1B, 0x23, 0x82, 0x03}},
        // The counter follows STX unescaped and counts in the sum: 0xC0 + 0x31 + 0x61 = 0x152.
        EncodeCase{
            "CounterCountsInTheSum", '1', 'a', {}, std::uint8_t{0xC0}, {0x02, 0xC0, 0x31, 0x61, 0x52, 0x03}}),
    [](const testing::TestParamInfo<EncodeCase>& i) { return std::string(i.param.name); });

TEST(FrameEncoder, NoControlByteButTheCodecsOwnStandsInsideAFrame) {
    Bytes payload;
    for (int i = 0; i < 256; ++i)
        payload.push_back(static_cast<std::uint8_t>(i));
    const Bytes wire = sim::EncodeFrame('2', 'f', payload, std::uint8_t{0x85});
    for (std::size_t i = 1; i + 1 < wire.size(); ++i) {
        const std::uint8_t b = wire[i];
        EXPECT_TRUE(b >= 0x20 || b == 0x1B || b == 0x1C || b == 0x1D) << "byte " << i << " = " << int(b);
    }
}

} // namespace
