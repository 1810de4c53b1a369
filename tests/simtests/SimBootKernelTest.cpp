// The boot kernel's firmware steps, driven as the program's update runs them.
#include "SimProgramLink.h"

#include "DeviceCommands.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using simtest::FirmwareFile;
using simtest::Got;
using simtest::ProgramLink;
using Bytes = std::vector<std::uint8_t>;

// The inner flag has to match as well, so a frame with the right command on the other level does
// not count as the answer.
bool Has(const std::vector<Got>& got, std::uint8_t type, std::uint8_t cmd, bool inner) {
    for (const Got& g : got)
        if (g.Is(type, cmd) && g.inner == inner) return true;
    return false;
}
bool Acked(const std::vector<Got>& got, bool inner) {
    for (const Got& g : got)
        if (g.kind == Got::Ack && g.inner == inner) return true;
    return false;
}

// Both flags stay false when the device stops asking for chunks, or when the request to leave the
// boot mode gets no ACK. The code means something only together with aborted.
struct UpdateResult {
    bool exited = false;
    bool aborted = false;
    std::uint8_t code = 0;
    int unacked = 0; ///< program frames that got no ACK
};

/// The program's update: enter the boot mode, on each chunk request send the blocks of one chunk,
/// each after the last one's ACK, and leave the boot mode once the file is sent (at once after a
/// short last block, else at the next chunk request).
UpdateResult RunUpdate(ProgramLink& link, const Bytes& file, std::size_t block) {
    UpdateResult r;
    const bool inner = link.remote;
    // Holds the answers still to be looked at. The first chunk request may already be among those
    // to the enter command.
    std::vector<Got> got = link.Send('0', CMD_ENTER_BM);
    std::size_t sent = 0;
    // A step is either one chunk or a wait of 100 ms, so a device that falls silent ends the run
    // after 200 steps instead of hanging the test.
    for (int step = 0; step < 200; ++step) {
        // The abort is looked for before the chunk request, so that it wins when both have
        // arrived.
        for (const Got& g : got)
            if (g.Is('0', CMD_ABORT) && g.inner == inner) {
                r.aborted = true;
                // 0xFF marks an abort frame that came without a code.
                r.code = g.payload.empty() ? 0xFF : g.payload[0];
                return r;
            }
        if (!Has(got, '0', CMD_GET_4KB, inner)) {
            // Moves the test's clock on, which gives a device that is still programming the time
            // to ask for the next chunk.
            got = link.Advance(100);
            continue;
        }
        // Reached when the file ended exactly on a chunk border: the device asks once more, and
        // the answer is to leave the boot mode.
        if (sent == file.size()) {
            r.exited = Acked(link.Send('0', CMD_EXIT_BM), inner);
            return r;
        }
        // The request just served must go, or the next step would take it for a new one.
        got.clear();
        for (std::size_t inChunk = 0; inChunk < kFirmwareChunk && sent < file.size();) {
            // A block ends at the block size, the chunk end or the file end, whichever comes
            // first. With blocks of 750 a chunk of 4096 is sent as five of 750 and one of 346.
            const std::size_t n = std::min({block, kFirmwareChunk - inChunk, file.size() - sent});
            auto answer = link.Send('0', CMD_PUT_DATA, Bytes(file.begin() + sent, file.begin() + sent + n));
            if (!Acked(answer, inner)) ++r.unacked;
            // Answers to every block are kept, since the next chunk request or an abort can come
            // along with an ACK.
            got.insert(got.end(), answer.begin(), answer.end());
            sent += n;
            inChunk += n;
            // The file ended inside a chunk, so no further request is awaited. A file ending on
            // the border leaves the loop instead and goes through the next step.
            if (sent == file.size() && inChunk < kFirmwareChunk) {
                r.exited = Acked(link.Send('0', CMD_EXIT_BM), inner);
                return r;
            }
        }
    }
    return r;
}

// Writes out runs of equal blocks: {250, 16}, {96, 1} gives sixteen entries of 250 and one of 96.
std::vector<std::size_t> Pattern(std::initializer_list<std::pair<std::size_t, int>> runs) {
    std::vector<std::size_t> v;
    for (auto [size, count] : runs)
        v.insert(v.end(), static_cast<std::size_t>(count), size);
    return v;
}

// The expected chunks count the device's requests, not the chunks that carried data: 8192 bytes
// fill two chunks but need three requests, the last of them answered by the exit.
struct PatternCase {
    const char* name;
    bool announceLarge;
    std::size_t fileSize;
    std::size_t block;
    std::vector<std::size_t> blocks;
    int chunks;
};

class SimBootKernelPattern : public testing::TestWithParam<PatternCase> {};

TEST_P(SimBootKernelPattern, TakesTheBlocksOfEachChunkAndRecordsTheFile) {
    const PatternCase& c = GetParam();
    ProgramLink link;
    // Blocks of 750 are accepted only after this exchange; without it 250 is the limit, as the
    // abort test below shows with 251.
    if (c.announceLarge) {
        const auto p = link.Send('0', CMD_PROTOKOLL, {0});
        ASSERT_EQ(simtest::Show(p), "ACK 0%");
    }
    link.Login();
    const Bytes file = FirmwareFile(c.fileSize, "\x01ISDN V7.20", 0xB0);
    const UpdateResult r = RunUpdate(link, file, c.block);
    EXPECT_TRUE(r.exited);
    EXPECT_FALSE(r.aborted) << int(r.code);
    EXPECT_EQ(r.unacked, 0);
    const FirmwareRecord fw = link.device.Firmware();
    EXPECT_TRUE(fw.complete);
    EXPECT_EQ(fw.bytes, file);
    // Compares the block sizes the device recorded, so a sender that cut the file differently
    // fails even when the bytes are right.
    EXPECT_EQ(fw.blockSizes, c.blocks);
    EXPECT_EQ(fw.chunks, c.chunks);

    // The new firmware runs: the user string tells its type text and version.
    const auto user = link.Send('1', 'A');
    ASSERT_EQ(simtest::Show(user), "ACK 1a");
    // The version numbers and the text have to come from the file just sent, where the text reads
    // V7.20.
    EXPECT_EQ(user[1].payload[14], 7);  // byte 15
    EXPECT_EQ(user[1].payload[15], 20); // byte 16
    EXPECT_EQ(user[1].payload[33], 0);  // byte 34: the application runs
    EXPECT_EQ(std::string(user[1].payload.begin() + 42, user[1].payload.begin() + 53), "\x01ISDN V7.20");
}

// Each full chunk adds up to 4096: 5 * 750 + 346 or 16 * 250 + 96. The rest of the 10000 bytes is
// 10000 - 8192 = 1808 = 2 * 750 + 308.
INSTANTIATE_TEST_SUITE_P(
    Table, SimBootKernelPattern,
    testing::Values(
        PatternCase{"Large10000", true, 10000, 750,
                    Pattern({{750, 5}, {346, 1}, {750, 5}, {346, 1}, {750, 2}, {308, 1}}), 3},
        PatternCase{"SmallChunk", false, 4096 + 100, 250, Pattern({{250, 16}, {96, 1}, {100, 1}}), 2},
        // A file of whole chunks ends at the next chunk request.
        PatternCase{"WholeChunks", true, 8192, 750, Pattern({{750, 5}, {346, 1}, {750, 5}, {346, 1}}), 3}),
    [](const testing::TestParamInfo<PatternCase>& i) { return std::string(i.param.name); });

TEST(SimBootKernel, BlocksOffThePatternAbortTheUpdate) {
    struct Case {
        const char* name;
        // The last block of each list is the one that must bring the abort. 251 is one over the
        // small limit, a second 100 follows a block that was already short, and the seventeenth
        // 250 would take the chunk from 4000 to 4250 bytes, past its 4096.
        std::vector<std::size_t> blocks;
    } cases[] = {
        {"too long", {251}},
        {"block after a short one", {100, 100}},
        {"past the chunk end",
         {250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250}},
    };
    for (const Case& c : cases) {
        ProgramLink link;
        link.Login();
        ASSERT_EQ(simtest::Show(link.Send('0', CMD_ENTER_BM)), "ACK 0!");
        std::vector<Got> last;
        for (std::size_t n : c.blocks)
            last = link.Send('0', CMD_PUT_DATA, Bytes(n, 0x55));
        EXPECT_EQ(simtest::Show(last), "ACK 0$") << c.name;
        ASSERT_EQ(last.size(), 2u);
        EXPECT_EQ(last[1].payload, Bytes{KE_LW_BLOCK_LEN_ERROR}) << c.name;
        EXPECT_TRUE(link.device.Firmware().aborted);
        // Blocks after the abort are refused.
        EXPECT_EQ(simtest::Show(link.Send('0', CMD_PUT_DATA, Bytes(10, 1))), "ACK 1c") << c.name;
    }
}

// Uses the clock to show when the next request comes: sixteen blocks of 250 and one of 96 fill the
// chunk, and the request follows 500 ms later, not a millisecond sooner.
TEST(SimBootKernel, ProgramsEachChunkBeforeAskingForTheNextAndAbortsOnRequest) {
    SimSettings s;
    s.boot.programMs = 500;
    s.boot.abortAfterChunks = 2;
    s.boot.abortCode = KE_LW_ABORT;
    ProgramLink link(s);
    link.Login();
    ASSERT_EQ(simtest::Show(link.Send('0', CMD_ENTER_BM)), "ACK 0!");
    std::vector<Got> got;
    for (int i = 0; i < 16; ++i)
        got = link.Send('0', CMD_PUT_DATA, Bytes(250, 1));
    EXPECT_EQ(simtest::Show(link.Send('0', CMD_PUT_DATA, Bytes(96, 1))), "ACK");
    EXPECT_EQ(simtest::Show(link.Advance(499)), "");
    EXPECT_EQ(simtest::Show(link.Advance(1)), "0!");
    for (int i = 0; i < 16; ++i)
        link.Send('0', CMD_PUT_DATA, Bytes(250, 2));
    // The abort comes with the ACK of the block that completes the second chunk, without the
    // programming time passing first.
    const auto abort = link.Send('0', CMD_PUT_DATA, Bytes(96, 2));
    EXPECT_EQ(simtest::Show(abort), "ACK 0$");
    EXPECT_EQ(abort.back().payload, Bytes{KE_LW_ABORT});
    // Aborting does not discard what was received; both chunks stay in the record.
    EXPECT_EQ(link.device.Firmware().bytes.size(), 2 * kFirmwareChunk);
}

TEST(SimBootKernel, ADeviceInItsBootKernelTakesTheUpdateWithoutALogin) {
    SimSettings s;
    // Byte 34 of the user string is 1 for such a device, where it is 0 once the application runs.
    s.identity.fwKind = 1;
    ProgramLink link(s);
    const auto user = link.Send('1', 'A');
    ASSERT_EQ(simtest::Show(user), "ACK 1a");
    EXPECT_EQ(user[1].payload[33], 1);
    const Bytes file = FirmwareFile(3000, "\x01IP V7.30", 0xB0);
    const UpdateResult r = RunUpdate(link, file, kBlockSmall);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(link.device.Firmware().bytes, file);
}

TEST(SimBootKernel, FaultsOnTheDeviceFramesAndNaksStillGiveTheWholeFile) {
    // The faults the program recovers from on its own: device frames lost, damaged or late
    // (the device resends), and NAKs for the program's frames (the program resends).
    for (std::uint64_t seed : {3u, 11u, 29u}) {
        SimSettings s;
        s.seed = seed;
        s.ackTimeoutMs = 300;
        // Enough retries that a frame lost several times in a row is still delivered rather than
        // given up.
        s.frameRetries = 10;
        s.outFrames = {15, 15, 15, 200};
        s.outAcks.delayPct = 10;
        s.outAcks.delayMs = 50;
        s.nakPct = 10;
        ProgramLink link(s);
        link.Login();
        const Bytes file = FirmwareFile(9000, "\x01ISDN V7.40", 0xB0);
        // The program side resends a frame that was answered with NAK.
        std::vector<Got> got;
        auto send = [&](std::uint8_t cmd, const Bytes& p) {
            for (int attempt = 0; attempt < 20; ++attempt) {
                auto a = link.Send('0', cmd, p);
                // An ACK can be late, so an empty answer is given up to 300 ms before the frame is
                // sent again.
                for (int wait = 0; wait < 3 && a.empty(); ++wait)
                    a = link.Advance(100);
                // Everything is kept, as waitChunk looks for the chunk request in here and it may
                // have arrived with an ACK.
                got.insert(got.end(), a.begin(), a.end());
                bool nak = false, ack = false;
                for (const Got& g : a) {
                    if (g.kind == Got::Nak) nak = true;
                    if (g.kind == Got::Ack) ack = true;
                }
                // An answer that holds a NAK beside the ACK counts as refused, and the frame goes
                // out again.
                if (ack && !nak) return;
            }
            ADD_FAILURE() << "no ACK, seed " << seed;
        };
        auto waitChunk = [&] {
            for (int i = 0; i < 100; ++i) {
                for (const Got& g : got)
                    if (g.Is('0', CMD_GET_4KB)) {
                        // Clears the request once it is seen, so that it releases one chunk and
                        // not two.
                        got.clear();
                        return true;
                    }
                auto a = link.Advance(100);
                got.insert(got.end(), a.begin(), a.end());
            }
            return false;
        };
        send(CMD_ENTER_BM, {});
        std::size_t sent = 0;
        while (sent < file.size()) {
            ASSERT_TRUE(waitChunk()) << "seed " << seed;
            for (std::size_t in = 0; in < kFirmwareChunk && sent < file.size();) {
                const std::size_t n = std::min({kBlockSmall, kFirmwareChunk - in, file.size() - sent});
                send(CMD_PUT_DATA, Bytes(file.begin() + sent, file.begin() + sent + n));
                sent += n;
                in += n;
            }
        }
        // 9000 bytes end 808 bytes into the third chunk, so the exit follows at once without a
        // further request.
        send(CMD_EXIT_BM, {});
        const FirmwareRecord fw = link.device.Firmware();
        EXPECT_TRUE(fw.complete) << "seed " << seed;
        EXPECT_EQ(fw.bytes, file) << "seed " << seed;
        // Makes sure the run met at least one fault; without any, the checks above would prove
        // nothing about recovery.
        EXPECT_GT(link.device.Stats().faults, 0) << "seed " << seed;
    }
}

} // namespace
