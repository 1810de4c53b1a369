// The transfer dialog on the central-server way: once registered at the server the user
// connects a device by its id, the login and the chosen action run through the server, and the
// device's end keeps the registration for the next device.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/TransferAction.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr const char* kServerTextSection = "FormDatTrans";
/// The disconnect texts of the server's reasons 0 to 6; 7 to 9 have none.
constexpr const char* kDevTrennKeys[7] = {"MsgKZVDevTrenn3", "MsgKZVDevTrenn4", "MsgKZVDevTrenn0",
                                          "MsgKZVDevTrenn1", "MsgKZVDevTrenn2", "MsgKZVDevTrenn5",
                                          "MsgKZVDevTrenn6"};

bool AllDigitsText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void TFormDatTransfer::BindServerControls() {
    LabelKZVInfo = new TLabel(this);
    LabelKZVInfo->SetName("LabelKZVInfo");
    LabelKZVInfo->SetParent(PanelWay->Parent());
    LabelKZVInfo->SetBounds(PanelWay->Left() + 8, PanelWay->Top() + 8, 300, 40);
    LabelKZVInfo->SetVisible(false);
    // The device's id and password are typed while registered, when the way panel gives place
    // to the state text: they stand beside it, where they showed.
    for (TControl* c : std::initializer_list<TControl*>{LabelDev_ID, EditKZV_ID, LabelDevPwd, EditDevPwd}) {
        const int left = c->Left() + PanelWay->Left(), top = c->Top() + PanelWay->Top();
        c->SetParent(PanelWay->Parent());
        c->SetBounds(left, top, c->Width(), c->Height());
    }
    ButtonDevConnect->OnClick = [this](TObject* s) { ButtonDevConnectClick(s); };
    ButtonDevDisconnect->OnClick = [this](TObject* s) { ButtonDevDisconnectClick(s); };
    ButtonDevConnect->SetEnabled(false);
    ButtonDevDisconnect->SetEnabled(false);
    EditKZV_ID->OnKeyPress = [](TObject*, char& k) { Global_Fkt::KeyPressDigits(k); };
    EditKZV_ID->OnChange = [this](TObject* s) { EditKZV_IDChange(s); };
    EditDevPwd->MaxLength = 20;
    EditDevPwd->PasswordChar = '*';
    TimerKZVKeepAlive->OnTimer = [this](TObject* s) { TimerKZVKeepAliveTimer(s); };
}

void TFormDatTransfer::ShowServerState(bool registered) {
    ButtonDevConnect->SetEnabled(registered);
    ButtonDevDisconnect->SetEnabled(false);
    ButtonBackground->SetEnabled(ButtonVerbTrennen->Enabled());
    Host().ShowServerStatus(ButtonBackground->Enabled() ? ServerText("MsgKVZ_Connect") : std::string());
    LabelDev_ID->SetEnabled(registered);
    PresetServerDeviceId();
    EditKZV_ID->SetEnabled(registered);
    const bool pwd = LabelDev_ID->Enabled() && !RadioButtonKZVGMA->Checked();
    LabelDevPwd->SetEnabled(pwd);
    EditDevPwd->SetEnabled(pwd);
    GroupBoxAktion->SetEnabled(true);
}

void TFormDatTransfer::ShowConnectState(bool connected) {
    ButtonVerbTrennen->SetEnabled(connected);
    ButtonBackground->SetEnabled(connected);
    Host().ShowServerStatus(connected ? ServerText("MsgKVZ_Connect") : std::string());
    PanelWay->SetVisible(!connected);
    LabelKZVInfo->SetVisible(connected);
    LabelKZVInfo->SetCaption(GroupBoxWeg->Caption() + "\n " +
                             (connected ? ServerText("MsgKVZ_Connect") : std::string()));
    ButtonDatTransOK->SetEnabled(!connected);
}

void TFormDatTransfer::ServerRegistered() {
    RichEditVerbInfos->AddLine(ServerText("MsgKZVRegOk"), clBlue);
    ShowServerState(true);
}

void TFormDatTransfer::ServerDeviceConnected() {
    RichEditVerbInfos->AddLine(ServerText("MsgKZVDevConn"), clWindowText);
    if (RadioButtonKZVGMA->Checked()) RichEditVerbInfos->AddLine(ServerText("MsgKZVWeiterlGMA"), clBlue);
    OnServerDeviceConnected();
}

void TFormDatTransfer::ServerDisconnectReason(int reason) {
    if (reason >= 0 && reason <= 9) {
        // Reasons 7 to 9 have no text: their line stays empty.
        std::string text = reason < 7 ? ServerText(kDevTrennKeys[reason]) : std::string();
        std::replace(text.begin(), text.end(), '$', '\n');
        RichEditVerbInfos->AddLine(text, clWindowText);
    } else if (!unknownReasonShown_) {
        unknownReasonShown_ = true;
        rtl::MsgBox(Global_Fkt::ReplacePlaceholder(Ctx().Text("FormDatTrans", "MsgUnknownServerReason"), "%1",
                                                   std::to_string(reason)));
    }
    OnServerDeviceDisconnected();
}

void TFormDatTransfer::ButtonDevConnectClick(TObject*) {
    if (EditKZV_ID->Text().empty() && EditKZV_ID->Enabled()) return (void)rtl::MsgBox(MsgTxt[16]);
    if (EditDevPwd->Text().empty() && EditDevPwd->Enabled()) return (void)rtl::MsgBox(MsgTxt[9]);
    if (StartMode != 6 && RadioButtonSenden->Checked()) {
        TakeUserName();
        if (!Host().WriteSendImage()) return;
    }
    if (CfgClass != nullptr) CfgClass->OhneAnsagen = 0;
    RichEditVerbInfos->Lines().Clear();
    Conn().KZVState = RadioButtonKZVGMA->Checked() ? 7 : 5;
    if (CfgClass == nullptr) return;
    // The action, by the first rule that applies, as the start button chooses it.
    TTransferAction action;
    if (!ChooseAction(TActionFor::ServerDevice, action)) return;
    Cfg_Daten_Fkt& e = *CfgClass;
    if (e.FwFile != nullptr) {
        std::fclose(e.FwFile);
        e.FwFile = nullptr;
    }
    e.Password = Global_Fkt::ScrambleText(EditDevPwd->Text());
    e.ConnMode = action.mode;
    e.FileName = action.fileName;
    e.OhneAnsagen = action.withoutAnnouncements ? 1 : 0;
    // As the start button hands them to a new engine: 0 and empty where the action has none.
    e.BoardIndex = action.boardIndex;
    e.ServerId = action.histCount;
    e.ServerDevId = EditKZV_ID->Text();
    e.ResetDeviceSession();
    DropReceivedCfg();
    EditDevPwd->SetText("");
    e.ServerSend(0);
}

void TFormDatTransfer::ButtonDevDisconnectClick(TObject*) {
    if (CfgClass == nullptr) return;
    Conn().KZVState = 4;
    GroupBoxAktion->SetEnabled(true);
    CfgClass->ServerSend(0);
}

void TFormDatTransfer::OnServerDeviceConnected() {
    ButtonDevConnect->SetEnabled(false);
    ButtonDevDisconnect->SetEnabled(true);
    ShowConnectState(ButtonVerbTrennen->Enabled());
    GroupBoxAktion->SetEnabled(false);
    if (CfgClass == nullptr) return;
    CfgClass->Connected = 1;
    // Forwarding for external software starts no login; the bytes only pass.
    if (!RadioButtonKZVGMA->Checked()) CfgClass->Connect();
}

void TFormDatTransfer::OnServerDeviceDisconnected() {
    if (CfgClass != nullptr) CfgClass->Connected = 0;
    // The user already ended the whole connection: the server's late word on the device must
    // not stop the engine's pending end, or the server connection would stay open.
    if (DestroyClass->Enabled()) return;
    GroupBoxAktion->SetEnabled(true);
    ButtonDevConnect->SetEnabled(true);
    ButtonDevDisconnect->SetEnabled(false);
    ShowConnectState(ButtonVerbTrennen->Enabled());
    LabelDev_ID->SetEnabled(true);
    EditKZV_ID->SetEnabled(true);
    const bool pwd = !RadioButtonKZVGMA->Checked();
    LabelDevPwd->SetEnabled(pwd);
    EditDevPwd->SetEnabled(pwd);
    StopConnTimers();
}

void TFormDatTransfer::EditKZV_IDChange(TObject*) {
    const std::string text = EditKZV_ID->Text();
    if (text.empty() || AllDigitsText(text)) return;
    rtl::MsgBox(Ctx().MsgAllgText("MsgOnlyNumeric"));
    EditKZV_ID->SetText("");
}

void TFormDatTransfer::TimerKZVKeepAliveTimer(TObject*) {
    TimerKZVKeepAlive->SetEnabled(false);
    Ctx().WriteLog("KZVKeepAlive Timer");
    if (ServerWay()) AbortSession(0);
}

void TFormDatTransfer::RestartServerKeepAlive() {
    TimerKZVKeepAlive->SetEnabled(false);
    TimerKZVKeepAlive->SetEnabled(true);
}

void TFormDatTransfer::SetServerKeepAliveInterval(int seconds) {
    if (seconds != 0) TimerKZVKeepAlive->SetInterval(static_cast<unsigned>(seconds) * 1000 + 20000);
}

void TFormDatTransfer::RadioButtonKZVGMAClick(TObject*) {
    if (!LabelDev_ID->Enabled()) return;
    const bool pwd = !RadioButtonKZVGMA->Checked();
    LabelDevPwd->SetEnabled(pwd);
    EditDevPwd->SetEnabled(pwd);
}

std::string TFormDatTransfer::ServerText(const char* key) const {
    return Ctx().Text(kServerTextSection, key);
}
