// The conversion center's read mode over 10, 20 and 50 simulated devices on loopback TCP, on
// the virtual clock (the protocol's pauses cost no wall time): the whole run's wall time, and
// the part of it that is the run's own (the set-up between rows, the table writes, the stored
// configurations and the window's updates): everything outside the devices' sessions, which
// run from the moment the program's connection reaches a device to the device's last request.
#include "rtl/ManualLoop.h"
#include "rtl/Registry.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "convcenter/DbfCodec.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "vcl/Button.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"

#include "SimDevice.h"
#include "TcpAttachment.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace convcenter;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

/// The simulated device's TCP side, timing when the program's connection reaches it: the
/// connect is the link's part of the exchange, not the run's.
class TTimedTcp : public sim::TcpAttachment {
public:
    TTimedTcp(sim::SimDevice& device, std::atomic<std::int64_t>& reached)
        : sim::TcpAttachment(device), reached_(reached) {}

protected:
    void OnListenReady() override {
        std::int64_t zero = 0;
        reached_.compare_exchange_strong(zero, Now());
        sim::TcpAttachment::OnListenReady();
    }

private:
    std::atomic<std::int64_t>& reached_;
};

/// A device whose link and requests are timed: its session spans from the program's connect
/// to its last request.
struct TTimedDevice {
    // The times first: the device's threads write them until the attachment has gone.
    std::atomic<std::int64_t> reached{0}, first{0}, last{0};
    std::unique_ptr<sim::SimDevice> device;
    std::unique_ptr<TTimedTcp> tcp;
};

/// A started main window on the virtual clock, in a temporary folder of its own.
struct TRig {
    TRig() {
        folder = "/tmp/orvell-convrunbench-XXXXXX";
        if (!::mkdtemp(folder.data())) folder = "/tmp";
        ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        rtl::SetRegistryFile(folder + "/registry.ini");
        TMainFormStart start;
        start.ProgramFolder = ORVELL_SOURCE_DIR;
        form = new TMainForm(nullptr, start);
        form->Show();
    }
    ~TRig() {
        delete form;
        rtl::SetRegistryFile("");
    }
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
    std::string folder;
    TMainForm* form = nullptr;
};

void BM_ReadModeRun(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // Summed over the iterations: one run's figures alone vary with what else the machine does.
    double wall = 0, own = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<TRig>();
        TMainForm& m = *rig->form;
        m.Ctx().TraceLevel = 0;
        rtl::ForceDirectories(rtl::ToFsPath(m.Ctx().DataPath));
        // One configuration of the program's writer serves every device.
        std::strcpy(m.Doc().CfgData.Kopf.CfgName, "Bench");
        m.Doc().CfgData.Geraet.DevTyp = 9;
        m.Doc().CfgKunde.DevKind = 2;
        const std::string file = rig->folder + "/dev.bin";
        Dyna_Speicher_Fkt::WriteCfgImage(m.Doc(), m.Ctx(), 0, file);
        std::vector<std::uint8_t> image;
        rtl::ReadFileBytes(file, image);
        std::vector<std::unique_ptr<TTimedDevice>> devices;
        std::vector<TDeviceRow> table;
        for (int i = 0; i < rows; ++i) {
            auto d = std::make_unique<TTimedDevice>();
            sim::SimSettings s;
            s.identity.serial = "SER" + std::to_string(10000 + i);
            d->device = std::make_unique<sim::SimDevice>(s);
            d->device->SetStoredImage(image);
            TTimedDevice* timed = d.get();
            d->device->SetRequestHook([timed](const sim::Frame&) -> std::optional<std::vector<sim::Frame>> {
                const std::int64_t t = Now();
                std::int64_t zero = 0;
                timed->first.compare_exchange_strong(zero, t);
                timed->last = t;
                return std::nullopt;
            });
            d->tcp = std::make_unique<TTimedTcp>(*d->device, d->reached);
            d->tcp->Listen();
            TDeviceRow row;
            row[fStandort] = "Site " + std::to_string(100 + i);
            row[fWeg] = "IP";
            row[fRufnummer] = "127.0.0.1:" + std::to_string(d->tcp->Port());
            table.push_back(row);
            devices.push_back(std::move(d));
        }
        rtl::ForceDirectories(rtl::ToFsPath(m.Ctx().UserPath + "dbf"));
        rtl::WriteFileAtomic(rtl::ToFsPath(m.Ctx().UserPath + "dbf/ConvCfg.dbf"), WriteDeviceTable(table));
        m.GlobalFkt->ClearCfgModified();
        m.MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
        TFormConversion_Center& cc = *m.ConvCenter;
        cc.DBEditPwd->SetText("1234");
        cc.DBEditUser->SetText("bench");
        cc.ChBoxReadModus->UserClick();
        for (int p = 0; p < rows; ++p)
            cc.DBGrid1->UserClickCell(0, p, ssCtrl);
        rtl::ManualLoop& loop = rig->loop;
        state.ResumeTiming();

        const auto start = Clock::now();
        cc.ButtonAnwahl->UserClick();
        const bool done =
            loop.AdvanceUntil([&] { return cc.SelCount == 0 && !cc.ChBoxReadModus->Checked(); }, 3600 * 1000);
        const double runWall = std::chrono::duration<double>(Clock::now() - start).count();

        state.PauseTiming();
        std::int64_t sessions = 0;
        int read = 0;
        for (const auto& d : devices) {
            if (d->first != 0) sessions += d->last - (d->reached != 0 ? d->reached : d->first);
            read += d->device->Stats().logins > 0 ? 1 : 0;
        }
        wall += runWall;
        own += runWall - static_cast<double>(sessions) / 1e9;
        ++runs;
        if (!done || read != rows) {
            state.SkipWithError("the run did not read every device");
            return;
        }
        m.RunMenuCommand(TMenuId::MenuServiceCenterdeaktivieren, nullptr);
        rig.reset();
        devices.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    const double perRow = runs > 0 ? 1000.0 / (rows * runs) : 0;
    state.counters["wall_ms_per_row"] = wall * perRow;
    state.counters["own_ms_per_row"] = own * perRow;
    state.counters["own_share"] = wall > 0 ? own / wall : 0;
}

} // namespace

BENCHMARK(BM_ReadModeRun)
    ->ArgName("rows")
    ->Arg(10)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
