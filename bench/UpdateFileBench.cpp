// An update file that names every key of every section (about 8,000 keys) applied to a
// configuration: the file read from its text and every key stored in its field. The goal is
// at most 5 ms for one file.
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

namespace {

void BM_UpdateFileWithEveryKey(benchmark::State& state) {
    const std::string file = rtl::Utf8ToCp1252(update_fixtures::FullUpdateFile());
    auto fresh = std::make_unique<TCfgData>();
    auto data = std::make_unique<TCfgData>();
    auto kunde = std::make_unique<TCfgKunde>();
    std::memset(static_cast<void*>(fresh.get()), 0, sizeof(TCfgData));
    fresh->Geraet.DevTyp = 3;
    for (auto _ : state) {
        // A received configuration each time: every key changes its field.
        std::memcpy(static_cast<void*>(data.get()), fresh.get(), sizeof(TCfgData));
        std::memset(static_cast<void*>(kunde.get()), 0, sizeof(TCfgKunde));
        const auto start = std::chrono::steady_clock::now();
        const update::TUpdateResult r = update::ApplyUpdateText(*data, *kunde, file);
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(r.Changes.size());
        state.SetIterationTime(ms / 1000.0);
        state.counters["ms"] = ms;
        state.counters["ms_per_budget"] = ms / 5.0;
    }
}
BENCHMARK(BM_UpdateFileWithEveryKey)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
