// Sending a full configuration image (35,476 bytes) to the simulated device over a paced
// pseudo-terminal, at 19,200 and 115,200 baud: the wall time of the whole connection against
// the time its bytes need on the line (10 bits a byte, both directions).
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
    double wall = 0, wire = 0;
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
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!done || device.StoredImage() != image) {
            state.SkipWithError("the configuration did not arrive");
            return;
        }
        // The device's 3 s pause after its verdict runs on the virtual clock, so it is not in `wall`.
        wire = static_cast<double>(WrittenBytes(rig.host) + rig.owner.rxBytes) * 10.0 / baud;
    }
    state.counters["wall_s"] = wall;
    state.counters["wire_s"] = wire;
    state.counters["wall_per_wire"] = wire > 0 ? wall / wire : 0;
}

BENCHMARK(BM_SendFullConfiguration)
    ->Arg(19200)
    ->Arg(115200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
