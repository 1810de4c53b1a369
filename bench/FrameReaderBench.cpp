// The link's readers of outside bytes on their own, without a line: the frame decoder over a
// stream of block frames, the central server's message reader over a stream of messages and
// the device identity's reader. Bytes per second over streams built once.
#include <benchmark/benchmark.h>

#include "link/DeviceIdentity.h"
#include "link/FrameCodec.h"
#include "link/FrameDecoder.h"
#include "link/ServerMessage.h"

#include <cstdint>
#include <vector>

namespace {

// Both the number of frames put into a stream and the number the readers must report back; the
// identity benchmark uses it as its count of parses per iteration.
constexpr int kFrames = 200;

// Payload bytes of every kind the codec treats apart: plain, below 0x20 (escaped) and runs.
std::vector<std::uint8_t> Payload(int n, std::size_t size) {
    std::vector<std::uint8_t> p(size);
    // Each 64 bytes open with a run of eight 0x41; the rest step by 7 and wrap at 256. With n = 0,
    // i = 8 gives 56 and i = 37 gives 259 & 0xFF = 3, a byte below 0x20. n shifts the pattern from
    // frame to frame.
    for (std::size_t i = 0; i < size; ++i)
        p[i] = static_cast<std::uint8_t>(i % 64 < 8 ? 0x41 : (i * 7 + static_cast<std::size_t>(n)) & 0xFF);
    return p;
}

// Takes the decoder's callbacks and counts block messages alone; the stream holds no other kind,
// so the remaining handlers stay empty.
struct CountingSink : devlink::FrameSink {
    std::size_t frames = 0, bytes = 0;
    void SendAckNak(std::uint8_t) override {}
    void HandleAckNak(std::uint8_t) override {}
    void HandleBootMsg(std::uint8_t, const std::uint8_t*, std::uint16_t) override {}
    void HandleCtrlMsg(const std::uint8_t*, std::uint16_t) override {}
    void HandleBlockMsg(std::uint8_t, const std::uint8_t* payload, std::uint16_t len) override {
        ++frames;
        // Reading the last payload byte ties the sum to the decoded data, and the test for 0 keeps
        // an empty payload from being indexed at -1.
        bytes += len != 0 ? payload[len - 1] + len : 0;
    }
};

void BM_FrameDecode(benchmark::State& state) {
    std::vector<std::uint8_t> stream;
    for (int n = 0; n < kFrames; ++n) {
        const std::vector<std::uint8_t> payload = Payload(n, 240);
        std::vector<std::uint8_t> frame(devlink::MaxFrameLen(payload.size()));
        // The buffer starts at the longest length a frame of this payload can have; BuildFrame
        // returns the length it used, and the rest is cut off before the frame joins the stream.
        frame.resize(devlink::BuildFrame(devlink::kTypeBlock, 'f', payload, frame));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (auto _ : state) {
        // A new sink and decoder per iteration start the count at 0, so the check against kFrames
        // holds for each pass on its own.
        CountingSink sink;
        devlink::FrameDecoder decoder(sink);
        decoder.Feed(stream);
        if (sink.frames != kFrames) state.SkipWithError("a frame was not taken");
        benchmark::DoNotOptimize(sink.bytes);
    }
    // The rate counts encoded bytes, framing and escapes included, not just the 200 * 240 = 48,000
    // payload bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

void BM_ServerMessageRead(benchmark::State& state) {
    namespace srv = devlink::server;
    std::vector<std::uint8_t> stream;
    for (int n = 0; n < kFrames; ++n) {
        const std::vector<std::uint8_t> payload = Payload(n, 500);
        std::vector<std::uint8_t> message(srv::kFrameSize);
        message.resize(srv::BuildServerMessage(static_cast<std::uint32_t>(n + 1), srv::KZVB_TK_DATA, payload,
                                               nullptr, message, {}));
        stream.insert(stream.end(), message.begin(), message.end());
    }
    for (auto _ : state) {
        srv::ServerFrameReader reader;
        int messages = 0;
        // This reader takes one byte per call, so the cost of the call itself is part of the
        // result. Only the byte that completes a message yields Status::Message.
        for (const std::uint8_t b : stream)
            if (reader.Push(b) == srv::ServerFrameReader::Status::Message) ++messages;
        if (messages != kFrames) state.SkipWithError("a message was not taken");
        benchmark::DoNotOptimize(messages);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

void BM_DeviceIdentityRead(benchmark::State& state) {
    const std::vector<std::uint8_t> record = Payload(1, 64);
    for (auto _ : state) {
        for (int n = 0; n < kFrames; ++n) {
            const devlink::DeviceIdentity id = devlink::ParseDeviceIdentity(record);
            benchmark::DoNotOptimize(id.FeatureFlags);
        }
    }
    // One iteration parses the same 64-byte record 200 times, which makes 12,800 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrames * record.size()));
}

} // namespace

BENCHMARK(BM_FrameDecode)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ServerMessageRead)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeviceIdentityRead)->Repetitions(5)->ReportAggregatesOnly(true);
