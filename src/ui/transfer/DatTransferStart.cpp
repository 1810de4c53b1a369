// The transfer dialog's start button: the inputs are checked, the way gives the link type and
// the address, the action the connection mode, and the engine is created for them.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Clock.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/TransferAction.h"
#include "ui/transfer/TransferAddress.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/RichEdit.h"

#include <cstring>

namespace {

struct TStart {
    int linkType = 0;
    std::string address;
    std::string fileName;
    int mode = 0;
    int boardIndex = 0;
    std::string moduleKey;
    std::string histCount;
};

void Message(const std::string& text) {
    rtl::MsgBox(text, "", rtl::MB_OK);
}

} // namespace

void TFormDatTransfer::TakeUserName() {
    char(&user)[sizeof Doc().CfgData.Kopf.UserName] = Doc().CfgData.Kopf.UserName;
    std::memset(user, 0, sizeof user);
    // Code page 1252 as every text of the record: 20 typed characters are 20 bytes, and no
    // character is cut in half.
    rtl::ToRecordText(user, 21, EditUser->Text());
}

void TFormDatTransfer::ButtonDatTransOKClick(TObject*) {
    TConnectionState& c = Conn();
    if (DestroyClass->Enabled()) return;

    DeleteEngine();
    Host().ShowActionText(Ctx().MsgAllgText("MsgAktionTxt"));
    AbortTextShown = 0;
    ResetDone = 0;
    if (c.AutoUpdate.Active == 0) RichEditVerbInfos->Lines().Clear();
    TimerUserRequest->SetInterval(15000);

    if (EditUser->Enabled() && EditUser->Text().empty()) return Message(MsgTxt[7]);
    if (!SerialWay() && !UsbWay() && EditPassw->Text().empty()) return Message(MsgTxt[9]);
    TakeUserName();
    if (StartMode != 6 && RadioButtonSenden->Checked() && !Host().WriteSendImage()) return;
    // A helpdesk connection keeps the dialog hidden (the terminal's closing shows it no more)
    // until the view closes. Only the helpdesk's: no other connection clears the mark, which
    // would leave every later edit unmarked.
    if (StartMode == 6) Doc().ConnectLock = 1;

    const rtl::TIniFile ini(Ctx().SettingsFileName());
    const std::string rudoHost = ini.ReadString("Rudo", "RudoHost", "");
    const std::string prefix = ini.ReadString("Rudo", "Amt", "");
    const std::string password =
        ServerWay() ? EditPassw->Text() : Global_Fkt::ScrambleText(EditPassw->Text());

    TStart s;
    int wayCode = 0;
    TRadioButton* way = nullptr;
    for (TRadioButton* r : Ways)
        if (r->Checked()) way = r;
    if (way != nullptr && !DialWay()) c.LastWeg = way->Caption();

    if (SerialWay()) {
        s.linkType = 2;
        s.address = transfer::SerialPortName(ComboBoxSerielle->Text());
    } else if (DialWay()) {
        if (!transfer::CheckCallNumber(EditRufNr->Text())) return Message(MsgTxt[2]);
        if (rudoHost.empty()) return Message(MsgTxt[5]);
        if (CfgClassActive == 0 && RudoAutoStart == "1") Host().StartStopDialProgram();
        rtl::Sleep(500);
        const char* suffix = "C4";
        if (RadioButtonISDNISDN->Checked()) {
            s.linkType = 0;
            wayCode = 1;
            suffix = "C18";
        } else if (RadioButtonISDNGSM->Checked()) {
            s.linkType = 0;
            wayCode = 3;
            suffix = "C11";
        } else {
            s.linkType = 1;
            wayCode = RadioButtonModGSM->Checked() ? 3 : 5;
        }
        s.address = prefix + EditRufNr->Text() + suffix;
        c.LastWeg = way->Caption();
    } else if (TcpWay() || ServerWay()) {
        if (ServerWay() && !EditKey->Text().empty() && EditKey->Text().size() < 32) {
            Message(MsgTxt[19]);
            if (Visible()) EditKey->SetFocus();
            return;
        }
        std::string key;
        s.address = transfer::TcpAddress(EditRufNr->Text(), EditIp5->Text(), key);
        if (!key.empty()) return Message(Ctx().MsgAllgText(key));
        if (ServerWay()) {
            s.linkType = 5;
            s.moduleKey = EditKey->Text();
            wayCode = 9;
        } else {
            s.linkType = 3;
            wayCode = 4;
        }
    } else if (UsbWay()) {
        s.linkType = 4;
    }

    // The action; the first rule that applies.
    TTransferAction action;
    if (!ChooseAction(TActionFor::Start, action)) return;
    s.mode = action.mode;
    s.boardIndex = action.boardIndex;
    s.fileName = action.fileName;
    s.histCount = action.histCount;

    if (Doc().CfgKunde.FernzuOn == 0 && (s.linkType == 0 || s.linkType == 1 || s.linkType == 3) &&
        (s.mode == Cfg_Daten_Fkt::CFG_SENDEN || s.mode == Cfg_Daten_Fkt::VOICE_SENDEN) &&
        rtl::MsgBox(MsgTxt[8], "", rtl::MB_OKCANCEL) != rtl::IDOK)
        return;

    ButtonDatTransOK->SetEnabled(false);
    ButtonVerbTrennen->SetEnabled(true);
    GroupBoxAktion->SetEnabled(false);
    GroupBoxWeg->SetEnabled(false);
    StoreNumberHistory();
    ReadWriteUsrFile(0);
    EditPassw->SetText("");
    EditKey->SetText("");
    LoginOffered = false;

    // The server way begins with the start message; no other way speaks to a server.
    c.KZVState = ServerWay() ? 1 : 0;
    Conn().Window = this;
    CfgClass = new Cfg_Daten_Fkt(ButtonDatTransOK, Handle(), s.linkType, s.address, s.fileName, s.mode,
                                 password, TimerCfgData, TimerCtrl, TimerUserRequest, s.boardIndex,
                                 s.moduleKey, s.histCount, Host().EngineHost());
    c.ActiveEngine = CfgClass;
    ExchangeEditorName(0);
    if (s.mode == Cfg_Daten_Fkt::VOICE_EMPF) {
        CfgClass->OhneAnsagen =
            action.withoutAnnouncements || StartMode == 6 || RadioButtonHlpDsk->Checked() ? 1 : 0;
    }
    if (ResetDone != 0) {
        DeleteEngine();
        ShowIdle();
        return;
    }
    CfgClassActive = 1;
    if (ServerWay()) ShowConnectState(true);
    if (!ServerWay() && (s.mode == Cfg_Daten_Fkt::TERMINAL || RadioButtonTerminal->Checked() ||
                         RadioButtonHistory->Checked()))
        Host().Command(1, 0, 1, "");
    if ((SerialWay() && CfgClass != nullptr) || UsbWay()) {
        Trace("TimerConnect Start 1");
        TimerConnect->SetEnabled(true);
    }
    // A USB device makes itself known only once it is plugged in and switched on; until then
    // the box would stay empty for the whole answer time while the ways stand locked.
    if (UsbWay() && CfgClass != nullptr && CfgClass->Connected == 0)
        AddInfoLine(Global_Fkt::ReplacePlaceholder(Ctx().Text("FormDatTrans", "MsgUsbWarten"), "%1",
                                                   std::to_string(TimerCfgData->Interval() / 1000)));
    // The helpdesk view tells the device's paths apart by the way of its connection.
    c.WayCode = wayCode;
}

void TFormDatTransfer::AwaitStart() {
    // The deletion timer ends that engine itself.
    if (!DestroyClass->Enabled()) DeleteEngine();
    ShowIdle();
    UpdateWegControls();
}

void TFormDatTransfer::ShowIdle() {
    ButtonDatTransOK->SetEnabled(true);
    ButtonVerbTrennen->SetEnabled(false);
    ButtonDatTransAbb->SetEnabled(true);
    GroupBoxAktion->SetEnabled(true);
    if (StartMode != 6 && StartMode != 19 && StartMode != 28 && StartMode != 29)
        LAllgAktionTxt->SetVisible(false);
    GroupBoxWeg->SetEnabled(true);
}
