// The configuration report of a full configuration (device type 2, every block its type allows):
// its text built headless; the report window created with it and shown through the Qt widgetset
// on the offscreen platform until its text has painted; the report printed into a PDF file.
// Each run is one operation, so the reported median is the median of single operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "report/Report.h"
#include "report/fixtures/FullConfig.h"
#include "ui/report/FormReport.h"
#include "ui/report/ReportHost.h"
#include "vcl/Button.h"
#include "vcl/Printer.h"
#include "vcl/RichEdit.h"

#include <QCoreApplication>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using benchqt::Seconds;

struct NoHost final : TReportHost {
    void SetHelpContext(int) override {}
    std::string KyzTypCaption() const override { return {}; }
};

/// The full configuration with the shipped texts, made once.
struct Configuration {
    Configuration() {
        ctx.Texts().Load(std::string(ORVELL_SOURCE_DIR) + "/data/OrvellExtHlpDsk.txt");
        reportfx::FillFullConfig(doc, 2);
    }
    TCfgDocument doc;
    TProgramContext ctx;
    Global_Fkt gf{doc, ctx};
    NoHost host;
};

Configuration& Config() {
    static Configuration config;
    return config;
}

using benchqt::PaintWatch;

void EnsureQt() {
    benchqt::EnsureQt("report_bench");
}

void BM_Report_Build(benchmark::State& state) {
    Configuration& c = Config();
    // Without the alarm-box function, which leaves blocks out: every block the type has.
    const report::TReportSource source{c.doc, c.ctx.Texts(), c.gf, "01.02.2024 / 10:20:30",
                                       false, true,          true, {}};
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lines = report::BuildReport(source).size();
        state.SetIterationTime(Seconds(start));
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_Report_WindowCreatedAndShown(benchmark::State& state) {
    EnsureQt();
    Configuration& c = Config();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto form = std::make_unique<TFormReport>(nullptr, c.doc, c.ctx, c.gf, c.host);
        form->SetBounds(0, 0, 900, 700);
        form->Show();
        PaintWatch watch;
        QWidget* text = vclqt::WidgetOf(*form->RichEdit1);
        QObject* viewport = text ? text->findChild<QWidget*>("qt_scrollarea_viewport") : nullptr;
        if (viewport == nullptr) viewport = text;
        if (viewport) viewport->installEventFilter(&watch);
        while (!watch.painted && Seconds(start) < 5.0)
            QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(start));
        if (viewport) viewport->removeEventFilter(&watch);
        if (!watch.painted) state.SkipWithError("the text never painted");
        form.reset();
        QCoreApplication::processEvents();
    }
}

void BM_Report_PrintToPdf(benchmark::State& state) {
    EnsureQt();
    Configuration& c = Config();
    const std::string pdf = (std::filesystem::temp_directory_path() / "orvell-report-bench.pdf").string();
    WidgetsetPrinter().OutputFile = pdf;
    auto form = std::make_unique<TFormReport>(nullptr, c.doc, c.ctx, c.gf, c.host);
    for (auto _ : state) {
        std::filesystem::remove(pdf);
        const auto start = std::chrono::steady_clock::now();
        form->ButtonPrnt->UserClick();
        state.SetIterationTime(Seconds(start));
        if (!std::filesystem::exists(pdf)) state.SkipWithError("no PDF file");
    }
    std::filesystem::remove(pdf);
}

} // namespace

BENCHMARK(BM_Report_Build)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(51)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_WindowCreatedAndShown)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report_PrintToPdf)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchqt::EndQt();
    return 0;
}
