// The output-port pages through the Qt widgetset on the offscreen platform, into a window that is
// up and has held a page before: the module page of an extension module with its eight rows
// created and filled, and the acknowledge-port page with the summary fault port. Each run is one
// operation, so the median is that of single operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "vcl/Form.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>

namespace {

using benchqt::Seconds;

constexpr int kModuleNode = 26;
constexpr int kModuleSlot = 2;
constexpr int kAckNode = 44;

/// Device type 2 with its board and an eight-port module in slot 2 on the first bus.
std::unique_ptr<kit::TPageHarness> MakeHarness() {
    auto h = std::make_unique<kit::TPageHarness>(kit::THarnessSetup{
        std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt", std::string(), std::string()});
    TCfgDocument& doc = h->Doc();
    doc.CfgKunde.DevKind = 4;
    doc.CfgKunde.OptNakPort = 1;
    doc.CfgData.Geraet.DevTyp = 2;
    doc.CfgData.Geraet.DevSubTyp = 1;
    doc.CfgData.Modul[0].Typ = 4;
    doc.CfgData.SchnittstPort[5].Funktion = 1;
    doc.CfgData.Modul[kModuleSlot].Typ = 2;
    doc.CfgData.Modul[kModuleSlot].SchnittstNr = 5;
    h->Gf().ResetLinienFrom(0, 0);
    h->Gf().ComposePageTree();
    h->Form().SetBounds(0, 0, 1000, 700);
    h->Form().Show();
    QCoreApplication::processEvents();
    return h;
}

/// The window of the runs, shown once and warmed with each page; gone before the Qt application.
std::unique_ptr<kit::TPageHarness> shown;

TCfgPage* Make(kit::TPageHarness& h, int node, int module) {
    TCfgPage* page = pages::PageFactory(TPageSlot::Port)(&h.Form(), h.Args(node, module));
    page->SetParent(&h.Form()); // every control gets its Qt widget here
    QCoreApplication::processEvents();
    return page;
}

kit::TPageHarness& Shown() {
    benchqt::EnsureQt("ports_bench");
    RegisterProgramPages();
    if (!shown) {
        shown = MakeHarness();
        delete Make(*shown, kModuleNode, kModuleSlot);
        delete Make(*shown, kAckNode, 0);
        QCoreApplication::processEvents();
    }
    return *shown;
}

void CreateAndFill(benchmark::State& state, int node, int module) {
    kit::TPageHarness& h = Shown();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TCfgPage* page = Make(h, node, module);
        state.SetIterationTime(Seconds(start));
        delete page;
        QCoreApplication::processEvents();
    }
}

void BM_PortModulePage_CreateAndFillQt(benchmark::State& state) {
    CreateAndFill(state, kModuleNode, kModuleSlot);
}
void BM_PortAckPage_CreateAndFillQt(benchmark::State& state) {
    CreateAndFill(state, kAckNode, 0);
}

} // namespace

#define ORVELL_PORTS_BENCH(name)                                                                             \
    BENCHMARK(name)->UseManualTime()->Iterations(1)->Repetitions(31)->ReportAggregatesOnly(true)->Unit(      \
        benchmark::kMillisecond)

ORVELL_PORTS_BENCH(BM_PortModulePage_CreateAndFillQt);
ORVELL_PORTS_BENCH(BM_PortAckPage_CreateAndFillQt);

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
