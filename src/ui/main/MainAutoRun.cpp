// The unattended run of the command line: the timer opens the transfer dialog with the
// command line's way and fields and presses its start button; an unattended send (a
// configuration file after the nine fields) ends the program with the send's result. And the
// entry into the transfer dialog's automatic update.
#include "ui/main/Main.h"

#include "link/Cfgdatenfkt.h"
#include "rtl/Timer.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include <cstring>

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\"");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\"");
    return text.substr(first, last - first + 1);
}

/// The connection is over (the dialog was reset after it) and the dialog takes the next start.
bool DialogIdle(const TFormDatTransfer& d) {
    return d.ResetDone != 0 && d.ButtonDatTransOK->Enabled() && !d.ButtonVerbTrennen->Enabled() &&
           !d.DestroyClass->Enabled();
}

} // namespace

void TMainForm::CopyCmdLineToDatTransfer() {
    TFormDatTransfer* d = FormDatTransfer;
    if (d == nullptr) return;
    TRadioButton* const ways[8] = {d->RadioButtonUSB,     d->RadioButtonISDNISDN, d->RadioButtonISDNGSM,
                                   d->RadioButtonModPSTN, d->RadioButtonModGSM,   d->RadioButtonTCP,
                                   d->RadioButtonSeriell, d->RadioButtonKZV};
    for (TRadioButton* r : ways)
        r->SetChecked(false);
    if (AutoHlpDskParams.ConnType < 8) ways[AutoHlpDskParams.ConnType]->SetChecked(true);
    (AutoRunFile.empty() ? d->RadioButtonHlpDsk : d->RadioButtonSenden)->SetChecked(true);
    // The layout first (it empties the user field of most actions), then the fields, each to
    // its field's length.
    d->UpdateWegControls();
    auto put = [](TEdit* e, const std::string& text) {
        e->SetText(e->MaxLength > 0 && text.size() > static_cast<std::size_t>(e->MaxLength)
                       ? text.substr(0, e->MaxLength)
                       : text);
    };
    put(d->EditPassw, AutoHlpDskParams.Password);
    put(d->EditIp5, AutoHlpDskParams.IpAddress);
    put(d->EditUser, AutoHlpDskParams.User);
    put(d->EditKey, AutoHlpDskParams.Key);
    put(d->EditKZV_ID, AutoHlpDskParams.ServerId);
    put(d->EditDevPwd, AutoHlpDskParams.DevPassword);
    const std::string number = AutoHlpDskParams.CallNumber;
    const int limit = d->EditRufNr->MaxLength;
    d->EditRufNr->SetText(
        limit > 0 && number.size() > static_cast<std::size_t>(limit) ? number.substr(0, limit) : number);
}

void TMainForm::TimerAutoHlpDskTimer(TObject*) {
    TimerAutoHlpDsk->SetEnabled(false);
    switch (AutoHlpDskStep) {
    case 1: {
        AutoHlpDskStep = 0;
        // Without fields the helpdesk view starts its own run once it exists.
        if (!CmdLineFields) return;
        const std::size_t sep = CmdLineRest.find(';');
        AutoRunFile = sep == std::string::npos ? std::string() : Trimmed(CmdLineRest.substr(sep + 1));
        if (!AutoRunFile.empty()) {
            WriteLog("Autom. Senden: " + AutoRunFile);
            if (OpenCfg(AutoRunFile) != 0 || CfgData.Kopf.CfgName[0] == 0) {
                WriteLog("Autom. Senden: Datei nicht lesbar");
                AutoRunResult = 2;
                Close();
                return;
            }
        }
        OpenDatTransfer(AutoRunFile.empty() ? "6" : "1");
        CopyCmdLineToDatTransfer();
        DeviceTookCfg = 0;
        AutoRunDevPressed = false;
        FormDatTransfer->ButtonDatTransOKClick(nullptr);
        if (!AutoRunFile.empty() && FormDatTransfer->CfgClass == nullptr) {
            WriteLog("Autom. Senden: Start abgelehnt");
            AutoRunResult = 3;
            Close();
            return;
        }
        AutoHlpDskStep = 4;
        TimerAutoHlpDsk->SetEnabled(true);
        return;
    }
    case 3:
        if (FormDatTransfer == nullptr) return;
        CopyCmdLineToDatTransfer();
        // Still registered at the central server: only the device is connected again.
        if (FormDatTransfer->ButtonDatTransOK->Enabled())
            FormDatTransfer->ButtonDatTransOKClick(nullptr);
        else
            FormDatTransfer->ButtonDevConnectClick(nullptr);
        return;
    case 4: {
        if (FormDatTransfer == nullptr) return;
        TFormDatTransfer& d = *FormDatTransfer;
        if (!AutoRunDevPressed && !d.ButtonDatTransOK->Enabled() && d.ButtonDevConnect->Enabled()) {
            // The central server registered the connection: the device behind it is next.
            AutoRunDevPressed = true;
            AutoRunDevEnds = d.DeviceSessionsEnded;
            const std::uint32_t asked = d.DeviceConnectsSent;
            WriteLog("Autom. Geraet verbinden");
            d.ButtonDevConnectClick(nullptr);
            if (AutoRunFile.empty()) return; // the helpdesk run goes on in the helpdesk view
            if (d.DeviceConnectsSent == asked) {
                // The connect stopped before asking the server (its message was shown).
                WriteLog("Autom. Senden: Start abgelehnt");
                AutoRunResult = 3;
                AutoHlpDskStep = 5;
            }
            TimerAutoHlpDsk->SetEnabled(true);
            return;
        }
        // The send's end: the dialog is idle again, or the server ended the device connection.
        const bool deviceEnded = AutoRunDevPressed && d.DeviceSessionsEnded != AutoRunDevEnds;
        if (!AutoRunFile.empty() && (DialogIdle(d) || deviceEnded)) {
            // The unattended send is over: its result is the program's.
            AutoRunResult = DeviceTookCfg != 0 ? 0 : 1;
            WriteLog("Autom. Senden Ende: " + std::to_string(AutoRunResult));
            AutoHlpDskStep = 5;
        }
        TimerAutoHlpDsk->SetEnabled(true);
        return;
    }
    case 2:
        WriteLog("Prg Beenden");
        TimerAutoHlpDsk->SetInterval(1000);
        TimerAutoHlpDsk->SetEnabled(true);
        AutoHlpDskStep = 5;
        return;
    case 5:
        if (FormDatTransfer != nullptr && FormDatTransfer->CfgClass != nullptr) {
            WriteLog("delete CfgDaten_Fkt");
            FormDatTransfer->StopConnTimers();
            delete FormDatTransfer->CfgClass;
            FormDatTransfer->CfgClass = nullptr;
            FormDatTransfer->CfgClassActive = 0;
        }
        TimerCloseHlpDsk->SetEnabled(false);
        TimerAutoHlpDsk->SetEnabled(false);
        WriteLog("Fkt Close");
        Close();
        return;
    default:
        return;
    }
}

void TMainForm::BeginAutoUpdate(bool openCustomer) {
    AutoUpdate.Active = 1;
    const std::string name(CfgData.Kopf.CfgName, strnlen(CfgData.Kopf.CfgName, sizeof CfgData.Kopf.CfgName));
    AutoUpdate.FileName = DataPath + name;
    SetAutoUpdateStep(AutoUpdate.FirmwarePending != 0 ? 3 : openCustomer ? 2 : 1);
    if (FormDatTransfer != nullptr) {
        FormDatTransfer->TimerAutoUpdate->SetInterval(200);
        FormDatTransfer->TimerAutoUpdate->SetEnabled(true);
    }
}

void TMainForm::SetAutoUpdateStep(int step) {
    if (FormDatTransfer != nullptr) FormDatTransfer->AutoUpdateStep = static_cast<std::uint32_t>(step);
}
