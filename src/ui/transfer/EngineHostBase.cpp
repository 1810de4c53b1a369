/*
 * Answers an engine's questions and carries out its requests by way of the program context, the
 * connection state, the document and the display. Each is fetched through its accessor on every
 * call and nothing is cached here, so an answer follows whatever the accessor returns at that
 * moment. What the engine sets in the connection state is read there by the transfer dialog too,
 * so both sides depend on the same values. Timer and server events take another path:
 * ToBothWindows hands them to the transfer dialog and the conversion center.
 */
#include "ui/transfer/EngineHostBase.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/CommandCatalogue.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/transfer/ConnectionDisplay.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/ConnectionWindow.h"
#include "ui/transfer/EngineDocument.h"

#include <algorithm>
#include <cstring>

namespace {

// The search for the zero stops at N, so a record field filled to its last byte gives N characters
// instead of reading on into the next field.
template <std::size_t N> std::string GetText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace

// ---- The program context --------------------------------------------------------------------

void TEngineHostBase::WriteLog(const std::string& text) {
    Context().WriteLog(text);
}

int TEngineHostBase::TraceLevel() const {
    return Context().TraceLevel;
}

std::string TEngineHostBase::Text(std::string_view section, std::string_view key) const {
    return Context().Texts().Text(section, key);
}

std::string TEngineHostBase::Setting(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    // The settings file object is built for this one query, so no setting is held here between
    // calls.
    return rtl::TIniFile(Context().SettingsFileName()).ReadString(section, key, defaultValue);
}

std::string TEngineHostBase::UserPath() const {
    // StoreReceivedImage appends its file name directly to this result, so the path has to end
    // with a separator.
    return rtl::ToFsPath(Context().UserPath);
}

std::string TEngineHostBase::AnsagePath() const {
    return rtl::ToFsPath(Context().AnsagePath);
}

bool TEngineHostBase::NoCheck() const {
    return Context().NoCheck != 0;
}

std::string TEngineHostBase::ProviderStateText(int state) const {
    // Only 0 to 3 may index the text table; a state such as -1 or 4 gets the name for unknown
    // values instead.
    if (state < 0 || state > 3) return devlink::UnknownName(state);
    return Context().GsmProviderText[state];
}

std::string TEngineHostBase::HighTypeCodeText() const {
    return Context().MsgAllgText("MsgUnKnownTypError");
}

bool TEngineHostBase::ConvertVoiceFile(const std::string& name, bool toWav) {
    const TProgramContext& ctx = Context();
    // With no converter installed this reports success and touches no file, so the result true
    // does not prove that a converted file exists.
    if (!ctx.VoiceFileConverter) return true;
    return ctx.VoiceFileConverter(name, toWav ? 1 : 0, 0, 0);
}

std::string TEngineHostBase::FormatDevTypText(const std::string& text) const {
    return Global_Fkt::FormatDevTypText(text);
}

std::string TEngineHostBase::ScrambleText(const std::string& text) const {
    return Global_Fkt::ScrambleText(text);
}

std::uint32_t TEngineHostBase::SignalLevelToPercent(int level1, int level2, int mode) const {
    // A negative percentage is raised to 0 before the cast; -1 would otherwise turn into
    // 4294967295.
    return static_cast<std::uint32_t>(std::max(0, Global_Fkt::SignalLevelToPercent(level1, level2, mode)));
}

// ---- The connection state ---------------------------------------------------------------------

void TEngineHostBase::SetCurConn(Cfg_Daten_Fkt* engine) {
    // Only the pointer is stored, here and in SetServerConn; the engine's lifetime is managed
    // elsewhere, as in the transfer dialog, which creates its engine itself.
    Connection().CurConn = engine;
}

void TEngineHostBase::SetServerConn(Cfg_Daten_Fkt* engine) {
    Connection().ServerConn = engine;
}

bool TEngineHostBase::ServerMode() const {
    return Connection().ServerMode;
}

bool TEngineHostBase::KeepLink() const {
    return Connection().KeepLink;
}

bool TEngineHostBase::CallbackPending() const {
    return Connection().CallbackPending;
}

void TEngineHostBase::SetCallbackPending(bool pending) {
    Connection().CallbackPending = pending;
}

void TEngineHostBase::SetDeviceSerial(const std::string& serial) {
    Connection().DeviceSerial = serial;
}

std::string TEngineHostBase::DeviceSerial() const {
    return Connection().DeviceSerial;
}

std::string TEngineHostBase::PendingFileError() const {
    return Connection().PendingFileError;
}

void TEngineHostBase::SetPendingFileError(const std::string& text) {
    Connection().PendingFileError = text;
}

void TEngineHostBase::SetResultWord(int value) {
    // The dialog compares this word with kCfgReceived to tell whether a silent device had already
    // delivered its image. The cast wraps negative values, so -1 is stored as 0xFFFFFFFF.
    Connection().ResultWord = static_cast<std::uint32_t>(value);
}

void TEngineHostBase::SetHelpdeskLocalLink(bool local) {
    Connection().LocalLink = local;
}

void TEngineHostBase::SetMinFwVersion(int version) {
    Connection().MinFwVersion = version;
}

std::uint32_t TEngineHostBase::KZVState() const {
    // The dialog's start sets this to 1 for the server way and to 0 for the others before it
    // creates the engine, so a new engine finds the right starting value here.
    return Connection().KZVState;
}

void TEngineHostBase::SetKZVState(std::uint32_t state) {
    Connection().KZVState = state;
}

bool TEngineHostBase::StoreReceivedImage(std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t>& kept = Connection().ReceivedImage;
    // The bytes are copied first and the file is written from the copy, so memory and file hold
    // the same image and the caller may reuse its buffer afterwards. The image must not be a view
    // of ReceivedImage itself, because assign would overwrite its own source.
    kept.assign(image.begin(), image.end());
    if (WriteReceivedFile(UserPath() + "Konfig.bin", kept)) return true;
    // The engine ends the connection with the failure: nothing may open what was not stored.
    kept.clear();
    return false;
}

bool TEngineHostBase::WriteReceivedFile(const std::string& file, std::span<const std::uint8_t> image) {
    // The view is given its length explicitly, so zero bytes inside the image do not end it early.
    return rtl::WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

// ---- The automatic update ---------------------------------------------------------------------

void TEngineHostBase::StoreAutoUpdateValues(int board, const std::string&, int openCustomer) {
    TAutoUpdateState& u = Connection().AutoUpdate;
    // The board number is narrowed to a signed byte: values from -128 to 127 keep their meaning.
    u.HwCode = static_cast<std::int8_t>(board);
    u.OpenCustomer = openCustomer != 0 ? 1 : 0;
}

bool TEngineHostBase::AutoUpdateActive() const {
    return Connection().AutoUpdate.Active != 0;
}

bool TEngineHostBase::AutoUpdateBeforeFinalStep() const {
    return Connection().AutoUpdate.BeforeFinalStep();
}

bool TEngineHostBase::AutoUpdateDevRead() const {
    // AutoUpdateContinuesWithCfg reads this same flag, and SetAutoUpdateFirmwareFirst writes it,
    // so one call there changes both answers.
    return Connection().AutoUpdate.FirmwarePending != 0;
}

bool TEngineHostBase::AutoUpdateContinuesWithCfg() const {
    return Connection().AutoUpdate.FirmwarePending != 0;
}

void TEngineHostBase::SetAutoUpdateFirmwareFirst(bool on) {
    Connection().AutoUpdate.FirmwarePending = on ? 1 : 0;
}

// ---- The document the connection works on ---------------------------------------------------

std::string TEngineHostBase::CfgSerialNumber() const {
    return GetText(Document().CfgKunde.SerNo);
}

void TEngineHostBase::SetCfgSerialNumber(const std::string& serial) {
    char(&field)[sizeof TCfgKunde::SerNo] = Document().CfgKunde.SerNo;
    // Clearing first removes the tail of a longer earlier number: "1234" copied over "987654"
    // would otherwise read back as "123454". A serial that is too long is cut so that the final
    // zero remains.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, serial.data(), std::min(serial.size(), sizeof field - 1));
}

int TEngineHostBase::CfgDevType() const {
    return static_cast<int>(Document().CfgData.Geraet.DevTyp);
}

std::string TEngineHostBase::CfgUserText() const {
    // The transfer dialog fills this field in code page 1252, and the bytes are returned as they
    // stand, without conversion to UTF-8.
    return GetText(Document().CfgData.Kopf.UserName);
}

void TEngineHostBase::KeyRecords(std::array<std::uint8_t, 24>& key40,
                                 std::array<std::uint8_t, 18>& key32) const {
    transfer::DocumentKeyRecords(Document(), key40, key32);
}

void TEngineHostBase::FillAcceptanceInput(devlink::AcceptanceInput& in) const {
    const TProgramContext& ctx = Context();
    in.noCheck = ctx.NoCheck != 0;
    in.serviceCenterMode = ServiceCenterMode();
    in.callbackPending = Connection().CallbackPending;
    in.autoUpdateActive = AutoUpdateActive();
    in.soAktiv = ctx.SoAktiv != 0;
    // The fields set above come from the program and the connection; this call adds the
    // configuration's. The two groups do not overlap, so neither overwrites the other. DocumentFkt
    // may give null, which is then reported as no ABI port.
    transfer::FillAcceptanceFromDocument(Document(), DocumentFkt(), in);
}

void TEngineHostBase::StoreProviders(bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                                     std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                                     const std::string& imsi) {
    transfer::StoreProviderReport(Document(), gsmPath, providers, signal, level, mode, simNo, imsi);
}

// ---- The transfer display ---------------------------------------------------------------------

void TEngineHostBase::AddVerbInfo(const std::string& text) {
    // With no window registered, the text still reaches the display and the log. The transfer
    // dialog registers itself before it constructs its engine, so a message sent during
    // construction can already appear there.
    if (TConnectionWindow* w = Connection().Window) w->AddInfoLine(text);
    Display().ShowConnectionNews(text);
    Context().WriteLog(text);
}

void TEngineHostBase::ShowDeviceInStatusBar(const std::string& serial8) {
    Display().ShowStatusText(2, serial8);
}

void TEngineHostBase::HideDataPanel() {
    Display().HideTransferPanel();
}

devlink::HelpdeskView* TEngineHostBase::Helpdesk() {
    return Display().Helpdesk();
}

int TEngineHostBase::SelectedHlpDskNumber() const {
    return Display().SelectedHlpDskNumber();
}

void TEngineHostBase::TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) {
    Display().TermReceiveChar(c, index, count);
}

void TEngineHostBase::ProgressMax(std::uint32_t max) {
    Display().ProgressMax(max);
}

void TEngineHostBase::ProgressPosition(std::uint32_t position) {
    Display().ProgressPosition(position);
}

void TEngineHostBase::ProgressStep(std::uint32_t step) {
    Display().ProgressStep(step);
}

void TEngineHostBase::ProgressVisible(bool visible) {
    Display().ProgressVisible(visible);
}

void TEngineHostBase::ShowRemaining(std::int32_t bytes) {
    Display().ShowRemaining(bytes);
}

// ---- Reports to the transfer dialog and the conversion center -----------------------------------

template <class Report>
void TEngineHostBase::ToBothWindows(Report report) const {
    // The windows are passed as lookups, not as pointers, so each can be fetched when its turn
    // comes; handling the first report may change which window exists. The template is defined in
    // this source file, so it can only be used from here.
    ReportToConnectionWindows([this] { return TransferWindow(); }, [this] { return CenterWindow(); }, report);
}

void TEngineHostBase::RestartCfgDataTimer() {
    // The transfer dialog answers this by switching its answer timer off and on, which starts the
    // full waiting time again.
    ToBothWindows([](TConnectionWindow& w) { w.RestartAnswerTimer(); });
}

void TEngineHostBase::RestartServerKeepAlive() {
    ToBothWindows([](TConnectionWindow& w) { w.RestartServerKeepAlive(); });
}

void TEngineHostBase::SetServerKeepAliveInterval(int seconds) {
    ToBothWindows([seconds](TConnectionWindow& w) { w.SetServerKeepAliveInterval(seconds); });
}

void TEngineHostBase::ShowServerRegistered() {
    ToBothWindows([](TConnectionWindow& w) { w.ServerRegistered(); });
}

void TEngineHostBase::ShowServerDeviceConnected() {
    ToBothWindows([](TConnectionWindow& w) { w.ServerDeviceConnected(); });
}

void TEngineHostBase::ShowServerDisconnectReason(int reason) {
    // Only the number is passed on; any wording for the reason is up to the window that receives
    // it.
    ToBothWindows([reason](TConnectionWindow& w) { w.ServerDisconnectReason(reason); });
}
