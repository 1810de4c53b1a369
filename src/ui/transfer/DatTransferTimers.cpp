// The transfer dialog's supervision of a running connection: resending an unanswered command,
// the minute without traffic, the login, the keep-alive and the quiet serial line before the
// login.
#include "ui/transfer/FormDatTransfer.h"

#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "link/CfgdatenfktHost.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "ui/transfer/ConnectionState.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/RichEdit.h"

#include <cstdio>

namespace {

/// A terminal, a history output or a kept helpdesk connection is quiet by nature.
bool QuietConnection(const Cfg_Daten_Fkt& e) {
    const std::uint32_t mode = e.ConnMode;
    if ((mode == Cfg_Daten_Fkt::HISTORY_AUSGABE || mode == Cfg_Daten_Fkt::TERMINAL ||
         mode == Cfg_Daten_Fkt::TERMINAL_REMOTE) &&
        e.Connected != 0)
        return true;
    return mode == Cfg_Daten_Fkt::HELPDESK && e.KeepAliveState == 1;
}

void CloseFwFile(Cfg_Daten_Fkt& e) {
    if (e.FwFile != nullptr) {
        std::fclose(e.FwFile);
        e.FwFile = nullptr;
    }
}

} // namespace

void TFormDatTransfer::TimerCfgDataTimer(TObject*) {
    if (CfgClass == nullptr || QuietConnection(*CfgClass)) return;
    // The engine counts down and resends, except over TCP and the central server, where the
    // stream already carries the command; it logs each step.
    if (CfgClass->AnswerTimeout() != Cfg_Daten_Fkt::TimeoutStep::Exhausted) return;
    const bool unconfirmed = UnconfirmedReceive();
    ResetAfterSession(0);
    if (!unconfirmed) AddInfoLine(MsgTxt[1]);
    if (Conn().AutoUpdate.Active != 0) AutoUpdateStep = 6;
    if (StartMode == 6) {
        // A helpdesk session tells it in its view, where the user looks; a dialog the view no
        // longer shows offers its actions again.
        Host().Command(18, 0, 0, "");
        CfgClass->FwRemaining = -1;
        DeleteEngine();
        if (!Host().HelpdeskDeviceSilent(MsgTxt[1])) {
            StartMode = 1;
            ShowActionChoice();
        }
        return;
    }
    if (ServerWay()) {
        // Only the device behind the server is given up; the registration stays.
        TimerCfgData->SetEnabled(false);
        ButtonDevDisconnectClick(nullptr);
        if (unconfirmed) OpenUnconfirmedReceive(true);
        return;
    }
    CloseFwFile(*CfgClass);
    if (unconfirmed) {
        OpenUnconfirmedReceive(false);
        SelectStoredWeg();
        return;
    }
    if (CfgClassActive != 0) {
        DeleteEngine();
        GroupBoxAktion->SetEnabled(true);
    }
    if (!Conn().KeepOwnerDisabled) rtl::MsgBox(MsgTxt[1]);
    SelectStoredWeg();
}

bool TFormDatTransfer::UnconfirmedReceive() const {
    // Only this connection's own image, stored whole with its sum checked, and only for a
    // receive the user started here: an update or a helpdesk session has its own end.
    return CfgClass != nullptr && CfgClassActive != 0 && CfgClass->ReceivedImageUnconfirmed() &&
           Conn().ResultWord == kCfgReceived && Conn().AutoUpdate.Active == 0 && StartMode != 6 &&
           (RadioButtonEmpf->Checked() || RadioButtonEmpfoAns->Checked());
}

void TFormDatTransfer::OpenUnconfirmedReceive(bool serverStays) {
    // The image is the device's and complete; what is missing is only its word on the end.
    const std::string text = Ctx().Text("CfgDatenFkt", "MsgKonfEndeUnbestaetigt");
    AddInfoLine(text);
    // Behind the central server only the device went: the engine keeps the registration and
    // the dialog waits for the next device.
    if (!serverStays) {
        DeleteEngine(true);
        GroupBoxAktion->SetEnabled(true);
        ButtonDatTransAbb->SetEnabled(true);
    }
    if (!Conn().KeepOwnerDisabled) rtl::MsgBox(text);
    Host().OpenReceivedCfg(RadioButtonEmpfoAns->Checked() ? 2 : 0);
    // Whatever the open did not take is never opened by a later connection.
    DropReceivedCfg();
    EnableSendAfterReceive();
    Host().EnableOwner();
    if (!serverStays) Hide();
}

void TFormDatTransfer::TimerCtrlTimer(TObject*) {
    if (CfgClass == nullptr || QuietConnection(*CfgClass) || Host().MeasurementRunning()) return;
    Ctx().WriteLog("TimerCtrl");
    const bool unconfirmed = UnconfirmedReceive();
    ResetAfterSession(0);
    Ctx().WriteLog("Timer: Gerätefehler, keine Antwort!!!");
    CfgClass->Connected = 0;
    if (unconfirmed) {
        TimerAutoUpdate->SetEnabled(false);
        CloseFwFile(*CfgClass);
        OpenUnconfirmedReceive(false);
        return;
    }
    AddInfoLine(MsgTxt[1]);
    rtl::MsgBox(MsgTxt[1]);
    TimerAutoUpdate->SetEnabled(false);
    // The box may have run the loop: the engine may be gone by now.
    if (CfgClass == nullptr) return;
    if (StartMode == 6) {
        // The view's own disconnect ends the session; the engine goes with that end.
        CfgClass->FwRemaining = -1;
        Host().DisconnectHelpdeskView();
        Host().EnableMainControls(true);
        return;
    }
    CloseFwFile(*CfgClass);
    if (CfgClassActive != 0) DeleteEngine();
}

void TFormDatTransfer::TimerUserRequestTimer(TObject*) {
    TimerUserRequest->SetEnabled(false);
    Ctx().WriteLog("TimerUserRequest");
    const bool update = RadioButtonUpdate->Checked();
    if (CfgClass != nullptr && CfgClass->ExpectedAnswer == 'B' && !update) {
        const std::string text = Ctx().Text("CfgDatenFkt", "MsgNoLoginTestFw");
        Host().EngineHost().AddVerbInfo(text);
        rtl::MsgBox(text);
        CmAbbruchDat(0);
        return;
    }
    if (CfgClass != nullptr && CfgClass->Connected == 0 && !update) return;
    if (update) {
        if (CfgClass != nullptr) {
            Ctx().WriteLog("--> CMD_ENTER_BM");
            CfgClass->SendEnterBootMode('0', 0x20);
        }
        return;
    }
    if (RadioButtonTerminal->Checked()) {
        Host().Command(1, 0, 0, "");
        return;
    }
    ResetAfterSession(0);
    if (CfgClass != nullptr) {
        AddInfoLine(MsgTxt[1]);
        rtl::MsgBox(MsgTxt[1] + " " + CfgClass->Texts[44]);
    }
    CmAbbruchDat(0);
}

void TFormDatTransfer::TimerKeepAliveTimer(TObject*) {
    Ctx().WriteLog("Timer KeepAlive");
    if (CfgClass != nullptr) CfgClass->SendKeepAlive();
}

void TFormDatTransfer::TimerConnectTimer(TObject*) {
    if (CfgClass == nullptr) {
        Trace("Connect Timer: Klasse nicht geladen");
        TimerConnect->SetEnabled(false);
        Trace("TimerConnect Stopp 3");
        return;
    }
    if (CfgClass->Connected != 0) {
        CfgClass->Connected = 0;
        Trace("Connect Timer: Daten vor Connect");
        return;
    }
    Trace("Connect Timer: keine Daten mehr");
    TimerConnect->SetEnabled(false);
    Trace("TimerConnect Stopp 4");
    if (SerialWay()) CfgClass->Connect();
}

void TFormDatTransfer::RestartAnswerTimer() {
    TimerCfgData->SetEnabled(false);
    TimerCfgData->SetEnabled(true);
}
