// One device report applied to the helpdesk view headless: the system status (every display
// of the system group, the paths, the signal and the IP data) and the line and port report
// (tables, tree colours and the selected node's page), as a connected device sends them.
#include <benchmark/benchmark.h>

#include "BenchMainForm.h"
#include "HelpdeskReportBytes.h"
#include "ui/main/FrameHlpDsk.h"
#include "vcl/TreeView.h"

#include <vector>

namespace {

using benchhd::LineReport;
using benchhd::StatusReport;

template <class Apply> void Run(benchmark::State& state, Apply apply) {
    BenchMainForm b("hdreport");
    TMainForm& form = *b.form;
    form.CfgData.Modul[0].Typ = 2;
    form.OpenHlpDsk();
    TFrame_HlpDsk& view = *form.HlpDskFrame;
    std::vector<std::uint8_t> info(95, 0);
    info[1] = 1;
    view.ShowSystemInfo(info.data(), info.size(), 2, "\x01ISDN V7.11", "711", 0);
    view.ApplyCfgOptions();
    view.LoadLinePortNames();
    int round = 0;
    for (auto _ : state) {
        apply(view, round++);
        benchmark::ClobberMemory();
    }
}

void BM_HelpdeskStatusSystem(benchmark::State& state) {
    const std::vector<std::uint8_t> r = StatusReport();
    Run(state, [&r](TFrame_HlpDsk& v, int) { v.ShowReport(2, r.data(), r.size()); });
}

void BM_HelpdeskLineReport(benchmark::State& state) {
    Run(state, [](TFrame_HlpDsk& v, int round) {
        const std::vector<std::uint8_t> r = LineReport(round);
        v.ShowReport(3, r.data(), r.size());
    });
}

} // namespace

// Goal: at most 0.5 ms a report (median), so that reports at the device's full rate never queue.
BENCHMARK(BM_HelpdeskStatusSystem)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskLineReport)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
