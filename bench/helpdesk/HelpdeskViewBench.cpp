// The helpdesk view through the Qt widgetset on the offscreen platform, on a main window that
// is up and has shown the view before: the view created and filled as a connection fills it
// (system information, options, names, the first system status and line report), and the
// maintenance test page opened on it with its rows and destination lists, and one device report
// applied to the shown view and painted. Each run is one
// operation, so the median is that of single operations; `cpu_ms` is the processor time the
// operation took on its thread, which a busy machine's waits do not lengthen.
#include <benchmark/benchmark.h>

#include "BenchMainForm.h"
#include "HelpdeskReportBytes.h"
#include "OffscreenQt.h"
#include "rtl/Cp1252.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "ui/main/Main.h"

#include <QCoreApplication>

#include <chrono>
#include <string>
#include <vector>

#include <time.h>

namespace {

using benchqt::Seconds;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The main window of the runs, with a configuration whose lines 1 to 8 report to a receiving
/// centre; it goes before the Qt application.
struct Rig {
    Rig() {
        folder = BenchFolder("hdview");
        TMainFormStart start;
        start.ProgramFolder = ORVELL_SOURCE_DIR;
        form = new TMainForm(nullptr, start);
        form->AutoHlpDskStep = 0;
        form->Show();
        TCfgData& d = form->Doc().CfgData;
        d.Geraet.DevTyp = 2;
        d.Modul[0].Typ = 2;
        form->Doc().CfgKunde.UseNsl = 1;
        for (int n = 0; n < 8; ++n) {
            rtl::ToRecordText(d.Linie[n].Txt, "Line " + std::to_string(n + 1));
            d.LinieNsl[n].Code = 0x21;
            d.LinieNsl[n].Ziel[0] = 1;
        }
        rtl::ToRecordText(d.ZielNsl[0].Name, "Centre");
        rtl::ToRecordText(d.ZielNsl[0].RufNr[0], "0301");
        d.SysMeldNsl[0].Ein[3] = 1;
        d.SysMeldNsl[0].Ziel[0] = 1;
        QCoreApplication::processEvents();
    }
    ~Rig() {
        delete form;
        rtl::SetRegistryFile("");
    }
    /// The view as a connection fills it.
    TFrame_HlpDsk& Fill() {
        form->OpenHlpDsk();
        TFrame_HlpDsk& v = *form->HlpDskFrame;
        std::vector<std::uint8_t> info(95, 0);
        info[1] = 1;
        v.ShowSystemInfo(info.data(), info.size(), 2, "\x01ISDN V7.11", "711", 0);
        v.ApplyCfgOptions();
        v.LoadLinePortNames();
        v.EnableCommandButtons(true);
        v.ShowSessionConnected();
        v.ShowReport(2, status.data(), status.size());
        v.ShowReport(3, lines.data(), lines.size());
        QCoreApplication::processEvents();
        return v;
    }
    void Drop() {
        delete form->HlpDskFrame;
        form->HlpDskFrame = nullptr;
        QCoreApplication::processEvents();
    }
    std::string folder;
    TMainForm* form = nullptr;
    const std::vector<std::uint8_t> status = benchhd::StatusReport(), lines = benchhd::LineReport(1);
};

std::unique_ptr<Rig> rig;

Rig& Warm() {
    benchqt::EnsureQt("hdview_bench");
    if (!rig) {
        rig = std::make_unique<Rig>();
        rig->Fill();
        rig->Drop();
    }
    return *rig;
}

void BM_HelpdeskView_CreateAndFillQt(benchmark::State& state) {
    Rig& r = Warm();
    for (auto _ : state) {
        const double cpu = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        r.Fill();
        state.SetIterationTime(Seconds(start));
        state.counters["cpu_ms"] = (ThreadCpuSeconds() - cpu) * 1000;
        r.Drop();
    }
}

void BM_HelpdeskMaintenancePage_OpenQt(benchmark::State& state) {
    Rig& r = Warm();
    TFrame_HlpDsk& v = r.Fill();
    for (auto _ : state) {
        const double cpu = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        v.ShowWartTestPage(true);
        v.WartFrame->ShowRows(v.TreeNodeKind, 0, v.WartFrame->DestKind);
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
        state.counters["cpu_ms"] = (ThreadCpuSeconds() - cpu) * 1000;
        v.ShowWartTestPage(false);
        QCoreApplication::processEvents();
    }
    r.Drop();
}

/// One device report on a shown view: the report applied and the view painted again. The line
/// report changes line 3 each round, so every run has something to redraw.
void BM_HelpdeskView_ReportQt(benchmark::State& state) {
    Rig& r = Warm();
    TFrame_HlpDsk& v = r.Fill();
    const bool status = state.range(0) == 2;
    int round = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> report = status ? r.status : benchhd::LineReport(++round);
        const double cpu = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        v.ShowReport(static_cast<int>(state.range(0)), report.data(), report.size());
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
        state.counters["cpu_ms"] = (ThreadCpuSeconds() - cpu) * 1000;
    }
    r.Drop();
}

} // namespace

// Goal: the view created and filled in at most 16 ms (median).
#define ORVELL_HDVIEW_BENCH(name)                                                                            \
    BENCHMARK(name)->UseManualTime()->Iterations(1)->Repetitions(31)->ReportAggregatesOnly(true)->Unit(      \
        benchmark::kMillisecond)

ORVELL_HDVIEW_BENCH(BM_HelpdeskView_CreateAndFillQt);
ORVELL_HDVIEW_BENCH(BM_HelpdeskMaintenancePage_OpenQt);
// The report kinds: 2 the system status, 3 the line and port report.
ORVELL_HDVIEW_BENCH(BM_HelpdeskView_ReportQt)->ArgName("report")->Arg(2)->Arg(3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig.reset();
    // The Qt application goes before the statics it relies on.
    benchqt::EndQt();
    return 0;
}
