// The destination page: stored headless; created and filled through the Qt widgetset on the
// offscreen platform in a window that has held the page before; its first switch to the SMS
// tab, whose rows are made then. Each run is one operation, so the median is that of single
// operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/dest/FrameZiele.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>

namespace {

void EnsureQt() {
    benchqt::EnsureQt("dest_bench");
}

using benchqt::Seconds;

/// An ISDN device with an IP path: four receiving centres, two of them over IP with their
/// parameters shown, and named SMS, voice and e-mail destinations; every channel on.
std::unique_ptr<kit::TPageHarness> MakeHarness() {
    auto h = std::make_unique<kit::TPageHarness>(kit::THarnessSetup{
        std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt", std::string(), std::string()});
    TCfgDocument& doc = h->Doc();
    doc.CfgKunde.UseNsl = doc.CfgKunde.UseSms = doc.CfgKunde.UseVoice = doc.CfgKunde.UseEMail = 1;
    doc.CfgData.Geraet.DevTyp = 2;
    doc.CfgData.Geraet.DevSubTyp = 1;
    h->Gf().ComposePageTree();
    const char* names[4] = {"Centre North", "Centre South", "Centre East", "Centre West"};
    for (int r = 0; r < 4; ++r) {
        TCfgZielNsl& z = doc.CfgData.ZielNsl[r];
        rtl::ToRecordText(z.Name, names[r]);
        z.Weg = r < 2 ? 1 : 0;
        rtl::ToRecordText(z.RufNr[0], r < 2 ? "10.0.0." + std::to_string(r + 1) + ":9000" : "0891234");
        rtl::ToRecordText(z.ID[0], "4711");
        z.Pollfre = 8;
        z.Toleranz = 20;
        z.MaxVbTime = 64800;
    }
    for (int r = 0; r < 8; ++r) {
        rtl::ToRecordText(doc.CfgData.ZielSms[r].Name, "Service " + std::to_string(r + 1));
        rtl::ToRecordText(doc.CfgData.ZielSms[r].RufNr, "01701234" + std::to_string(r));
        rtl::ToRecordText(doc.CfgData.ZielVoice[r].Name, "Guard " + std::to_string(r + 1));
        rtl::ToRecordText(doc.CfgData.ZielVoice[r].RufNr, "0891234" + std::to_string(r));
        rtl::ToRecordText(doc.CfgData.ZielEMail[r].Name, "Office " + std::to_string(r + 1));
    }
    return h;
}

void ShowWindow(kit::TPageHarness& h) {
    h.Form().SetBounds(0, 0, 1000, 700);
    h.Form().Show();
    QCoreApplication::processEvents();
}

/// A window of its own for the Qt repetitions, gone before the Qt application.
std::unique_ptr<kit::TPageHarness> shown;

double CreateFillAndShow(kit::TPageHarness& h) {
    const auto start = std::chrono::steady_clock::now();
    auto* page = new TFrame_Ziele(&h.Form(), h.Args(16));
    page->SetParent(&h.Form()); // every control gets its Qt widget here
    QCoreApplication::processEvents();
    const double total = Seconds(start);
    delete page;
    QCoreApplication::processEvents();
    return total;
}

/// The store the main window runs when the page is left, of a page with every tab's values.
void BM_ZielePage_Store(benchmark::State& state) {
    RegisterProgramPages();
    auto h = MakeHarness();
    auto* page = new TFrame_Ziele(&h->Form(), h->Args(16));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        page->StorePage();
        state.SetIterationTime(Seconds(start));
        if (h->Doc().StoreError != 0) state.SkipWithError("the store was refused");
    }
    delete page;
}

/// The page as the user opens it: the window is up and has held the page before.
void BM_ZielePage_CreateAndFillQt(benchmark::State& state) {
    EnsureQt();
    RegisterProgramPages();
    if (!shown) {
        shown = MakeHarness();
        ShowWindow(*shown);
        CreateFillAndShow(*shown);
    }
    for (auto _ : state)
        state.SetIterationTime(CreateFillAndShow(*shown));
}

/// The first switch to the SMS tab of a page just made: its rows are made then.
void BM_ZielePage_FirstSmsTabQt(benchmark::State& state) {
    EnsureQt();
    RegisterProgramPages();
    if (!shown) {
        shown = MakeHarness();
        ShowWindow(*shown);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto* page = new TFrame_Ziele(&shown->Form(), shown->Args(16));
        page->SetParent(&shown->Form());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        page->PageControlZiele->UserSelectTab(page->TabSheetSms);
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
        if (page->SmsRecFrames[0] == nullptr) state.SkipWithError("no SMS rows");
        delete page;
        QCoreApplication::processEvents();
    }
}

} // namespace

// The headless case runs before the Qt application exists.
BENCHMARK(BM_ZielePage_Store)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(101)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZielePage_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZielePage_FirstSmsTabQt)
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
