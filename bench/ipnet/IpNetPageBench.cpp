// The IP network's pages of the page host dialog through the Qt widgetset on the offscreen
// platform: each created and filled into a window that is up and has held a page before, and
// shown. Each run is one operation, so the median is that of single operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <QCoreApplication>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

namespace {

using benchqt::Seconds;

/// A configuration whose IP network areas hold values, as a read configuration does.
std::unique_ptr<kit::TPageHarness> MakeHarness() {
    auto h = std::make_unique<kit::TPageHarness>(kit::THarnessSetup{
        std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt", std::string(), std::string()});
    TCfgData& d = h->Doc().CfgData;
    const std::uint8_t lan[4] = {192, 168, 1, 1}, mask[4] = {255, 255, 255, 0};
    std::memcpy(d.WegIP.LanAdr, lan, 4);
    std::memcpy(d.WegIP.LanMask, mask, 4);
    std::memset(&d.StaticRoute, 0xFF, sizeof d.StaticRoute);
    for (int i = 0; i < 5; ++i) {
        d.PortForward[i].Active = 1;
        d.PortForward[i].ExtPort = d.PortForward[i].IntPort = 8000 + static_cast<std::uint32_t>(i);
        std::memcpy(d.PortForward[i].IpAdr, lan, 4);
    }
    for (TCfgVpn& v : d.Vpn) {
        v.Typ = 2;
        std::memcpy(v.ServAdr, lan, 4);
    }
    h->Form().SetBounds(0, 0, 920, 640);
    h->Form().Show();
    QCoreApplication::processEvents();
    return h;
}

double CreateFillAndShow(kit::TPageHarness& h, const std::string& kind) {
    const auto start = std::chrono::steady_clock::now();
    TCfgPage* page = pages::HostedPageFactory(kind)(&h.Form(), h.Args(-1, 0, kind));
    page->SetParent(&h.Form()); // every control gets its Qt widget here
    QCoreApplication::processEvents();
    const double total = Seconds(start);
    delete page;
    QCoreApplication::processEvents();
    return total;
}

std::unique_ptr<kit::TPageHarness> shown;

/// The page of the kind named by the argument ("0" DHCP server, "1" port forwarding, "2" one
/// VPN tunnel, "3" alarm box, "6" static routes).
void BM_IpNetPage_CreateAndFillQt(benchmark::State& state) {
    benchqt::EnsureQt("ipnet_bench");
    RegisterProgramPages();
    const std::string kind = std::to_string(state.range(0));
    if (!shown) shown = MakeHarness();
    CreateFillAndShow(*shown, kind); // warm: the window's own growth is not the page's
    for (auto _ : state)
        state.SetIterationTime(CreateFillAndShow(*shown, kind));
}

} // namespace

BENCHMARK(BM_IpNetPage_CreateAndFillQt)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(6)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shown.reset();
    pages::ClearRegistry();
    // The Qt application goes before the statics it relies on.
    benchqt::EndQt();
    return 0;
}
