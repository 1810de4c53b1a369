// Sending a full configuration image (35,476 bytes) to the simulated device over a paced
// pseudo-terminal, at 19,200 and 115,200 baud: the wall time of the whole connection against
// the time its bytes need on the line (10 bits a byte, both directions). What the ratio shows
// above 1 is the turnaround of program and device between frames; the figures are medians of
// three sends.
#include "PacedLine.h"
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include "PtyAttachment.h"
#include "SimDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

void BM_SendFullConfiguration(benchmark::State& state) {
    const auto baud = static_cast<unsigned>(state.range(0));
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(Cfg_Daten_Fkt::kImageBufSize, 1);
    benchline::LineTimes times;
    for (auto _ : state) {
        rtl::ManualLoop loop(rtl::ManualLoop::Clock::Virtual);
        sim::SimDevice device;
        sim::PtyAttachment pty(device, /*paceToLineRate=*/true);
        if (!pty.Open()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        enginetest::Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN, pty.SlavePath());
        rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image);
        const auto start = std::chrono::steady_clock::now();
        Cfg_Daten_Fkt& e = rig.Make(true);
        if (baud != 19200 && !benchline::SetLineBaud(pty.SlavePath(), baud)) {
            state.SkipWithError("line speed not set");
            return;
        }
        e.Connected = 1;
        e.Connect();
        const bool done =
            loop.RunUntil([&] { return rig.owner.ended || rig.owner.errors > 0; }, std::chrono::seconds(120));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!done || device.StoredImage() != image) {
            state.SkipWithError("the configuration did not arrive");
            return;
        }
        // The device's 3 s pause after its verdict runs on the virtual clock, so it is not in `wall`.
        const double wire = static_cast<double>(benchline::WrittenBytes(rig.host) + rig.owner.rxBytes) * 10.0 / baud;
        times.Add(wall, wire, pty.LateMs() / 1000.0);
    }
    times.Report(state);
}

BENCHMARK(BM_SendFullConfiguration)
    ->Arg(19200)
    ->Arg(115200)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
