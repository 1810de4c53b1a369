#include "ui/convcenter/ConvEngineHost.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/CommandCatalogue.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/transfer/ConnectionWindow.h"
#include "ui/transfer/EngineDocument.h"

#include <algorithm>
#include <cstring>

namespace {

/// The device's text cut to the field and zero-terminated.
template <std::size_t N> void PutText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

template <std::size_t N> std::string GetText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace

void TConvEngineHost::WriteLog(const std::string& text) {
    form_.Context().WriteLog(text);
}

int TConvEngineHost::TraceLevel() const {
    return form_.Context().TraceLevel;
}

void TConvEngineHost::AddVerbInfo(const std::string& text) {
    form_.AddInfoLine(text);
    form_.Host().ShowConnectionNews(text);
    form_.Context().WriteLog(text);
}

std::string TConvEngineHost::Text(std::string_view section, std::string_view key) const {
    return form_.Context().Texts().Text(section, key);
}

std::string TConvEngineHost::Setting(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    return rtl::TIniFile(form_.Context().SettingsFileName()).ReadString(section, key, defaultValue);
}

void TConvEngineHost::SetCurConn(Cfg_Daten_Fkt* engine) {
    form_.Conn().CurConn = engine;
}

bool TConvEngineHost::ServerMode() const {
    return form_.Conn().ServerMode;
}

bool TConvEngineHost::KeepLink() const {
    return form_.Conn().KeepLink;
}

bool TConvEngineHost::CallbackPending() const {
    return form_.Conn().CallbackPending;
}

template <class Report>
void TConvEngineHost::ToBothWindows(Report report) {
    ReportToConnectionWindows([this] { return form_.Host().TransferWindow(); },
                              [this]() -> TConnectionWindow* { return &form_; }, report);
}

void TConvEngineHost::RestartCfgDataTimer() {
    ToBothWindows([](TConnectionWindow& w) { w.RestartAnswerTimer(); });
}

void TConvEngineHost::ShowDialLinkStart() {
    form_.Host().ProgressPosition(0);
}

std::string TConvEngineHost::UserPath() const {
    return rtl::ToFsPath(form_.Context().UserPath);
}

std::string TConvEngineHost::AnsagePath() const {
    return rtl::ToFsPath(form_.Context().AnsagePath);
}

bool TConvEngineHost::NoCheck() const {
    return form_.Context().NoCheck != 0;
}

void TConvEngineHost::SetDeviceSerial(const std::string& serial) {
    form_.Conn().DeviceSerial = serial;
}

std::string TConvEngineHost::DeviceSerial() const {
    return form_.Conn().DeviceSerial;
}

std::string TConvEngineHost::CfgSerialNumber() const {
    return GetText(form_.Device().CfgKunde.SerNo);
}

void TConvEngineHost::SetCfgSerialNumber(const std::string& serial) {
    PutText(form_.Device().CfgKunde.SerNo, serial);
}

int TConvEngineHost::CfgDevType() const {
    return static_cast<int>(form_.Device().CfgData.Geraet.DevTyp);
}

void TConvEngineHost::StoreCustomerFileAfterSerialChange() {
    // The device took a configuration of the conversion center's: its customer file keeps
    // the serial the device now carries.
    form_.WriteLog("Seriennummer in Kundendatei: " + CfgSerialNumber(), false);
    form_.SaveDevice();
}

std::string TConvEngineHost::PendingFileError() const {
    return form_.Conn().PendingFileError;
}

void TConvEngineHost::SetPendingFileError(const std::string& text) {
    form_.Conn().PendingFileError = text;
}

void TConvEngineHost::SetResultWord(int value) {
    form_.Conn().ResultWord = static_cast<std::uint32_t>(value);
}

bool TConvEngineHost::StoreReceivedImage(std::span<const std::uint8_t> image) {
    return form_.KeepReceivedImage(image);
}

void TConvEngineHost::KeyRecords(std::array<std::uint8_t, 24>& key40,
                                 std::array<std::uint8_t, 18>& key32) const {
    transfer::DocumentKeyRecords(form_.Device(), key40, key32);
}

void TConvEngineHost::SetCallbackPending(bool pending) {
    form_.Conn().CallbackPending = pending;
}

void TConvEngineHost::ShowDeviceInStatusBar(const std::string& serial8) {
    form_.Host().ShowStatusText(2, serial8);
}

void TConvEngineHost::SetHelpdeskLocalLink(bool local) {
    form_.Conn().LocalLink = local;
}

void TConvEngineHost::FillAcceptanceInput(devlink::AcceptanceInput& in) const {
    const TProgramContext& ctx = form_.Context();
    in.noCheck = ctx.NoCheck != 0;
    in.serviceCenterMode = true;
    in.callbackPending = form_.Conn().CallbackPending;
    in.autoUpdateActive = false;
    in.soAktiv = ctx.SoAktiv != 0;
    transfer::FillAcceptanceFromDocument(form_.Device(), &form_.DeviceGf(), in);
}

std::string TConvEngineHost::FormatDevTypText(const std::string& text) const {
    return Global_Fkt::FormatDevTypText(text);
}

std::string TConvEngineHost::ScrambleText(const std::string& text) const {
    return Global_Fkt::ScrambleText(text);
}

void TConvEngineHost::SetMinFwVersion(int version) {
    form_.Conn().MinFwVersion = version;
}

void TConvEngineHost::BeginAutoUpdate(int, const std::string& version, int) {
    form_.RowLine("Update " + version, false);
}

void TConvEngineHost::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                                    const std::string& s2, const std::string& s3, const std::string& s4,
                                    const std::string& s5) {
    form_.Host().HlpDskCommand(cmd, a, b, s1, s2, s3, s4, s5);
}

devlink::HelpdeskView* TConvEngineHost::Helpdesk() {
    return form_.Host().Helpdesk();
}

int TConvEngineHost::SelectedHlpDskNumber() const {
    return form_.Host().SelectedHlpDskNumber();
}

void TConvEngineHost::TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) {
    form_.Host().TermReceiveChar(c, index, count);
}

void TConvEngineHost::ProgressMax(std::uint32_t max) {
    form_.Host().ProgressMax(max);
}

void TConvEngineHost::ProgressPosition(std::uint32_t position) {
    form_.Host().ProgressPosition(position);
}

void TConvEngineHost::ProgressStep(std::uint32_t step) {
    form_.Host().ProgressStep(step);
}

void TConvEngineHost::ProgressVisible(bool visible) {
    form_.Host().ProgressVisible(visible);
}

void TConvEngineHost::ShowRemaining(std::int32_t bytes) {
    form_.Host().ShowRemaining(bytes);
}

void TConvEngineHost::ShowConnectionPanels(int) {
    // The conversion center shows its transfer panel itself when the action starts.
}

void TConvEngineHost::HideDataPanel() {
    form_.Host().HideTransferPanel();
}

void TConvEngineHost::StoreProviders(bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                                     std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                                     const std::string& imsi) {
    transfer::StoreProviderReport(form_.Device(), gsmPath, providers, signal, level, mode, simNo, imsi);
}

std::string TConvEngineHost::ProviderStateText(int state) const {
    if (state < 0 || state > 3) return devlink::UnknownName(state);
    return form_.Context().GsmProviderText[state];
}

std::uint32_t TConvEngineHost::SignalLevelToPercent(int level1, int level2, int mode) const {
    return static_cast<std::uint32_t>(std::max(0, Global_Fkt::SignalLevelToPercent(level1, level2, mode)));
}

std::string TConvEngineHost::HighTypeCodeText() const {
    return form_.Context().MsgAllgText("MsgUnKnownTypError");
}

bool TConvEngineHost::ConvertVoiceFile(const std::string& name, bool toWav) {
    const TProgramContext& ctx = form_.Context();
    if (!ctx.VoiceFileConverter) return true;
    return ctx.VoiceFileConverter(name, toWav ? 1 : 0, 0, 0);
}

std::uint32_t TConvEngineHost::KZVState() const {
    return form_.Conn().KZVState;
}

void TConvEngineHost::SetKZVState(std::uint32_t state) {
    form_.Conn().KZVState = state;
}

std::string TConvEngineHost::CfgUserText() const {
    return GetText(form_.Device().CfgData.Kopf.UserName);
}

void TConvEngineHost::RestartServerKeepAlive() {
    ToBothWindows([](TConnectionWindow& w) { w.RestartServerKeepAlive(); });
}

void TConvEngineHost::SetServerKeepAliveInterval(int seconds) {
    ToBothWindows([seconds](TConnectionWindow& w) { w.SetServerKeepAliveInterval(seconds); });
}

void TConvEngineHost::ShowServerRegistered() {
    ToBothWindows([](TConnectionWindow& w) { w.ServerRegistered(); });
}

void TConvEngineHost::ShowServerDeviceConnected() {
    ToBothWindows([](TConnectionWindow& w) { w.ServerDeviceConnected(); });
}

void TConvEngineHost::ShowServerDisconnectReason(int reason) {
    ToBothWindows([reason](TConnectionWindow& w) { w.ServerDisconnectReason(reason); });
}

void TConvEngineHost::SetServerConn(Cfg_Daten_Fkt* engine) {
    form_.Conn().ServerConn = engine;
}
