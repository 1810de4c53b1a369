// The transfer dialog's link events: received data, the link coming up, the end of a
// connection from the engine, the link, the user or the close button, and the engine's
// deletion from a short timer after the end.
#include "ui/transfer/FormDatTransfer.h"

#include "link/Cfgdatenfkt.h"
#include "link/CfgdatenfktHost.h"
#include "rtl/Clock.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "ui/main/Main.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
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
    TMainForm& m = *MainForm;
    if (CfgClass != nullptr) CfgClass->Connected = 1;
    if (!inner && Traces(m.TraceLevel)) m.WriteLog("<-- DatenLen:" + std::to_string(count));
    const bool terminal = StartMode == 6 || StartMode == 8 ||
                          (CfgClass != nullptr && (CfgClass->ConnMode == 6 || CfgClass->ConnMode == 8)) ||
                          RadioButtonTerminal->Checked();
    if (terminal && (inner || m.TraceLevel == 9)) m.WriteLog("Terminal Ausgabe ein");
    if (!inner && ServerWay() && m.LinkHost().KZVState() != 0) {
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
    if (!inner && Traces(m.TraceLevel)) m.WriteLog("Fkt: CmGetData End");
}

void TFormDatTransfer::CmConnected() {
    TMainForm& m = *MainForm;
    TimerUserRequest->SetEnabled(false);
    if (RadioButtonISDNGSM->Checked() || RadioButtonModPSTN->Checked() || RadioButtonModGSM->Checked()) {
        m.WriteLog("RudoPSTNPause" + std::to_string(RudoPausePSTN));
        rtl::Sleep(static_cast<std::uint32_t>(RudoPausePSTN));
    }
    if (CfgClass == nullptr) return;
    if (UsbWay()) {
        TimerConnect->SetEnabled(false);
        if (m.TraceLevel == 9) m.WriteLog("TimerConnect Stopp 1");
    }
    if (ServerWay() && m.LinkHost().KZVState() != 0) {
        // The server way registers first; the device's login follows its connection.
        CfgClass->ServerStart();
        return;
    }
    CfgClass->Connected = 1;
    CfgClass->Connect();
}

void TFormDatTransfer::CmLinkError(int reason) {
    ResetAfterSession(reason == 99 ? 99 : 0);
}

void TFormDatTransfer::CallBackMessage() {
    MainForm->WriteLog("CallBackMessage");
    MainForm->WriteLog("--> BCTRL_REQUSER");
    if (CfgClass != nullptr) CfgClass->SendCmd('1', 'A', 0);
}

void TFormDatTransfer::CmCfgReceived() {
    MainForm->OpenReceivedCfg(0);
    // The device's configuration of step 1 is in: the customer's comes back next.
    if (TimerAutoUpdate->Enabled()) MainForm->SetAutoUpdateStep(2);
}

void TFormDatTransfer::CmAbbruchDat(int reason) {
    TMainForm& m = *MainForm;
    if (m.AutoUpdate.Active != 0) {
        // Within an update the end of a connection is a step of it: only the restart after
        // the firmware of a firmware-first run goes on.
        const bool restart =
            m.AutoUpdate.FirmwarePending != 0 && (AutoUpdateStep == 4 || AutoUpdateStep == 8);
        if (!restart) m.SetAutoUpdateStep(6);
        return;
    }
    if (m.TraceLevel == 9) m.WriteLog("Fkt: CmAbbruchDat");
    if (reason == 97) {
        // The central server ended the whole connection: it refused the registration.
        RichEditVerbInfos->AddLine(m.Ctx().Texts().Text("FormDatTrans", "MsgKVZ_PWD_ERROR"), clRed);
        if (CfgClass != nullptr) DestroyClass->SetEnabled(true);
        AbortSession(0);
        return;
    }
    if (reason == 99) {
        m.WriteLog("Abbruch MSG_DISCONNECT");
        if (!(RadioButtonTerminal->Checked() && UsbWay())) {
            if (ServerWay()) AddInfoLine(m.Ctx().Texts().Text("FormDatTrans", "MsgKZVAbbruch"));
            if (RichEditVerbInfos->Visible() && AbortTextShown == 0) AddInfoLine(TxtDisconnect);
            AbortTextShown = 1;
            if (m.ProgressBarAktion != nullptr) m.ProgressBarAktion->SetPosition(0);
            if (m.PanelDaten != nullptr) m.PanelDaten->SetVisible(false);
        } else {
            return;
        }
    }
    ResetAfterSession(0);
    GroupBoxAktion->SetEnabled(true);
    ButtonDatUebern->SetVisible(false);
    if (StartMode != 6 && StartMode != 12 && StartMode != 16 && StartMode != 19) {
        LAllgAktionTxt->SetVisible(false);
        LAllgAktionTxt->SetCaption("");
    }
    if (CfgClassActive != 0) {
        if (m.TraceLevel == 9) m.WriteLog("Fkt: CmAbbruchDat CFGClass = true");
        if ((DialWay() || UsbWay()) && CfgClass != nullptr) CfgClass->Disconnect();
        if (DialWay() || UsbWay()) m.CloseDialProgram();
        if (SerialWay() && CfgClass != nullptr && CfgClass->UserAbort != 0) CfgClass->SendLogoutAbort();
        if (CfgClass != nullptr && ServerWay() && reason != 99 && m.LinkHost().KZVState() != 0) {
            // Only the device goes; the engine keeps the server registration for the next one.
            m.WriteLog("Fkt: CmAbbruchDat KZV ohne Abbau");
            ButtonDevDisconnectClick(nullptr);
            if (m.ResultWord == 1) {
                m.OpenReceivedCfg(RadioButtonEmpfoAns->Checked() ? 2 : 0);
                EnableSendAfterReceive();
                if (m.KeepMainDisabled == 0) m.SetEnabled(true);
            }
        } else if (CfgClass != nullptr) {
            DestroyClass->SetEnabled(true);
        }
    } else {
        if (m.TraceLevel == 9) m.WriteLog("Fkt: CmAbbruchDat CFGClass = false");
        if ((RadioButtonEmpf->Checked() || RadioButtonEmpfoAns->Checked()) && m.ResultWord == 1 &&
            AbortTextShown == 0) {
            m.OpenReceivedCfg(RadioButtonEmpfoAns->Checked() ? 2 : 0);
            EnableSendAfterReceive();
            if (m.KeepMainDisabled == 0) m.SetEnabled(true);
            if (m.AutoUpdate.Active == 0) Hide();
        }
    }
    SelectStoredWeg();
}

void TFormDatTransfer::ResetAfterSession(int reason) {
    TMainForm& m = *MainForm;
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
        if (m.ProgressBarAktion != nullptr) m.ProgressBarAktion->SetPosition(0);
        ResetDone = 1;
        return;
    }
    GroupBoxAktion->SetEnabled(true);
    ShowServerState(!ButtonDatTransOK->Enabled());
    GroupBoxWeg->SetEnabled(true);
    if (m.ProgressBarAktion != nullptr) m.ProgressBarAktion->SetPosition(0);
    ResetDone = 1;
    if (StartMode == 19) return;
    if (StartMode != 12 && StartMode != 16 && StartMode != 6) LAllgAktionTxt->SetVisible(false);
    if (m.PanelDaten != nullptr) m.PanelDaten->SetVisible(false);
}

void TFormDatTransfer::AbortSession(int mode) {
    TMainForm& m = *MainForm;
    TimerUserRequest->SetEnabled(false);
    ShowConnectState(false);
    TimerConnect->SetEnabled(false);
    TimerCtrl->SetEnabled(false);
    if (m.KeepMainDisabled == 0) m.SetEnabled(true);
    EditPassw->SetText("");
    EditKey->SetText("");
    if (mode == 0) AddInfoLine(TxtAbortUser);
    if (CfgClass != nullptr) CfgClass->UserAbort = 1;
    // Posted: the end runs after this handler, never inside the engine's own call.
    if (m.ResultWord != 1 && (CfgClass != nullptr || CfgClassActive != 0))
        rtl::PostMessage(Handle(), WM_LINK_ABORT, 99, 0);
    if (mode == 1 && ClosingByButton != 0) {
        ClosingByButton = 0;
        Close();
    }
}

void TFormDatTransfer::StopConnTimers() {
    for (TTimer* t : {TimerUserRequest, TimerCfgData, TimerCtrl, TimerKeepAlive, TimerConnect, DestroyClass})
        t->SetEnabled(false);
}

void TFormDatTransfer::DestroyClassTimer(TObject*) {
    TMainForm& m = *MainForm;
    if (m.TraceLevel == 9) m.WriteLog("DestroyClassTimer");
    DestroyClass->SetEnabled(false);
    if (CfgClass != nullptr) {
        // A configuration the engine received is opened below, after the engine is gone.
        DeleteEngine(true);
        ButtonDatTransAbb->SetEnabled(true);
    }
    if (m.TraceLevel == 9) m.WriteLog("DestroyClassTimer Return Value: " + std::to_string(m.ResultWord));
    if (m.ResultWord != 1) return;
    if (m.TraceLevel == 9)
        m.WriteLog(std::string("DestroyClassTimer DisconnectValue: ") +
                   (AbortTextShown != 0 ? "true" : "false"));
    if (RadioButtonEmpf->Checked() || RadioButtonEmpfoAns->Checked()) {
        m.OpenReceivedCfg(RadioButtonEmpfoAns->Checked() ? 2 : 0);
        EnableSendAfterReceive();
        if (m.KeepMainDisabled == 0) m.SetEnabled(true);
        if (m.AutoUpdate.Active == 0) Hide();
    }
    // Whatever was received and not opened now is never opened by a later connection.
    m.DropReceivedCfg();
    // The receive is complete: the dialog has done its work.
    ButtonDatTransAbbClick(nullptr);
}

void TFormDatTransfer::EnableSendAfterReceive() {
    if (MainForm->CfgData.Kopf.CfgName[0] != 0 || SendLocked == 0) RadioButtonSenden->SetEnabled(true);
}

void TFormDatTransfer::ButtonVerbTrennenClick(TObject* Sender) {
    MainForm->WriteLog("Button Trennen");
    if (Sender == ButtonVerbTrennen && MainForm->AutoUpdate.Active != 0) MainForm->SetAutoUpdateStep(7);
    AbortSession(0);
}

void TFormDatTransfer::ButtonDatTransAbbClick(TObject* Sender) {
    ClosingByButton = 1;
    if (Sender == ButtonDatTransAbb && MainForm->AutoUpdate.Active != 0) MainForm->SetAutoUpdateStep(7);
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
    if (MainForm != nullptr) {
        MainForm->HelpContext = 1;
        // However the dialog goes, the main window is usable again.
        if (MainForm->KeepMainDisabled == 0) MainForm->SetEnabled(true);
    }
}

void TFormDatTransfer::ButtonBackgroundClick(TObject*) {
    if (MainForm->KeepMainDisabled == 0) MainForm->SetEnabled(true);
    Hide();
}
