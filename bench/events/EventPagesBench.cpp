// The event report pages through the Qt widgetset on the offscreen platform, into a window that
// is up and has held a page before: each page created and filled (system messages, routine
// calls, fault calls), and a switch between two tabs of the system-message and routine pages,
// the first visit of a tab (its rows are made then) and a return to a tab seen before. Each run
// is one operation, so the median is that of single operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/events/FrameRoutine.h"
#include "ui/events/FrameSysMeldg.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <string>

namespace {

using benchqt::Seconds;

/// Every channel in use, destinations named on each, the fault-call option on and the
/// defaults the program gives a new configuration.
std::unique_ptr<kit::TPageHarness> MakeHarness() {
    auto h = std::make_unique<kit::TPageHarness>(kit::THarnessSetup{
        std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt", std::string(), std::string()});
    TCfgDocument& doc = h->Doc();
    TCfgKunde& k = doc.CfgKunde;
    k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
    k.OptFlags |= kCfgOptStoerRKOZD;
    doc.CfgData.Geraet.DevTyp = 2;
    doc.CfgData.Geraet.DevSubTyp = 1;
    h->Gf().ComposePageTree();
    h->Gf().SetSysMeldDefaults(5);
    h->Gf().SetRoutineNslDefaults();
    rtl::ToRecordText(doc.CfgData.ZielNsl[0].Name, "Centre North");
    rtl::ToRecordText(doc.CfgData.ZielNsl[1].Name, "Centre South");
    rtl::ToRecordText(doc.CfgData.ZielSms[0].Name, "Duty phone");
    rtl::ToRecordText(doc.CfgData.ZielVoice[0].Name, "Caretaker");
    rtl::ToRecordText(doc.CfgData.ZielEMail[0].Name, "Office");
    doc.CfgData.ZielNsl[1].Kozd = 1;
    h->Form().SetBounds(0, 0, 1000, 700);
    h->Form().Show();
    QCoreApplication::processEvents();
    return h;
}

/// The window of the runs, shown once and warmed with one page of each kind; gone before the
/// Qt application.
std::unique_ptr<kit::TPageHarness> shown;

TCfgPage* Make(kit::TPageHarness& h, TPageSlot slot, int node) {
    TCfgPage* page = pages::PageFactory(slot)(&h.Form(), h.Args(node));
    page->SetParent(&h.Form()); // every control gets its Qt widget here
    QCoreApplication::processEvents();
    return page;
}

kit::TPageHarness& Shown() {
    benchqt::EnsureQt("events_bench");
    RegisterProgramPages();
    if (!shown) {
        shown = MakeHarness();
        delete Make(*shown, TPageSlot::SysMeldg, 18);
        delete Make(*shown, TPageSlot::Routine, 19);
        delete Make(*shown, TPageSlot::StroerrufKOZD, 20);
        QCoreApplication::processEvents();
    }
    return *shown;
}

void CreateAndFill(benchmark::State& state, TPageSlot slot, int node) {
    kit::TPageHarness& h = Shown();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TCfgPage* page = Make(h, slot, node);
        state.SetIterationTime(Seconds(start));
        delete page;
        QCoreApplication::processEvents();
    }
}

void BM_SysMeldPage_CreateAndFillQt(benchmark::State& state) {
    CreateAndFill(state, TPageSlot::SysMeldg, 18);
}
void BM_RoutinePage_CreateAndFillQt(benchmark::State& state) {
    CreateAndFill(state, TPageSlot::Routine, 19);
}
void BM_FaultCallPage_CreateAndFillQt(benchmark::State& state) {
    CreateAndFill(state, TPageSlot::StroerrufKOZD, 20);
}

/// The user's click on another tab: the tab left is stored, the one chosen loaded. `first`:
/// the chosen tab is visited for the first time; otherwise both tabs were seen before.
template <class Page>
void TabSwitch(benchmark::State& state, TPageSlot slot, int node, TPageControl* Page::*tabs,
               TTabSheet* Page::*other, bool first) {
    kit::TPageHarness& h = Shown();
    auto* page = static_cast<Page*>(Make(h, slot, node));
    TPageControl* control = page->*tabs;
    TTabSheet* home = control->ActivePage();
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            delete page;
            page = static_cast<Page*>(Make(h, slot, node));
            control = page->*tabs;
            state.ResumeTiming();
        }
        TTabSheet* to = control->ActivePage() == page->*other ? home : page->*other;
        if (first) to = page->*other;
        const auto start = std::chrono::steady_clock::now();
        control->UserSelectTab(to);
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
    }
    delete page;
    QCoreApplication::processEvents();
}

void BM_SysMeldPage_FirstTabSwitchQt(benchmark::State& state) {
    TabSwitch<TFrame_SysMeldg>(state, TPageSlot::SysMeldg, 18, &TFrame_SysMeldg::PageControlLinie,
                               &TFrame_SysMeldg::TabSheetSMS, true);
}
void BM_SysMeldPage_TabSwitchQt(benchmark::State& state) {
    TabSwitch<TFrame_SysMeldg>(state, TPageSlot::SysMeldg, 18, &TFrame_SysMeldg::PageControlLinie,
                               &TFrame_SysMeldg::TabSheetSMS, false);
}
void BM_RoutinePage_FirstTabSwitchQt(benchmark::State& state) {
    TabSwitch<TFrame_Routine>(state, TPageSlot::Routine, 19, &TFrame_Routine::PageControlRoutine,
                              &TFrame_Routine::TabSheetSms, true);
}
void BM_RoutinePage_TabSwitchQt(benchmark::State& state) {
    TabSwitch<TFrame_Routine>(state, TPageSlot::Routine, 19, &TFrame_Routine::PageControlRoutine,
                              &TFrame_Routine::TabSheetSms, false);
}

} // namespace

#define ORVELL_EVENTS_BENCH(name)                                                                            \
    BENCHMARK(name)->UseManualTime()->Iterations(1)->Repetitions(31)->ReportAggregatesOnly(true)->Unit(      \
        benchmark::kMillisecond)

ORVELL_EVENTS_BENCH(BM_SysMeldPage_CreateAndFillQt);
ORVELL_EVENTS_BENCH(BM_RoutinePage_CreateAndFillQt);
ORVELL_EVENTS_BENCH(BM_FaultCallPage_CreateAndFillQt);
ORVELL_EVENTS_BENCH(BM_SysMeldPage_FirstTabSwitchQt);
ORVELL_EVENTS_BENCH(BM_SysMeldPage_TabSwitchQt);
ORVELL_EVENTS_BENCH(BM_RoutinePage_FirstTabSwitchQt);
ORVELL_EVENTS_BENCH(BM_RoutinePage_TabSwitchQt);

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
