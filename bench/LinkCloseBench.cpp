// Closing the serial link after its peer vanished (the reader pauses between failed reads):
// the close wakes the reader and returns at once. A close that takes a second or more stops
// the benchmark with an error.
#include "link/Seriellport.h"
#include "rtl/ManualLoop.h"

#include "link/LinkTestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

void BM_SerialCloseAfterVanishedPeer(benchmark::State& state) {
    for (auto _ : state) {
        rtl::ManualLoop loop(rtl::ManualLoop::Clock::Virtual);
        linktest::Pty pty;
        linktest::RecordingHost host;
        linktest::RecordingOwner owner;
        if (!pty.Ok()) {
            state.SkipWithError("no pseudo-terminal");
            break;
        }
        auto port = std::make_unique<SeriellPort>(owner.Handle(), pty.SlavePath(), true, host);
        pty.CloseMaster();
        if (!loop.RunUntil([&] { return port->FailedReads() >= 1; }, std::chrono::seconds(5))) {
            state.SkipWithError("the reader saw no failed read");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        port->Close();
        const auto took = std::chrono::steady_clock::now() - start;
        if (took >= std::chrono::seconds(1)) {
            state.SkipWithError("the close took a second or more");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}

BENCHMARK(BM_SerialCloseAfterVanishedPeer)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
