// Corruption that the frame decoder can always tell: whatever frame, however the stream is cut
// into chunks, a flipped chunk never decodes as a good frame.
#include "PeerFaults.h"
#include "FrameDecoder.h"
#include "FrameEncoder.h"
#include "SimRandom.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using Bytes = std::vector<std::uint8_t>;

/// Payloads with runs of low and high values, escaped bytes and plain ones.
Bytes RandomPayload(SimRandom& rng) {
    Bytes p;
    const int parts = 1 + static_cast<int>(rng.Below(6));
    for (int i = 0; i < parts; ++i) {
        const std::uint8_t v =
            static_cast<std::uint8_t>(rng.Below(3) == 0 ? rng.Below(0x20) : rng.Below(256));
        const std::size_t n = rng.Below(2) == 0 ? 1 + rng.Below(3) : 4 + rng.Below(300);
        p.insert(p.end(), n, v);
    }
    return p;
}

TEST(DetectableFlipper, AFlippedFrameNeverDecodesAsAGoodOne) {
    SimRandom rng(11);
    int flipped = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::optional<std::uint8_t> counter =
            rng.Below(2) ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(0x80 | rng.Below(0x80)))
                         : std::nullopt;
        const Bytes frame = EncodeFrame('2', 'f', RandomPayload(rng), counter);
        // Cut into chunks; one of them is flipped.
        std::vector<Bytes> chunks;
        for (std::size_t off = 0; off < frame.size();) {
            const std::size_t n = std::min<std::size_t>(1 + rng.Below(40), frame.size() - off);
            chunks.emplace_back(frame.begin() + static_cast<std::ptrdiff_t>(off),
                                frame.begin() + static_cast<std::ptrdiff_t>(off + n));
            off += n;
        }
        const std::size_t victim = rng.Below(static_cast<std::uint32_t>(chunks.size()));
        DetectableFlipper flipper;
        bool changed = false;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            if (i == victim) {
                changed = flipper.Flip(chunks[i], rng);
            } else {
                flipper.Pass(chunks[i]);
            }
        }
        if (!changed) continue;
        ++flipped;
        FrameDecoder d;
        for (const Bytes& c : chunks)
            for (std::uint8_t b : c)
                ASSERT_NE(d.Feed(b), DecodeEvent::Frame) << "round " << round;
    }
    EXPECT_GT(flipped, 2500);
}

TEST(DetectableFlipper, LeavesChunksWithoutDataBytesAlone) {
    SimRandom rng(1);
    DetectableFlipper f;
    Bytes acks{kAck, kNak, kEtx};
    EXPECT_FALSE(f.Flip(acks, rng));
    EXPECT_EQ(acks, (Bytes{kAck, kNak, kEtx}));
    // The count and value after a run marker at the end of the last chunk are out of reach.
    f.Pass(Bytes{kStx, 0x31, kRunHigh});
    Bytes next{0x40, 0x41};
    EXPECT_FALSE(f.Flip(next, rng));
}

} // namespace
