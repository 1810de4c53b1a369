// The conversion center's table at 10,000 rows: opened from its file and shown in the grid
// through the Qt widgetset on the offscreen platform (read, parse, order, the grid's first
// paint); sorted by a column; a CSV list of 10,000 rows imported; the table written with its
// production index (in memory, and to its two files as a save does), beside python3-dbf
// writing the same table without an index. Each run is one operation, so the reported median
// is the median of single operations.
#include <benchmark/benchmark.h>

#include "OffscreenQt.h"
#include "convcenter/DbfCodec.h"
#include "convcenter/DeviceCsv.h"
#include "convcenter/DeviceTable.h"
#include "convcenter/DeviceTableStore.h"
#include "convcenter/ProductionIndex.h"
#include "rtl/Files.h"
#include "ui/convcenter/DeviceGridData.h"
#include "vcl/DBGrid.h"
#include "vcl/Form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace convcenter;

// The row count is also the modulus for the site names in BenchRow and the count that the open and
// import benchmarks check against, so the table, the CSV list and those checks change together.
constexpr int kRows = 10000;

using benchqt::Seconds;

// Multiplying by 7919, which shares no factor with 10,000, turns the row numbers into a
// permutation: i = 1, 2, 3 give Site 7919, 5838, 3757, and no site comes twice. A kRows that is a
// multiple of 7919 would bring repeats, and beyond about 271,000 rows the int product would
// overflow.
TDeviceRow BenchRow(int i) {
    TDeviceRow row;
    // Sites in no order, so that opening has to sort them.
    row[fStandort] = "Site " + std::to_string((i * 7919) % kRows);
    row[fDateiname] = "Customer " + std::to_string(i);
    // The offset keeps every number at the same length: row 0 gives 0301000000 and row 9999 gives
    // 0301009999. The second number and the serial number are built the same way.
    row[fRufnummer] = "030" + std::to_string(1000000 + i);
    row[fWeg] = i % 2 ? "ISDN" : "IP";
    row[fRufnummer2] = "0172" + std::to_string(2000000 + i);
    row[fWeg2] = "GSM";
    row[fJQTyp] = "ISDNGSM";
    row[fJQHw] = "JQA";
    row[fLW_Vers] = "2.09";
    row[fOrvl_Vers] = "7.62";
    row[fSerienNr] = std::to_string(10000000 + i);
    row[fSimNr1] = "8949 0000 " + std::to_string(i);
    row[fBearbeiter] = "Editor";
    row[fDate] = "01.02.2024 10:11:12";
    return row;
}

/// A base folder with a table of kRows rows, made once.
const std::string& BaseFolder() {
    // The initializer of a local static runs on the first call, and later calls return the same
    // path. That path ends in a slash, so callers append to it directly.
    static const std::string base = [] {
        std::string folder = "/tmp/orvell-ccbench-XXXXXX";
        // mkdtemp replaces the six X in the string's own buffer, and they must stand at its end,
        // so the slash is added afterwards. There is no benchmark state here to report an error
        // to, hence the abort.
        if (::mkdtemp(folder.data()) == nullptr) std::abort();
        folder += "/";
        rtl::ForceDirectories(folder + "dbf");
        std::vector<TDeviceRow> rows;
        for (int i = 0; i < kRows; ++i)
            rows.push_back(BenchRow(i));
        rtl::WriteFileAtomic(folder + "dbf/ConvCfg.dbf", WriteDeviceTable(rows));
        return folder;
    }();
    return base;
}

using benchqt::PaintWatch;

// Runs again with each repetition of the benchmark that shows the grid, so the call beneath has to
// bear being repeated.
void EnsureQt() {
    benchqt::EnsureQt("convcenter_bench");
}

void BM_Table_OpenAndShow(benchmark::State& state) {
    EnsureQt();
    // Fetched before the clock starts, because the first call writes the whole 10,000-row file.
    const std::string base = BaseFolder();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TDeviceTable table;
        TDeviceTableStore store(base);
        if (store.Open(table) != TTableOpen::Opened || table.RecordCount() != kRows) {
            state.SkipWithError("the table did not open");
            return;
        }
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 1000, 500);
        // The form owns the grid, as is usual in the VCL, so nothing here deletes it; it goes with
        // the form.
        auto* grid = new TDBGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(12, 30, 960, 237);
        for (int f = 0; f < kFieldCount; ++f)
            grid->AddColumn(FieldName(f))->Width = 80;
        TDeviceGridData data(table, [](int, int, const std::string&) { return true; });
        grid->SetData(&data);
        grid->SetRow(0);
        form->Show();
        PaintWatch watch;
        QObject* widget = vclqt::WidgetOf(*grid);
        widget->installEventFilter(&watch);
        // The paint arrives through the event loop, so events are pumped until the filter has seen
        // one. The 5 s bound is looked at between two rounds and turns a grid that never paints
        // into an error instead of an endless loop.
        while (!watch.painted && Seconds(start) < 5.0)
            QCoreApplication::processEvents();
        widget->removeEventFilter(&watch);
        state.SetIterationTime(Seconds(start));
        if (!watch.painted) state.SkipWithError("the grid never painted");
        // Must come before the end of the scope: data is declared after form and would be
        // destroyed first, while the grid was handed a pointer to it.
        form.reset();
        // Events still queued after the form is gone are handled here, outside the measured span.
        QCoreApplication::processEvents();
    }
}

// The table is opened before the loop, so reading and parsing the file stay out of the figure; the
// clock covers SetActiveIndex alone.
void BM_Table_SortByColumn(benchmark::State& state) {
    TDeviceTable table;
    TDeviceTableStore store(BaseFolder());
    store.Open(table);
    int field = 0;
    for (auto _ : state) {
        field = (field + 1) % kFieldCount;
        const auto start = std::chrono::steady_clock::now();
        table.SetActiveIndex(field);
        state.SetIterationTime(Seconds(start));
    }
}

void BM_Csv_Import(benchmark::State& state) {
    std::string text = "Object;IP;GSM\r\n";
    for (int i = 0; i < kRows; ++i)
        text += "Site " + std::to_string(i) + ";10.0." + std::to_string(i / 256) + "." +
                std::to_string(i % 256) + ";0172" + std::to_string(2000000 + i) + "\r\n";
    for (auto _ : state) {
        TDeviceTable table;
        const auto start = std::chrono::steady_clock::now();
        const TCsvImport result = ImportCsv(text, table);
        state.SetIterationTime(Seconds(start));
        if (result.Added != kRows) state.SkipWithError("not every row was imported");
    }
}

// The same rows, in the same order, as those in the file that BaseFolder writes.
std::vector<TDeviceRow> BenchRows() {
    std::vector<TDeviceRow> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(BenchRow(i));
    return rows;
}

void BM_Table_WriteWithIndexInMemory(benchmark::State& state) {
    const std::vector<TDeviceRow> rows = BenchRows();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string table = WriteDeviceTable(rows);
        const std::string index = WriteProductionIndex(rows);
        state.SetIterationTime(Seconds(start));
        // Using both results after the time is taken keeps the optimizer from dropping the work
        // that made them.
        benchmark::DoNotOptimize(table.data());
        benchmark::DoNotOptimize(index.data());
    }
}

/// The index alone: what a read-mode run adds to each table it writes behind itself.
void BM_ProductionIndex_Write(benchmark::State& state) {
    const std::vector<TDeviceRow> rows = BenchRows();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string index = WriteProductionIndex(rows);
        state.SetIterationTime(Seconds(start));
        benchmark::DoNotOptimize(index.data());
    }
}

void BM_Table_SaveWithIndex(benchmark::State& state) {
    TDeviceTable table;
    table.SetRows(BenchRows());
    std::string folder = "/tmp/orvell-ccsave-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    folder += "/";
    rtl::ForceDirectories(folder + "dbf");
    TDeviceTableStore store(folder);
    // Opening makes the empty table, and the store writable.
    TDeviceTable opened;
    // The folder is new for each call of this function, so anything but Created means that the
    // store did not start from nothing. The rows to be saved are in the other table; this one
    // serves only the opening.
    if (store.Open(opened) != TTableOpen::Created) {
        state.SkipWithError("the table folder did not open");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool saved = store.Save(table);
        state.SetIterationTime(Seconds(start));
        if (!saved) state.SkipWithError("the table was not saved");
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}

/// python3-dbf writes the same rows as a table of the same fields, without an index; it times
/// its own writing (not its start or the reading of the rows) and prints the seconds.
void BM_PythonDbf_WriteWithoutIndex(benchmark::State& state) {
    const char* python = "/usr/bin/python3";
    // Trying the import first reports a missing module as a skipped benchmark, with Python's own
    // error text kept off the console.
    if (std::system((std::string(python) + " -c 'import dbf' 2>/dev/null").c_str()) != 0) {
        state.SkipWithError("python3-dbf is not installed");
        return;
    }
    std::string folder = "/tmp/orvell-ccpy-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    folder += "/";
    std::string lines;
    for (const TDeviceRow& row : BenchRows()) {
        for (int f = 0; f < kFieldCount; ++f) {
            if (f > 0) lines += '\t';
            // Each byte becomes two hex digits, so "IP" is written as 4950 and no field content
            // can be mistaken for the tab or line end that separates fields and rows. The unsigned
            // type matters: a byte such as 0xE4 in a signed char would give a negative index.
            for (unsigned char c : row[static_cast<std::size_t>(f)]) {
                static const char* kHex = "0123456789abcdef";
                lines += kHex[c >> 4];
                lines += kHex[c & 15];
            }
        }
        lines += '\n';
    }
    rtl::WriteFileAtomic(folder + "rows.txt", lines);
    // Builds the field list in the form the module takes, name and width such as "NAME C(20)",
    // joined by semicolons.
    std::string spec;
    for (int f = 0; f < kFieldCount; ++f)
        spec += std::string(f > 0 ? "; " : "") + FieldName(f) + " C(" + std::to_string(FieldWidth(f)) + ")";
    // The script decodes all rows before it starts its clock and stops it after the close, so
    // whatever the close writes is counted. It then removes the table, so that the next run
    // creates it anew.
    const std::string script = "import dbf,os,sys,time\n"
                               "rows=[tuple(bytes.fromhex(c).decode('cp1252') for c in l.split('\\t'))"
                               " for l in open(sys.argv[1]).read().splitlines()]\n"
                               "t=time.perf_counter()\n"
                               "table=dbf.Table(sys.argv[2],sys.argv[3],codepage='cp1252')\n"
                               "table.open(dbf.READ_WRITE)\n"
                               "for r in rows: table.append(r)\n"
                               "table.close()\n"
                               "print(time.perf_counter()-t)\n"
                               "os.remove(sys.argv[2])\n";
    rtl::WriteFileAtomic(folder + "write.py", script);
    // The single quotes keep the field list one argument; its spaces, semicolons and parentheses
    // would otherwise be read by the shell.
    const std::string command = std::string(python) + " '" + folder + "write.py' '" + folder + "rows.txt' '" +
                                folder + "ConvCfg.dbf' '" + spec + "'";
    for (auto _ : state) {
        // Only a number on the script's output counts as success; a script that fails before its
        // print leaves seconds at -1. pclose also waits for the script's end, and thus for the
        // removal of its table.
        FILE* out = ::popen(command.c_str(), "r");
        double seconds = -1;
        if (out == nullptr || std::fscanf(out, "%lf", &seconds) != 1) seconds = -1;
        if (out != nullptr) ::pclose(out);
        if (seconds < 0) {
            state.SkipWithError("python3-dbf did not write the table");
            // Leaves the loop rather than the function, so that the folder is still removed below.
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}

} // namespace

// Manual time makes the values given to SetIterationTime the reported ones, so set-up inside the
// loops is not counted. With an odd number of repetitions the median is one real measurement, not
// the mean of two.
BENCHMARK(BM_Table_WriteWithIndexInMemory)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductionIndex_Write)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_SaveWithIndex)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
// Each repetition calls the whole function again, including the import check and the writing of
// the rows file and script, none of which enters the time.
BENCHMARK(BM_PythonDbf_WriteWithoutIndex)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_SortByColumn)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(57)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Csv_Import)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_OpenAndShow)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Written out instead of using the library's ready-made main, because Qt has to be ended and the
// shared folder removed after the last benchmark. An unknown argument returns before either has
// been set up.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchqt::EndQt();
    std::system(("rm -rf '" + BaseFolder() + "'").c_str());
    return 0;
}
