// The unattended run every start begins with: the timer opens the helpdesk view and the
// transfer dialog with the command line's way and fields (without a command line the USB way,
// waiting for a device) and presses its start button, and on the central-server way the
// device connect once the server has registered the connection. And the entry into the
// transfer dialog's automatic update.
#include "ui/main/Main.h"

#include "link/Cfgdatenfkt.h"
#include "rtl/Timer.h"
#include "rtl/Utf8.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <cstring>

void TMainForm::CopyCmdLineToDatTransfer() {
    TFormDatTransfer* d = FormDatTransfer;
    if (d == nullptr) return;
    TRadioButton* const ways[8] = {d->RadioButtonUSB,     d->RadioButtonISDNISDN, d->RadioButtonISDNGSM,
                                   d->RadioButtonModPSTN, d->RadioButtonModGSM,   d->RadioButtonTCP,
                                   d->RadioButtonSeriell, d->RadioButtonKZV};
    for (TRadioButton* r : ways)
        r->SetChecked(false);
    if (AutoHlpDskParams.ConnType < 8) ways[AutoHlpDskParams.ConnType]->SetChecked(true);
    d->RadioButtonHlpDsk->SetChecked(true);
    // The layout first (it empties the user field of most actions), then the fields, each to
    // its field's length.
    d->UpdateWegControls();
    // The limit counts characters, not the bytes of a name with umlauts.
    auto put = [](TEdit* e, const std::string& text) {
        e->SetText(e->MaxLength > 0 ? rtl::Utf8Mid(text, 0, static_cast<std::size_t>(e->MaxLength)) : text);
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
    case 1:
        AutoHlpDskStep = 0;
        // The helpdesk view first, as its button opens it; the session then shows in it.
        AdvSmoothButtonHlpDskClick(AdvSmoothButtonHlpDsk);
        if (FormDatTransfer == nullptr) return;
        CopyCmdLineToDatTransfer();
        FormDatTransfer->ButtonDatTransOKClick(nullptr);
        AutoHlpDskStep = 4;
        TimerAutoHlpDsk->SetEnabled(true);
        return;
    case 3:
        if (FormDatTransfer == nullptr) return;
        // The reconnect shows the dialog in front, whoever closed it.
        FormDatTransfer->ShowInFront();
        if (!CmdLineFields && !FormDatTransfer->RadioButtonUSB->Checked()) {
            // Without a command line the way is the user's: the one chosen in the dialog stays,
            // and its address and password are typed before its Start. Only the USB way of
            // the start waits for a device again by itself.
            FormDatTransfer->AwaitStart();
            return;
        }
        if (CmdLineFields) CopyCmdLineToDatTransfer();
        // Still registered at the central server: only the device is connected again.
        if (FormDatTransfer->ButtonDatTransOK->Enabled())
            FormDatTransfer->ButtonDatTransOKClick(nullptr);
        else
            FormDatTransfer->ButtonDevConnectClick(nullptr);
        return;
    case 4: {
        if (FormDatTransfer == nullptr) return;
        TFormDatTransfer& d = *FormDatTransfer;
        if (!d.ButtonDatTransOK->Enabled() && d.ButtonDevConnect->Enabled()) {
            // The central server registered the connection: the device behind it is next, and
            // the helpdesk run goes on in the helpdesk view.
            WriteLog("Autom. Geraet verbinden");
            d.ButtonDevConnectClick(nullptr);
            return;
        }
        TimerAutoHlpDsk->SetEnabled(true);
        return;
    }
    case 2:
        WriteLog("Prg Beenden");
        TimerAutoHlpDsk->SetInterval(1000);
        TimerAutoHlpDsk->SetEnabled(true);
        if (HlpDskFrame != nullptr) {
            WriteLog("FrameHlpDskDlg Beenden");
            delete HlpDskFrame;
        }
        if (FormDatTransfer != nullptr) WriteLog("Datform Abb");
        AutoHlpDskStep = 5;
        return;
    case 5:
        DeleteHelpdeskEngine();
        TimerCloseHlpDsk->SetEnabled(false);
        TimerAutoHlpDsk->SetEnabled(false);
        WriteLog("Fkt Close");
        Close();
        // The exit's save question answered Cancel: the program goes on, so its window comes
        // back instead of staying hidden with nothing left to click.
        if (!Exited) {
            SetEnabled(true);
            SetVisible(true);
        }
        return;
    default:
        return;
    }
}

void TMainForm::DeleteHelpdeskEngine() {
    if (FormDatTransfer == nullptr || FormDatTransfer->CfgClass == nullptr) return;
    WriteLog("delete CfgDaten_Fkt");
    FormDatTransfer->StopConnTimers();
    delete FormDatTransfer->CfgClass;
    FormDatTransfer->CfgClass = nullptr;
    FormDatTransfer->CfgClassActive = 0;
}

void TMainForm::EndHelpdeskRun() {
    WriteLog("Hlpdsk Ende ohne Kommandozeile");
    AutoHlpDskStep = 0;
    TimerAutoHlpDsk->SetEnabled(false);
    Doc().ConnectLock = 0;
    DeleteHelpdeskEngine();
    if (FormDatTransfer != nullptr) FormDatTransfer->Hide();
    // The editor as with the configuration the view gave back, or with none.
    EnableCfgMenus(TreeView != nullptr && TreeView->Visible());
}

void TMainForm::BeginAutoUpdate(bool openCustomer) {
    if (FormDatTransfer != nullptr) FormDatTransfer->BeginAutoUpdate(openCustomer);
}

void TMainForm::SetAutoUpdateStep(int step) {
    if (FormDatTransfer != nullptr) FormDatTransfer->AutoUpdateStep = static_cast<std::uint32_t>(step);
}
