#include "ui/main/MainEngineHost.h"

#include "core/Globalfkt.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StatusBar.h"

#include <algorithm>
#include <cstring>

void TMainEngineHost::WriteLog(const std::string& text) {
    form_.WriteLog(text);
}

int TMainEngineHost::TraceLevel() const {
    return form_.TraceLevel;
}

void TMainEngineHost::AddVerbInfo(const std::string& text) {
    if (form_.FormDatTransfer != nullptr) form_.FormDatTransfer->AddInfoLine(text);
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
    form_.CurConn = engine;
}

bool TMainEngineHost::ServiceCenterMode() const {
    return form_.ServiceCenterMode != 0;
}

bool TMainEngineHost::CallbackPending() const {
    return form_.CallbackPending != 0;
}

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
    form_.DeviceSerNo = serial;
}

std::string TMainEngineHost::DeviceSerial() const {
    return form_.DeviceSerNo;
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

std::string TMainEngineHost::PendingFileError() const {
    return form_.PendingFileError;
}

void TMainEngineHost::SetPendingFileError(const std::string& text) {
    form_.PendingFileError = text;
}

void TMainEngineHost::SetResultWord(int value) {
    form_.ResultWord = static_cast<std::uint32_t>(value);
}

void TMainEngineHost::KeyRecords(std::array<std::uint8_t, 24>& key40,
                                 std::array<std::uint8_t, 18>& key32) const {
    const TKeyRecord& k = form_.KeyRecord;
    auto put = [&key40](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            key40[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    put(0, k.Word, 2);
    put(2, k.KeyNo, 2);
    for (std::size_t w = 0; w < 5; ++w)
        put(4 + 4 * w, k.Key[w], 4);
    static_assert(sizeof form_.KeyRecord32 == 18);
    std::memcpy(key32.data(), form_.KeyRecord32, key32.size());
}

void TMainEngineHost::SetCallbackPending(bool pending) {
    form_.CallbackPending = pending ? 1 : 0;
}

void TMainEngineHost::ShowDeviceInStatusBar(const std::string& serial8) {
    if (form_.StatusBar != nullptr && form_.StatusBar->Panels().Count() > 2)
        form_.StatusBar->Panels()[2]->SetText(serial8);
}

void TMainEngineHost::FillAcceptanceInput(devlink::AcceptanceInput& in) const {
    in.noCheck = form_.NoCheck != 0;
    in.serviceCenterMode = form_.ServiceCenterMode != 0;
    in.callbackPending = form_.CallbackPending != 0;
    in.autoUpdateActive = form_.AutoUpdate.Active != 0;
    in.soAktiv = form_.SoAktiv != 0;
    in.cfgDevType = static_cast<int>(form_.CfgData.Geraet.DevTyp);
    in.devKind = static_cast<int>(form_.CfgKunde.DevKind);
}

std::string TMainEngineHost::ScrambleText(const std::string& text) const {
    return Global_Fkt::ScrambleText(text);
}

std::string TMainEngineHost::FormatDevTypText(const std::string& text) const {
    return Global_Fkt::FormatDevTypText(text);
}

void TMainEngineHost::SetMinFwVersion(int version) {
    form_.MinFwVersion = version;
}

bool TMainEngineHost::AutoUpdateActive() const {
    return form_.AutoUpdate.Active != 0;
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

bool TMainEngineHost::ConvertVoiceFile(const std::string& name, bool toWav) {
    if (!form_.VoiceFileConverter) return true;
    return form_.VoiceFileConverter(name, toWav ? 1 : 0, 0, 0);
}

void TMainEngineHost::RestartCfgDataTimer() {
    TFormDatTransfer* d = form_.FormDatTransfer;
    if (d == nullptr) return;
    d->TimerCfgData->SetEnabled(false);
    d->TimerCfgData->SetEnabled(true);
}

void TMainEngineHost::ShowDialLinkStart() {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetPosition(0);
    if (form_.ServiceCenterMode != 0) return;
    if (form_.PanelDaten != nullptr && form_.MeasurementOpen == 0) form_.PanelDaten->SetVisible(true);
}

std::string TMainEngineHost::CfgUserText() const {
    const char* s = form_.CfgData.Kopf.UserName;
    return std::string(s, strnlen(s, sizeof form_.CfgData.Kopf.UserName));
}

void TMainEngineHost::RestartServerKeepAlive() {
    if (form_.FormDatTransfer != nullptr) form_.FormDatTransfer->RestartServerKeepAlive();
}

void TMainEngineHost::SetServerKeepAliveInterval(int seconds) {
    if (form_.FormDatTransfer != nullptr) form_.FormDatTransfer->SetServerKeepAliveInterval(seconds);
}

void TMainEngineHost::ShowServerRegistered() {
    if (form_.FormDatTransfer != nullptr) form_.FormDatTransfer->ServerRegistered();
}

void TMainEngineHost::ShowServerDeviceConnected() {
    if (form_.FormDatTransfer != nullptr) form_.FormDatTransfer->ServerDeviceConnected();
}

void TMainEngineHost::ShowServerDisconnectReason(int reason) {
    if (form_.FormDatTransfer != nullptr) form_.FormDatTransfer->ServerDisconnectReason(reason);
}

void TMainEngineHost::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                                    const std::string& s2, const std::string& s3, const std::string& s4,
                                    const std::string& s5) {
    form_.HlpDskCommand(cmd, a, b, s1, s2, s3, s4, s5);
}

// A firmware-first run reads the device's identity before its firmware: the device's
// confirmation of the configuration and the end of the firmware then close the run.
bool TMainEngineHost::AutoUpdateDevRead() const {
    return form_.AutoUpdate.FirmwarePending != 0;
}

bool TMainEngineHost::AutoUpdateContinuesWithCfg() const {
    return form_.AutoUpdate.FirmwarePending != 0;
}

void TMainEngineHost::SetAutoUpdateStep(int step) {
    form_.SetAutoUpdateStep(step);
}

void TMainEngineHost::StoreAutoUpdateValues(int board, const std::string&, int openCustomer) {
    form_.AutoUpdate.HwCode = static_cast<std::int8_t>(board);
    form_.AutoUpdate.OpenCustomer = openCustomer != 0 ? 1 : 0;
}

void TMainEngineHost::SetAutoUpdateFirmwareFirst(bool on) {
    form_.AutoUpdate.FirmwarePending = on ? 1 : 0;
}

void TMainEngineHost::BeginAutoUpdate(int board, const std::string& version, int openCustomer) {
    StoreAutoUpdateValues(board, version, openCustomer);
    form_.BeginAutoUpdate(openCustomer != 0);
}
