// Reading a full image of each generation before 6.80 (the fixture's every-field case), from
// its file, through the reader the main window routes the version to.
#include "BenchMainForm.h"

#include "OldCases.h"
#include "legacy/DynaSpFktV291.h"
#include "legacy/DynaSpFktV328.h"
#include "legacy/DynaSpFktV330.h"
#include "legacy/DynaSpFktV425.h"
#include "legacy/DynaSpFktV430.h"

#include "core/Globalfkt.h"
#include "rtl/Files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace legacy_fixtures;

// Finds the generation's full image among the golden cases, writes it once to a file in the bench
// form's folder, then times TReader reading that file back. Everything before the loop is untimed
// setup. TReader and gen are independent parameters, so the compiler does not check that they
// belong together; each wrapper below has to pair them.
template <class TReader> void ReadOld(benchmark::State& state, OldGen gen) {
    BenchMainForm b("legacyoldbench");
    const std::string file = b.folder + "/bench.old";
    std::vector<std::uint8_t> image;
    // A name must be longer than the suffix itself: "A_Full" (6 characters) matches from position
    // 1, a bare "_Full" does not. If several match, the last one wins.
    for (const GoldenCase& c : GoldenCases(gen))
        if (c.name.size() > 5 && c.name.compare(c.name.size() - 5, 5, "_Full") == 0) image = c.file;
    // An empty image means no case matched.
    if (image.empty() || !rtl::WriteFileAtomic(file, image)) {
        state.SkipWithError("the image was not written");
        return;
    }
    state.counters["bytes"] = static_cast<double>(image.size());
    for (auto _ : state) {
        // A fresh reader each pass, so its construction and destruction are timed too, while the
        // form's GlobalFkt is shared by all passes.
        TReader reader(*b.form->GlobalFkt);
        if (reader.ReadCfgFile(file, 0).Value != 1) state.SkipWithError("the image was not read");
    }
    std::remove(file.c_str());
}

void BM_LegacyRead430(benchmark::State& state) {
    ReadOld<DynaSpFktV430>(state, OldGen::G430);
}
void BM_LegacyRead425(benchmark::State& state) {
    ReadOld<DynaSpFktV425>(state, OldGen::G425);
}
void BM_LegacyRead330(benchmark::State& state) {
    ReadOld<DynaSpFktV330>(state, OldGen::G330);
}
void BM_LegacyRead328(benchmark::State& state) {
    ReadOld<DynaSpFktV328>(state, OldGen::G328);
}
void BM_LegacyRead291(benchmark::State& state) {
    ReadOld<DynaSpFktV291>(state, OldGen::G291);
}

} // namespace

// Each repetition calls the function again, with a new form and file.
BENCHMARK(BM_LegacyRead430)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LegacyRead425)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LegacyRead330)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LegacyRead328)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LegacyRead291)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
