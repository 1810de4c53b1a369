// The transfer dialog's automatic update: a chain of connections it runs by itself once the
// user agreed to update a device's firmware. It fetches the device's configuration, takes the
// customer's back, chooses the firmware that fits the device, sends the configuration with the
// clock, loads the firmware and ends ready, in error or aborted by the user.
#include "ui/transfer/FormDatTransfer.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/Globalfkt.h"
#include "link/Cfgdatenfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "ui/main/Main.h"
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

Global_Fkt* UpdateGf(TMainForm& m) {
    return m.GlobalFkt != nullptr ? m.GlobalFkt : m.StartGlobalFkt;
}

bool WriteCustomerImage(TMainForm& m) {
    if (m.CfgImageWriter) return m.CfgImageWriter(0, "");
    Global_Fkt* g = UpdateGf(m);
    return g != nullptr && ShowImageResult(m.Ctx(), Dyna_Speicher_Fkt::WriteCfgImage(*g, 0, "")) != 0;
}

} // namespace

void TFormDatTransfer::TimerAutoUpdateTimer(TObject*) {
    TMainForm& m = *MainForm;
    GroupBoxAktion->SetVisible(false);
    CheckBox1->SetVisible(false);
    LAllgAktionTxt->SetCaption(TxtAutoUpdate);
    LAllgAktionTxt->SetVisible(true);
    Show();
    if (ServerWay()) {
        EditDevPwd->SetText(m.AutoUpdate.Pwd);
    } else {
        EditUser->SetText(m.AutoUpdate.User);
        EditPassw->SetText(m.AutoUpdate.Pwd);
    }
    // Each step starts with its number cleared: what it starts writes the next.
    switch (AutoUpdateStep) {
    case 1:
        AutoUpdateStep = 0;
        record::TakeSnapshot(m.CfgData, m.CfgKunde, m.CfgHlpDskSave);
        m.WriteLog("HOLE_KONFIG");
        AddInfoLine(TxtUpdateStep[0]);
        RadioButtonEmpf->SetChecked(true);
        ButtonDatTransOKClick(nullptr);
        return;
    case 2:
        AutoUpdateStep = 0;
        m.WriteLog("OPEN_KND");
        m.Doc().ClearBackState();
        m.Doc().ClearCfgModified();
        RestoreCustomerCfg();
        ChooseFirmwareFile();
        return;
    case 3:
        AutoUpdateStep = 0;
        m.WriteLog("UPDATE_FW");
        AddInfoLine(TxtUpdateStep[1]);
        RadioButtonUpdate->SetChecked(true);
        if (CfgClass == nullptr) return;
        CfgClass->ConnMode = Cfg_Daten_Fkt::PRG_UPLOAD;
        CfgClass->SoftwareReqSent = 1;
        if (m.AutoUpdate.FirmwarePending != 0) {
            ChooseFirmwareFile();
            // No fitting or readable file: the choice has ended the run (step 6) with its message.
            if (m.AutoUpdate.FwFile.empty()) return;
            CfgClass->FileName = rtl::ResolveCase(m.AutoUpdate.FwFile);
            CfgClass->SendEnterBootMode('0', 0x20);
        } else {
            CfgClass->FileName = rtl::ResolveCase(m.AutoUpdate.FwFile);
            CfgClass->SendSoftwareReq();
        }
        if (m.PanelDaten != nullptr) m.PanelDaten->SetVisible(true);
        return;
    case 4:
        if (m.AutoUpdate.FirmwarePending != 0) {
            // The device restarts with its new firmware; a new connection sends the
            // configuration once it is up again, three seconds later.
            if (TimerAutoUpdate->Interval() != 3000) {
                AddInfoLine(TxtUpdateStep[2]);
                DeleteEngine();
            } else {
                AddInfoLine(".");
                m.WriteLog("SEND_KND");
                RadioButtonSenden->SetChecked(true);
                AutoUpdateStep = 0;
                ButtonDatTransOKClick(nullptr);
            }
            TimerAutoUpdate->SetInterval(3000);
            return;
        }
        AutoUpdateStep = 0;
        AddInfoLine(TxtUpdateStep[2]);
        m.WriteLog("SEND_KND");
        RadioButtonSenden->SetChecked(true);
        if (Global_Fkt* g = UpdateGf(m)) g->BuildAnsageDir(0);
        if (CfgClass != nullptr) {
            // On the open connection: the clock first, the configuration follows its
            // acknowledgement.
            CfgClass->ConnMode = Cfg_Daten_Fkt::VOICE_SENDEN;
            m.WriteLog("Uhrzeit senden");
            CfgClass->ExpectedAnswer = 0x0E;
            CfgClass->SendClock();
        }
        if (m.PanelDaten != nullptr) m.PanelDaten->SetVisible(true);
        return;
    case 5:
    case 6:
    case 7:
    case 8: {
        const std::uint32_t step = AutoUpdateStep;
        m.WriteLog(step == 6 ? "UPDATE_ABBUCH" : step == 7 ? "UPDATE_USER_ABBRUCH" : "UPDATE_READY");
        TimerAutoUpdate->SetEnabled(false);
        AddInfoLine(MsgTxt[step == 6 ? 25 : step == 7 ? 26 : 24]);
        m.AutoUpdate.Active = 0;
        GroupBoxAktion->SetVisible(true);
        CheckBox1->SetVisible(true);
        LAllgAktionTxt->SetVisible(false);
        m.AutoUpdate.FirmwarePending = 0;
        if ((step == 5 || step == 8) && ServerWay()) {
            EditDevPwd->SetText("");
            m.AutoUpdate.Pwd.clear();
            return;
        }
        m.AutoUpdate.Pwd.clear();
        // The connection ends as after a lost link.
        rtl::SendMessage(Handle(), WM_LINK_ABORT, 99, 0);
        return;
    }
    default:
        return; // waiting for the next step
    }
}

void TFormDatTransfer::ChooseFirmwareFile() {
    TMainForm& m = *MainForm;
    m.AutoUpdate.FwFile.clear();
    const std::string folder = m.DataPath + "Betriebssoftware\\";
    std::vector<transfer::FirmwareCandidate> files;
    for (const std::string& name : rtl::FindFiles(folder, "*.bin")) {
        const std::string path = folder + name;
        std::vector<std::uint8_t> head;
        if (!rtl::ReadFileBytes(rtl::ResolveCase(path), head)) {
            // An unreadable file ends the update with its name, never a run that waits.
            m.AutoUpdate.ErrorText = "Error:" + path;
            m.WriteLog("UPDATE_FILE: " + m.AutoUpdate.ErrorText + "/UPDATE_ABBUCH");
            m.SetAutoUpdateStep(6);
            rtl::MsgBox(m.MsgAllgText("MsgDateiError") + " " + path, "", rtl::MB_OK);
            return;
        }
        head.resize(std::min(head.size(), kFirmwareHead));
        files.push_back({path, transfer::ReadFirmwareInfo(head)});
    }
    const int chosen =
        transfer::ChooseFirmware(files, static_cast<int>(m.CfgData.Geraet.DevTyp), m.AutoUpdate.HwCode);
    if (chosen < 0) {
        m.WriteLog("UPDATE_FILE: /UPDATE_ABBUCH");
        m.SetAutoUpdateStep(6);
        rtl::MsgBox(MsgTxt[23], "", rtl::MB_OK);
        return;
    }
    m.AutoUpdate.FwFile = files[static_cast<std::size_t>(chosen)].path;
    m.WriteLog("UPDATE_FILE: " + m.AutoUpdate.FwFile);
    if (m.AutoUpdate.FirmwarePending == 0) m.SetAutoUpdateStep(4);
}

void TFormDatTransfer::RestoreCustomerCfg() {
    TMainForm& m = *MainForm;
    // Only a kept configuration (one with a name) comes back.
    if (m.CfgHlpDskSave.Data.Kopf.CfgName[0] == 0) return;
    record::RestoreSnapshot(m.CfgHlpDskSave, m.CfgData, m.CfgKunde);
    // The pages and the tree show it; its filling marks nothing modified.
    const std::uint8_t ready = m.FramesReady;
    m.FramesReady = 0;
    m.LoadFrames();
    m.FramesReady = ready;
    if (Global_Fkt* g = UpdateGf(m)) g->BuildTreeView();
    std::memset(&m.CfgHlpDskSave, 0, sizeof m.CfgHlpDskSave);
    record::TakeSnapshot(m.CfgData, m.CfgKunde, m.CfgSnapshot);
    m.Doc().ClearBackState();
    m.UpdateCaption();
    WriteCustomerImage(m);
}
