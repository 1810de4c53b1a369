/*
 * Lets the helpdesk view work with the main window through the THelpdeskHost interface, so the
 * view needs no knowledge of the form's class. The host keeps no state of its own beyond a
 * reference to the form, which must outlive it. Much of what it hands out is the form's own
 * pointers and references: a write through them changes the window directly, and a pointer may be
 * null. Leaving takes two stages: the view is hidden first, and a timer of the form deletes it
 * later.
 */
#include "ui/main/MainHelpdeskHost.h"

#include "core/Globalfkt.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Timer.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "ui/transfer/TransferHost.h"
#include "vcl/Menus.h"

TCfgDocument& TMainHelpdeskHost::Doc() {
    return form_.Doc();
}

TProgramContext& TMainHelpdeskHost::Ctx() {
    return form_.Ctx();
}

Global_Fkt* TMainHelpdeskHost::Gf() const {
    return form_.GlobalFkt;
}

void TMainHelpdeskHost::WriteLog(const std::string& text) {
    form_.WriteLog(text);
}

std::string TMainHelpdeskHost::MsgText(std::string_view key) const {
    return form_.MsgAllgText(key);
}

std::string TMainHelpdeskHost::SettingsFileName() const {
    return form_.SettingsFileName();
}

void TMainHelpdeskHost::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                                      const std::string& s2, const std::string& s3, const std::string& s4,
                                      const std::string& s5) {
    form_.HlpDskCommand(cmd, a, b, s1, s2, s3, s4, s5);
}

void TMainHelpdeskHost::SendHlpDskBlock(int number, int value, int kind) {
    form_.SendHlpDskBlock(number, value, kind);
}

void TMainHelpdeskHost::SendSwitchOrClock(std::uint8_t port, int off, int kind, const std::string& dateTime) {
    form_.SendSwitchOrClock(port, off, kind, dateTime);
}

const TConnectionState& TMainHelpdeskHost::Connection() const {
    return form_.ActiveConnectionState();
}

// False at the first link that is absent: no dialog, a dialog without an engine in CfgClass, or an
// engine whose Connected is 0.
bool TMainHelpdeskHost::DeviceConnected() const {
    const TFormDatTransfer* d = form_.FormDatTransfer;
    return d != nullptr && d->CfgClass != nullptr && d->CfgClass->Connected != 0;
}

TTransferArgs TMainHelpdeskHost::TransferArgs() {
    return form_.TransferArgs();
}

TFormTerm& TMainHelpdeskHost::Terminal() {
    return form_.Terminal();
}

// Tests the pointer instead of calling Terminal(), so asking works while there is no terminal.
bool TMainHelpdeskHost::TerminalShown() const {
    return form_.FormTerm != nullptr && form_.FormTerm->Visible();
}

void TMainHelpdeskHost::TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) {
    form_.TermReceiveChar(c, index, count);
}

std::uint32_t& TMainHelpdeskHost::DialogResultWord() {
    return form_.DialogResult;
}

TTreeView* TMainHelpdeskHost::HelpdeskTree() const {
    return form_.TreeViewHlpdsk;
}

TTreeView* TMainHelpdeskHost::PageTree() {
    return form_.TreeView;
}

// The height the form has stored, not the tree's current one; CloseHlpDskView gives the helpdesk
// tree this height back.
int TMainHelpdeskHost::TreeHeight() const {
    return static_cast<int>(form_.TreeViewHeight);
}

// Null arguments are fine here, because the handler ignores both and reads the tree's own
// selection.
void TMainHelpdeskHost::HelpdeskTreeChanged() {
    form_.TreeViewHlpdskChange(nullptr, nullptr);
}

TWinControl& TMainHelpdeskHost::Window() {
    return form_;
}

TImage* TMainHelpdeskHost::MainPicture() {
    return form_.ImageMain;
}

// The button's caption decides which way its click switches, so whoever changes the caption also
// changes what the next click does.
TButton* TMainHelpdeskHost::SwitchButton() {
    return form_.ButtonChKndHlpDsk;
}

// The braces fill the result by position, so the order here has to follow THelpdeskPanel. The
// pointers are taken at the moment of the call.
THelpdeskPanel TMainHelpdeskHost::TransferPanel() {
    return {form_.PanelDaten, form_.ImageTrf1, form_.ImageTrf2, form_.ProgressBarAktion,
            form_.LabelAktionText};
}

void TMainHelpdeskHost::SetHelpContext(int context) {
    form_.HelpContext = context;
}

void TMainHelpdeskHost::PlaceStatusBar() {
    form_.PlaceStatusBar();
}

// As long as this word is not 0, TimerCloseHlpDskTimer puts off deleting the view, so a caller
// that sets it has to set it back.
std::uint32_t& TMainHelpdeskHost::MessageOpen() {
    return form_.ErrorMsgOpen;
}

// The address is compared so that a view going away cannot clear the pointer to another one that
// has taken its place. Nothing is deleted here.
void TMainHelpdeskHost::ViewGone(TFrame_HlpDsk& view) {
    if (form_.HlpDskFrame == &view) form_.HlpDskFrame = nullptr;
}

// True means the view has been closed here; false leaves the closing to the caller.
bool TMainHelpdeskHost::LeaveForServiceCenter() {
    // The conversion center runs the connection: it takes the view back its own way.
    if (form_.Ctx().ServiceCenterMode == 0 || form_.MenuItem(TMenuId::MenuServiceCenter) == nullptr ||
        !form_.MenuItem(TMenuId::MenuServiceCenter)->Visible())
        return false;
    form_.CloseHlpDskView(1);
    return true;
}

bool TMainHelpdeskHost::CommandLineRun() const {
    return form_.CmdLineFields;
}

void TMainHelpdeskHost::OpenHelpdesk() {
    form_.OpenHlpDsk();
}

// The step is stored before the timer starts, so the next tick finds it. Without a timer the step
// is only remembered.
void TMainHelpdeskHost::ContinueAutoRun(int step) {
    form_.AutoHlpDskStep = static_cast<std::uint32_t>(step);
    if (form_.TimerAutoHlpDsk != nullptr) form_.TimerAutoHlpDsk->SetEnabled(true);
}

void TMainHelpdeskHost::ShowDocumentAgain() {
    form_.LoadFrames();
    form_.ShowOpenedTree();
    form_.TakeOpenedSnapshot();
    // The title and the serial number named the device's configuration while the view showed
    // it; they name the user's again.
    form_.UpdateCaption();
    if (form_.GlobalFkt != nullptr) form_.GlobalFkt->ShowSerialNumber();
}

void TMainHelpdeskHost::CloseDocument() {
    form_.RunMenuCommand(TMenuId::MenuDateiClose, nullptr);
}

void TMainHelpdeskHost::EnableMainControls(bool enable) {
    form_.EnableMainControls(enable);
}

void TMainHelpdeskHost::ShowActiveFrame(bool show) {
    form_.ShowActiveFrame(show);
    // The view is wider than a small screen and its Leave button lies at its right: the editor
    // comes back at its left edge, where its buttons are, not where the view was scrolled to.
    if (show) form_.ScrollToOrigin();
}

// Only starts the timer. The view is deleted in a later tick, so it can ask for its own end from
// one of its handlers and still return from it.
void TMainHelpdeskHost::ScheduleViewClose() {
    if (form_.TimerCloseHlpDsk != nullptr) form_.TimerCloseHlpDsk->SetEnabled(true);
}

void TMainHelpdeskHost::EndHelpdeskRun() {
    form_.EndHelpdeskRun();
}
