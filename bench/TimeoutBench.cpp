// A semaphore's wait that ends by its time-out, in real time: 30 ms asked. A wait that returns
// before its time is up (or takes a count nobody released) stops the benchmark with an error.
#include "rtl/Sync.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_SemaphoreWaitForTimesOut(benchmark::State& state) {
    rtl::TSemaphore sem(0, 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool taken = sem.WaitFor(30);
        const auto took = std::chrono::steady_clock::now() - start;
        if (taken || took < std::chrono::milliseconds(30)) {
            state.SkipWithError("the wait ended before its 30 ms");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}

BENCHMARK(BM_SemaphoreWaitForTimesOut)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
