// Sending a full configuration image (35,476 bytes) to the simulated device through the
// stand-in central server over 127.0.0.1, against the same send over a direct TCP link to the
// device: the wall time of the whole connection (the server way with its registration and the
// device connect), and the ratio of the two. Both run on the same virtual clock, so only the
// work and the round trips count. The two ways take turns, and the figures are medians of the
// pairs: the wall time, and the processor time of the whole process (program and stand-ins),
// which a machine busy with other work stretches far less than the wall time; and the ratio
// of the quickest send of each way.
#include "BenchMedian.h"
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include "SimCentralServer.h"
#include "SimDevice.h"
#include "TcpAttachment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kModuleKey = "00112233445566778899aabbccddeeff";

std::string HexOf(const sim::Key128& key) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : key) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

bool Done(const enginetest::Rig& rig) {
    return rig.owner.ended || rig.owner.errors > 0;
}

/// Wall and processor seconds of one send.
struct Cost {
    double wall = 0;
    double cpu = 0;
};

double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/// Starts measuring at construction.
struct Meter {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = ProcessCpuSeconds();
    Cost Now() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
                ProcessCpuSeconds() - cpu};
    }
};

/// One send over a direct TCP link, or nothing when it failed.
std::optional<Cost> DirectSend(const std::vector<std::uint8_t>& image) {
    rtl::ManualLoop loop(rtl::ManualLoop::Clock::Virtual);
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    if (!tcp.Listen()) return std::nullopt;
    enginetest::Rig rig(3, Cfg_Daten_Fkt::CFG_SENDEN, "127.0.0.1:" + std::to_string(tcp.Port()));
    rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image);
    const Meter meter;
    rig.Make(true);
    const bool done = loop.RunUntil([&] { return Done(rig); }, std::chrono::seconds(120));
    const Cost cost = meter.Now();
    if (!done || !rig.Saw("INFO <MsgKonfigOK>") || device.StoredImage() != image) return std::nullopt;
    return cost;
}

/// The same send through the stand-in central server, plain or enciphered.
std::optional<Cost> ServerSend(const std::vector<std::uint8_t>& image, bool enciphered) {
    rtl::ManualLoop loop(rtl::ManualLoop::Clock::Virtual);
    sim::SimDevice device;
    sim::ServerSettings s;
    if (!sim::ReadBuiltInServerKey(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini", s.builtInServerKey))
        return std::nullopt;
    s.password = "reg-pass-2026";
    if (enciphered) {
        s.moduleKey.emplace();
        sim::ParseKey128(kModuleKey, *s.moduleKey);
    }
    sim::SimCentralServer server(s);
    server.AddDevice("004711", device);
    if (!server.Start()) return std::nullopt;

    enginetest::Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN, "127.0.0.1:" + std::to_string(server.Port()));
    rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image);
    rig.password = s.password;
    if (enciphered) rig.moduleKey = kModuleKey;
    rig.host.settings["Crypto/BuiltInServerKey"] = HexOf(s.builtInServerKey);
    rig.host.SetKZVState(1);
    const Meter meter;
    Cfg_Daten_Fkt& e = rig.Make(true);
    rig.host.onDeviceConnected = [&e] {
        e.Connected = 1;
        e.Connect();
    };
    if (!loop.RunUntil([&] { return rig.host.registered > 0 || Done(rig); }, std::chrono::seconds(10)) ||
        rig.host.registered == 0)
        return std::nullopt;
    rig.host.SetKZVState(5);
    e.Password = enginetest::Scrambled("1234");
    e.ServerDevId = "004711";
    e.ServerSend(0);
    const bool done = loop.RunUntil([&] { return Done(rig); }, std::chrono::seconds(120));
    const Cost cost = meter.Now();
    if (!done || !rig.Saw("INFO <MsgKonfigOK>") || device.StoredImage() != image) return std::nullopt;
    return cost;
}

void BM_ServerSendAgainstDirectTcp(benchmark::State& state) {
    const bool enciphered = state.range(0) != 0;
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(Cfg_Daten_Fkt::kImageBufSize, 1);
    std::vector<double> direct, server, wallRatio, cpuRatio;
    for (auto _ : state) {
        // Each way in turn, so that a busy moment of the machine weighs on both.
        const std::optional<Cost> d = DirectSend(image);
        const std::optional<Cost> s = ServerSend(image, enciphered);
        if (!d || !s) {
            state.SkipWithError("the configuration did not arrive");
            return;
        }
        direct.push_back(d->wall);
        server.push_back(s->wall);
        wallRatio.push_back(s->wall / d->wall);
        cpuRatio.push_back(s->cpu / d->cpu);
    }
    state.counters["direct_s"] = benchstats::Median(direct);
    state.counters["server_s"] = benchstats::Median(server);
    state.counters["server_per_direct"] = benchstats::Median(wallRatio);
    state.counters["cpu_server_per_direct"] = benchstats::Median(cpuRatio);
    // The quickest of each way: what the machine's other work stretched least.
    state.counters["best_server_per_direct"] =
        *std::min_element(server.begin(), server.end()) / *std::min_element(direct.begin(), direct.end());
}

BENCHMARK(BM_ServerSendAgainstDirectTcp)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("enciphered")
    ->Iterations(61)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
