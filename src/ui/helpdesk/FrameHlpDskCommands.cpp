// The helpdesk view's commands: the buttons that change the device go through the device
// password prompt (or skip it where the local link's password record grants the right), the
// others send their request at once; the maintenance countdown's extension question, the
// fault simulation of a path, the line simulation, the VPN tunnel, the signal test, the
// history kinds, and the message windows the view opens.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskCommands.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/helpdesk/FormHlpDskConfirm.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskParts.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/DialogParts.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <memory>

using transferdlg::Place;

namespace {

/// The history buttons and the kind each asks for.
struct THistoryKind {
    const char* name;
    int kind;
};
constexpr THistoryKind kHistoryKinds[] = {
    {"ButtonHistError", 1}, {"ButtonHistServ", 2},   {"ButtonHistSystem", 3},   {"ButtonHistErstaus", 4},
    {"ButtonHistPort", 5},  {"ButtonHistWaySts", 6}, {"ButtonHistEventAll", 7}, {"ButtonHistEventLine", 8},
    {"ButtonAsKey", 11},    {"ButtonHistAll", 12},   {"ButtonEreignisSp", 13},
};

} // namespace

namespace hdparts {

TImage* PlaceLed(TFrame_HlpDsk& v, TWinControl* parent, const char* name, int left, int top) {
    constexpr int kSide = 16;
    TImage* image = v.Led(name);
    if (image == nullptr) image = Place<TImage>(&v, parent, name, left, top, kSide, kSide);
    image->SetParent(parent);
    image->SetBounds(left, top, kSide, kSide);
    image->SetVisible(true);
    return image;
}

TLabel* PlaceValue(TFrame_HlpDsk& v, TWinControl* parent, const char* name, int left, int top, int width) {
    auto* l = Place<TLabel>(&v, parent, name, left, top + 2, width, 13);
    l->SetCaption("");
    return l;
}

void BuildCommandControls(TFrame_HlpDsk& v) {
    // The history kinds in two columns, the count to read and the panel's close button below.
    TPanel* p = v.PanelHistButton;
    p->SetHeight(166);
    TButton** slots[] = {&v.ButtonHistError,    &v.ButtonHistServ,      &v.ButtonHistSystem,
                         &v.ButtonHistErstaus,  &v.ButtonHistPort,      &v.ButtonHistWaySts,
                         &v.ButtonHistEventAll, &v.ButtonHistEventLine, &v.ButtonAsKey,
                         &v.ButtonHistAll,      &v.ButtonEreignisSp};
    for (std::size_t i = 0; i < std::size(kHistoryKinds); ++i) {
        TButton*& b = *slots[i];
        if (b == nullptr) b = Place<TButton>(&v, p, kHistoryKinds[i].name, 0, 0, 0, 0);
        b->SetBounds(4 + static_cast<int>(i % 2) * 114, 20 + static_cast<int>(i / 2) * 21, 111, 20);
        b->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonHistErrorClick);
    }
    v.LabelHistAnz = Place<TLabel>(&v, p, "LabelHistAnz", 6, 145, 110, 13);
    v.EditHistAnz = Place<TEdit>(&v, p, "EditHistAnz", 118, 142, 40, 20);
    v.EditHistAnz->MaxLength = 3;
    v.EditHistAnz->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    v.ButtonClose = Place<TButton>(&v, p, "ButtonClose", 162, 142, 67, 20);
    v.ButtonClose->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonCloseClick);

    v.ButtonWarteSDel->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonWarteSDelClick);
    v.ButtonErstAuslDel->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonErstAuslDelClick);
    v.ButtonSaboRueck->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonSaboRueckClick);
    v.ButtonWart->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonWartClick);
    for (TButton* b : v.LineBlockButton)
        b->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonBL1Click);
    v.ButtonBL16->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonBL1Click);
    for (TButton* b : v.AreaButton)
        b->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonBer0Click);
    for (TButton* b : v.AreaUnblockButton)
        b->OnClick = Bind(&v, &TFrame_HlpDsk::ButBlockAufh0Click);
    v.ButtonIsdnStoer->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonIsdnStoerClick);
    v.Button2WegStoer->OnClick = Bind(&v, &TFrame_HlpDsk::Button2WegStoerClick);
    v.ButtonSim->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonSimClick);
    v.ButtonSigTest->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonSigTestClick);
    v.ButtonUmtsSigTest->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonUmtsSigTestClick);
    v.ButtonVPNSts->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonVPNStsClick);
    v.CheckBox1->OnClick = Bind(&v, &TFrame_HlpDsk::CheckBox1Click);
    v.TimerLedFremd->OnTimer = Bind(&v, &TFrame_HlpDsk::TimerLedFremdTimer);
    v.TimerBeep->OnTimer = Bind(&v, &TFrame_HlpDsk::TimerBeepTimer);
}

} // namespace hdparts

void TFrame_HlpDsk::BuildCheckParts() {
    hdparts::BuildCommandControls(*this);
    hdparts::BuildSysCheckPage(*this);
    hdparts::BuildInbPage(*this);
    hdparts::BuildDetailPanel(*this);
    ApplyCheckTexts();
    ResetSysCheckLeds();
    ResetInbLeds();
    ChBoxIpPingArdClick(nullptr);
}

// ---- The device password prompt ---------------------------------------------------------------

bool TFrame_HlpDsk::PromptFunction(int mode, int number, const std::string& s1, const std::string& s2,
                                   const std::string& s3, int right, std::string* password) {
    auto prompt =
        std::make_unique<TFormPwd_Check>(this, std::to_string(mode), std::to_string(number), s1, s2, s3);
    if (password != nullptr) {
        // The password is kept before the request goes: the device's answer may come while the
        // prompt is still closing, and the next step goes out with it.
        auto send = prompt->SendFunction;
        prompt->SendFunction = [password, send](std::uint8_t function, std::uint8_t n,
                                                const std::string& scrambled) {
            *password = scrambled;
            if (send) send(function, n, scrambled);
        };
    }
    LocalLink = host_.Connection().LocalLink ? 1 : 0;
    host_.DialogResultWord() = 0;
    if (right >= 0 && hdcmd::PromptSkipped(host_.Doc().CfgData, LocalLink == 1, right))
        prompt->ButtonOkClick(nullptr); // the password record of the local link grants it
    else
        prompt->ShowModal();
    const bool cancelled = host_.DialogResultWord() == 5 || prompt->OkDone == 0;
    if (password != nullptr && cancelled) *password = Global_Fkt::ScrambleText(prompt->EditPwd->Text());
    prompt->EditPwd->SetText("");
    host_.DialogResultWord() = 0;
    return !cancelled;
}

void TFrame_HlpDsk::ButtonWarteSDelClick(TObject*) {
    PromptFunction(2, 0, "", "", "", hdcmd::kRightQueues);
}

void TFrame_HlpDsk::ButtonErstAuslDelClick(TObject*) {
    if (PromptFunction(4, 0, "", "", "", hdcmd::kRightMaintenance))
        host_.WriteLog("HELPDESK Erstauslösungs History löschen");
}

void TFrame_HlpDsk::ButtonSaboRueckClick(TObject*) {
    PromptFunction(10, 0, "", "", "", hdcmd::kRightService);
}

void TFrame_HlpDsk::ButtonWartClick(TObject*) {
    if (ButtonWart->Caption() == TxtWartAus) {
        host_.Command(5, 3, 0, "");
        return;
    }
    PromptFunction(3, 1, "", "", "", hdcmd::kRightMaintenance);
}

void TFrame_HlpDsk::ButtonBL1Click(TObject* Sender) {
    int i = -1;
    for (int k = 0; k < 15; ++k)
        if (Sender == LineBlockButton[k]) i = k;
    if (Sender == ButtonBL16) {
        // The sixteenth line counts only on the panel interfaces that have it.
        const Global_Fkt* gf = host_.Gf();
        const bool sixteen =
            (gf != nullptr && (gf->HasSchnittstFunction(3) || gf->HasSchnittstFunction(6) ||
                               gf->HasSchnittstFunction(5) || gf->HasSchnittstFunction(13))) ||
            GmaVariant == 13 || GmaVariant == 12;
        if (!sixteen) return;
        i = 15;
    }
    if (i < 0) return;
    const int line = FirstLine + i;
    if (line < 0 || line > 255) return;
    const bool blocked = Io.lineBlocked[static_cast<std::size_t>(line)] == 1;
    host_.SendHlpDskBlock(line, blocked ? 0 : 1, 0);
}

void TFrame_HlpDsk::ButBlockAufh0Click(TObject* Sender) {
    for (int a = 0; a < 16; ++a) {
        if (Sender != AreaUnblockButton[a]) continue;
        const std::string shown = AreaLineLabel[a]->Caption();
        if (shown == "---") return;
        const int line = hdreport::VersionNumber(shown);
        if (line >= 1 && line <= 256) host_.SendHlpDskBlock(line - 1, 0, 0);
        return;
    }
}

void TFrame_HlpDsk::ButtonBer0Click(TObject* Sender) {
    for (int a = 0; a < 16; ++a)
        if (Sender == AreaButton[a]) {
            host_.SendHlpDskBlock(a, 1, 1);
            return;
        }
}

// ---- Commands without a prompt -----------------------------------------------------------

void TFrame_HlpDsk::ButtonHistErrorClick(TObject* Sender) {
    for (const THistoryKind& k : kHistoryKinds) {
        if (Sender != FindComponent(k.name)) continue;
        // The terminal shows the answer that comes.
        host_.Terminal().TermNoData = false;
        host_.Command(3, static_cast<std::uint8_t>(k.kind), 0, EditHistAnz->Text());
        return;
    }
}

void TFrame_HlpDsk::ButtonIsdnStoerClick(TObject* Sender) {
    const bool second = Sender == Button2WegStoer;
    const int w = second ? 1 : 0;
    if (hdcmd::SimulationCutsOwnPath(host_.Connection().WayCode, static_cast<int>(WayType[w]), w + 1,
                                     KzvState, FwVersionNumber()) &&
        rtl::MsgBox(ErrorText[9], "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) != rtl::IDYES)
        return;
    TButton* b = second ? Button2WegStoer : ButtonIsdnStoer;
    const std::uint8_t on = b->Caption() == TxtEntStoe ? 0 : 1;
    host_.Command(8, 1, on, second ? "1" : "0");
}

void TFrame_HlpDsk::Button2WegStoerClick(TObject* Sender) {
    ButtonIsdnStoerClick(Sender);
}

void TFrame_HlpDsk::ButtonSimClick(TObject*) {
    const TTreeNode* node = host_.HelpdeskTree() != nullptr ? host_.HelpdeskTree()->Selected() : nullptr;
    const int number = node != nullptr ? hdcmd::NodeNumber(node->Text()) : 0;
    if (ButtonSim->Caption() != host_.Ctx().Text("HlpDsk", "ButtonSimEin")) return;
    if (TreeNodeKind == 27 || TreeNodeKind == 30 || TreeNodeKind == 31 || TreeNodeKind == 39 ||
        TreeNodeKind == 45)
        host_.Command(8, 2, 1, std::to_string(number));
    ButtonSim->SetEnabled(false);
}

void TFrame_HlpDsk::ButtonSigTestClick(TObject*) {
    host_.Command(22, HdDevTyp == 7 || HdDevTyp == 8 || HdDevTyp == 12 ? 1 : 0);
}

void TFrame_HlpDsk::ButtonUmtsSigTestClick(TObject*) {
    host_.Command(22, 0);
}

void TFrame_HlpDsk::ButtonVPNStsClick(TObject*) {
    const int tunnel = hdcmd::VpnTunnel(host_.Doc().CfgData, CoBoxVPN->Text());
    const std::uint8_t on = ButtonVPNSts->Caption() == TxtVpnEin ? 1 : 0;
    host_.Command(26, on, static_cast<std::uint8_t>(tunnel));
}

void TFrame_HlpDsk::ButtonCloseClick(TObject*) {
    PanelHistButton->SetVisible(false);
}

void TFrame_HlpDsk::CheckBox1Click(TObject*) {
    if (!CheckBox1->Checked()) {
        if (RichEditHlpDsk->CanFocus()) RichEditHlpDsk->SetFocus();
    } else if (CheckBox1->CanFocus()) {
        CheckBox1->SetFocus();
    }
}

void TFrame_HlpDsk::TimerLedFremdTimer(TObject*) {
    if (host_.Ctx().AlarmBox != 0) return;
    TImage* isdn = Led("ImageLedISDN");
    const bool show = !isdn->Visible();
    isdn->SetVisible(show);
    Led("ImageLedWeg1")->SetVisible(show);
}

void TFrame_HlpDsk::TimerBeepTimer(TObject*) {
    if (Global_Fkt::OnBeep != nullptr) Global_Fkt::OnBeep();
}

// ---- The maintenance countdown's extension ---------------------------------------------------

void TFrame_HlpDsk::AskMaintenanceExtension() {
    // One question at a time: a countdown that restarts while the question is open (the
    // device's report restarts the timer) must not stack a second box on it.
    if (ConfirmForm != nullptr) return;
    if (!hdcmd::OfferExtension(host_.Doc().CfgData, WartRestMin, WartExtendAsked != 0, ButtonWart->Enabled()))
        return;
    WartExtendAsked = 1;
    TimerBeep->SetEnabled(true);
    // The terminal goes for the question; a terminal not shown is left alone (closing it
    // ends the terminal's side of the connection).
    if (host_.TerminalShown()) host_.Command(24);
    const int answer = Confirm(host_.Ctx().Text("HlpDsk", "WartungVerlTxt"), true);
    TimerBeep->SetEnabled(false);
    if (answer == mrYes) {
        host_.Command(5, 3, 2, "");
        WartExtendAsked = 0;
    } else if (answer != mrNo) {
        // Closed by the device's end of maintenance: a new countdown may ask again.
        WartExtendAsked = 0;
    }
}

int TFrame_HlpDsk::Confirm(const std::string& text, bool withNo) {
    // The box is the caller's alone; while it is open the view is not deleted under it.
    TFormHlpDskConfirm box(nullptr, host_.Ctx(), text, withNo);
    ConfirmForm = &box;
    const std::uint32_t hold = host_.MessageOpen();
    host_.MessageOpen() = 1;
    const int answer = box.ShowModal();
    host_.MessageOpen() = hold;
    ConfirmForm = nullptr;
    return answer;
}

void TFrame_HlpDsk::CloseConfirmDialog() {
    // Only this view's own question; a window of another program or another of ours with the
    // same title stays.
    if (ConfirmForm != nullptr) ConfirmForm->SetModalResult(mrCancel);
}

void TFrame_HlpDsk::LoadConsoleRight() {
    ConsoleRight = hdcmd::AnyRecordGrants(host_.Doc().CfgData, hdcmd::kRightConsoleDetails) ? 1 : 0;
}

// ---- Message windows ------------------------------------------------------------------------

void TFrame_HlpDsk::ShowTestErrorMsg(const std::string& text) {
    auto* w = new TFormErrorMsgTxt(this, Handle(), host_.Ctx());
    w->RichEditMsg->Lines().Add(text);
    w->Show();
    PanelSysCheck->SetEnabled(false);
    PanelInbetrieb->SetEnabled(false);
}

void TFrame_HlpDsk::Dispatch(TMessage& message) {
    if (message.Msg == WM_DIALOG_CLOSED) {
        PanelSysCheck->SetEnabled(true);
        PanelInbetrieb->SetEnabled(true);
        return;
    }
    TFrame::Dispatch(message);
}

void TFrame_HlpDsk::ResetTests(bool resetActiveLed) {
    // The device refused a password function or a test. A plain refusal unticks every
    // option of both pages; a refused password keeps them for the next try and only puts the
    // running item's LED back. Either way both pages take input again and the next run asks
    // for the password.
    if (resetActiveLed) {
        ResetActiveTestLed();
    } else {
        CheckAllSystemTests(false);
        CheckAllInbTests(false);
    }
    EnableSystemTestControls(true);
    EnableInbTestControls(true);
    SessionPassword.clear();
    SessionPasswordOk = 0;
    TestItemActive = 0;
    TimerKeyChange->SetEnabled(false);
}

// ---- Texts and the fault-call table -------------------------------------------------------------

void TFrame_HlpDsk::ApplyCheckTexts() {
    // Captions by the control's name, section "HlpDsk".
    static constexpr const char* kOwnKey[] = {
        "ButtonHistErstaus",   "ButtonHistPort",     "ButtonHistWaySts",  "ButtonHistEventAll",
        "ButtonHistEventLine", "ButtonAsKey",        "ButtonEreignisSp",  "ButtonClose",
        "LabelSysCheck",       "ChBoxIpLink",        "ChBoxIpDhcp",       "ChBoxIpAdrKonf",
        "ChBoxIpGateWay",      "ChBoxIpDns",         "ChBoxIpNtp",        "ChBoxIpPingArd",
        "ChBoxPingIPZiel",     "ChBoxPingAlleZiele", "ButtonTestStart",   "ButtonTestEnde",
        "ButtonSchliessen",    "ButtonBackHelpdesk", "LabelSysChOk",      "LabelSysChError",
        "LabelSysChNotAvail",  "LabelSysChAktiv",    "LabelSysChNotdone", "LabelInbetrieb",
        "LabelTestOk",         "ChBoxKey",           "LabelKey1",         "LabelKeyAvail",
        "ChBoxRoutine",        "ChBoxWeg1",          "ChBoxWeg2",         "ChBoxNetz",
        "ChBoxBatt",           "ChBoxVoq",           "ChBoxInBZiele",     "ChBoxInBAlleZiele",
        "ButtonInBStart",      "ButtonInBEnde",      "ButtonInbAbb",      "LabelInbOk",
        "LabelInbError",       "LabelInbNotAvail",   "LabelInbAktiv",     "LabelNotdone",
        "ButtonBack",          "LabelIpAdrTxt",      "LabelIpSubTxt",     "LabelIpGate1Txt",
        "LabelIpGate2Txt",     "LabelIpNtpTxt",      "LabelIpDns1Txt",    "LabelIpDns2Txt",
        "LabelMitDhcp",        "LabelOhneDhcp",      "LabelMitDhcp2",     "LabelOhneDhcp2",
        "LabelIntIpTxt",       "LabelIntSubTxt",     "LableIntGate",      "LabelIntMac",
        "LabelPPPAdrTxt",      "LabelPPPDns1Txt",    "LabelPPPDns2Txt",
    };
    const TProgramContext& ctx = host_.Ctx();
    for (const char* key : kOwnKey)
        if (auto* c = dynamic_cast<TControl*>(FindComponent(key))) c->SetCaption(ctx.Text("HlpDsk", key));
    for (int k = 0; k < 4; ++k) {
        CBoxZ1R[k]->SetCaption(ctx.Text("HlpDsk", "CBoxZ1R") + " " + std::to_string(k + 1));
        CBoxInbZ1R[k]->SetCaption(CBoxZ1R[k]->Caption());
    }
    ButtonAlle->SetCaption(TxtAlleAus);
    ButtonInbAlle->SetCaption(TxtAlleAus);
    LabelWayDetails1->SetCaption(ctx.Text("HlpDsk", "ButtonIPPara"));
    LabelWayDetails2->SetCaption(ctx.Text("HlpDsk", "ButtonIPIntPara"));
    EditHistAnz->SetHint(ctx.Text("FormDatTrans", "HintEditHistAnz"));
}

void TFrame_HlpDsk::LoadZielTable() {
    const std::array<hdcheck::KozdUse, 8> t = hdcheck::KozdTable(host_.Doc().CfgData);
    for (std::size_t n = 0; n < t.size(); ++n) {
        KozdZiel[n].Used = t[n].used;
        KozdZiel[n].Weg = t[n].weg;
    }
}
