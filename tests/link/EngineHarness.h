/*
 * Surrounds one Cfg_Daten_Fkt with test doubles for its host, dialogs, owner window and link. Rig
 * holds them all: Make builds the engine on the owner's window handle and timers, Deliver sends
 * bytes as a link message, and Owner::Dispatch feeds them to the engine, whose output is kept by
 * WireLink when that link is used. Host, Boxes and Owner append to one shared Events list, so a
 * test can check the order across them. Make has to run before Deliver, because Owner feeds
 * nothing while its engine pointer is null. The free functions build and decode test data.
 */
#pragma once
// A small owner for the protocol engine tests: a host that records what the engine logs and
// shows, an owner window that records the link messages in order (message boxes included),
// feeds received bytes to the engine and acts on the three lent timers as the transfer dialog
// does, and a dialog service that answers boxes.
#include "link/Cfgdatenfkt.h"
#include "link/FrameCodec.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace enginetest {

/// A helpdesk view that writes down every call the engine makes ("SYSINFO 711", "REPORT 2",
/// "BUTTONS ON", "TEST ERROR <text>", ...) and answers from its fields.
class RecordingHelpdeskView : public devlink::HelpdeskView {
public:
    bool Visible() const override { return visible; }
    void ShowSystemInfo(const std::uint8_t*, std::size_t, int, const std::string&, const std::string& version,
                        int) override {
        calls.push_back("SYSINFO " + version);
    }
    void ShowReport(int sub, const std::uint8_t*, std::size_t) override {
        calls.push_back("REPORT " + std::to_string(sub));
    }
    void ApplyCfgOptions() override { calls.push_back("OPTIONS"); }
    void LoadLinePortNames() override { calls.push_back("NAMES"); }
    void LoadLineFktFlags() override { calls.push_back("LINE FUNCTIONS"); }
    void LoadZielTable() override { calls.push_back("FAULT CALLS"); }
    void EnableCommandButtons(bool on) override { calls.push_back(on ? "BUTTONS ON" : "BUTTONS OFF"); }
    void ShowSessionConnected() override { calls.push_back("CONNECTED"); }
    void ShowReconnectCaption() override { calls.push_back("RECONNECT CAPTION"); }
    void ShowSessionEnded() override { calls.push_back("ENDED"); }
    void SetVersionThreshold(int version) override {
        calls.push_back("THRESHOLD " + std::to_string(version));
    }
    void ShowTestErrorMsg(const std::string& text) override { calls.push_back("TEST ERROR " + text); }
    void ResetTests(bool activeLed) override {
        calls.push_back(activeLed ? "RESET TESTS LED" : "RESET TESTS");
    }
    // The call is recorded before the answer is taken from maintenancePageOpen, so the entry
    // appears for either answer.
    bool MaintenanceTestFailed() override {
        calls.push_back("MAINTENANCE REFUSED");
        return maintenancePageOpen;
    }
    void EnableModuleUpload(bool on) override { calls.push_back(on ? "UPLOAD ON" : "UPLOAD OFF"); }
    bool UploadServesJiz() const override { return jiz; }
    devlink::FlexEventSelection FlexEvent() const override { return flex; }

    std::vector<std::string> calls;
    bool visible = true;
    bool maintenancePageOpen = false;
    bool jiz = false;
    devlink::FlexEventSelection flex;
};

/// One thing the owner saw, in order: "STATUS", "ERROR 0", "BOX <text>", "ABORT 96", ...
using Events = std::vector<std::string>;

// Calls whose order matters go into the shared event list; the others set a field to the latest
// value, count up or append to a list of their own. The event list is held by reference and must
// outlive the host.
class Host : public devlink::EngineHost {
public:
    explicit Host(Events& events) : events_(events) {}

    void WriteLog(const std::string& text) override {
        // The lock covers only log, so lines may arrive from another thread while a test reads
        // them through Log(). The event list and the plain fields have no lock and belong to one
        // thread.
        std::lock_guard lock(mutex_);
        log.push_back(text);
    }
    int TraceLevel() const override { return traceLevel; }
    void AddVerbInfo(const std::string& text) override {
        info.push_back(text);
        events_.push_back("INFO " + text);
    }
    /// Every text reads "<key>", so a test sees which one was used.
    std::string Text(std::string_view, std::string_view key) const override {
        return "<" + std::string(key) + ">";
    }
    std::string Setting(std::string_view section, std::string_view key, std::string_view def) const override {
        // Settings are stored under section and key joined by a slash, such as "Rudo/CmdPort". The
        // caller's default is used only when the entry is absent; an entry that is present but
        // empty is returned as empty.
        const auto it = settings.find(std::string(section) + "/" + std::string(key));
        return it == settings.end() ? std::string(def) : it->second;
    }
    void SetCurConn(Cfg_Daten_Fkt* engine) override { curConn = engine; }
    bool ServiceCenterMode() const override { return serviceCenter; }
    bool CallbackPending() const override { return callbackPending; }
    bool ServerMode() const override { return false; }
    bool ExternalSoftware() const override { return false; }
    bool KeepLink() const override { return false; }
    void SetCallbackPending(bool on) override { callbackPending = on; }
    void RestartCfgDataTimer() override { ++cfgDataRestarts; }
    void ShowDialLinkStart() override {}

    // The central server's routines of the main window, recorded; a device connection starts
    // the login as the transfer dialog does.
    void RestartServerKeepAlive() override {
        // The restart is counted even when no timer is attached. A running timer is switched off
        // and on so that its interval begins again, while a disabled one stays disabled.
        ++keepAliveRestarts;
        if (keepAliveTimer && keepAliveTimer->Enabled()) {
            keepAliveTimer->SetEnabled(false);
            keepAliveTimer->SetEnabled(true);
        }
    }
    void SetServerKeepAliveInterval(int seconds) override {
        keepAliveSeconds = seconds;
        // Converts seconds to milliseconds and adds 20 seconds on top: a value of 30 gives 30 *
        // 1000 + 20000 = 50000 ms.
        if (keepAliveTimer) keepAliveTimer->SetInterval(static_cast<unsigned>(seconds) * 1000 + 20000);
    }
    void ShowServerRegistered() override {
        ++registered;
        events_.push_back("REGISTERED");
    }
    void ShowServerDeviceConnected() override {
        events_.push_back("DEVICE CONNECTED");
        // Runs after the event is recorded, so whatever the callback triggers appears later in the
        // list.
        if (onDeviceConnected) onDeviceConnected();
    }
    void ShowServerDisconnectReason(int reason) override {
        events_.push_back("DEVICE DISCONNECTED " + std::to_string(reason));
        if (onDeviceDisconnected) onDeviceDisconnected();
    }
    void SetServerConn(Cfg_Daten_Fkt* engine) override { serverConn = engine; }
    void TermReceiveChar(std::uint8_t c, std::size_t, std::size_t) override {
        terminal.push_back(static_cast<char>(c));
    }
    std::string CfgUserText() const override { return userText; }
    devlink::ExternalLink* ExternalLinkFor(int) override { return external; }
    std::string UserPath() const override { return userPath; }
    std::string AnsagePath() const override { return ansagePath; }
    bool NoCheck() const override { return noCheck; }
    bool AutoUpdateActive() const override { return autoUpdate; }
    void SetDeviceSerial(const std::string& s) override { deviceSerial = s; }
    std::string DeviceSerial() const override { return deviceSerial; }
    std::string CfgSerialNumber() const override { return cfgSerial; }
    void SetCfgSerialNumber(const std::string& s) override { cfgSerial = s; }
    int CfgDevType() const override { return cfgDevType; }
    // Sets the board kind alone; the other members keep what the caller put there.
    void FillAcceptanceInput(devlink::AcceptanceInput& in) const override { in.devKind = devKind; }
    void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&) override {
        events_.push_back("HLPDSK " + std::to_string(cmd) + " " + std::to_string(a) + " " +
                          std::to_string(b));
    }
    devlink::HelpdeskView* Helpdesk() override { return helpdesk; }
    void KeyRecords(std::array<std::uint8_t, 24>& k40, std::array<std::uint8_t, 18>& k32) const override {
        k40 = key40;
        k32 = key32;
    }
    devlink::AnnouncementTables* Announcements() override { return announcements.get(); }
    bool GsmPageOpen() const override { return gsmPageOpen; }
    void StoreProviders(bool gsm, const std::uint8_t* table, std::uint32_t signal, std::uint32_t level,
                        std::uint32_t mode, const std::string& sim, const std::string& imsi) override {
        providerGsm = gsm;
        // Copies exactly 176 bytes, so the caller's table must be at least that long; the pointer
        // itself is not kept.
        providers.assign(table, table + 176);
        providerSignal = signal;
        (void)level;
        (void)mode;
        simNo = sim;
        // The parameter has the same name as the member and hides it, hence the explicit this.
        this->imsi = imsi;
    }

    void StoreCustomerFileAfterSerialChange() override { ++customerFileStores; }
    std::string PendingFileError() const override { return pendingFileError; }
    void SetPendingFileError(const std::string& text) override { pendingFileError = text; }
    void SetResultWord(int value) override { resultWord = value; }
    bool StoreReceivedImage(std::span<const std::uint8_t> image) override {
        // The file name is appended directly to userPath, so the path must end in a separator, as
        // TempDir::Path() supplies it. The result of the write is handed back to the engine.
        return rtl::WriteFileAtomic(
            userPath + "Konfig.bin",
            std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    }
    void ShowDeviceInStatusBar(const std::string& serial8) override { statusBarSerial = serial8; }
    void SetHelpdeskLocalLink(bool local) override { localLink = local; }
    // The texts pass unchanged, so a test sees what the engine handed on.
    std::string FormatDevTypText(const std::string& text) const override { return text; }
    std::string ScrambleText(const std::string& text) const override { return text; }
    void SetMinFwVersion(int version) override { minFwVersion = version; }
    void StoreAutoUpdateValues(int board, const std::string& version, int openCustomer) override {
        events_.push_back("AUTOUPDATE VALUES " + std::to_string(board) + " " + version + " " +
                          std::to_string(openCustomer));
    }
    bool AutoUpdateBeforeFinalStep() const override { return autoUpdateBeforeFinalStep; }
    bool AutoUpdateDevRead() const override { return autoUpdateDevRead; }
    bool AutoUpdateContinuesWithCfg() const override { return autoUpdateContinues; }
    void SetAutoUpdateStep(int step) override { autoUpdateSteps.push_back(step); }
    void SetAutoUpdateFirmwareFirst(bool on) override { firmwareFirst = on; }
    void BeginAutoUpdate(int board, const std::string& version, int openCustomer) override {
        events_.push_back("AUTOUPDATE BEGIN " + std::to_string(board) + " " + version + " " +
                          std::to_string(openCustomer));
    }
    void ProgressMax(std::uint32_t max) override { progressMax = max; }
    void ProgressPosition(std::uint32_t position) override { progress = position; }
    // Adds to the current position, whereas ProgressPosition replaces it: position 100 followed by
    // a step of 54 gives 154.
    void ProgressStep(std::uint32_t step) override { progress += step; }
    void ProgressVisible(bool visible) override { progressVisible = visible; }
    void ShowRemaining(std::int32_t bytes) override { remaining = bytes; }
    void ShowConnectionPanels(int connMode) override { panelModes.push_back(connMode); }
    void HideDataPanel() override { ++dataPanelHidden; }
    bool UmtsPageOpen() const override { return umtsPageOpen; }
    std::string ProviderStateText(int state) const override { return "State " + std::to_string(state); }
    // Passes the first level through without scaling, so a test can recognise the raw number: 40
    // stays 40. A negative level would wrap to a large unsigned value.
    std::uint32_t SignalLevelToPercent(int level1, int, int) const override {
        return static_cast<std::uint32_t>(level1);
    }
    std::string HighTypeCodeText() const override { return "<high type>"; }
    void SetMeasurementKind(int kind) override { measurementKind = kind; }
    int MeasurementLine() const override { return measurementLine; }
    void StoreMeasurementResult(const std::uint8_t* payload, std::size_t len) override {
        measurementResult.assign(payload, payload + len);
    }
    int SelectedHlpDskNumber() const override { return selectedHlpDskNumber; }
    std::uint32_t KZVState() const override { return kzvState; }
    void SetKZVState(std::uint32_t state) override { kzvState = state; }

    /// To WAV: keeps the fetched device-form bytes by name (the engine deletes the file after).
    bool ConvertVoiceFile(const std::string& name, bool toWav) override {
        // Reads the ".pcm" file from ansagePath at once, while it still exists. Indexing the map
        // creates the entry before the read, so the key shows that a conversion to WAV was
        // requested. The other direction stores nothing.
        if (toWav) rtl::ReadFileBytes(ansagePath + name + ".pcm", converted[name]);
        return true;
    }

    std::vector<std::string> Log() const {
        // Returns a copy made under the lock, so the caller can walk through it while further
        // lines are being written.
        std::lock_guard lock(mutex_);
        return log;
    }
    bool Logged(const std::string& part) const {
        // The loop keeps the copy returned by Log() alive until it ends, and the lock is not held
        // during the search. The match is a substring, so part of a line is enough.
        for (const auto& line : Log())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::map<std::string, std::string> settings; ///< "Section/Key" -> value
    /// The key records a key request sends.
    std::array<std::uint8_t, 24> key40{};
    std::array<std::uint8_t, 18> key32{};
    bool callbackPending = false;
    int cfgDataRestarts = 0;
    int keepAliveRestarts = 0;
    int keepAliveSeconds = 0;
    int registered = 0;
    // Not owned. While it is null, the keep-alive calls above only record their counts and
    // seconds.
    TTimer* keepAliveTimer = nullptr;
    std::function<void()> onDeviceConnected;
    std::function<void()> onDeviceDisconnected;
    Cfg_Daten_Fkt* serverConn = nullptr;
    std::string terminal;
    std::string userText;
    int traceLevel = 0;
    bool serviceCenter = false;
    bool noCheck = false;
    bool autoUpdate = false;
    bool gsmPageOpen = false;
    int cfgDevType = 0;
    int devKind = 2; // the simulated device's JQL board
    // Not owned. Rig::Make points it at the wire link, or leaves it untouched when the engine is
    // to use its own link.
    devlink::ExternalLink* external = nullptr;
    devlink::HelpdeskView* helpdesk = nullptr;
    std::unique_ptr<devlink::AnnouncementTables> announcements =
        std::make_unique<devlink::AnnouncementTables>();
    std::string userPath;
    std::string ansagePath;
    std::string deviceSerial;
    std::string cfgSerial = "----";
    Cfg_Daten_Fkt* curConn = nullptr;
    std::vector<std::string> info;
    bool providerGsm = false;
    std::vector<std::uint8_t> providers;
    std::uint32_t providerSignal = 0;
    std::string simNo, imsi;
    std::map<std::string, std::vector<std::uint8_t>> converted;
    int customerFileStores = 0;
    std::string pendingFileError;
    int resultWord = 0;
    std::string statusBarSerial;
    bool localLink = false;
    int minFwVersion = 0;
    bool autoUpdateBeforeFinalStep = false;
    bool autoUpdateDevRead = false;
    bool autoUpdateContinues = false;
    std::vector<int> autoUpdateSteps;
    bool firmwareFirst = false;
    std::uint32_t progressMax = 0, progress = 0;
    bool progressVisible = false;
    std::int32_t remaining = 0;
    std::vector<int> panelModes;
    int dataPanelHidden = 0;
    bool umtsPageOpen = false;
    int measurementKind = 0;
    int measurementLine = 0;
    std::vector<std::uint8_t> measurementResult;
    int selectedHlpDskNumber = 0;
    std::uint32_t kzvState = 0;

private:
    Events& events_;
    // Mutable because the const method Log() has to lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> log;
};

/// Records every box into the events and answers it: Yes for questions, OK otherwise, unless
/// told; `during` runs while a box is open (a nested loop delivering link data).
class Boxes : public rtl::DialogService {
public:
    // Registers itself as the dialog service for its lifetime. The destructor sets the service to
    // null instead of restoring an earlier one, so only one Boxes, and therefore one Rig, should
    // exist at a time.
    explicit Boxes(Events& events) : events_(events) { rtl::SetDialogService(this); }
    ~Boxes() override { rtl::SetDialogService(nullptr); }
    int MessageBox(const std::string& text, const std::string&, unsigned flags) override {
        events_.push_back("BOX " + text);
        if (during) {
            // The callback is taken out and the member cleared before it runs, so a box opened
            // from inside it does not start it again. It therefore serves a single box and must be
            // set anew for the next. The explicit null is needed because a moved-from
            // std::function has an unspecified state.
            auto run = std::move(during);
            during = nullptr;
            run();
        }
        // The mask isolates the button bits, so other bits in flags do not affect the answer. Only
        // a Yes/No box depends on the field yes; other button sets get OK.
        if ((flags & rtl::MB_BUTTONS_MASK) == rtl::MB_YESNO) return yes ? rtl::IDYES : rtl::IDNO;
        return rtl::IDOK;
    }
    bool FileDialog(rtl::FileDialogRequest&, std::vector<std::string>&) override { return false; }
    bool SelectFolder(const std::string&, std::string&) override { return false; }
    bool PrintDialog(rtl::PrintRequest&) override { return false; }
    bool yes = true;
    std::function<void()> during;

private:
    Events& events_;
};

/// The owner window: data messages go to the engine; the lent timers act as the transfer
/// dialog's do: resend while retries last, then "NOANSWER"; "CTRL" after a minute without an
/// acknowledgement; "NOLOGIN" when the login is not answered.
class Owner : public rtl::TWndTarget {
public:
    // The three timers are set up disabled, so none of them runs until it is enabled through the
    // pointers that Rig::Make lends to the engine. The intervals are 8 seconds for an answer, 60
    // for an acknowledgement and 15 for the login.
    explicit Owner(Events& events) : events_(events) {
        timerCfgData.SetEnabled(false);
        timerCfgData.SetInterval(8000);
        timerCtrl.SetEnabled(false);
        timerCtrl.SetInterval(60000);
        timerUserRequest.SetEnabled(false);
        timerUserRequest.SetInterval(15000);
        timerCfgData.OnTimer = [this](TObject*) { CfgDataTick(); };
        timerCtrl.OnTimer = [this](TObject*) { End("CTRL"); };
        timerUserRequest.OnTimer = [this](TObject*) {
            // Switched off first, so it fires once per start. An engine still expecting 0x42 ends
            // with "NOLOGIN", one that expects something else but is connected ends with "NOUSER",
            // and otherwise nothing is recorded.
            timerUserRequest.SetEnabled(false);
            if (engine && engine->ExpectedAnswer == 0x42)
                End("NOLOGIN");
            else if (engine && engine->Connected)
                End("NOUSER");
        };
    }

    void Dispatch(TMessage& m) override {
        switch (m.Msg) {
        case WM_LINK_DATA:
        case WM_LINK_INNERDATA:
            // Counts link bytes only, not inner data, which would otherwise be added a second time
            // to the total. The length is added even when there is no engine to feed.
            if (m.Msg == WM_LINK_DATA) rxBytes += static_cast<std::size_t>(m.WParam);
            // On link type 5 the raw bytes go to ServerFeed as long as KZVState is not 0. The
            // state is read again for each message, so the route changes as soon as it reaches 0.
            // Inner data skips this branch and goes to Feed in either state.
            if (engine && m.LParam && m.Msg == WM_LINK_DATA && engine->LinkType == 5 &&
                engine->Host().KZVState() != 0) {
                engine->ServerFeed(
                    {reinterpret_cast<const std::uint8_t*>(m.LParam), static_cast<std::size_t>(m.WParam)});
                break;
            }
            if (engine && m.LParam)
                engine->Feed(
                    {reinterpret_cast<const std::uint8_t*>(m.LParam), static_cast<std::size_t>(m.WParam)});
            // Recorded after Feed returns, so events caused by the data itself stand before
            // "INNERDATA" in the list.
            if (m.Msg == WM_LINK_INNERDATA) events_.push_back("INNERDATA");
            break;
        case WM_LINK_CONNECTED:
            events_.push_back("CONNECTED");
            // Only the registration starts here; leaving early keeps Connected unset and skips
            // Connect(), so the device login does not begin yet.
            if (engine && engine->LinkType == 5 && engine->Host().KZVState() != 0) {
                engine->ServerStart(); // the server way registers first
                break;
            }
            // The flag keeps a repeated connected message from starting the login twice. It is set
            // before Connect() runs, so the engine already counts as connected while it sends its
            // first frame.
            if (engine && !engine->Connected) {
                engine->Connected = 1;
                engine->Connect();
            }
            break;
        case WM_LINK_ERROR:
            events_.push_back("ERROR " + std::to_string(m.WParam));
            // An error stops the timers but does not set ended; only an abort or End() does. A
            // test may therefore see "ERROR 0" followed by "ABORT 0" for one failure.
            StopTimers();
            lastError = static_cast<int>(m.WParam);
            ++errors;
            break;
        case WM_LINK_ABORT:
            events_.push_back("ABORT " + std::to_string(m.WParam));
            StopTimers();
            ended = true;
            break;
        case WM_LINK_STATUS:
            events_.push_back("STATUS");
            break;
        case WM_LINK_CALLBACK:
            // The device called back: the login starts again.
            events_.push_back("CALLBACK " + std::to_string(m.WParam));
            if (engine) {
                // The engine is no longer connected after a call-back announcement, so the flag is
                // set again here. The login request is sent directly with SendCmd instead of going
                // through Connect().
                engine->Connected = 1;
                engine->SendCmd('1', 'A', 0);
            }
            break;
        case WM_CFG_RECEIVED:
            events_.push_back("CFG_RECEIVED");
            break;
        default:
            break;
        }
    }

    void StopTimers() {
        timerCfgData.SetEnabled(false);
        timerCtrl.SetEnabled(false);
        timerUserRequest.SetEnabled(false);
    }
    void End(const std::string& why) {
        // Stopping all three timers after recording the reason keeps another timer from adding a
        // second one for the same ending.
        events_.push_back(why);
        StopTimers();
        ended = true;
    }
    void CfgDataTick() {
        if (!engine) return;
        // AnswerTimeout() does the work of the step inside the engine; the owner acts only when it
        // reports that the retries are used up.
        if (engine->AnswerTimeout() == Cfg_Daten_Fkt::TimeoutStep::Exhausted) End("NOANSWER");
    }

    TTimer timerCfgData{nullptr};
    TTimer timerCtrl{nullptr};
    TTimer timerUserRequest{nullptr};
    Cfg_Daten_Fkt* engine = nullptr;
    bool ended = false;
    std::size_t rxBytes = 0; ///< bytes the link delivered
    int errors = 0;
    // Starts at -1 because 0 is an error code that really occurs ("ERROR 0").
    int lastError = -1;

private:
    Events& events_;
};

/// Bytes the engine wrote, as a link sees them.
class WireLink : public devlink::ExternalLink {
public:
    void Write(std::span<const std::uint8_t> bytes) override {
        // The bytes are copied, since the span is only borrowed from the caller. They are stored
        // before onWrite runs, so the callback finds its own frame in writes and may answer
        // straight away without disturbing the order.
        writes.emplace_back(bytes.begin(), bytes.end());
        if (onWrite) onWrite(bytes);
    }
    std::vector<std::vector<std::uint8_t>> writes;
    std::function<void(std::span<const std::uint8_t>)> onWrite;
};

/// A frame as the device sends it.
inline std::vector<std::uint8_t> DeviceFrame(std::uint8_t type, std::uint8_t cmd,
                                             std::vector<std::uint8_t> payload = {}) {
    // The buffer is first sized by MaxFrameLen for the payload and then cut to the length
    // BuildFrame returns, because the encoding makes the final length depend on the content.
    std::vector<std::uint8_t> out(devlink::MaxFrameLen(payload.size()));
    out.resize(devlink::BuildFrame(type, cmd, payload, out));
    return out;
}

/// Undoes the encoding (escapes and run groups) of one frame, STX to ETX: type, command,
/// payload and sum.
inline std::vector<std::uint8_t> DecodeFrame(const std::vector<std::uint8_t>& frame) {
    std::vector<std::uint8_t> out;
    bool esc = false;
    int run = 0;
    // Zero means that the count byte of a run group has not been read yet, so a count byte must
    // not decode to 0.
    std::size_t count = 0;
    // Starts at 1 and stops before the last byte, which leaves out STX and ETX. A frame of two
    // bytes or fewer gives an empty result.
    for (std::size_t i = 1; i + 1 < frame.size(); ++i) {
        const std::uint8_t b = frame[i];
        if (b == devlink::ESC) {
            esc = true;
        } else if (b == devlink::RUN_LOW || b == devlink::RUN_HIGH) {
            run = b == devlink::RUN_LOW ? 1 : 2;
            count = 0;
        } else if (run && count == 0) {
            // A run group is marker, count byte, value. The count is stored with 28 added: a count
            // byte of 33 means 33 - 28 = 5 repeats.
            count = static_cast<std::uint8_t>(b - 28);
        } else if (run) {
            // A low run carries its value raised by 0x20, a high run carries it unchanged.
            // RUN_LOW, 33, 0x20 thus becomes five zero bytes.
            out.insert(out.end(), count, run == 1 ? static_cast<std::uint8_t>(b - 0x20) : b);
            run = 0;
        } else {
            // An escaped byte was raised by 0x20 as well: ESC followed by 0x22 yields 0x02. The
            // flag is cleared afterwards, so it applies to one byte.
            out.push_back(esc ? static_cast<std::uint8_t>(b - 0x20) : b);
            esc = false;
        }
    }
    return out;
}

/// The simulated device's default user string (JQL board, firmware 7.11, device type 0).
inline std::vector<std::uint8_t> UserString(std::string serial = "12345678") {
    // All bytes not set below stay zero. The serial is copied first and cut at 29 bytes; the fixed
    // fields written afterwards win, so from 15 characters on it is partly overwritten. The
    // default of 8 characters stays clear of them.
    std::vector<std::uint8_t> p(62, 0);
    for (std::size_t i = 0; i < serial.size() && i < 29; ++i)
        p[i] = static_cast<std::uint8_t>(serial[i]);
    p[14] = 7;    // byte 15: major
    p[15] = 11;   // byte 16: minor
    // The 16-bit format is stored low byte first.
    p[18] = 0x57; // bytes 19-20: format 0x0757
    p[19] = 0x07;
    p[34] = 0xB0; // byte 35: JQL
    p[36] = 7;    // byte 37: structure 7
    // The hex escape ends before the 'I', which is no hex digit, so the text is one byte 0x01 and
    // ten characters. Its 11 bytes fill indexes 42 to 52 of the 62.
    const std::string text = "\x01ISDN V7.11";
    for (std::size_t i = 0; i < text.size(); ++i)
        p[42 + i] = static_cast<std::uint8_t>(text[i]);
    return p;
}

/// A folder of its own under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        // Static, so it is seeded once and each further folder takes the next number of the same
        // sequence.
        static std::mt19937_64 rng(std::random_device{}());
        path_ = std::filesystem::temp_directory_path() / ("orvell_engine_" + std::to_string(rng()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing, which must not
        // happen in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    /// With a trailing separator, as the user folder is given.
    std::string Path() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

/// An image whose bytes 0-1 hold the 16-bit sum of the rest.
inline std::vector<std::uint8_t> ImageWithSum(std::size_t size, std::uint8_t seed) {
    // The size must be at least 2, because the sum is written to bytes 0 and 1, low byte first.
    // With size 4 and seed 1, bytes 2 and 3 become 27 and 40, the sum is 67, and the image starts
    // with 0x43, 0x00. Larger sums wrap at 65536.
    std::vector<std::uint8_t> img(size);
    std::uint16_t sum = 0;
    for (std::size_t i = 2; i < size; ++i) {
        img[i] = static_cast<std::uint8_t>((i * 13 + seed) % 253);
        sum = static_cast<std::uint16_t>(sum + img[i]);
    }
    img[0] = static_cast<std::uint8_t>(sum & 0xFF);
    img[1] = static_cast<std::uint8_t>(sum >> 8);
    return img;
}

/// The password as the owner hands it over (scrambled as the device expects).
inline std::string Scrambled(const std::string& clear) {
    std::string s = clear;
    // XOR with a fixed value is its own inverse, so a second pass gives the clear text back.
    // "1234" becomes "&%$#", since 0x31 ^ 0x17 = 0x26.
    for (char& c : s)
        c = static_cast<char>(c ^ 0x17);
    return s;
}

/// Everything a test needs for one engine.
struct Rig {
    explicit Rig(int linkType, int connMode, std::string address = {}, std::string fileName = {})
        : host(events), boxes(events), owner(events), linkType_(linkType), connMode_(connMode),
          address_(std::move(address)), fileName_(std::move(fileName)) {
        // Both paths lead to the same temporary folder, which exists by now because dir is
        // declared before host. The engine is not built here, so a test can still change settings,
        // password or board index before Make.
        host.userPath = dir.Path();
        host.ansagePath = dir.Path();
    }
    /// Makes the engine (with the wire link unless `useOwnLink`).
    Cfg_Daten_Fkt& Make(bool useOwnLink = false) {
        // Set before the engine is constructed, so the host can already return the wire link
        // during construction.
        if (!useOwnLink) host.external = &wire;
        engine = std::make_unique<Cfg_Daten_Fkt>(nullptr, owner.Handle(), linkType_, address_, fileName_,
                                                 connMode_, password, &owner.timerCfgData, &owner.timerCtrl,
                                                 &owner.timerUserRequest, boardIndex, moduleKey, "", host);
        // The owner learns of the engine only after construction; a link message dispatched
        // earlier would be recorded but not fed to it.
        owner.engine = engine.get();
        return *engine;
    }
    void Deliver(const std::vector<std::uint8_t>& bytes) {
        // The message carries a pointer to the caller's bytes and their length, not a copy, so the
        // vector has to live until the message is handled. Dispatch skips a null pointer.
        rtl::SendMessage(owner.Handle(), WM_LINK_DATA, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()));
    }
    bool Saw(const std::string& part) const {
        // Matches anywhere in an event, so "CONNECTED" is also found in "DEVICE CONNECTED" and
        // "DEVICE DISCONNECTED 1". Only() compares the beginning and keeps these apart.
        for (const auto& e : events)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    /// The events that match one of the prefixes, in order.
    std::vector<std::string> Only(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            for (const char* p : prefixes)
                if (e.rfind(p, 0) == 0) {
                    out.push_back(e);
                    // Leaves the prefix loop, so an event that fits several prefixes is listed
                    // once.
                    break;
                }
        return out;
    }

    int boardIndex = 0;
    /// The password handed to the engine (on the server way the registration password).
    std::string password = Scrambled("1234");
    std::string moduleKey;
    // Declared before host, boxes and owner, which keep references to it: members are built in
    // this order and destroyed in reverse.
    Events events;
    TempDir dir;
    Host host;
    Boxes boxes;
    Owner owner;
    WireLink wire;
    // Declared after the doubles, so it is destroyed before them. The engine still disconnects
    // when it ends and needs its host, timers and link for that.
    std::unique_ptr<Cfg_Daten_Fkt> engine;

private:
    int linkType_;
    int connMode_;
    std::string address_;
    std::string fileName_;
};

} // namespace enginetest
