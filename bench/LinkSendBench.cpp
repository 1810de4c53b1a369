// Sending a full configuration image (35,476 bytes) to the simulated device over a paced
// pseudo-terminal, at 19,200 and 115,200 baud: the wall time of the whole connection against
// the time its bytes need on the line (10 bits a byte, both directions). What the ratio shows
// above 1 is the turnaround of program and device between frames; the figures are medians of
// three sends.
#include "BenchMedian.h"
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include "PtyAttachment.h"
#include "SimDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

/// Bytes the engine wrote: every frame ("SendCmd DataLen:n"), every lone ACK or NAK and the
/// two terminal characters of the serial connect.
std::size_t WrittenBytes(const enginetest::Host& host) {
    std::size_t n = 2;
    for (const std::string& line : host.Log()) {
        if (line.rfind("SendCmd DataLen:", 0) == 0) n += std::stoul(line.substr(16));
        if (line == "--> ACK" || line == "--> NAK") n += 1;
    }
    return n;
}

bool SetLineBaud(const std::string& path, speed_t speed) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    termios t{};
    bool ok = ::tcgetattr(fd, &t) == 0 && ::cfsetispeed(&t, speed) == 0 && ::cfsetospeed(&t, speed) == 0 &&
              ::tcsetattr(fd, TCSANOW, &t) == 0;
    ::close(fd);
    return ok;
}

void BM_SendFullConfiguration(benchmark::State& state) {
    const auto baud = static_cast<unsigned>(state.range(0));
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(Cfg_Daten_Fkt::kImageBufSize, 1);
    std::vector<double> walls, wires, ratios;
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
        if (baud != 19200 && !SetLineBaud(pty.SlavePath(), B115200)) {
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
        const double wire = static_cast<double>(WrittenBytes(rig.host) + rig.owner.rxBytes) * 10.0 / baud;
        walls.push_back(wall);
        wires.push_back(wire);
        ratios.push_back(wall / wire);
    }
    state.counters["wall_s"] = benchstats::Median(walls);
    state.counters["wire_s"] = benchstats::Median(wires);
    state.counters["wall_per_wire"] = benchstats::Median(ratios);
}

BENCHMARK(BM_SendFullConfiguration)
    ->Arg(19200)
    ->Arg(115200)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
