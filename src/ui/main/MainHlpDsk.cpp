// The main window around the helpdesk view: entering it from the helpdesk button, its tree,
// the switch between the helpdesk view and the configuration view, and leaving it.
#include "core/Globalfkt.h"
#include "core/HelpdeskPages.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "ui/main/Main.h"
#include "ui/main/MainHelpdeskHost.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>

// A null Sender means a call from the program, as EnterHelpdesk makes it: the server session is
// then not reused, and a refused save question does not stop the entry. The early returns report
// nothing, so EnterHelpdesk looks at HlpDskFrame afterwards to learn whether there is a view.
void TMainForm::AdvSmoothButtonHlpDskClick(TObject* Sender) {
    // A registered central-server connection carries the helpdesk session as it is (its
    // engine stays between devices, so this comes before the running-transfer test).
    if (Sender != nullptr && ReuseServerSession(1)) return;
    // A running transfer keeps the dialog.
    if (FormDatTransfer != nullptr && FormDatTransfer->CfgClass != nullptr) return;
    HlpDskCommand(7);
    if (GlobalFkt != nullptr) GlobalFkt->StopAnsagePlayer();
    // Without a view the editor is still in front, so its frames are stored before the copies
    // below are taken. A store error or a refusal ends the entry while the editor is still shown.
    if (HlpDskFrame == nullptr) {
        StoreFrames();
        if (Doc().StoreError != 0) return;
        // The order of the tests matters: the question is put whenever there is no ConvCenter,
        // whoever the sender is, but its answer counts only for a click on the button itself.
        if (ConvCenter == nullptr && !QuerySaveCfg(0) && Sender == AdvSmoothButtonHlpDsk) return;
        ShowActiveFrame(false);
    }
    // The user's configuration waits here while the device's is shown; leaving the view
    // brings it back.
    Doc().CfgHlpDskSave.Data = Doc().CfgData;
    Doc().CfgHlpDskSave.Kunde = Doc().CfgKunde;
    // Has to follow the two copies, since it can overwrite CfgKunde.RufNrCfg with the value from
    // the settings file.
    OpenHlpDsk();
    EnableMainControls(false);
    // The user picks the way of the connection in the dialog the view prepared.
    if (FormDatTransfer != nullptr && FormDatTransfer->CfgClass == nullptr) FormDatTransfer->Show();
}

// Creates the view or takes the existing one, puts the helpdesk tree in place of the page tree and
// prepares the transfer dialog. It does not show the dialog; that is left to the caller.
void TMainForm::OpenHlpDsk() {
    if (ImageMain != nullptr) ImageMain->SetVisible(false);
    // The remote debug output is off whenever the helpdesk is entered.
    {
        rtl::TIniFile debugIni(rtl::ToFsPath(Ctx().UserPath + "OrvellExtHlpDskDebug.ini"));
        debugIni.WriteString("Debug", "Aktiv", "0");
    }
    // The form owns the view through this plain pointer until TimerCloseHlpDskTimer deletes it. A
    // view that was only hidden is used again, so its status LEDs and their legend are set up
    // afresh.
    if (HlpDskFrame == nullptr) {
        HlpDskFrame = new TFrame_HlpDsk(*helpdeskHost_);
        PlaceFrame(HlpDskFrame);
    } else {
        PlaceFrame(HlpDskFrame);
        HlpDskFrame->ResetStatusLeds(0);
        HlpDskFrame->PaintLedLegend();
    }
    if (TreeView != nullptr) TreeView->SetVisible(false);
    if (TreeViewHlpdsk != nullptr) {
        TreeViewHlpdsk->Items().Clear();
        TreeViewHlpdsk->SetVisible(true);
        TreeViewHlpdsk->OnChange = Bind(this, &TMainForm::TreeViewHlpdskChange);
        // The flag is passed on by reference, so a veto in the handler reaches the tree.
        TreeViewHlpdsk->OnChanging = [this](TObject* s, TTreeNode* n, bool& allow) {
            TreeViewHlpdskChanging(s, n, allow);
        };
    }
    // In service center mode the transfer dialog is neither created nor changed here.
    if (Ctx().ServiceCenterMode == 0) {
        if (FormDatTransfer == nullptr) {
            FormDatTransfer = new TFormDatTransfer(this, TransferArgs(), "6");
        } else {
            // A missing entry gives 0.
            const rtl::TIniFile ini(SettingsFileName());
            Doc().CfgKunde.RufNrCfg = static_cast<std::uint32_t>(ini.ReadInteger("System", "RufNrCfg", 0));
        }
        TFormDatTransfer& d = *FormDatTransfer;
        // A dialog kept from the last connection starts with an empty box: what it said
        // there is over.
        if (!d.ConnectionRunning()) d.RichEditVerbInfos->Lines().Clear();
        d.StartMode = 6;
        d.RadioButtonHlpDsk->SetChecked(true);
        if (Doc().ConnectLock == 0) d.LoadNumberHistory();
        if (d.RadioButtonKZV->Checked() && d.ButtonVerbTrennen->Enabled()) {
            d.ShowConnectState(true);
        } else {
            d.UpdateWegControls();
        }
    }
    // The returned reference is dropped: the call is made so that a terminal exists once the
    // helpdesk is open.
    Terminal();
}

// The caption is the only record of which side is shown. With the customer's name on it the
// helpdesk view is in front, and a click goes to the configuration and puts the helpdesk button's
// text there; the next click finds that text, takes the lower path and restores the name.
void TMainForm::ButtonChKndHlpDskClick(TObject*) {
    if (HlpDskFrame == nullptr || ButtonChKndHlpDsk == nullptr) return;
    TFrame_HlpDsk& view = *HlpDskFrame;
    if (ButtonChKndHlpDsk->Caption() == HlpDskCustomerName) {
        // To the device's configuration, locked.
        if (PanelDaten != nullptr) PanelDaten->SetVisible(false);
        if (PanelKndgesperrt != nullptr) PanelKndgesperrt->SetVisible(true);
        if (PVoiceRec != nullptr && PVoiceRec->Visible()) {
            PVoiceRec->SetVisible(false);
            if (GlobalFkt != nullptr) GlobalFkt->StopAnsagePlayer();
        }
        if (Panelgesperrt != nullptr) Panelgesperrt->SetCaption(Ctx().LockStateText[1]);
        // UnlockHelpdeskConfiguration looks for exactly this 1 when it lifts the lock.
        Doc().CfgKunde.ViewOnly = 1;
        EnableAllFrames(false);
        ButtonChKndHlpDsk->SetCaption(AdvSmoothButtonHlpDsk->Caption());
        view.AdvSmoothPanel1->SetVisible(false);
        view.SetVisible(false);
        ShowActiveFrame(true);
        if (TreeViewHlpdsk != nullptr) TreeViewHlpdsk->SetVisible(false);
        if (TreeView != nullptr) TreeView->SetVisible(true);
        // Puts the picture back as it was when the configuration was last left; the way back below
        // records that state.
        if (ImageMain != nullptr) ImageMain->SetVisible(view.MainPictureWasVisible);
        return;
    }
    // Back to the helpdesk view.
    if (PanelDaten != nullptr && FormDatTransfer != nullptr && FormDatTransfer->CfgClass != nullptr &&
        FormDatTransfer->CfgClass->Connected != 0)
        PanelDaten->SetVisible(true);
    if (PanelKndgesperrt != nullptr) PanelKndgesperrt->SetVisible(false);
    if (PVoiceRec != nullptr && PVoiceRec->Visible()) {
        PVoiceRec->SetVisible(false);
        if (GlobalFkt != nullptr) GlobalFkt->StopAnsagePlayer();
    }
    EnableAllFrames(true);
    ButtonChKndHlpDsk->SetCaption(HlpDskCustomerName);
    ShowActiveFrame(false);
    view.AdvSmoothPanel1->SetVisible(true);
    view.SetVisible(true);
    if (TreeViewHlpdsk != nullptr) TreeViewHlpdsk->SetVisible(true);
    if (TreeView != nullptr) TreeView->SetVisible(false);
    if (ImageMain != nullptr) {
        // Read before the picture is hidden, otherwise the stored state would be false each time.
        view.MainPictureWasVisible = ImageMain->Visible();
        ImageMain->SetVisible(false);
    }
    // The handler shows a page only when the view is visible, so the selection is applied again
    // now that it is.
    TreeViewHlpdskChange(nullptr, nullptr);
}

// Keeps the selection where it is while the page's button shows the second of its texts, so the
// page cannot be changed in that state. Otherwise AllowChange keeps the value it came with.
void TMainForm::TreeViewHlpdskChanging(TObject*, TTreeNode*, bool& AllowChange) {
    const TFrameHlpDskWart* page = HlpDskFrame != nullptr ? HlpDskFrame->WartFrame : nullptr;
    if (page != nullptr && page->ButtonOKStopp->Caption() == page->ButtonText[1]) AllowChange = false;
}

// Brings the view in line with the selected node. Index 0 is the first node: it shows no page and
// turns the group buttons off. A node with index 3 and image 1 shows its page, gets the line port
// buttons turned on and at once off again, and has the group buttons on.
void TMainForm::TreeViewHlpdskChange(TObject*, TTreeNode*) {
    if (HlpDskFrame == nullptr || TreeViewHlpdsk == nullptr) return;
    TFrame_HlpDsk& view = *HlpDskFrame;
    const TTreeNode* node = TreeViewHlpdsk->Selected();
    if (node == nullptr) return;
    const hdpage::NodeText page = hdpage::PageTextOf(node->Text(), Ctx().TreeNodeText);
    if (node->ImageIndex() == 1 || node->ImageIndex() == 5) view.SimBlockedByTree = 1;
    const int index = node->AbsoluteIndex();
    if (view.Visible() && index != 0) view.ShowTreeNodePage(page.text, index, page.groupIndex);
    if (index != 0) view.EnableLinePortButtons(true);
    // Must come after the line above, which would otherwise turn the buttons on again for image 1.
    if (node->ImageIndex() == 1) view.EnableLinePortButtons(false);
    view.EnableGroupButtons(index != 0);
}

void TMainForm::ShowHelpdeskSession() {
    // An empty configuration name counts as no configuration, and the switch button then stays as
    // it is. The caption set here makes the first click lead to the configuration.
    if (Doc().CfgData.Kopf.CfgName[0] != 0 && ButtonChKndHlpDsk != nullptr) {
        ButtonChKndHlpDsk->SetCaption(HlpDskCustomerName);
        ButtonChKndHlpDsk->SetVisible(true);
        if (TreeView != nullptr) TreeView->SetVisible(false);
        // The tree is shortened to end 4 pixels above the button: with the button at 400 and the
        // tree at 60 it becomes 336 high. A button too far up gives 0, not a negative height.
        if (TreeViewHlpdsk != nullptr)
            TreeViewHlpdsk->SetHeight(std::max(0, ButtonChKndHlpDsk->Top() - TreeViewHlpdsk->Top() - 4));
    }
    ShowActiveFrame(false);
    if (TreeView != nullptr) TreeView->SetVisible(false);
    if (HlpDskFrame != nullptr) HlpDskFrame->SetVisible(true);
    if (ImageMain != nullptr) ImageMain->SetVisible(false);
}

// Any mode other than 1 does nothing. The view is hidden and its timers are stopped, but it is not
// deleted, so the pointer stays valid afterwards.
void TMainForm::CloseHlpDskView(int mode) {
    if (mode != 1) return;
    Doc().ConnectLock = 0;
    // Takes back the 500 that HoldHelpdeskText sets as the interval.
    if (HlpDskFrame != nullptr) HlpDskFrame->TimerHlpDskTerm->SetInterval(0);
    if (ButtonChKndHlpDsk != nullptr) ButtonChKndHlpDsk->SetVisible(false);
    if (TreeViewHlpdsk != nullptr) TreeViewHlpdsk->SetHeight(static_cast<int>(TreeViewHeight));
    if (HlpDskFrame != nullptr) {
        HlpDskFrame->TimerHlpDskTraffic->SetEnabled(false);
        HlpDskFrame->TimerKeyChange->SetEnabled(false);
    }
    if (ProgressBarAktion != nullptr) ProgressBarAktion->SetPosition(0);
    for (TControl* c : std::initializer_list<TControl*>{PanelDaten, TreeViewHlpdsk, ImageTrf1, ImageTrf2})
        if (c != nullptr) c->SetVisible(false);
    if (LabelAktionText != nullptr) LabelAktionText->SetCaption(MsgAllgText("MsgAktionTxt"));
    HlpDskCommand(19);
    if (HlpDskFrame != nullptr) HlpDskFrame->SetVisible(false);
    ShowActiveFrame(true);
    if (Doc().CfgData.Kopf.CfgName[0] != 0 && TreeView != nullptr) {
        TreeView->SetVisible(true);
        TTreeNodes& items = TreeView->Items();
        // Moves the selection off the first node. With nothing selected it goes to node 0 and from
        // there to node 1; a selection on node 4 stays, and a tree with a single node is left
        // alone.
        if (items.Count() > 1) {
            if (TreeView->Selected() == nullptr) TreeView->SetSelected(items[0]);
            if (TreeView->Selected() == items[0]) TreeView->SetSelected(items[1]);
        }
    }
}

void TMainForm::TimerCloseHlpDskTimer(TObject*) {
    // A message of the view is still open: the view waits for it.
    if (ErrorMsgOpen != 0) return;
    TimerCloseHlpDsk->SetEnabled(false);
    SetEnabled(true);
    // Deleting a null pointer does nothing, so a view that is already gone needs no test. The
    // pointer is cleared because OpenHlpDsk builds a new view only when it is null.
    delete HlpDskFrame;
    HlpDskFrame = nullptr;
}
