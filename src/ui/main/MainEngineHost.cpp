#include "ui/main/MainEngineHost.h"

#include "core/Globalfkt.h"
#include "core/LinieMessung.h"
#include "link/CommandCatalogue.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/ConnectionWindow.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/transfer/DeviceText.h"
#include "ui/transfer/EngineDocument.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <cstring>

namespace {

/// Connection modes the panels tell apart.
constexpr int kModeTerminal = 3;
constexpr int kModeHelpdesk = 6;
constexpr int kModeHistoryOutput = 8;
constexpr int kModeHistory = 25;

} // namespace

TConnectionState& TMainEngineHost::State() const {
    return form_.Connection();
}

TConnectionWindow* TMainEngineHost::Window() const {
    return State().Window;
}

template <class Report>
void TMainEngineHost::ToBothWindows(Report report) const {
    ReportToConnectionWindows([this]() -> TConnectionWindow* { return form_.FormDatTransfer; },
                              [this]() -> TConnectionWindow* { return form_.ConvCenter; }, report);
}

// ---- The link objects' needs -------------------------------------------------------------------

void TMainEngineHost::WriteLog(const std::string& text) {
    form_.WriteLog(text);
}

int TMainEngineHost::TraceLevel() const {
    return form_.TraceLevel;
}

void TMainEngineHost::AddVerbInfo(const std::string& text) {
    if (TConnectionWindow* w = Window()) w->AddInfoLine(text);
    form_.ShowConnectionNews(text);
    form_.WriteLog(text);
}

std::string TMainEngineHost::Text(std::string_view section, std::string_view key) const {
    return form_.Ctx().Texts().Text(section, key);
}

std::string TMainEngineHost::Setting(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    return rtl::TIniFile(form_.SettingsFileName()).ReadString(section, key, defaultValue);
}

void TMainEngineHost::SetCurConn(Cfg_Daten_Fkt* engine) {
    State().CurConn = engine;
}

bool TMainEngineHost::ServiceCenterMode() const {
    return form_.ServiceCenterMode != 0;
}

bool TMainEngineHost::ServerMode() const {
    return State().ServerMode;
}

bool TMainEngineHost::KeepLink() const {
    return State().KeepLink;
}

bool TMainEngineHost::ExternalSoftware() const {
    return form_.KZVGMA != 0;
}

bool TMainEngineHost::CallbackPending() const {
    return State().CallbackPending;
}

void TMainEngineHost::RestartCfgDataTimer() {
    ToBothWindows([](TConnectionWindow& w) { w.RestartAnswerTimer(); });
}

void TMainEngineHost::ShowDialLinkStart() {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetPosition(0);
    if (form_.ServiceCenterMode != 0) return;
    if (form_.PanelDaten != nullptr && form_.MeasurementOpen == 0) form_.PanelDaten->SetVisible(true);
    if (form_.PVoiceRec != nullptr && form_.PVoiceRec->Visible()) {
        form_.PVoiceRec->SetVisible(false);
        if (form_.GlobalFkt != nullptr) form_.GlobalFkt->StopAnsagePlayer();
    }
}

// ---- The connection state and the open configuration -------------------------------------------

// The engine opens its files directly: it gets the folders as the file system names them.
std::string TMainEngineHost::UserPath() const {
    return rtl::ToFsPath(form_.UserPath);
}

std::string TMainEngineHost::AnsagePath() const {
    return rtl::ToFsPath(form_.AnsagePath);
}

bool TMainEngineHost::NoCheck() const {
    return form_.NoCheck != 0;
}

void TMainEngineHost::SetDeviceSerial(const std::string& serial) {
    State().DeviceSerial = serial;
}

std::string TMainEngineHost::DeviceSerial() const {
    return State().DeviceSerial;
}

std::string TMainEngineHost::CfgSerialNumber() const {
    const char* s = form_.CfgKunde.SerNo;
    return std::string(s, strnlen(s, sizeof form_.CfgKunde.SerNo));
}

void TMainEngineHost::SetCfgSerialNumber(const std::string& serial) {
    // Eight characters and the terminating zero: a longer serial is cut, never written past.
    char(&field)[sizeof form_.CfgKunde.SerNo] = form_.CfgKunde.SerNo;
    std::memset(field, 0, sizeof field);
    std::memcpy(field, serial.data(), std::min(serial.size(), sizeof field - 1));
}

int TMainEngineHost::CfgDevType() const {
    return static_cast<int>(form_.CfgData.Geraet.DevTyp);
}

void TMainEngineHost::StoreCustomerFileAfterSerialChange() {
    if (form_.GlobalFkt != nullptr) form_.GlobalFkt->ShowSerialNumber();
    // An enabled Save writes the new serial with the user's next save.
    if (form_.AdvSmoothButtonSave != nullptr && form_.AdvSmoothButtonSave->Enabled()) return;
    const std::string name = rtl::FromRecordText(form_.CfgData.Kopf.CfgName);
    const std::uint32_t type = form_.CfgData.Geraet.DevTyp;
    // Only the customer's own file in the data folder is written, under a name that stays there.
    if (name.empty() || !TMainForm::IsSafeCfgName(name) || type > 12) {
        form_.WriteLog("Kundendatei nicht geschrieben: " + name);
        return;
    }
    form_.WriteCfgImage(form_.DataPath + name + "." + form_.TypText[type]);
}

std::string TMainEngineHost::PendingFileError() const {
    return State().PendingFileError;
}

void TMainEngineHost::SetPendingFileError(const std::string& text) {
    State().PendingFileError = text;
}

void TMainEngineHost::SetResultWord(int value) {
    State().ResultWord = static_cast<std::uint32_t>(value);
}

bool TMainEngineHost::StoreReceivedImage(std::span<const std::uint8_t> image) {
    return rtl::WriteFileAtomic(UserPath() + "Konfig.bin",
                                std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

void TMainEngineHost::KeyRecords(std::array<std::uint8_t, 24>& key40,
                                 std::array<std::uint8_t, 18>& key32) const {
    transfer::DocumentKeyRecords(form_.Doc(), key40, key32);
}

void TMainEngineHost::SetCallbackPending(bool pending) {
    State().CallbackPending = pending;
}

void TMainEngineHost::ShowDeviceInStatusBar(const std::string& serial8) {
    if (form_.StatusBar != nullptr && form_.StatusBar->Panels().Count() > 2)
        form_.StatusBar->Panels()[2]->SetText(serial8);
}

void TMainEngineHost::SetHelpdeskLocalLink(bool local) {
    State().LocalLink = local;
}

// ---- Acceptance and the automatic update ---------------------------------------------------------

void TMainEngineHost::FillAcceptanceInput(devlink::AcceptanceInput& in) const {
    in.noCheck = form_.NoCheck != 0;
    in.serviceCenterMode = form_.ServiceCenterMode != 0;
    in.callbackPending = State().CallbackPending;
    in.autoUpdateActive = State().AutoUpdate.Active != 0;
    in.soAktiv = form_.SoAktiv != 0;
    transfer::FillAcceptanceFromDocument(form_.Doc(), form_.GlobalFkt, in);
}

std::string TMainEngineHost::ScrambleText(const std::string& text) const {
    return Global_Fkt::ScrambleText(text);
}

std::string TMainEngineHost::FormatDevTypText(const std::string& text) const {
    return Global_Fkt::FormatDevTypText(text);
}

void TMainEngineHost::SetMinFwVersion(int version) {
    State().MinFwVersion = version;
}

void TMainEngineHost::StoreAutoUpdateValues(int board, const std::string&, int openCustomer) {
    TAutoUpdateState& u = State().AutoUpdate;
    u.HwCode = static_cast<std::int8_t>(board);
    u.OpenCustomer = openCustomer != 0 ? 1 : 0;
}

bool TMainEngineHost::AutoUpdateActive() const {
    return State().AutoUpdate.Active != 0;
}

bool TMainEngineHost::AutoUpdateBeforeFinalStep() const {
    return State().AutoUpdate.BeforeFinalStep();
}

// A firmware-first run reads the device's identity before its firmware: the device's
// confirmation of the configuration and the end of the firmware then close the run.
bool TMainEngineHost::AutoUpdateDevRead() const {
    return State().AutoUpdate.FirmwarePending != 0;
}

bool TMainEngineHost::AutoUpdateContinuesWithCfg() const {
    return State().AutoUpdate.FirmwarePending != 0;
}

void TMainEngineHost::SetAutoUpdateStep(int step) {
    form_.SetAutoUpdateStep(step);
}

void TMainEngineHost::SetAutoUpdateFirmwareFirst(bool on) {
    State().AutoUpdate.FirmwarePending = on ? 1 : 0;
}

void TMainEngineHost::BeginAutoUpdate(int board, const std::string& version, int openCustomer) {
    StoreAutoUpdateValues(board, version, openCustomer);
    form_.BeginAutoUpdate(openCustomer != 0);
}

// ---- Views ---------------------------------------------------------------------------------------

void TMainEngineHost::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                                    const std::string& s2, const std::string& s3, const std::string& s4,
                                    const std::string& s5) {
    form_.HlpDskCommand(cmd, a, b, s1, s2, s3, s4, s5);
}

devlink::HelpdeskView* TMainEngineHost::Helpdesk() {
    return form_.HlpDskFrame;
}

void TMainEngineHost::ProgressMax(std::uint32_t max) {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetMax(static_cast<int>(max));
}

void TMainEngineHost::ProgressPosition(std::uint32_t position) {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetPosition(static_cast<int>(position));
}

void TMainEngineHost::ProgressStep(std::uint32_t step) {
    if (form_.ProgressBarAktion != nullptr)
        form_.ProgressBarAktion->SetPosition(form_.ProgressBarAktion->Position() + static_cast<int>(step));
}

void TMainEngineHost::ProgressVisible(bool visible) {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetVisible(visible);
}

void TMainEngineHost::ShowRemaining(std::int32_t bytes) {
    if (form_.LabelDataSize != nullptr) form_.LabelDataSize->SetCaption(std::to_string(std::max(bytes, 0)));
}

void TMainEngineHost::ShowConnectionPanels(int connMode) {
    if (connMode != kModeHelpdesk && connMode != kModeHistoryOutput) {
        if (form_.ProgressBarAktion != nullptr) {
            form_.ProgressBarAktion->SetPosition(0);
            form_.ProgressBarAktion->SetVisible(connMode != kModeTerminal && connMode != kModeHistory);
        }
        if (form_.LabelDataSize != nullptr) form_.LabelDataSize->SetCaption("");
        if (form_.PanelDaten != nullptr && form_.MeasurementOpen == 0) form_.PanelDaten->SetVisible(true);
    }
    if (form_.PVoiceRec != nullptr && form_.PVoiceRec->Visible()) {
        form_.PVoiceRec->SetVisible(false);
        if (form_.GlobalFkt != nullptr) form_.GlobalFkt->StopAnsagePlayer();
    }
    if (connMode != kModeHelpdesk || form_.TreeView == nullptr || form_.TreeView->Items().Count() <= 1)
        return;
    // A device's configuration in the helpdesk is for looking at only.
    form_.CfgKunde.ViewOnly = 1;
    if (form_.PanelKndgesperrt != nullptr) form_.PanelKndgesperrt->SetVisible(false);
    if (form_.StatusBar != nullptr && form_.StatusBar->Panels().Count() > 1)
        form_.StatusBar->Panels()[1]->SetText(form_.LockStateText[1]);
}

void TMainEngineHost::HideDataPanel() {
    if (form_.PanelDaten != nullptr) form_.PanelDaten->SetVisible(false);
}

bool TMainEngineHost::GsmPageOpen() const {
    return form_.PageFrame[static_cast<int>(TPageSlot::WegGSM)] != nullptr;
}

bool TMainEngineHost::UmtsPageOpen() const {
    return form_.PageFrame[static_cast<int>(TPageSlot::WegUMTS)] != nullptr;
}

void TMainEngineHost::StoreProviders(bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                                     std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                                     const std::string& imsi) {
    transfer::StoreProviderReport(form_.Doc(), gsmPath, providers, signal, level, mode, simNo, imsi);
}

std::string TMainEngineHost::ProviderStateText(int state) const {
    if (state < 0 || state > 3) return devlink::UnknownName(state);
    return form_.GsmProviderText[state];
}

std::uint32_t TMainEngineHost::SignalLevelToPercent(int level1, int level2, int mode) const {
    return static_cast<std::uint32_t>(std::max(0, Global_Fkt::SignalLevelToPercent(level1, level2, mode)));
}

std::string TMainEngineHost::HighTypeCodeText() const {
    return form_.MsgAllgText("MsgUnKnownTypError");
}

void TMainEngineHost::SetMeasurementKind(int kind) {
    State().MeasKind = kind;
    if (linemess::TMeasurement* m = form_.LineMeasurement())
        m->Acknowledged(static_cast<std::uint32_t>(kind));
}

int TMainEngineHost::MeasurementLine() const {
    return form_.MeasurementModule();
}

void TMainEngineHost::StoreMeasurementResult(const std::uint8_t* payload, std::size_t len) {
    State().MeasResult.assign(payload, payload + (payload != nullptr ? len : 0));
    std::string log;
    linemess::TMeasurement* m = form_.LineMeasurement();
    if (m != nullptr && m->Take(payload, len, log))
        form_.WriteLog(log);
    else
        form_.WriteLog("HD_JEZ_MESS_RES not taken: no measurement of the line shown was asked for");
}

int TMainEngineHost::SelectedHlpDskNumber() const {
    return form_.GlobalFkt != nullptr ? form_.GlobalFkt->GetSelectedHlpDskNumber() : 0;
}

bool TMainEngineHost::ConvertVoiceFile(const std::string& name, bool toWav) {
    if (!form_.VoiceFileConverter) return true;
    return form_.VoiceFileConverter(name, toWav ? 1 : 0, 0, 0);
}

// ---- The central server ----------------------------------------------------------------------------

std::uint32_t TMainEngineHost::KZVState() const {
    return State().KZVState;
}

void TMainEngineHost::SetKZVState(std::uint32_t state) {
    State().KZVState = state;
}

std::string TMainEngineHost::CfgUserText() const {
    const char* s = form_.CfgData.Kopf.UserName;
    return std::string(s, strnlen(s, sizeof form_.CfgData.Kopf.UserName));
}

void TMainEngineHost::RestartServerKeepAlive() {
    ToBothWindows([](TConnectionWindow& w) { w.RestartServerKeepAlive(); });
}

void TMainEngineHost::SetServerKeepAliveInterval(int seconds) {
    ToBothWindows([seconds](TConnectionWindow& w) { w.SetServerKeepAliveInterval(seconds); });
}

void TMainEngineHost::ShowServerRegistered() {
    ToBothWindows([](TConnectionWindow& w) { w.ServerRegistered(); });
}

void TMainEngineHost::ShowServerDeviceConnected() {
    ToBothWindows([](TConnectionWindow& w) { w.ServerDeviceConnected(); });
}

void TMainEngineHost::ShowServerDisconnectReason(int reason) {
    ToBothWindows([reason](TConnectionWindow& w) { w.ServerDisconnectReason(reason); });
}

void TMainEngineHost::SetServerConn(Cfg_Daten_Fkt* engine) {
    State().ServerConn = engine;
}
