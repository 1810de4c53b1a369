// The transfer dialog's link events: received data, the link coming up, the end of a
// connection from the engine, the link, the user or the close button, and the engine's
// deletion from a short timer after the end.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Clock.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "ui/transfer/ConnectionState.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"

#include <span>

namespace {

bool Traces(int level) {
    return level == 2 || level == 7 || level == 9;
}

} // namespace

void TFormDatTransfer::CmGetData(std::size_t count, const std::uint8_t* bytes, bool inner) {
    TProgramContext& ctx = Ctx();
    if (CfgClass != nullptr) CfgClass->Connected = 1;
    if (!inner && Traces(ctx.TraceLevel)) ctx.WriteLog("<-- DatenLen:" + std::to_string(count));
    const bool terminal = StartMode == 6 || StartMode == 8 ||
                          (CfgClass != nullptr && (CfgClass->ConnMode == 6 || CfgClass->ConnMode == 8)) ||
                          RadioButtonTerminal->Checked();
    if (terminal && (inner || ctx.TraceLevel == 9)) ctx.WriteLog("Terminal Ausgabe ein");
    if (!inner && ServerWay() && Conn().KZVState != 0) {
        if (CfgClass != nullptr && bytes != nullptr)
            CfgClass->ServerFeed(std::span<const std::uint8_t>(bytes, count));
        return;
    }
    if (CfgClassActive != 0 && CfgClass != nullptr && bytes != nullptr && count > 0) {
        // The engine may end the connection inside; it is deleted only from the timer, so it
        // lives to the end of this call.
        // Bytes outside the frames are the device's terminal output, but never during the login.
        CfgClass->TermToHost = terminal && !TimerUserRequest->Enabled() ? 1 : 0;
        CfgClass->Feed(std::span<const std::uint8_t>(bytes, count));
    }
    if (!inner && Traces(ctx.TraceLevel)) ctx.WriteLog("Fkt: CmGetData End");
}

void TFormDatTransfer::CmExtSwData(std::size_t count, const std::uint8_t* bytes) {
    // The link's buffer lives only while this message is handled; the engine copies it.
    if (!ServerWay() || CfgClass == nullptr || bytes == nullptr || count == 0) return;
    CfgClass->ServerForward(std::span<const std::uint8_t>(bytes, count));
}

void TFormDatTransfer::CmConnected() {
    TimerUserRequest->SetEnabled(false);
    if (RadioButtonISDNGSM->Checked() || RadioButtonModPSTN->Checked() || RadioButtonModGSM->Checked()) {
        Ctx().WriteLog("RudoPSTNPause" + std::to_string(RudoPausePSTN));
        rtl::Sleep(static_cast<std::uint32_t>(RudoPausePSTN));
    }
    if (CfgClass == nullptr) return;
    if (UsbWay()) {
        TimerConnect->SetEnabled(false);
        Trace("TimerConnect Stopp 1");
    }
    if (ServerWay() && Conn().KZVState != 0) {
        // The server way registers first; the device's login follows its connection.
        CfgClass->ServerStart();
        return;
    }
    CfgClass->Connected = 1;
    CfgClass->Connect();
}

void TFormDatTransfer::CmLinkError(int reason) {
    ResetAfterSession(reason == 99 ? 99 : 0);
    // A lost link carries nothing more: no command may go out as if the device were there.
    if (reason == 99 && CfgClass != nullptr) CfgClass->Connected = 0;
}

void TFormDatTransfer::CallBackMessage() {
    Ctx().WriteLog("CallBackMessage");
    Ctx().WriteLog("--> BCTRL_REQUSER");
    if (CfgClass != nullptr) CfgClass->SendCmd('1', 'A', 0);
}

void TFormDatTransfer::CmCfgReceived() {
    Host().OpenReceivedCfg(0);
    // The device's configuration of step 1 is in: the customer's comes back next.
    if (TimerAutoUpdate->Enabled()) AutoUpdateStep = 2;
}

void TFormDatTransfer::ContinueHelpdeskSession() {
    // The configuration read was the session's first step: the device's configuration is
    // opened unmodified, and the session goes on in the helpdesk view.
    if (!Host().OpenReceivedCfg(1)) return;
    if (Doc().CfgData.Kopf.CfgName[0] != 0 || SendLocked == 0) RadioButtonSenden->SetEnabled(true);
    // The link stays up and logged in: the view's commands go out over it.
    CfgClass->ConnMode = Cfg_Daten_Fkt::HELPDESK;
    if (devlink::HelpdeskView* view = Host().EngineHost().Helpdesk()) {
        view->EnableCommandButtons(true);
        view->ShowSessionConnected();
    }
    Host().Command(4, 0, 0, "");
    Host().ShowHelpdeskSession();
    if (devlink::HelpdeskView* view = Host().EngineHost().Helpdesk()) {
        view->LoadLineFktFlags();
        view->LoadZielTable();
    }
    Ctx().WriteLog("--> HDREQ_SYSTEM_INFO");
    CfgClass->SendHdReq(3, 0, 0);
    RichEditVerbInfos->Lines().Clear();
}

void TFormDatTransfer::CmAbbruchDat(int reason) {
    TConnectionState& c = Conn();
    if (c.AutoUpdate.Active != 0) {
        // Within an update the end of a connection is a step of it: only the restart after
        // the firmware of a firmware-first run goes on.
        const bool restart =
            c.AutoUpdate.FirmwarePending != 0 && (AutoUpdateStep == 4 || AutoUpdateStep == 8);
        if (!restart) AutoUpdateStep = 6;
        return;
    }
    Trace("Fkt: CmAbbruchDat");
    if (reason == 97) {
        // The central server ended the whole connection: it refused the registration.
        RichEditVerbInfos->AddLine(Ctx().Text("FormDatTrans", "MsgKVZ_PWD_ERROR"), clRed);
        if (CfgClass != nullptr) DestroyClass->SetEnabled(true);
        AbortSession(0);
        return;
    }
    if (StartMode == 6 && c.ResultWord == kCfgReceived && CfgClass != nullptr) {
        ContinueHelpdeskSession();
        return;
    }
    if (reason == 99) {
        Ctx().WriteLog("Abbruch MSG_DISCONNECT");
        if (!(RadioButtonTerminal->Checked() && UsbWay())) {
            if (ServerWay()) AddInfoLine(Ctx().Text("FormDatTrans", "MsgKZVAbbruch"));
            if (RichEditVerbInfos->Visible() && AbortTextShown == 0) AddInfoLine(TxtDisconnect);
            AbortTextShown = 1;
            if (Host().EngineHost().Helpdesk() != nullptr)
                Host().EnableMainControls(!Host().HelpdeskViewShown());
            Host().ResetProgress();
            Host().ShowTransferPanel(false);
        } else {
            return;
        }
    }
    ResetAfterSession(0);
    GroupBoxAktion->SetEnabled(true);
    // After a provider query the list the device reported can go to the path page.
    const TCfgData& d = Doc().CfgData;
    ButtonDatUebern->SetVisible(
        StartMode == 19 && (d.WegGSM.FixProvider[0].OpCode != 0 || d.WegUMTS.FixProvider[0].OpCode != 0));
    if (StartMode != 6 && StartMode != 12 && StartMode != 16 && StartMode != 19) {
        LAllgAktionTxt->SetVisible(false);
        LAllgAktionTxt->SetCaption("");
    }
    if (CfgClassActive != 0) {
        Trace("Fkt: CmAbbruchDat CFGClass = true");
        if ((DialWay() || UsbWay()) && CfgClass != nullptr) CfgClass->Disconnect();
        if (DialWay() || UsbWay()) Host().CloseDialProgram();
        if (SerialWay() && CfgClass != nullptr && CfgClass->UserAbort != 0) CfgClass->SendLogoutAbort();
        if (StartMode == 6 && Host().EngineHost().Helpdesk() != nullptr) {
            Host().HelpdeskConnectionGone(!Visible());
            if (!Host().HelpdeskViewShown()) {
                // The view is not what the user looks at: the dialog offers its actions again.
                StartMode = 1;
                ShowActionChoice();
            }
        }
        if (CfgClass != nullptr && ServerWay() && reason != 99 && c.KZVState != 0) {
            // Only the device goes; the engine keeps the server registration for the next one.
            Ctx().WriteLog("Fkt: CmAbbruchDat KZV ohne Abbau");
            ButtonDevDisconnectClick(nullptr);
            if (c.ResultWord == kCfgReceived) {
                Host().OpenReceivedCfg(RadioButtonEmpfoAns->Checked() ? 2 : 0);
                EnableSendAfterReceive();
                Host().EnableOwner();
            }
        } else if (CfgClass != nullptr) {
            DestroyClass->SetEnabled(true);
        }
    } else {
        Trace("Fkt: CmAbbruchDat CFGClass = false");
        if ((RadioButtonEmpf->Checked() || RadioButtonEmpfoAns->Checked()) && c.ResultWord == kCfgReceived &&
            AbortTextShown == 0) {
            Host().OpenReceivedCfg(RadioButtonEmpfoAns->Checked() ? 2 : 0);
            EnableSendAfterReceive();
            Host().EnableOwner();
            if (c.AutoUpdate.Active == 0) Hide();
        }
    }
    SelectStoredWeg();
}

void TFormDatTransfer::ResetAfterSession(int reason) {
    // A send the device never took whole says so: the lines before it read like a good end.
    if (CfgClass != nullptr)
        if (const std::string cut = CfgClass->TakeCutOffText(); !cut.empty()) RichEditVerbInfos->AddLine(cut, clRed);
    TimerUserRequest->SetEnabled(false);
    TimerCfgData->SetEnabled(false);
    TimerCtrl->SetEnabled(false);
    TimerKeepAlive->SetEnabled(false);
    // The end of a device behind the server leaves the server connection standing.
    const bool serverStays = ServerWay() && AbortTextShown == 0 && reason != 99 && CfgClass != nullptr;
    if (!serverStays) {
        TimerKZVKeepAlive->SetEnabled(false);
        ShowConnectState(false);
    }
    if (StartMode == 28 || StartMode == 29) {
        GroupBoxWeg->SetEnabled(true);
        Host().ResetProgress();
        ResetDone = 1;
        return;
    }
    // The helpdesk view shows no session that has ended.
    if (StartMode == 6) Host().HelpdeskSessionReset(!Visible(), MsgTxt[14]);
    GroupBoxAktion->SetEnabled(true);
    ShowServerState(!ButtonDatTransOK->Enabled());
    GroupBoxWeg->SetEnabled(true);
    Host().ResetProgress();
    ResetDone = 1;
    FocusKeptUser();
    if (StartMode == 19) return;
    if (StartMode != 12 && StartMode != 16 && StartMode != 6) LAllgAktionTxt->SetVisible(false);
    Host().ShowTransferPanel(false);
}

void TFormDatTransfer::FocusKeptUser() {
    // The session began by emptying the password, so the next one wants the login again. Not
    // while a box about the end waits for its answer: it takes the keys and the selection, and
    // the end after it offers the login again. Once the user types, a later end of the same link
    // (the device hanging up after its refusal) leaves the fields alone.
    if (BlockedByModal() || !Visible() || !EditUser->Visible() || !EditUser->Enabled() || !EditUser->CanFocus())
        return;
    if (!EditPassw->Text().empty() || (LoginOffered && EditUser->Text() != OfferedUser)) return;
    LoginOffered = true;
    OfferedUser = EditUser->Text();
    EditUser->SetFocus();
    EditUser->SelectAll();
}

void TFormDatTransfer::ShowInFront() {
    // What the box said of the last connection is over.
    if (!ConnectionRunning()) RichEditVerbInfos->Lines().Clear();
    Show();
    Activate();
    FocusKeptUser();
}

void TFormDatTransfer::AbortSession(int mode) {
    TimerUserRequest->SetEnabled(false);
    ShowConnectState(false);
    TimerConnect->SetEnabled(false);
    TimerCtrl->SetEnabled(false);
    Host().EnableOwner();
    EditPassw->SetText("");
    EditKey->SetText("");
    if (mode == 0) AddInfoLine(TxtAbortUser);
    if (CfgClass != nullptr) CfgClass->UserAbort = 1;
    if (StartMode == 6 && Host().EngineHost().Helpdesk() != nullptr) {
        if (Host().HelpdeskViewShown())
            Host().HelpdeskSessionAborted(mode, Visible(), CfgClass != nullptr);
        else
            ShowActionChoice();
    }
    // Posted: the end runs after this handler, never inside the engine's own call.
    if (Conn().ResultWord != kCfgReceived && (CfgClass != nullptr || CfgClassActive != 0))
        rtl::PostMessage(Handle(), WM_LINK_ABORT, 99, 0);
    if (mode == 1 && StartMode == 6 && Host().EngineHost().Helpdesk() != nullptr) {
        Host().UnlockHelpdeskConfiguration();
        if (!Host().HelpdeskViewShown()) Host().LeaveHiddenHelpdesk();
    }
    if (mode == 1 && ClosingByButton != 0) {
        ClosingByButton = 0;
        Close();
    }
}

void TFormDatTransfer::ShowActionChoice() {
    GroupBoxAktion->SetVisible(true);
    CheckBox1->SetVisible(true);
    RadioButtonSeriell->SetEnabled(true);
    LAllgAktionTxt->SetVisible(false);
}

void TFormDatTransfer::StopConnTimers() {
    for (TTimer* t : {TimerUserRequest, TimerCfgData, TimerCtrl, TimerKeepAlive, TimerConnect, DestroyClass})
        t->SetEnabled(false);
}

void TFormDatTransfer::DestroyClassTimer(TObject*) {
    TConnectionState& c = Conn();
    Trace("DestroyClassTimer");
    DestroyClass->SetEnabled(false);
    if (CfgClass != nullptr) {
        // A configuration the engine received is opened below, after the engine is gone.
        DeleteEngine(true);
        ButtonDatTransAbb->SetEnabled(true);
    }
    Trace("DestroyClassTimer Return Value: " + std::to_string(c.ResultWord));
    if (c.ResultWord != kCfgReceived) return;
    Trace(std::string("DestroyClassTimer DisconnectValue: ") + (AbortTextShown != 0 ? "true" : "false"));
    if (RadioButtonEmpf->Checked() || RadioButtonEmpfoAns->Checked()) {
        Host().OpenReceivedCfg(RadioButtonEmpfoAns->Checked() ? 2 : 0);
        EnableSendAfterReceive();
        Host().EnableOwner();
        if (c.AutoUpdate.Active == 0) Hide();
    }
    // Whatever was received and not opened now is never opened by a later connection.
    DropReceivedCfg();
    // The receive is complete: the dialog has done its work.
    ButtonDatTransAbbClick(nullptr);
}

void TFormDatTransfer::EnableSendAfterReceive() {
    if (Doc().CfgData.Kopf.CfgName[0] != 0 || SendLocked == 0) RadioButtonSenden->SetEnabled(true);
}

void TFormDatTransfer::ButtonVerbTrennenClick(TObject* Sender) {
    Ctx().WriteLog("Button Trennen");
    if (Sender == ButtonVerbTrennen && Conn().AutoUpdate.Active != 0) AutoUpdateStep = 7;
    AbortSession(0);
}

void TFormDatTransfer::ButtonDatTransAbbClick(TObject* Sender) {
    ClosingByButton = 1;
    if (Sender == ButtonDatTransAbb && Conn().AutoUpdate.Active != 0) AutoUpdateStep = 7;
    if (ConnectionRunning()) {
        AbortSession(1);
    } else {
        ClosingByButton = 0;
        Close();
    }
    RichEditVerbInfos->Lines().Clear();
}

void TFormDatTransfer::FormClose(TObject*, TCloseAction& Action) {
    if (ClosingByButton == 0 && ConnectionRunning()) {
        AbortSession(1);
        RichEditVerbInfos->Lines().Clear();
    }
    ClosingByButton = 0;
    Action = TCloseAction::caHide;
    Host().SetHelpContext(1);
    // However the dialog goes, its owner is usable again.
    Host().EnableOwner();
    // A helpdesk session the dialog's Disconnect ended left the view waiting for the dialog:
    // without it the view offers to connect again and to leave.
    if (StartMode == 6 && !ConnectionRunning() && Host().HelpdeskViewShown())
        Host().HelpdeskSessionAborted(1, false, false);
}

void TFormDatTransfer::ButtonBackgroundClick(TObject*) {
    Host().EnableOwner();
    Hide();
}

void TFormDatTransfer::ButtonDatUebernClick(TObject*) {
    if (!Host().TakeOverProviders()) return;
    ButtonDatUebern->SetVisible(false);
    ButtonDatTransAbbClick(nullptr);
}
