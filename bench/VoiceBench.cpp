// Announcements: a 60 s, 44.1 kHz, 16-bit stereo WAV file to an 8 kHz A-law stream at the best
// quality, by the WAV reader and by sox in the same run (sox skipped when it is missing), and
// the resampling error of a 1 kHz sine for every input rate, output rate and quality.
#include "BenchWav.h"
#include "voice/Resampler.h"
#include "voice/WavDateiLeseK.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class Recording {
public:
    Recording() {
        std::string pattern = "/tmp/voice-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        path_ = folder_ + "/speech.wav";
        benchwav::WriteRecording(path_, 44100, 2, 60);
    }
    ~Recording() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& Path() const { return path_; }
    std::string Out() const { return folder_ + "/out.raw"; }

private:
    std::string folder_;
    std::string path_;
};

const Recording& TheRecording() {
    static const Recording r;
    return r;
}

void BM_WavToALawBest(benchmark::State& state) {
    const Recording& r = TheRecording();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        voice::WavDateiLeseK reader(r.Path(), voice::WavDateiLeseK::kWaveOnly, 0, 4, 0, 8000, 0);
        if (!reader.WaitReady(60000) || reader.Status() != 0) {
            state.SkipWithError("the reader failed");
            return;
        }
        out.resize(reader.OutputLength());
        int got = 0;
        while (got < static_cast<int>(out.size())) {
            const int n = reader.Read(out.data() + got, static_cast<int>(out.size()) - got);
            if (n <= 0) break;
            got += n;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_WavToALawBest)->Unit(benchmark::kMillisecond)->UseRealTime();

// sox's own conversion of the same file to the same form (its default, high-quality rate).
void BM_WavToALawSox(benchmark::State& state) {
    if (std::system("sox --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("sox is not installed");
        return;
    }
    const Recording& r = TheRecording();
    const std::string cmd = "sox " + r.Path() + " -t raw -r 8000 -c 1 -e a-law " + r.Out() + " 2>/dev/null";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("sox failed");
            return;
        }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(r.Out()));
}
BENCHMARK(BM_WavToALawSox)->Unit(benchmark::kMillisecond)->UseRealTime();

// The error against the ideal sine, in dB (counter error_dB); "refused" where the road does
// not take those rates.
void BM_SineError(benchmark::State& state) {
    const auto in = static_cast<std::uint32_t>(state.range(0));
    const auto outRate = static_cast<std::uint32_t>(state.range(1));
    const auto q = static_cast<unsigned>(state.range(2));
    double db = 0;
    for (auto _ : state)
        db = voice::SineErrorDb(q, in, outRate, 1000);
    if (std::isinf(db))
        state.SetLabel("refused");
    else
        state.counters["error_dB"] = db;
}
BENCHMARK(BM_SineError)
    ->ArgsProduct({{44100, 11025}, {8000, 9600}, {0, 1, 2, 3, 4}})
    ->ArgNames({"in", "out", "q"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
