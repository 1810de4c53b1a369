// The main window's helpdesk view at the start and the end of a helpdesk session's connection, as the
// transfer dialog reports it: the view shows no session and no running test, and takes input
// again when the dialog that ran the session has gone to the background.
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "ui/main/Main.h"
#include "ui/main/MainTransferHost.h"
#include "ui/transfer/DeviceText.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"
#include "vcl/StatusBar.h"
#include "vcl/TreeView.h"

bool TMainTransferHost::EnterHelpdesk() {
    form_.AdvSmoothButtonHlpDskClick(nullptr);
    return form_.HlpDskFrame != nullptr;
}

void TMainTransferHost::ShowHelpdeskDataPanel() {
    // The panel keeps its place in the button column of this window's layout.
    if (form_.PanelDaten != nullptr) form_.PanelDaten->SetBorderStyle(TBorderStyle::bsSingle);
}

bool TMainTransferHost::HelpdeskViewShown() const {
    return form_.HlpDskFrame != nullptr && form_.HlpDskFrame->Visible();
}

void TMainTransferHost::HelpdeskSessionReset(bool dialogHidden, const std::string& testCutText) {
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr || !view->Visible()) return;
    view->ShowSessionEnded();
    if (!dialogHidden) return;
    // A test the page had started on the device ended with the connection.
    if (view->WartFrame != nullptr && view->WartFrame->TestRunning != 0)
        rtl::MsgBox(testCutText, "", rtl::MB_OK);
    view->SetEnabled(true);
    view->ShowReconnectCaption();
    view->EnableCommandButtons(false);
}

void TMainTransferHost::HelpdeskConnectionGone(bool dialogHidden) {
    form_.Doc().ConnectLock = 0;
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr) return;
    if (dialogHidden) {
        view->SetEnabled(true);
        view->EnableCommandButtons(false);
    }
    view->ShowWartTestPage(false);
}

void TMainTransferHost::HelpdeskSessionAborted(int mode, bool dialogVisible, bool withEngine) {
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr || !view->Visible()) return;
    if (dialogVisible && mode == 0) {
        // The dialog ends the session itself: the view waits for its end.
        view->ButtonTrennen->SetEnabled(false);
        view->ButtonAbbruch->SetEnabled(false);
        if (!withEngine) view->ShowReconnectCaption();
        return;
    }
    view->ShowReconnectCaption();
    view->ButtonTrennen->SetEnabled(true);
    view->ButtonAbbruch->SetEnabled(true);
}

bool TMainTransferHost::HelpdeskDeviceSilent(const std::string& text) {
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr) return false;
    view->SetEnabled(true);
    if (!view->Visible()) return false;
    view->RichEditHlpDsk->Lines().Add(text);
    return true;
}

void TMainTransferHost::DisconnectHelpdeskView() {
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr) return;
    view->EnableCommandButtons(false);
    view->ButtonTrennenClick(nullptr);
}

void TMainTransferHost::LeaveHiddenHelpdesk() {
    if (form_.HlpDskFrame != nullptr && !form_.HlpDskFrame->Visible())
        form_.HlpDskFrame->ButtonAbbruchClick(nullptr);
}

void TMainTransferHost::UnlockHelpdeskConfiguration() {
    if (form_.Doc().CfgKunde.ViewOnly != 1 || form_.TreeView == nullptr ||
        form_.TreeView->Items().Count() <= 1)
        return;
    form_.Doc().CfgKunde.ViewOnly = 0;
    if (form_.PanelKndgesperrt != nullptr) form_.PanelKndgesperrt->SetVisible(false);
    if (form_.StatusBar != nullptr) form_.StatusBar->Panels()[1]->SetText(form_.Ctx().LockStateText[0]);
}

void TMainTransferHost::EnableMainControls(bool enable) {
    form_.EnableMainControls(enable);
}

void TMainTransferHost::TerminalShown() {
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr) return;
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetPosition(0);
    view->TimerHlpDskTraffic->SetEnabled(false);
    form_.UpdateServiceCenterMenu(false, true);
    view->SetEnabled(false);
    if (form_.ButtonChKndHlpDsk != nullptr) form_.ButtonChKndHlpDsk->SetEnabled(false);
}

bool TMainTransferHost::TerminalGone() {
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr || !view->Visible()) return false;
    form_.HlpDskCommand(9, 1, 0);
    view->SetEnabled(true);
    if (form_.ButtonChKndHlpDsk != nullptr) form_.ButtonChKndHlpDsk->SetEnabled(true);
    form_.HlpDskCommand(10);
    if (view->ButtonTrennen->Caption() == view->TxtTrennen) view->TimerHlpDskTraffic->SetEnabled(true);
    form_.UpdateServiceCenterMenu(true, true);
    return true;
}

bool TMainTransferHost::ShowHelpdeskText(const std::string& text) {
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr) return false;
    TRichEdit& box = *view->RichEditHlpDsk;
    // The view's text box scrolls to the new text when it has the focus; it takes it only
    // while the user looks at the view and nothing else shows the device's text.
    const TFormDatTransfer* dialog = form_.FormDatTransfer;
    const bool debugShown = view->DebugDialog != nullptr && view->DebugDialog->Visible();
    const bool terminalShown = form_.FormTerm != nullptr && form_.FormTerm->Visible();
    if (dialog != nullptr && !dialog->Visible() && form_.TreeViewHlpdsk != nullptr &&
        form_.TreeViewHlpdsk->Visible() && view->Visible() && view->Enabled() && !terminalShown &&
        !debugShown && !view->CheckBox1->Checked() && box.CanFocus())
        box.SetFocus();
    devtext::AppendToLines(box.Lines(), text);
    return true;
}

bool TMainTransferHost::HoldHelpdeskText() {
    TFrame_HlpDsk* view = form_.HlpDskFrame;
    if (view == nullptr) return false;
    view->TimerHlpDskTerm->SetInterval(500);
    return true;
}
