/*
 * Lets a device connection work on the main window: an engine asks here for the open record, the
 * connection state and the windows, and has panels, progress and texts changed. The calls go
 * through form_, so pointers to windows and controls are read afresh and controls are tested for
 * null before use. Line measurements run through the page that holds one: its module is asked for,
 * the kind acknowledged, then the result handed over. The display half draws on the same progress
 * bar and panel that the host half resets when a connection starts.
 */
#include "ui/main/MainEngineHost.h"

#include "core/Globalfkt.h"
#include "core/LinieMessung.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/ConnectionWindow.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/transfer/DeviceText.h"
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

namespace {

/// Connection modes the panels tell apart.
constexpr int kModeTerminal = 3;
constexpr int kModeHelpdesk = 6;
constexpr int kModeHistoryOutput = 8;
constexpr int kModeHistory = 25;

} // namespace

TProgramContext& TMainEngineHost::Context() const {
    return form_.Ctx();
}

// The same state from which OpenReceivedCfg later takes the received image and the device's
// serial.
TConnectionState& TMainEngineHost::Connection() const {
    return form_.Connection();
}

TCfgDocument& TMainEngineHost::Document() const {
    return form_.Doc();
}

const Global_Fkt* TMainEngineHost::DocumentFkt() const {
    return form_.GlobalFkt;
}

// Ask again rather than keep the pointer: OpenDatTransfer deletes a dialog without a running
// connection and puts a new one in its place. Null while no dialog exists.
TConnectionWindow* TMainEngineHost::TransferWindow() const {
    return form_.FormDatTransfer;
}

TConnectionWindow* TMainEngineHost::CenterWindow() const {
    return form_.ConvCenter;
}

bool TMainEngineHost::ServiceCenterMode() const {
    return form_.Ctx().ServiceCenterMode != 0;
}

bool TMainEngineHost::ExternalSoftware() const {
    return form_.Ctx().KZVGMA != 0;
}

void TMainEngineHost::ShowDialLinkStart() {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetPosition(0);
    // In service-centre mode the progress bar still goes back to 0, but the data panel and the
    // voice panel stay as they are.
    if (form_.Ctx().ServiceCenterMode != 0) return;
    // An open measurement keeps the data panel from being brought up; ShowConnectionPanels holds
    // to the same rule.
    if (form_.PanelDaten != nullptr && form_.MeasurementOpen == 0) form_.PanelDaten->SetVisible(true);
    if (form_.PVoiceRec != nullptr && form_.PVoiceRec->Visible()) {
        form_.PVoiceRec->SetVisible(false);
        if (form_.GlobalFkt != nullptr) form_.GlobalFkt->StopAnsagePlayer();
    }
}

// ---- The open configuration ----------------------------------------------------------------------

void TMainEngineHost::StoreCustomerFileAfterSerialChange() {
    if (form_.GlobalFkt != nullptr) form_.GlobalFkt->ShowSerialNumber();
    // An enabled Save writes the new serial with the user's next save.
    if (form_.AdvSmoothButtonSave != nullptr && form_.AdvSmoothButtonSave->Enabled()) return;
    const std::string name = rtl::FromRecordText(form_.Doc().CfgData.Kopf.CfgName);
    // The type picks the file extension from TypText, so a value above 12 is refused below before
    // it is used as an index.
    const std::uint32_t type = form_.Doc().CfgData.Geraet.DevTyp;
    // Only the customer's own file in the data folder is written, under a name that stays there.
    if (name.empty() || !TMainForm::IsSafeCfgName(name) || type > 12) {
        form_.WriteLog("Kundendatei nicht geschrieben: " + name);
        return;
    }
    // Nothing is put between DataPath and the name, so DataPath has to end with its own separator.
    form_.WriteCfgImage(form_.Ctx().DataPath + name + "." + form_.Ctx().TypText[type]);
}

// ---- The automatic update ------------------------------------------------------------------------

void TMainEngineHost::SetAutoUpdateStep(int step) {
    form_.SetAutoUpdateStep(step);
}

void TMainEngineHost::BeginAutoUpdate(int board, const std::string& version, int openCustomer) {
    // The values are stored first, so that they are in place when the form begins the update.
    StoreAutoUpdateValues(board, version, openCustomer);
    form_.BeginAutoUpdate(openCustomer != 0);
}

// ---- Views ---------------------------------------------------------------------------------------

void TMainEngineHost::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                                    const std::string& s2, const std::string& s3, const std::string& s4,
                                    const std::string& s5) {
    form_.HlpDskCommand(cmd, a, b, s1, s2, s3, s4, s5);
}

void TMainEngineHost::ShowConnectionPanels(int connMode) {
    // Modes 6 and 8 leave the progress bar, size label and data panel untouched. Modes 3 and 25
    // get the panel with the bar hidden; mode 1, for example, gets the panel with the bar visible
    // at 0.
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
    // The lock below needs mode 6 and a page tree with at least two entries. With one entry or
    // none, ViewOnly keeps its value.
    if (connMode != kModeHelpdesk || form_.TreeView == nullptr || form_.TreeView->Items().Count() <= 1)
        return;
    // A device's configuration in the helpdesk is for looking at only.
    form_.Doc().CfgKunde.ViewOnly = 1;
    if (form_.PanelKndgesperrt != nullptr) form_.PanelKndgesperrt->SetVisible(false);
    // Panel 1 is the second one, hence the test for more than one.
    if (form_.StatusBar != nullptr && form_.StatusBar->Panels().Count() > 1)
        form_.StatusBar->Panels()[1]->SetText(form_.Ctx().LockStateText[1]);
}

bool TMainEngineHost::GsmPageOpen() const {
    return form_.PageOfRole(TPageRole::GsmProviders) != nullptr;
}

bool TMainEngineHost::UmtsPageOpen() const {
    return form_.PageOfRole(TPageRole::UmtsProviders) != nullptr;
}

// The kind is kept in the connection state even when no kept page has a measurement; only the
// acknowledgement is dropped then.
void TMainEngineHost::SetMeasurementKind(int kind) {
    Connection().MeasKind = kind;
    if (linemess::TMeasurement* m = form_.LineMeasurement())
        m->Acknowledged(static_cast<std::uint32_t>(kind));
}

// While a measurement is outstanding this is the module it was asked for, even if the page has
// since moved to another. Otherwise it is the module of the first kept page with a measurement, or
// 0 without one.
int TMainEngineHost::MeasurementLine() const {
    return form_.MeasurementModule();
}

void TMainEngineHost::StoreMeasurementResult(const std::uint8_t* payload, std::size_t len) {
    // The raw result replaces the previous one whether or not a page takes it below. A null
    // payload counts as length 0 and leaves the stored result empty.
    Connection().MeasResult.assign(payload, payload + (payload != nullptr ? len : 0));
    std::string log;
    linemess::TMeasurement* m = form_.LineMeasurement();
    // Take both decides whether the result belongs to a request and fills the log text, which is
    // written only on success.
    if (m != nullptr && m->Take(payload, len, log))
        form_.WriteLog(log);
    else
        form_.WriteLog("HD_JEZ_MESS_RES not taken: no measurement of the line shown was asked for");
}

// ---- The main window's display ---------------------------------------------------------------

void TMainConnectionDisplay::ProgressMax(std::uint32_t max) {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetMax(static_cast<int>(max));
}

void TMainConnectionDisplay::ProgressPosition(std::uint32_t position) {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetPosition(static_cast<int>(position));
}

// Moves relative to the bar's present position: at 40, a step of 5 gives 45. ProgressPosition sets
// an absolute value instead.
void TMainConnectionDisplay::ProgressStep(std::uint32_t step) {
    if (form_.ProgressBarAktion != nullptr)
        form_.ProgressBarAktion->SetPosition(form_.ProgressBarAktion->Position() + static_cast<int>(step));
}

void TMainConnectionDisplay::ProgressVisible(bool visible) {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetVisible(visible);
}

// A count below zero shows as 0, so -12 bytes left reads "0".
void TMainConnectionDisplay::ShowRemaining(std::int32_t bytes) {
    if (form_.LabelDataSize != nullptr) form_.LabelDataSize->SetCaption(std::to_string(std::max(bytes, 0)));
}

// Panels count from 0: with two panels, text for panel 2 is dropped without notice.
void TMainConnectionDisplay::ShowStatusText(int panel, const std::string& text) {
    if (form_.StatusBar != nullptr && panel < form_.StatusBar->Panels().Count())
        form_.StatusBar->Panels()[panel]->SetText(text);
}

void TMainConnectionDisplay::HideTransferPanel() {
    if (form_.PanelDaten != nullptr) form_.PanelDaten->SetVisible(false);
}

// Null while no helpdesk view exists. The view can be deleted between sessions, so the pointer
// should not be kept.
devlink::HelpdeskView* TMainConnectionDisplay::Helpdesk() {
    return form_.HlpDskFrame;
}

// 0 also stands for a missing GlobalFkt.
int TMainConnectionDisplay::SelectedHlpDskNumber() const {
    return form_.GlobalFkt != nullptr ? form_.GlobalFkt->GetSelectedHlpDskNumber() : 0;
}

void TMainConnectionDisplay::TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) {
    form_.TermReceiveChar(c, index, count);
}

void TMainConnectionDisplay::ShowConnectionNews(const std::string& text) {
    form_.ShowConnectionNews(text);
}

// The conversion center's host hands out this same display, so its connections and the transfer
// dialog's draw on one set of controls. The engine host must exist before the first call.
TConnectionDisplay& TMainForm::ConnectionDisplay() {
    return engineHost_->Display();
}
