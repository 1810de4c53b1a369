// A page of 300 bound controls in fifty rows (line text, delay, two combo boxes, two check
// boxes), as the line page has: created and filled, and stored, headless; and created and
// filled through the Qt widgetset on the offscreen platform. Each run is one operation, so
// the reported median is the median of single operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "core/CfgDocument.h"
#include "rtl/Cp1252.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/StyledControls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

class TLineRows : public TCfgPage {
public:
    static constexpr int kRows = 50;
    TLineRows(TComponent* owner, const TPageArgs& args) : TCfgPage(owner, args) {
        SetName("LineRows");
        SetBounds(0, 0, 760, 40 + kRows * 26);
        AdvGroupBox1->SetBounds(0, 0, 760, 40 + kRows * 26);
        Texts().SetSection("Bench");
        Build();
        for (int r = 0; r < kRows; ++r) {
            Texts().Items(Typ[r]->Items(), "Typ", 0, 8);
            Texts().Items(Area[r]->Items(), "Area", 0, 16);
        }
        ApplyTexts();
        kit::TBindings& b = Bindings();
        for (int r = 0; r < kRows; ++r) {
            TCfgLinie& l = Doc().CfgData.Linie[r];
            b.Text(Txt[r], l.Txt);
            b.Number(Delay[r], KIT_FIELD(l.LiVerz), 0, 999);
            b.Index(Typ[r], KIT_FIELD(l.RTyp));
            b.Index(Area[r], KIT_FIELD(l.Bereich));
            b.Check(Off[r], KIT_FIELD(l.Abschaltbar));
            b.Check(Inverted[r], KIT_FIELD(l.Negiert));
        }
        LoadStore(0);
    }
    TEdit* Txt[kRows] = {};
    TEdit* Delay[kRows] = {};
    TComboBox* Typ[kRows] = {};
    TComboBox* Area[kRows] = {};
    TCheckBox* Off[kRows] = {};
    TCheckBox* Inverted[kRows] = {};

    void Build();
};

using P = TLineRows;
constexpr kit::TCtl<P> kRow[] = {
    {kit::Into<&P::Txt>, "Txt%", {10, 40, 300, 21}, 60},
    {kit::Into<&P::Delay>, "Delay%", {320, 40, 50, 21}, 3},
    {kit::Into<&P::Typ>, "Typ%", {380, 40, 120, 21}, 0, -1, kit::kDropDownList},
    {kit::Into<&P::Area>, "Area%", {510, 40, 80, 21}, 0, -1, kit::kDropDownList},
    {kit::Into<&P::Off>, "Off%", {600, 42, 70, 17}, 0, -1, kit::kCaption},
    {kit::Into<&P::Inverted>, "Inverted%", {680, 42, 70, 17}, 0, -1, kit::kCaption},
};

void TLineRows::Build() {
    kit::BuildRows(*this, AdvGroupBox1, kRow, kRows, 0, 26, &Texts());
}

std::string BenchTexts() {
    std::string texts = "[Bench]\nOff=Switchable\nInverted=Inverted\n";
    for (int i = 0; i < 8; ++i)
        texts += "Typ" + std::to_string(i) + "=Type " + std::to_string(i) + "\n";
    for (int i = 0; i < 16; ++i)
        texts += "Area" + std::to_string(i) + "=Area " + std::to_string(i) + "\n";
    return texts;
}

kit::THarnessSetup Setup() {
    return {std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt", std::string(), BenchTexts()};
}

void FillLines(TCfgDocument& doc) {
    for (int r = 0; r < TLineRows::kRows; ++r) {
        TCfgLinie& l = doc.CfgData.Linie[r];
        rtl::ToRecordText(l.Txt, "Line " + std::to_string(r + 1) + " ground floor east");
        l.LiVerz = static_cast<std::uint32_t>(r * 7);
        l.RTyp = static_cast<std::uint32_t>(r % 8);
        l.Bereich = static_cast<std::uint32_t>(r % 16);
        l.Abschaltbar = r % 2;
        l.Negiert = r % 3 == 0;
    }
}

/// The headless cases share one harness.
kit::TPageHarness& Harness() {
    static kit::TPageHarness harness(Setup());
    static const bool filled = (FillLines(harness.Doc()), true);
    (void)filled;
    return harness;
}

using benchqt::Seconds;

void BM_LinePage_CreateAndFill(benchmark::State& state) {
    kit::TPageHarness& h = Harness();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto* page = new TLineRows(&h.Form(), h.Args());
        state.SetIterationTime(Seconds(start));
        benchmark::DoNotOptimize(page);
        delete page;
    }
}

void BM_LinePage_Store(benchmark::State& state) {
    kit::TPageHarness& h = Harness();
    std::unique_ptr<TLineRows> page(new TLineRows(&h.Form(), h.Args()));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        page->LoadStore(1);
        state.SetIterationTime(Seconds(start));
        if (h.Doc().StoreError != 0) state.SkipWithError("the store was refused");
    }
}

using benchqt::PaintWatch;

void EnsureQt() {
    benchqt::EnsureQt("kit_bench");
}

/// Runs Qt's events until the page's widget has painted (the widgets inside it paint in the
/// same pass) and what that pass posted has run.
__attribute__((noinline)) void UntilPainted(QObject* widget, PaintWatch& watch, int& rounds) {
    const auto since = std::chrono::steady_clock::now();
    while (!watch.painted && Seconds(since) < 5.0) {
        QCoreApplication::processEvents();
        ++rounds;
    }
    QCoreApplication::processEvents();
    widget->removeEventFilter(&watch);
}

/// One page made, filled and painted: the control objects, their Qt widgets, Qt's own events
/// (polish, layout, paint). The counters say where the time went.
struct QtTimes {
    double build = 0, widgets = 0, events = 0, widgetsCpu = 0, eventsCpu = 0;
    int rounds = 0;
};

/// The calling thread's processor time: what it worked, without the time it waited for the
/// processor on a busy machine or for Qt's painting threads.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double CreateFillAndPaint(kit::TPageHarness& h, QtTimes& times) {
    const auto start = std::chrono::steady_clock::now();
    auto* page = new TLineRows(&h.Form(), h.Args());
    const auto built = std::chrono::steady_clock::now();
    const double cpuBuilt = ThreadCpuSeconds();
    page->SetParent(&h.Form()); // every control gets its Qt widget here
    const auto made = std::chrono::steady_clock::now();
    const double cpuMade = ThreadCpuSeconds();
    PaintWatch watch;
    QObject* widget = vclqt::WidgetOf(*page);
    widget->installEventFilter(&watch);
    UntilPainted(widget, watch, times.rounds);
    const double total = Seconds(start);
    times.widgetsCpu += cpuMade - cpuBuilt;
    times.eventsCpu += ThreadCpuSeconds() - cpuMade;
    times.build += std::chrono::duration<double>(built - start).count();
    times.widgets += std::chrono::duration<double>(made - built).count();
    times.events += Seconds(made);
    delete page;
    // The window repaints where the page was before the next one comes.
    if (QWidget* window = vclqt::WidgetOf(h.Form())) window->repaint();
    QCoreApplication::processEvents();
    return total;
}

void Report(benchmark::State& state, const QtTimes& times) {
    state.counters["build_ms"] = times.build * 1000;
    state.counters["widgets_ms"] = times.widgets * 1000;
    state.counters["events_ms"] = times.events * 1000;
    state.counters["widgets_cpu_ms"] = times.widgetsCpu * 1000;
    state.counters["events_cpu_ms"] = times.eventsCpu * 1000;
    state.counters["rounds"] = times.rounds;
}

/// A window of its own, gone before the Qt application.
std::unique_ptr<kit::TPageHarness> qtHarness;

kit::TPageHarness& ShownHarness() {
    if (qtHarness) return *qtHarness;
    qtHarness = std::make_unique<kit::TPageHarness>(Setup());
    FillLines(qtHarness->Doc());
    qtHarness->Form().SetBounds(0, 0, 780, 1400);
    qtHarness->Form().Show();
    QCoreApplication::processEvents();
    return *qtHarness;
}

/// The page as the user switches to it: the window is open and has held a page before, as
/// the main window has when one page replaces another.
void BM_LinePage_CreateAndFillQt(benchmark::State& state) {
    EnsureQt();
    kit::TPageHarness& h = ShownHarness();
    QtTimes warm;
    CreateFillAndPaint(h, warm); // the window's own first paint and growth are not the page's
    QtTimes times;
    for (auto _ : state)
        state.SetIterationTime(CreateFillAndPaint(h, times));
    Report(state, times);
}

/// The first page into a window just shown: the window also grows to take the page in and
/// paints itself whole for the first time.
void BM_LinePage_FirstPageQt(benchmark::State& state) {
    EnsureQt();
    kit::TPageHarness h(Setup());
    FillLines(h.Doc());
    h.Form().SetBounds(0, 0, 780, 1400);
    h.Form().Show();
    QCoreApplication::processEvents();
    QtTimes times;
    for (auto _ : state)
        state.SetIterationTime(CreateFillAndPaint(h, times));
    Report(state, times);
    h.Form().Hide();
}

} // namespace

// The headless cases run before the Qt application exists.
BENCHMARK(BM_LinePage_CreateAndFill)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(101)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePage_Store)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(101)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePage_CreateAndFillQt)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(51)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePage_FirstPageQt)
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
    // The Qt application goes before the statics it relies on, and after the window.
    qtHarness.reset();
    benchqt::EndQt();
    return 0;
}
