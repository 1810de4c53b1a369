// The line page through the Qt widgetset on the offscreen platform: created and filled for a
// module node, re-initialised for another module node, and left for another page and opened
// again as the main window does (stored and hidden, the other page created and deleted, then
// re-initialised and shown). Each run is one operation, so the median is that of single
// operations.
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
#include "ui/lines/FrameLinie.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

void EnsureQt() {
    benchqt::EnsureQt("line_bench");
}

using benchqt::Seconds;

/// A configuration with two modules whose lines are named and routed, all channels on.
std::unique_ptr<kit::TPageHarness> MakeHarness() {
    auto h = std::make_unique<kit::TPageHarness>(kit::THarnessSetup{
        std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt", std::string(), std::string()});
    TCfgDocument& doc = h->Doc();
    doc.CfgKunde.UseNsl = doc.CfgKunde.UseSms = doc.CfgKunde.UseVoice = 1;
    doc.CfgKunde.OptBereich = 1;
    doc.CfgData.Modul[1].Typ = 1;
    doc.CfgData.Modul[2].Typ = 2;
    h->Gf().ComposePageTree();
    h->Gf().ResetLinien();
    rtl::ToRecordText(doc.CfgData.ZielNsl[0].Name, "Centre North");
    rtl::ToRecordText(doc.CfgData.ZielNsl[1].Name, "Centre South");
    for (int i = 0; i < 64; ++i) {
        rtl::ToRecordText(doc.CfgData.Linie[i].Txt, "Line " + std::to_string(i + 1) + " ground floor");
        doc.CfgData.LinieNsl[i].Code = 0x10 + static_cast<std::uint32_t>(i % 40);
        doc.CfgData.LinieNsl[i].Ziel[0] = 1 + static_cast<std::uint32_t>(i % 2);
    }
    h->Form().SetBounds(0, 0, 920, 640);
    h->Form().Show();
    QCoreApplication::processEvents();
    return h;
}

/// The same configuration whose first four lines have security functions (release by remote,
/// blocking, hold-up, sabotage) and no receiving centres in use: the page opens on the
/// security tab with four sub-pages.
std::unique_ptr<kit::TPageHarness> MakeSecurityHarness() {
    auto h = MakeHarness();
    TCfgDocument& doc = h->Doc();
    doc.CfgKunde.UseNsl = 0;
    doc.CfgKunde.OptLiFkt = 1;
    doc.ModulRange[1].FirstPort = 1;
    const int first = static_cast<int>(doc.ModulRange[1].FirstLine) - 1;
    const std::uint32_t functions[] = {1, 4, 5, 7};
    for (int r = 0; r < 4; ++r) {
        TCfgLinie& l = doc.CfgData.Linie[first + r];
        l.LiFkt = functions[r];
        l.Bereich = static_cast<std::uint32_t>(r);
        l.SecPort[0] = {1, 1, static_cast<std::uint32_t>(r), 5};
        l.SecPort[1] = {1, 1, static_cast<std::uint32_t>(r + 1), 10};
    }
    return h;
}

/// One line page made, filled and shown, then deleted; its times go into the sums.
struct Times {
    double build = 0, peers = 0, events = 0;
};
double CreateFillAndShow(kit::TPageHarness& h, Times& times) {
    const auto start = std::chrono::steady_clock::now();
    auto* page = new TFrame_Linie(&h.Form(), h.Args(25, 1));
    const auto built = std::chrono::steady_clock::now();
    page->SetParent(&h.Form()); // every control gets its Qt widget here
    const auto made = std::chrono::steady_clock::now();
    QCoreApplication::processEvents();
    const double total = Seconds(start);
    times.build += std::chrono::duration<double>(built - start).count();
    times.peers += std::chrono::duration<double>(made - built).count();
    times.events += Seconds(made);
    delete page;
    QCoreApplication::processEvents();
    return total;
}

// Where the time goes: the page's own work, the Qt widgets, Qt's layout and first paint.
void Report(benchmark::State& state, const Times& times) {
    state.counters["build_ms"] = times.build * 1000;
    state.counters["widgets_ms"] = times.peers * 1000;
    state.counters["events_ms"] = times.events * 1000;
}

/// A window of its own for the repetitions, gone before the Qt application.
std::unique_ptr<kit::TPageHarness> shown;

/// The page as the user opens it: the main window is up and has held a page before, so its
/// own first paint and its growth to the page's size are not the page's.
void BM_LiniePage_CreateAndFillQt(benchmark::State& state) {
    EnsureQt();
    RegisterProgramPages();
    if (!shown) {
        shown = MakeHarness();
        Times warm;
        CreateFillAndShow(*shown, warm);
    }
    Times times;
    for (auto _ : state)
        state.SetIterationTime(CreateFillAndShow(*shown, times));
    Report(state, times);
}

/// The page with four security sub-pages made and filled, opened on their tab.
std::unique_ptr<kit::TPageHarness> security;
void BM_LiniePage_FourSecurityFramesQt(benchmark::State& state) {
    EnsureQt();
    RegisterProgramPages();
    if (!security) {
        security = MakeSecurityHarness();
        Times warm;
        CreateFillAndShow(*security, warm);
    }
    Times times;
    for (auto _ : state)
        state.SetIterationTime(CreateFillAndShow(*security, times));
    Report(state, times);
}

/// The first page into a window just shown: the window also grows to take the page in and
/// paints itself whole for the first time.
void BM_LiniePage_FirstPageQt(benchmark::State& state) {
    EnsureQt();
    RegisterProgramPages();
    auto h = MakeHarness();
    Times times;
    for (auto _ : state)
        state.SetIterationTime(CreateFillAndShow(*h, times));
    Report(state, times);
    h->Form().Hide();
}

/// The first switch to the SMS tab of a page just made: its controls' widgets are made then.
void BM_LiniePage_FirstTabSwitchQt(benchmark::State& state) {
    EnsureQt();
    RegisterProgramPages();
    auto h = MakeHarness();
    for (auto _ : state) {
        state.PauseTiming();
        auto* page = new TFrame_Linie(&h->Form(), h->Args(25, 1));
        page->SetParent(&h->Form());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        page->PageControlLinie->SetActivePage(page->TabSheetSms);
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
        delete page;
        QCoreApplication::processEvents();
    }
    h->Form().Hide();
}

/// Re-initialised for the other module node each run, or (range 1) for the node it shows: then
/// nothing on the page changes, and what is painted again is work no change asked for.
/// `paints` counts the widgets painted per run.
void BM_LiniePage_ReinitQt(benchmark::State& state) {
    EnsureQt();
    RegisterProgramPages();
    auto h = MakeHarness();
    auto* page = new TFrame_Linie(&h->Form(), h->Args(25, 1));
    page->SetParent(&h->Form());
    QCoreApplication::processEvents();
    const bool sameNode = state.range(0) == 1;
    bool second = false;
    benchqt::PaintCount count;
    for (auto _ : state) {
        second = !second && !sameNode;
        const auto start = std::chrono::steady_clock::now();
        page->StorePage();
        {
            // As the main window re-initialises a kept page.
            const TPlacementHold hold;
            page->Reinit(second ? h->Args(26, 2) : h->Args(25, 1));
        }
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
    }
    state.counters["paints"] = benchmark::Counter(count.paints, benchmark::Counter::kAvgIterations);
    delete page;
    h->Form().Hide();
}

void BM_LiniePage_SwitchAwayAndBackQt(benchmark::State& state) {
    EnsureQt();
    RegisterProgramPages();
    auto h = MakeHarness();
    auto* line = new TFrame_Linie(&h->Form(), h->Args(25, 1));
    line->SetParent(&h->Form());
    QCoreApplication::processEvents();
    const TPageFactory& customer = pages::PageFactory(TPageSlot::Kunde);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Away: the line page stores and is suspended; the customer page is created and shown.
        line->StorePage();
        line->Suspend();
        TCfgPage* other = customer(&h->Form(), h->Args(17));
        other->SetParent(&h->Form());
        QCoreApplication::processEvents();
        // Back: the other page stores and goes; the kept line page is re-initialised.
        other->StorePage();
        delete other;
        {
            const TPlacementHold hold;
            line->Reinit(h->Args(25, 1));
            line->ShowContent(true);
        }
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
    }
    delete line;
    h->Form().Hide();
}

} // namespace

BENCHMARK(BM_LiniePage_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiniePage_FourSecurityFramesQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiniePage_FirstPageQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiniePage_FirstTabSwitchQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiniePage_ReinitQt)
    ->ArgName("sameNode")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(51)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiniePage_SwitchAwayAndBackQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(51)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shown.reset();
    security.reset();
    pages::ClearRegistry();
    // The Qt application goes before the statics it relies on.
    benchqt::EndQt();
    return 0;
}
