// Sending a full configuration image (35,476 bytes) to the simulated device through the
// stand-in central server over 127.0.0.1, against the same send over a direct TCP link to the
// device: the wall time of the whole connection (the server way with its registration and the
// device connect), and the ratio of the two. Both run on the same virtual clock, so only the
// work and the round trips count.
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include "SimCentralServer.h"
#include "SimDevice.h"
#include "TcpAttachment.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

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

/// One send over a direct TCP link; the wall time in seconds, or nothing when it failed.
std::optional<double> DirectSend(const std::vector<std::uint8_t>& image) {
    rtl::ManualLoop loop(rtl::ManualLoop::Clock::Virtual);
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    if (!tcp.Listen()) return std::nullopt;
    enginetest::Rig rig(3, Cfg_Daten_Fkt::CFG_SENDEN, "127.0.0.1:" + std::to_string(tcp.Port()));
    rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image);
    const auto start = std::chrono::steady_clock::now();
    rig.Make(true);
    const bool done = loop.RunUntil([&] { return Done(rig); }, std::chrono::seconds(120));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!done || !rig.Saw("INFO <MsgKonfigOK>") || device.StoredImage() != image) return std::nullopt;
    return wall;
}

/// The same send through the stand-in central server, plain or enciphered.
std::optional<double> ServerSend(const std::vector<std::uint8_t>& image, bool enciphered) {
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
    const auto start = std::chrono::steady_clock::now();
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
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!done || !rig.Saw("INFO <MsgKonfigOK>") || device.StoredImage() != image) return std::nullopt;
    return wall;
}

void BM_ServerSendAgainstDirectTcp(benchmark::State& state) {
    const bool enciphered = state.range(0) != 0;
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(Cfg_Daten_Fkt::kImageBufSize, 1);
    double direct = 0, server = 0;
    int runs = 0;
    for (auto _ : state) {
        // Each way in turn, so that a busy moment of the machine weighs on both.
        const std::optional<double> d = DirectSend(image);
        const std::optional<double> s = ServerSend(image, enciphered);
        if (!d || !s) {
            state.SkipWithError("the configuration did not arrive");
            return;
        }
        direct += *d;
        server += *s;
        ++runs;
    }
    state.counters["direct_s"] = direct / runs;
    state.counters["server_s"] = server / runs;
    state.counters["server_per_direct"] = direct > 0 ? server / direct : 0;
}

BENCHMARK(BM_ServerSendAgainstDirectTcp)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("enciphered")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
