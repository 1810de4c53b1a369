// The program's memory with its largest configuration open: the full configuration of the
// device type whose page tree is the longest, written and opened again as a file, then every node of
// the tree selected in turn through the Qt widgetset on the offscreen platform, ten walks in a
// row. It reports the peak resident size (`max_rss_mb`), the resident size and the heap in use
// after the first walk, and what both grew by over the nine walks after it (`rss_growth_kb`,
// `heap_growth_kb`): a page that leaks shows there, the goal is less than 1 MB.
#include <benchmark/benchmark.h>

#include "BenchMainForm.h"
#include "BenchWav.h"
#include "OffscreenQt.h"
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "report/fixtures/FullConfig.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "vcl/TreeView.h"

#include <QCoreApplication>

#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

double HeapKb() {
    return static_cast<double>(::mallinfo2().uordblks) / 1024.0;
}

double PeakRssMb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

/// Every node of the tree selected once, top to bottom, each page shown and painted.
int Walk(TMainForm& form) {
    int pages = 0;
    for (int i = 0; i < form.TreeView->Items().Count(); ++i) {
        form.TreeView->UserSelect(form.TreeView->Items().Item(i));
        QCoreApplication::processEvents();
        if (form.OpenPage() != nullptr) ++pages;
    }
    return pages;
}

void BM_LargestConfigurationPageWalk(benchmark::State& state) {
    benchqt::EnsureQt("memwalk_bench");
    RegisterProgramPages();
    for (auto _ : state) {
        BenchMainForm b("memwalk");
        TMainForm& form = *b.form;
        // The largest configuration: the full one of the device type with the most nodes,
        // brought into the record as a received configuration is, tree and first page shown.
        std::uint32_t largest = 0;
        int mostNodes = 0;
        for (std::uint32_t type = 1; type < 13; ++type) {
            if (form.Ctx().TypText[type].empty()) continue;
            reportfx::FillFullConfig(form.Doc(), type);
            form.ShowOpenedTree();
            if (form.TreeView->Items().Count() > mostNodes) {
                mostNodes = form.TreeView->Items().Count();
                largest = type;
            }
        }
        if (largest == 0) {
            state.SkipWithError("no full configuration shows a page tree");
            return;
        }
        // Written by the program's writer and opened through File > Open's own read, as a user
        // opens it. The writer takes every announcement the configuration names from its
        // recording: without them it writes nothing. The full configuration fills every module
        // slot, with modules the reader refuses on this device kind unless the program was
        // started with NOCHECK, as it is here.
        form.Ctx().NoCheck = 1;
        reportfx::FillFullConfig(form.Doc(), largest);
        rtl::ForceDirectories(rtl::ToFsPath(form.Ctx().AnsagePath));
        for (const std::string& name : form.GlobalFkt->AnsageNamesInUse())
            if (!benchwav::WriteRecording(rtl::ToFsPath(form.Ctx().AnsagePath + rtl::Cp1252ToUtf8(name) + ".wav"),
                                          22050, 1, 1)) {
                state.SkipWithError("no recording");
                return;
            }
        const std::string file = b.folder + "/Largest." + form.Ctx().TypText[largest];
        if (!form.WriteCfgImage(file)) {
            state.SkipWithError("the largest configuration could not be written");
            return;
        }
        if (const int read = form.OpenCfg(file); read != 0) {
            state.SkipWithError(("the written configuration did not open: " + std::to_string(read)).c_str());
            return;
        }
        form.ShowOpenedTree();
        QCoreApplication::processEvents();
        const int pages = Walk(form);
        ::malloc_trim(0);
        const double rss1 = ResidentKb(), heap1 = HeapKb();
        for (int walk = 2; walk <= 10; ++walk)
            Walk(form);
        ::malloc_trim(0);
        state.counters["device_type"] = largest;
        state.counters["nodes"] = mostNodes;
        state.counters["pages"] = pages;
        state.counters["max_rss_mb"] = PeakRssMb();
        state.counters["rss_after_first_walk_mb"] = rss1 / 1024.0;
        state.counters["heap_after_first_walk_mb"] = heap1 / 1024.0;
        state.counters["rss_growth_kb"] = ResidentKb() - rss1;
        state.counters["heap_growth_kb"] = HeapKb() - heap1;
    }
}

} // namespace

BENCHMARK(BM_LargestConfigurationPageWalk)->Iterations(1)->Unit(benchmark::kSecond);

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
