// An update file that names every key of every section (about 8,000 keys) applied to a
// configuration: the file read from its text and every key stored in its field. The goal is
// at most 5 ms for one file; `cpu_ms` is the processor time the application took on its
// thread, which a busy machine's waits do not lengthen.
#include "core/UpdateFile.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"
#include "update/FullUpdateFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include <time.h>

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_UpdateFileWithEveryKey(benchmark::State& state) {
    const std::string file = rtl::Utf8ToCp1252(update_fixtures::FullUpdateFile());
    auto fresh = std::make_unique<TCfgData>();
    auto data = std::make_unique<TCfgData>();
    auto kunde = std::make_unique<TCfgKunde>();
    std::memset(static_cast<void*>(fresh.get()), 0, sizeof(TCfgData));
    fresh->Geraet.DevTyp = 3;
    double wallMs = 0, cpuMs = 0;
    for (auto _ : state) {
        // A received configuration each time: every key changes its field.
        std::memcpy(static_cast<void*>(data.get()), fresh.get(), sizeof(TCfgData));
        std::memset(static_cast<void*>(kunde.get()), 0, sizeof(TCfgKunde));
        const double cpu = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        const update::TUpdateResult r = update::ApplyUpdateText(*data, *kunde, file);
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpuMs += ThreadCpuMs() - cpu;
        benchmark::DoNotOptimize(r.Changes.size());
        state.SetIterationTime(ms / 1000.0);
        wallMs += ms;
    }
    // Per iteration: a repetition's figure is its mean, not its last file's.
    state.counters["ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
    state.counters["ms_per_budget"] = benchmark::Counter(wallMs / 5.0, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpdateFileWithEveryKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
