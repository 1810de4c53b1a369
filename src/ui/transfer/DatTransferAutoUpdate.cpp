// The transfer dialog's automatic update: a chain of connections it runs by itself once the
// user agreed to update a device's firmware. It fetches the device's configuration, takes the
// customer's back, chooses the firmware that fits the device, sends the configuration with the
// clock, loads the firmware and ends ready, in error or aborted by the user.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/FirmwareChoice.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"

#include <cstring>

namespace {

constexpr std::size_t kFirmwareHead = 100;

} // namespace

void TFormDatTransfer::BeginAutoUpdate(bool openCustomer) {
    TAutoUpdateState& u = Conn().AutoUpdate;
    u.Active = 1;
    u.StepRunning = 0;
    const TCfgData& d = Doc().CfgData;
    const std::string name = rtl::FromRecordText(d.Kopf.CfgName);
    const std::uint32_t t = d.Geraet.DevTyp;
    u.FileName = Ctx().DataPath + name + "." + (t <= 12 ? Ctx().TypText[t] : std::string());
    AutoUpdateStep = u.FirmwarePending != 0 ? 3 : openCustomer ? 2 : 1;
    TimerAutoUpdate->SetInterval(200);
    TimerAutoUpdate->SetEnabled(true);
}

void TFormDatTransfer::TimerAutoUpdateTimer(TObject*) {
    TAutoUpdateState& u = Conn().AutoUpdate;
    TCfgDocument& doc = Doc();
    GroupBoxAktion->SetVisible(false);
    CheckBox1->SetVisible(false);
    LAllgAktionTxt->SetCaption(TxtAutoUpdate);
    LAllgAktionTxt->SetVisible(true);
    Show();
    if (ServerWay()) {
        EditDevPwd->SetText(u.Pwd);
    } else {
        EditUser->SetText(u.User);
        EditPassw->SetText(u.Pwd);
    }
    // Each step starts with its number cleared: what it starts writes the next.
    switch (AutoUpdateStep) {
    case 1:
        AutoUpdateStep = 0;
        u.StepRunning = 1;
        record::TakeSnapshot(doc.CfgData, doc.CfgKunde, doc.CfgHlpDskSave);
        Ctx().WriteLog("HOLE_KONFIG");
        AddInfoLine(TxtUpdateStep[0]);
        RadioButtonEmpf->SetChecked(true);
        ButtonDatTransOKClick(nullptr);
        return;
    case 2:
        AutoUpdateStep = 0;
        u.StepRunning = 2;
        Ctx().WriteLog("OPEN_KND");
        doc.ClearBackState();
        doc.ClearCfgModified();
        RestoreCustomerCfg();
        ChooseFirmwareFile();
        return;
    case 3:
        AutoUpdateStep = 0;
        u.StepRunning = 3;
        Ctx().WriteLog("UPDATE_FW");
        AddInfoLine(TxtUpdateStep[1]);
        RadioButtonUpdate->SetChecked(true);
        if (CfgClass == nullptr) return;
        CfgClass->ConnMode = Cfg_Daten_Fkt::PRG_UPLOAD;
        CfgClass->SoftwareReqSent = 1;
        if (u.FirmwarePending != 0) {
            ChooseFirmwareFile();
            // No fitting or readable file: the choice has ended the run (step 6) with its message.
            if (u.FwFile.empty()) return;
            CfgClass->FileName = rtl::ResolveCase(u.FwFile);
            CfgClass->SendEnterBootMode('0', 0x20);
        } else {
            CfgClass->FileName = rtl::ResolveCase(u.FwFile);
            CfgClass->SendSoftwareReq();
        }
        Host().ShowTransferPanel(true);
        return;
    case 4:
        u.StepRunning = 4;
        if (u.FirmwarePending != 0) {
            // The device restarts with its new firmware; a new connection sends the
            // configuration once it is up again, three seconds later.
            if (TimerAutoUpdate->Interval() != 3000) {
                AddInfoLine(TxtUpdateStep[2]);
                DeleteEngine();
            } else {
                AddInfoLine(".");
                Ctx().WriteLog("SEND_KND");
                RadioButtonSenden->SetChecked(true);
                AutoUpdateStep = 0;
                ButtonDatTransOKClick(nullptr);
            }
            TimerAutoUpdate->SetInterval(3000);
            return;
        }
        AutoUpdateStep = 0;
        AddInfoLine(TxtUpdateStep[2]);
        Ctx().WriteLog("SEND_KND");
        RadioButtonSenden->SetChecked(true);
        if (args_.Gf != nullptr) args_.Gf->BuildAnsageDir(0);
        if (CfgClass != nullptr) {
            // On the open connection: the clock first, the configuration follows its
            // acknowledgement.
            CfgClass->ConnMode = Cfg_Daten_Fkt::VOICE_SENDEN;
            Ctx().WriteLog("Uhrzeit senden");
            CfgClass->ExpectedAnswer = 0x0E;
            CfgClass->SendClock();
        }
        Host().ShowTransferPanel(true);
        return;
    case 5:
    case 6:
    case 7:
    case 8: {
        const std::uint32_t step = AutoUpdateStep;
        Ctx().WriteLog(step == 6 ? "UPDATE_ABBUCH" : step == 7 ? "UPDATE_USER_ABBRUCH" : "UPDATE_READY");
        TimerAutoUpdate->SetEnabled(false);
        AddInfoLine(MsgTxt[step == 6 ? 25 : step == 7 ? 26 : 24]);
        u.Active = 0;
        GroupBoxAktion->SetVisible(true);
        CheckBox1->SetVisible(true);
        LAllgAktionTxt->SetVisible(false);
        u.FirmwarePending = 0;
        if ((step == 5 || step == 8) && ServerWay()) {
            EditDevPwd->SetText("");
            u.Pwd.clear();
            return;
        }
        u.Pwd.clear();
        // The connection ends as after a lost link.
        rtl::SendMessage(Handle(), WM_LINK_ABORT, 99, 0);
        return;
    }
    default:
        return; // waiting for the next step
    }
}

void TFormDatTransfer::ChooseFirmwareFile() {
    TAutoUpdateState& u = Conn().AutoUpdate;
    u.FwFile.clear();
    const std::string folder = Ctx().DataPath + "Betriebssoftware\\";
    std::vector<transfer::FirmwareCandidate> files;
    for (const std::string& name : rtl::FindFiles(folder, "*.bin")) {
        const std::string path = folder + name;
        std::vector<std::uint8_t> head;
        if (!rtl::ReadFileBytes(rtl::ResolveCase(path), head)) {
            // An unreadable file ends the update with its name, never a run that waits.
            u.ErrorText = "Error:" + path;
            Ctx().WriteLog("UPDATE_FILE: " + u.ErrorText + "/UPDATE_ABBUCH");
            AutoUpdateStep = 6;
            rtl::MsgBox(Ctx().MsgAllgText("MsgDateiError") + " " + path, "", rtl::MB_OK);
            return;
        }
        head.resize(std::min(head.size(), kFirmwareHead));
        files.push_back({path, transfer::ReadFirmwareInfo(head)});
    }
    const int chosen =
        transfer::ChooseFirmware(files, static_cast<int>(Doc().CfgData.Geraet.DevTyp), u.HwCode);
    if (chosen < 0) {
        Ctx().WriteLog("UPDATE_FILE: /UPDATE_ABBUCH");
        AutoUpdateStep = 6;
        rtl::MsgBox(MsgTxt[23], "", rtl::MB_OK);
        return;
    }
    u.FwFile = files[static_cast<std::size_t>(chosen)].path;
    Ctx().WriteLog("UPDATE_FILE: " + u.FwFile);
    if (u.FirmwarePending == 0) AutoUpdateStep = 4;
}

void TFormDatTransfer::RestoreCustomerCfg() {
    TCfgDocument& doc = Doc();
    // Only a kept configuration (one with a name) comes back.
    if (doc.CfgHlpDskSave.Data.Kopf.CfgName[0] == 0) return;
    record::RestoreSnapshot(doc.CfgHlpDskSave, doc.CfgData, doc.CfgKunde);
    Host().ReloadPages();
    std::memset(&doc.CfgHlpDskSave, 0, sizeof doc.CfgHlpDskSave);
    record::TakeSnapshot(doc.CfgData, doc.CfgKunde, doc.CfgSnapshot);
    doc.ClearBackState();
    Host().WriteSendImage();
}
