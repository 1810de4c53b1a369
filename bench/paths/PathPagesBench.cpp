// The transmission path pages through the Qt widgetset on the offscreen platform: each created,
// filled from a configured record and shown in a window that has held a page before, then
// deleted. Each run is one operation, so the median is that of single operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "vcl/Form.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

/// A page, the node that opens it and a device type that has it.
struct TPathPage {
    TPageSlot Slot;
    int Node;
    std::uint32_t DevTyp;
};

/// A configuration whose paths are on and whose PPP destinations and remote-access rows are
/// filled, so that every page shows its switched-on state.
std::unique_ptr<kit::TPageHarness> MakeHarness(std::uint32_t devTyp) {
    auto h = std::make_unique<kit::TPageHarness>(kit::THarnessSetup{
        std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt", std::string(), std::string()});
    TCfgDocument& doc = h->Doc();
    TCfgData& d = doc.CfgData;
    d.Geraet.DevTyp = devTyp;
    d.Geraet.DevSubTyp = devTyp == 2 ? 1 : 0;
    // The IP device of a new kind has its WAN and LAN interfaces side by side.
    if (devTyp == 3) {
        doc.CfgKunde.DevKind = 2;
        d.WegIP.WanAktiv = 1;
        d.WegIP.LanFunction = 2;
    }
    doc.CfgKunde.UseSms = doc.CfgKunde.FernzuOn = doc.CfgKunde.OptRRuf = doc.CfgKunde.OptX31Op = 1;
    h->Gf().SetWegPSTNDefaults();
    d.WegISDN.Protokoll = 1;
    d.WegPSTN.Aktiv = d.WegGSM.Aktiv = d.WegUMTS.Aktiv = 1;
    rtl::ToRecordText(d.WegISDN.WegNr, "4930123456");
    rtl::ToRecordText(d.WegGSM.Apn, "internet.example");
    rtl::ToRecordText(d.WegUMTS.Apn, "internet.example");
    for (int i = 0; i < 8; ++i) {
        rtl::ToRecordText(d.PppZiel[i].Name, "Destination " + std::to_string(i + 1));
        rtl::ToRecordText(d.PppZiel[i].User, "device");
        d.PppZiel[i].Protokoll = 1;
        d.PppZiel[i].IdelTime = 30;
    }
    for (int i = 0; i < 4; ++i) {
        rtl::ToRecordText(d.WegISDN.Fernzugang[i].Nr, "030123" + std::to_string(i));
        rtl::ToRecordText(d.WegGSM.Fernzugang[i].Nr, "0171123" + std::to_string(i));
    }
    h->Gf().ComposePageTree();
    h->Form().SetBounds(0, 0, 920, 680);
    h->Form().Show();
    QCoreApplication::processEvents();
    return h;
}

double CreateFillAndShow(kit::TPageHarness& h, const TPathPage& p) {
    const auto start = std::chrono::steady_clock::now();
    TCfgPage* page = pages::PageFactory(p.Slot)(&h.Form(), h.Args(p.Node));
    page->SetParent(&h.Form()); // every control gets its Qt widget here
    page->AfterCreate(p.Node);
    QCoreApplication::processEvents();
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    delete page;
    QCoreApplication::processEvents();
    return total;
}

void BM_PathPage_CreateAndFillQt(benchmark::State& state, TPathPage p) {
    benchqt::EnsureQt("paths_bench");
    RegisterProgramPages();
    auto h = MakeHarness(p.DevTyp);
    CreateFillAndShow(*h, p); // the window's own first paint and growth are not the page's
    for (auto _ : state)
        state.SetIterationTime(CreateFillAndShow(*h, p));
    h->Form().Hide();
}

} // namespace

#define PATH_PAGE_BENCH(name, slot, node, devTyp)                                                            \
    BENCHMARK_CAPTURE(BM_PathPage_CreateAndFillQt, name, TPathPage{TPageSlot::slot, node, devTyp})           \
        ->UseManualTime()                                                                                    \
        ->Iterations(1)                                                                                      \
        ->Repetitions(31)                                                                                    \
        ->ReportAggregatesOnly(true)                                                                         \
        ->Unit(benchmark::kMillisecond)

PATH_PAGE_BENCH(ISDN, WegISDN, 1, 1);
PATH_PAGE_BENCH(PSTN, WegPSTN, 8, 4);
PATH_PAGE_BENCH(X31, WegX31, 3, 0);
PATH_PAGE_BENCH(GSM, WegGSM, 11, 7);
PATH_PAGE_BENCH(UMTS, WegUMTS, 12, 12);
PATH_PAGE_BENCH(PPP, PPP, 14, 7);
PATH_PAGE_BENCH(RemoteAccess, FernzugaAllg, 22, 1);
PATH_PAGE_BENCH(IP, WegIP, 5, 3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pages::ClearRegistry();
    // The Qt application goes before the statics it relies on.
    benchqt::EndQt();
    return 0;
}
