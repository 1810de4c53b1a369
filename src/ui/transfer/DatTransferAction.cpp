// The transfer dialog's action choice: the first rule that applies turns the selected action
// (or the dialog's start mode) into a connection mode, the firmware file and the extra
// arguments. The start button and the central server's device connect share it.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "link/CfgdatenfktHost.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/TransferAction.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/RichEdit.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

/// The announcements the image writer listed, as the engine sends them ahead of the
/// configuration; the number of them.
std::uint32_t TakeAnnouncements(const TCfgDocument& doc, devlink::EngineHost& host) {
    const TAnsageDir& dir = doc.AnsageDir;
    devlink::AnnouncementTables* tables = host.Announcements();
    const std::uint32_t count = std::min<std::uint32_t>(dir.Count, devlink::kDeviceVoiceEntries);
    if (tables == nullptr) return count;
    tables->local.fill({});
    tables->localCount = count;
    tables->localTotal = dir.TotalSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        const TAnsageEntry& e = dir.Entry[i];
        devlink::LocalAnnouncement& l = tables->local[i];
        l.name.assign(e.Name, strnlen(e.Name, sizeof e.Name));
        l.size = e.Size;
        l.start = e.Start;
        l.end = e.End;
        l.number = e.Number;
        l.checksum = e.Checksum;
    }
    return count;
}

} // namespace

bool TFormDatTransfer::ChooseAction(TActionFor caller, TTransferAction& a) {
    TAutoUpdateState& update = Conn().AutoUpdate;
    const bool device = caller == TActionFor::ServerDevice;
    // The start on the central-server way only registers: the device's own connect runs the
    // key routines and chooses the firmware.
    const bool local = device || !ServerWay();
    a = TTransferAction{};

    if (RadioButtonEmpf->Checked() || RadioButtonEmpfoAns->Checked()) {
        a.mode = Cfg_Daten_Fkt::VOICE_EMPF;
        a.withoutAnnouncements = RadioButtonEmpfoAns->Checked();
    } else if (RadioButtonSenden->Checked()) {
        if (!device) {
            if (!Host().StorePages()) return false;
            // An update this send finds needed logs in as this send did.
            update.User = EditUser->Text();
            update.Pwd = EditPassw->Text();
        }
        // The image writer has just listed the announcements the configuration uses: with any
        // of them they go up first.
        a.mode = TakeAnnouncements(Doc(), Host().EngineHost()) > 0 ? Cfg_Daten_Fkt::VOICE_SENDEN
                                                                   : Cfg_Daten_Fkt::CFG_SENDEN;
    } else if (RadioButtonUpdate->Checked()) {
        if (local) {
            std::string file;
            if (TimerAutoUpdate->Enabled()) {
                file = update.FwFile;
            } else {
                rtl::FileDialogRequest request;
                request.filter = Ctx().Text("FileDialog", "FirmwareFiles") + "|*.bin";
                request.defaultExt = "bin";
                request.initialDir = (device ? Ctx().DataPath : Ctx().UserPath) + "Betriebssoftware";
                std::vector<std::string> files;
                if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return false;
                file = files.front();
            }
            if (!rtl::FileExists(file)) {
                rtl::MsgBox(MsgTxt[0], "", rtl::MB_OK);
                return false;
            }
            RichEditVerbInfos->Lines().Add(file);
            // The engine opens the file itself: it gets the name as the file system spells it.
            a.fileName = rtl::ResolveCase(file);
        }
        a.boardIndex = std::max(0, CoBoxBgUpDate->ItemIndex());
        a.mode =
            a.boardIndex == 1 && !SerialWay() ? Cfg_Daten_Fkt::PRG_UPLOAD_REMOTE : Cfg_Daten_Fkt::PRG_UPLOAD;
    } else if (RadioButtonTerminal->Checked()) {
        a.boardIndex = std::max(0, CoBoxBgTerm->ItemIndex());
        a.mode = a.boardIndex == 1 && !SerialWay() ? Cfg_Daten_Fkt::TERMINAL_REMOTE : Cfg_Daten_Fkt::TERMINAL;
        if (!ServerWay()) ButtonDatTransAbb->SetEnabled(false);
    } else if (StartMode == 6 || Host().HelpdeskViewShown() || RadioButtonHlpDsk->Checked()) {
        if (StartMode != 6 && !Host().HelpdeskViewShown() && local) {
            // The helpdesk action chosen in the plain dialog: the helpdesk view comes first.
            StartMode = 6;
            if (!Host().EnterHelpdesk()) return false;
        }
        Host().ShowHelpdeskDataPanel();
        a.mode = Cfg_Daten_Fkt::VOICE_EMPF;
        a.withoutAnnouncements = true;
    } else if (StartMode == 12 || (device && StartMode == 17)) {
        a.mode = Cfg_Daten_Fkt::KEY_CHECK;
    } else if (RadioButtonBSIKey->Checked() || RadioButtonBSIScKey->Checked() ||
               RadioButtonCHIASMUSKey->Checked()) {
        if (local) {
            const TKeySource source = RadioButtonBSIKey->Checked()     ? TKeySource::KeyFile
                                      : RadioButtonBSIScKey->Checked() ? TKeySource::SmartCard
                                                                       : TKeySource::Manual160;
            if (!Host().LoadKey(source)) return false;
        }
        a.mode = Cfg_Daten_Fkt::KEY_CHECK;
    } else if (StartMode == 16) {
        a.mode = Cfg_Daten_Fkt::KEY_PROVIDER;
    } else if (RadioButtonAESKey->Checked()) {
        if (local && !Host().LoadKey(TKeySource::ManualAes)) return false;
        a.mode = Cfg_Daten_Fkt::KEY_PROVIDER;
    } else if (StartMode == 19) {
        a.mode = Cfg_Daten_Fkt::GSM_PROVIDER;
    } else if (RadioButtonHistory->Checked()) {
        a.mode = Cfg_Daten_Fkt::HISTORY;
        const int i = CoboBoxHist->ItemIndex();
        a.boardIndex = i >= 0 && i < 12 ? static_cast<int>(HistTypCode[i]) : 12;
        a.histCount = EditHistAnz->Text();
    } else if (StartMode == 29) {
        a.mode = Cfg_Daten_Fkt::JEZ_MESS_ALARM;
    } else if (StartMode == 28) {
        a.mode = Cfg_Daten_Fkt::JEZ_MESS_RUHE;
    } else if (RadioButtonCfgDel->Checked()) {
        // The device's configuration is deleted only on the typed confirmation, also for a
        // device reached through the server.
        std::string ok = EditOK->Text();
        for (char& c : ok)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ok != "OK") {
            rtl::MsgBox(MsgTxt[6], "", rtl::MB_OK);
            return false;
        }
        a.mode = Cfg_Daten_Fkt::CFG_DELETE;
        EditOK->SetText("");
    } else if (RadioButtonKZVGMA->Checked()) {
        a.mode = Cfg_Daten_Fkt::KZV_GMA;
    }
    if (a.mode == 0) {
        rtl::MsgBox(TxtNoAktion, "", rtl::MB_OK);
        return false;
    }
    return true;
}
