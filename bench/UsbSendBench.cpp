// Sending a full configuration image (35,476 bytes) to the simulated device over the USB way
// (64-byte reports through the stand-in hidraw node, a SOCK_SEQPACKET pair, read by the USB
// library's thread) against the same image over TCP on the loopback: the wall time of the
// whole connection on each way, and their ratio. Both run the same engine and device; the
// device's pauses run on the virtual clock, so the figures are the ways' own cost. Medians of
// three sends.
#include "BenchMedian.h"
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include "SimDevice.h"
#include "SimHidNodes.h"
#include "TcpAttachment.h"
#include "UsbAttachment.h"
#include "io/Vezivu.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const std::vector<std::uint8_t>& Image() {
    static const std::vector<std::uint8_t> image = enginetest::ImageWithSum(Cfg_Daten_Fkt::kImageBufSize, 1);
    return image;
}

/// One send on this link type to this address; the seconds it took, or < 0 when it failed.
double SendOnce(int linkType, const std::string& address, sim::SimDevice& device) {
    rtl::ManualLoop loop(rtl::ManualLoop::Clock::Virtual);
    enginetest::Rig rig(linkType, Cfg_Daten_Fkt::CFG_SENDEN, address);
    rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", Image());
    const auto start = std::chrono::steady_clock::now();
    rig.Make(true);
    const bool done =
        loop.RunUntil([&] { return rig.owner.ended || rig.owner.errors > 0; }, std::chrono::seconds(120));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return done && device.StoredImage() == Image() ? wall : -1;
}

void BM_SendFullConfigurationUsbAgainstTcp(benchmark::State& state) {
    std::vector<double> usbs, tcps, ratios;
    for (auto _ : state) {
        double usbWall = -1;
        {
            sim::SimHidNodes nodes;
            io::ResetUsbLibrary();
            io::SetHidNodes(&nodes);
            sim::SimDevice device;
            sim::UsbAttachment usb(device, nodes);
            if (!usb.Plug()) {
                state.SkipWithError("no socket pair");
                return;
            }
            usbWall = SendOnce(4, "", device);
            usb.Unplug();
            io::ResetUsbLibrary();
        }
        double tcpWall = -1;
        {
            sim::SimDevice device;
            sim::TcpAttachment tcp(device);
            if (!tcp.Listen()) {
                state.SkipWithError("no loopback port");
                return;
            }
            tcpWall = SendOnce(3, "127.0.0.1:" + std::to_string(tcp.Port()), device);
        }
        if (usbWall < 0 || tcpWall < 0) {
            state.SkipWithError("the configuration did not arrive");
            return;
        }
        usbs.push_back(usbWall);
        tcps.push_back(tcpWall);
        ratios.push_back(usbWall / tcpWall);
    }
    state.counters["usb_s"] = benchstats::Median(usbs);
    state.counters["tcp_s"] = benchstats::Median(tcps);
    state.counters["usb_per_tcp"] = benchstats::Median(ratios);
}

BENCHMARK(BM_SendFullConfigurationUsbAgainstTcp)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
