// Receiving a full configuration image (35,476 bytes) from the simulated device over a paced
// pseudo-terminal, at 19,200 and 115,200 baud, through the engine alone: the wall time from
// the connect to the image taken against the time its bytes need on the line (10 bits a byte,
// both directions). What the ratio shows above 1 is the turnaround of program and device
// between frames; medians of three receives.
#include "BenchMedian.h"
#include "PacedLine.h"
#include "link/EngineHarness.h"
#include "rtl/Files.h"
#include "rtl/ManualLoop.h"

#include "PtyAttachment.h"
#include "SimDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

void BM_ReceiveFullConfiguration(benchmark::State& state) {
    const auto baud = static_cast<unsigned>(state.range(0));
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(Cfg_Daten_Fkt::kImageBufSize, 3);
    benchline::LineTimes times;
    std::vector<double> frameMs;
    for (auto _ : state) {
        rtl::ManualLoop loop(rtl::ManualLoop::Clock::Virtual);
        sim::SimDevice device;
        device.SetStoredImage(image);
        sim::PtyAttachment pty(device, /*paceToLineRate=*/true);
        if (!pty.Open()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        enginetest::Rig rig(2, Cfg_Daten_Fkt::CFG_EMPF, pty.SlavePath());
        const auto start = std::chrono::steady_clock::now();
        Cfg_Daten_Fkt& e = rig.Make(true);
        if (baud != 19200 && !benchline::SetLineBaud(pty.SlavePath(), baud)) {
            state.SkipWithError("line speed not set");
            return;
        }
        e.Connected = 1;
        e.Connect();
        const bool done = loop.RunUntil(
            [&] { return rig.Saw("MsgKonfKomplett") || rig.owner.ended || rig.owner.errors > 0; },
            std::chrono::seconds(120));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::vector<std::uint8_t> got;
        rtl::ReadFileBytes(rig.dir.Path() + "Konfig.bin", got);
        if (!done || got != image) {
            state.SkipWithError("the configuration did not arrive");
            return;
        }
        const double wire = static_cast<double>(benchline::WrittenBytes(rig.host) + rig.owner.rxBytes) * 10.0 / baud;
        const int frames = device.Stats().framesOut;
        times.Add(wall, wire, pty.LateMs() / 1000.0);
        frameMs.push_back(frames > 0 ? (wall - wire) * 1000 / frames : 0);
    }
    times.Report(state);
    state.counters["extra_ms_per_frame"] = benchstats::Median(frameMs);
}

BENCHMARK(BM_ReceiveFullConfiguration)
    ->Arg(19200)
    ->Arg(115200)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
