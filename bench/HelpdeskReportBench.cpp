// One device report applied to the helpdesk view headless, a case for every report the view
// takes: the system status (every display of the system group, the paths, the signal and the
// IP data), the line and port report, the configured lines and ports and the lines' areas
// (tables, tree colours and the selected node's page), the destinations, the check pages'
// results, the maintenance test page's answer and the second interface, as a connected device
// sends them.
#include <benchmark/benchmark.h>

#include "BenchMainForm.h"
#include "HelpdeskReportBytes.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "vcl/ComboBox.h"
#include "vcl/Panel.h"
#include "vcl/TreeView.h"

#include <vector>

namespace {

using benchhd::LineReport;
using benchhd::StatusReport;

template <class Apply> void Run(benchmark::State& state, Apply apply) {
    BenchMainForm b("hdreport");
    TMainForm& form = *b.form;
    form.Doc().CfgData.Modul[0].Typ = 2;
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

// The configured lines and ports, and the lines' areas: line 1 comes and goes, or moves to
// another area, from one round to the next.
void BM_HelpdeskIoConfiguration(benchmark::State& state) {
    Run(state, [](TFrame_HlpDsk& v, int round) {
        std::vector<std::uint8_t> r(0x6f, 0);
        r[0] = 4;
        for (std::size_t i = 1; i < 0x6f; ++i)
            r[i] = 0xFF;
        r[1] = static_cast<std::uint8_t>(round & 1 ? 0xFE : 0xFF);
        v.ShowReport(4, r.data(), r.size());
    });
}

void BM_HelpdeskLineAreas(benchmark::State& state) {
    Run(state, [](TFrame_HlpDsk& v, int round) {
        std::vector<std::uint8_t> r(0xd1, 0);
        r[0] = 8;
        for (std::size_t i = 1; i < 0xd1; ++i)
            r[i] = 0x21;
        r[1] = static_cast<std::uint8_t>(round & 1 ? 0x23 : 0x21);
        v.ShowReport(8, r.data(), r.size());
    });
}

// The check pages' reports while their page shows, and the second interface's report with
// the path detail panel open.
void BM_HelpdeskSystemCheckResult(benchmark::State& state) {
    Run(state, [](TFrame_HlpDsk& v, int round) {
        if (round == 0) v.ButtonSysCheckClick(nullptr);
        const std::uint8_t status = round & 1 ? 3 : 1; // running, then passed
        const std::vector<std::uint8_t> r = {6, 23, status, 20, 0};
        v.ShowReport(6, r.data(), r.size());
    });
}

void BM_HelpdeskCommissioningResult(benchmark::State& state) {
    Run(state, [](TFrame_HlpDsk& v, int round) {
        if (round == 0) {
            v.PanelInbetrieb->SetVisible(true);
            v.InbItem = 2;
        }
        const std::vector<std::uint8_t> r = {7, 17, static_cast<std::uint8_t>(round & 1 ? 3 : 1)};
        v.ShowReport(7, r.data(), r.size());
    });
}

// The device's answers to the maintenance test page's test mode while the page shows: started
// with the item running, then passed.
void BM_HelpdeskMaintenanceTestResult(benchmark::State& state) {
    Run(state, [](TFrame_HlpDsk& v, int round) {
        if (round == 0) {
            v.ShowWartTestPage(true);
            v.WartFrame->ShowRows(v.TreeNodeKind, 0, v.WartFrame->DestKind);
        }
        const std::vector<std::uint8_t> r = {7, 1, static_cast<std::uint8_t>(round & 1 ? 3 : 1)};
        v.ShowReport(7, r.data(), r.size());
    });
}

void BM_HelpdeskDestinationReport(benchmark::State& state) {
    Run(state, [](TFrame_HlpDsk& v, int round) {
        std::vector<std::uint8_t> r(108, 0);
        r[0] = 5;
        r[1] = 0x80;
        r[2] = static_cast<std::uint8_t>(round % 8);
        r[3] = 'Z';
        r[24] = '1';
        if (round % 8 == 0) {
            v.Ziele.Begin();
            v.CBoxZiel1->Items().Clear();
        }
        v.ShowReport(5, r.data(), r.size());
    });
}

void BM_HelpdeskSecondInterfaceWithDetails(benchmark::State& state) {
    Run(state, [](TFrame_HlpDsk& v, int round) {
        if (round == 0) {
            v.WayType[1] = 4;
            v.ButtonDetails2WegClick(nullptr);
        }
        std::vector<std::uint8_t> r(47, 0);
        r[0] = 9;
        r[1] = 2;
        r[6] = static_cast<std::uint8_t>(round & 1 ? 0x80 : 0);
        r[9] = 10;
        r[12] = 3;
        r[37] = 1;
        v.ShowReport(9, r.data(), r.size());
    });
}

} // namespace

// Goal: at most 0.5 ms a report (median), so that reports at the device's full rate never queue.
BENCHMARK(BM_HelpdeskStatusSystem)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskLineReport)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskIoConfiguration)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskLineAreas)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskSystemCheckResult)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskCommissioningResult)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskMaintenanceTestResult)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskDestinationReport)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HelpdeskSecondInterfaceWithDetails)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
