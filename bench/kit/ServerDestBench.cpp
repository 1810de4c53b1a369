// The central-server page, the IP receiver page with its event groups, the panel IP
// destinations, the panel-transparent routing and the message format editor: each created
// and filled through the Qt widgetset on the offscreen platform, in a window that has held it
// before. Each run is one operation, so the median is that of single operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/dest/FormFormatTxt.h"
#include "ui/dest/FrameIpGMA.h"
#include "ui/dest/FrameJulK5.h"
#include "ui/dest/FrameJulK5Evt.h"
#include "ui/dest/FrameKZV.h"
#include "ui/dest/FrameTranspZiele.h"
#include "ui/kit/PageHarness.h"
#include "vcl/Form.h"

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using benchqt::Seconds;

/// An IP device with two named central servers and an IP receiver; host names off, so that
/// the rows make their octet entries.
std::unique_ptr<kit::TPageHarness> ServerHarness() {
    auto h = std::make_unique<kit::TPageHarness>(kit::THarnessSetup{
        std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt", std::string(), std::string()});
    TCfgData& d = h->Doc().CfgData;
    d.Geraet.DevTyp = 7;
    d.Geraet.GrpTyp = 1;
    rtl::ToRecordText(d.CentralServerZiel[0].Name, "Server A");
    rtl::ToRecordText(d.CentralServerZiel[0].AdrPort, "192.0.2.10:4000");
    rtl::ToRecordText(d.CentralServerZiel[1].Name, "Server B");
    rtl::ToRecordText(d.CentralServerZiel[1].AdrPort, "192.0.2.11:4000");
    rtl::ToRecordText(d.IpReceiver.Name, "Receiver");
    rtl::ToRecordText(d.IpReceiver.Adr, "192.0.2.20:11113");
    h->Doc().CfgKunde.UseSms = 1;
    for (int n = 0; n < 8; ++n)
        rtl::ToRecordText(d.ZielSms[n].Name, "SMS " + std::to_string(n + 1));
    rtl::ToRecordText(d.IpReceiverEvt[0].Name, "Night");
    d.IpReceiverEvt[0].State[5] = 1;
    d.IpReceiverEvt[0].Ziel[0] = 1;
    rtl::ToRecordText(d.GmaIpZiel[0].Name, "Panel A");
    rtl::ToRecordText(d.GmaIpZiel[0].Adr, "192.0.2.30:5000");
    for (int n = 0; n < 8; ++n)
        rtl::ToRecordText(d.ZielNsl[n].Name, "Centre " + std::to_string(n + 1));
    d.TranspZiele.Ziel[0] = 1;
    h->Ctx().LoadTxtFormate();
    h->Form().SetBounds(0, 0, 1000, 700);
    h->Form().Show();
    QCoreApplication::processEvents();
    return h;
}

/// Creates the control, gives it its widgets and lets Qt settle; then deletes it.
double Once(const std::function<TControl*()>& make) {
    const auto start = std::chrono::steady_clock::now();
    TControl* c = make();
    QCoreApplication::processEvents();
    const double total = Seconds(start);
    delete c;
    QCoreApplication::processEvents();
    return total;
}

void Run(benchmark::State& state, const std::function<TControl*(kit::TPageHarness&)>& make) {
    benchqt::EnsureQt("dest_bench");
    RegisterProgramPages();
    auto h = ServerHarness();
    const auto once = [&] { return Once([&] { return make(*h); }); };
    once(); // the window has held it before
    for (auto _ : state)
        state.SetIterationTime(once());
}

void BM_KzvPage_CreateAndFillQt(benchmark::State& state) {
    Run(state, [](kit::TPageHarness& h) {
        auto* page = new TFrame_KZV(&h.Form(), h.Args(40));
        page->SetParent(&h.Form());
        return page;
    });
}

void BM_JulK5Page_CreateAndFillQt(benchmark::State& state) {
    Run(state, [](kit::TPageHarness& h) {
        auto* page = new TFrame_JulK5(&h.Form(), h.Args());
        page->SetParent(&h.Form());
        return page;
    });
}

void BM_JulK5EvtPage_CreateAndFillQt(benchmark::State& state) {
    Run(state, [](kit::TPageHarness& h) {
        auto* page = new TFrame_JulK5Evt(&h.Form(), h.Args(48));
        page->SetParent(&h.Form());
        return page;
    });
}

void BM_IpGmaPage_CreateAndFillQt(benchmark::State& state) {
    Run(state, [](kit::TPageHarness& h) {
        auto* page = new TFrame_IpGMA(&h.Form(), h.Args(-1, 1));
        page->SetParent(&h.Form());
        return page;
    });
}

void BM_TranspZielePage_CreateAndFillQt(benchmark::State& state) {
    Run(state, [](kit::TPageHarness& h) {
        auto* page = new TFrameTranspZiele(&h.Form(), h.Args(50));
        page->SetParent(&h.Form());
        return page;
    });
}

void BM_FormatEditor_CreateAndFillQt(benchmark::State& state) {
    Run(state, [](kit::TPageHarness& h) {
        auto* editor = new TForm_FormatTxt(&h.Form(), h.Doc(), h.Ctx(), h.Gf());
        editor->Show();
        return editor;
    });
}

} // namespace

BENCHMARK(BM_KzvPage_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JulK5Page_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JulK5EvtPage_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpGmaPage_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranspZielePage_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatEditor_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
