// The transfer dialog against the simulated device, driven through its controls on a main
// window: a full configuration received over loopback TCP, and a full configuration sent and
// received over the paced pseudo-terminal at 19,200 and 115,200 baud. The loop's clock is virtual, so the protocol's own
// pauses (the device's 3 s after its verdict) cost no wall time; what is measured is the rest.
#include "BenchMainForm.h"
#include "PacedLine.h"

#include "link/Cfgdatenfkt.h"
#include "link/EngineHarness.h"
#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include "PtyAttachment.h"
#include "SimDevice.h"
#include "TcpAttachment.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>

namespace {

/// A main window on a virtual clock with a named configuration whose image is `image`.
struct DialogRig {
    explicit DialogRig(const std::vector<std::uint8_t>& image) {
        folder = "/tmp/orvell-transferbench-XXXXXX";
        if (!::mkdtemp(folder.data())) folder = "/tmp";
        ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        rtl::SetRegistryFile(folder + "/registry.ini");
        TMainFormStart start;
        start.ProgramFolder = ORVELL_SOURCE_DIR;
        form = new TMainForm(nullptr, start);
        form->Show();
        LeaveTheStartsHelpdeskRun();
        std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Bench");
        form->Doc().CfgKunde.DevKind = 2;
        form->Doc().CfgKunde.FernzuOn = 1;
        std::strcpy(form->Doc().CfgKunde.SerNo, "12345678");
        form->Ctx().TraceLevel = 2; // the byte counts of the line come from the log
        form->CfgImageWriter = [this, image](int, const std::string&) {
            return rtl::WriteFileAtomic(rtl::ToFsPath(form->Ctx().UserPath + "Konfig.bin"), image);
        };
        form->OpenDatTransfer("1");
        d = form->FormDatTransfer;
    }
    /// A start without a command line opens the helpdesk view and a session that waits for a
    /// USB device; the user leaves both (the dialog's cancel, then the view's abort) before the
    /// transfer dialog takes another start.
    void LeaveTheStartsHelpdeskRun() {
        if (!loop.AdvanceUntil([&] { return form->AutoHlpDskStep == 4 && form->HlpDskFrame != nullptr; }, 5000))
            return;
        if (form->FormDatTransfer == nullptr) return;
        form->FormDatTransfer->ButtonDatTransAbb->UserClick();
        TFrame_HlpDsk& view = *form->HlpDskFrame;
        if (!loop.AdvanceUntil([&] { return view.ButtonAbbruch->Enabled(); }, 5000)) return;
        view.ButtonAbbruch->UserClick();
        loop.AdvanceUntil([&] { return form->HlpDskFrame == nullptr; }, 5000);
    }
    ~DialogRig() {
        delete form;
        rtl::SetRegistryFile("");
        std::error_code ignored;
        if (folder != "/tmp") std::filesystem::remove_all(folder, ignored);
    }
    /// Until the connection is over; the serial way's quiet-line wait is the only timer moved.
    bool Run(std::chrono::seconds bound) {
        const auto end = std::chrono::steady_clock::now() + bound;
        auto over = [this] { return d->ResetDone != 0 && d->ButtonDatTransOK->Enabled(); };
        while (!over() && std::chrono::steady_clock::now() < end) {
            if (d->TimerConnect->Enabled()) loop.Advance(d->TimerConnect->Interval());
            loop.RunUntil([&] { return over() || d->TimerConnect->Enabled(); },
                          std::chrono::milliseconds(200));
        }
        return over();
    }
    void Start(TRadioButton* action) {
        action->UserClick();
        if (d->EditUser->Enabled() && d->EditUser->Text().empty()) d->EditUser->UserType("tech");
        d->EditPassw->UserType("1234");
        d->ButtonDatTransOK->UserClick();
    }
    /// The received image as the dialog left it: the bench's bytes are no configuration of
    /// this program, so the open after the receive refuses them and keeps them as Konfig.bak.
    std::vector<std::uint8_t> Received() const {
        std::vector<std::uint8_t> got;
        for (const char* name : {"Konfig.bin", "Konfig.bak"})
            if (rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().UserPath + name), got)) break;
        return got;
    }
    /// Bytes on the line both ways, from the log: every frame the engine wrote, every lone
    /// acknowledgement, and every chunk the link read.
    std::size_t LineBytes() const {
        std::string log;
        rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().UserPath + "OrvellExtHlpDsk.log"), log);
        std::size_t n = 2;
        for (std::size_t at = 0; at < log.size();) {
            std::size_t eol = log.find('\n', at);
            if (eol == std::string::npos) eol = log.size();
            const std::string line = log.substr(at, eol - at);
            at = eol + 1;
            for (const char* key : {"SendCmd DataLen:", "<-- DatenLen:"}) {
                const std::size_t k = line.find(key);
                if (k != std::string::npos) n += std::stoul(line.substr(k + std::strlen(key)));
            }
            if (line.find("     --> ACK") != std::string::npos ||
                line.find("     --> NAK") != std::string::npos)
                ++n;
        }
        return n;
    }

    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
    std::string folder;
    TMainForm* form = nullptr;
    TFormDatTransfer* d = nullptr;
};

void BM_DialogReceiveOverTcp(benchmark::State& state) {
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(Cfg_Daten_Fkt::kImageBufSize, 3);
    double wall = 0;
    for (auto _ : state) {
        sim::SimDevice device;
        device.SetStoredImage(image);
        sim::TcpAttachment tcp(device);
        if (!tcp.Listen()) {
            state.SkipWithError("no listener");
            return;
        }
        DialogRig rig(image);
        rig.d->RadioButtonTCP->UserClick();
        rig.d->EditRufNr->SetText("127.0.0.1");
        rig.d->EditIp5->SetText(std::to_string(tcp.Port()));
        const auto start = std::chrono::steady_clock::now();
        rig.Start(rig.d->RadioButtonEmpfoAns);
        const bool done = rig.Run(std::chrono::seconds(60));
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!done || rig.Received() != image) {
            state.SkipWithError("the configuration did not arrive");
            return;
        }
        // Every device frame is answered by the program's lone acknowledgement; a wait on a
        // delayed acknowledgement would cost about 40 ms a frame.
        const int frames = device.Stats().framesOut;
        state.counters["device_frames"] = frames;
        state.counters["ms_per_frame"] = frames > 0 ? wall * 1000 / frames : 0;
        delete rig.d;
    }
    state.counters["wall_s"] = wall;
}

/// One connection of the dialog over the paced pseudo-terminal at `baud`: the line is set to
/// the device's speed once the dialog opened its port. False (with the reason) when it did not
/// go through; `times` then has nothing new.
bool SerialConnection(bool send, unsigned baud, benchline::LineTimes& times, const char*& why) {
    const std::vector<std::uint8_t> image = enginetest::ImageWithSum(Cfg_Daten_Fkt::kImageBufSize, send ? 1 : 3);
    sim::SimDevice device;
    if (!send) device.SetStoredImage(image);
    sim::PtyAttachment pty(device, /*paceToLineRate=*/true);
    if (!pty.Open()) {
        why = "no pseudo-terminal";
        return false;
    }
    DialogRig rig(image);
    rig.d->RadioButtonSeriell->UserClick();
    rig.d->ComboBoxSerielle->Items().Add(pty.SlavePath());
    rig.d->ComboBoxSerielle->SetItemIndex(rig.d->ComboBoxSerielle->Items().Count() - 1);
    const auto start = std::chrono::steady_clock::now();
    rig.Start(send ? rig.d->RadioButtonSenden : rig.d->RadioButtonEmpfoAns);
    if (baud != 19200 && !benchline::SetLineBaud(pty.SlavePath(), baud)) {
        why = "line speed not set";
        return false;
    }
    const bool done = rig.Run(std::chrono::seconds(120));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!done || (send ? device.StoredImage() : rig.Received()) != image) {
        why = "the configuration did not arrive";
        return false;
    }
    if (pty.LineBaud() != baud) {
        why = "the line's speed changed during the connection";
        return false;
    }
    times.Add(wall, static_cast<double>(rig.LineBytes()) * 10.0 / baud, pty.LateMs() / 1000.0);
    delete rig.d;
    return true;
}

void MeasureSerial(benchmark::State& state, bool send) {
    const auto baud = static_cast<unsigned>(state.range(0));
    benchline::LineTimes times;
    for (auto _ : state) {
        const char* why = "";
        if (!SerialConnection(send, baud, times, why)) {
            state.SkipWithError(why);
            return;
        }
    }
    times.Report(state);
}

void BM_DialogSendOverPacedSerial(benchmark::State& state) {
    MeasureSerial(state, true);
}

void BM_DialogReceiveOverPacedSerial(benchmark::State& state) {
    MeasureSerial(state, false);
}

BENCHMARK(BM_DialogReceiveOverTcp)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_DialogSendOverPacedSerial)->Arg(19200)->Arg(115200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_DialogReceiveOverPacedSerial)->Arg(19200)->Arg(115200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
