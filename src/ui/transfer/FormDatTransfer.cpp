// The transfer dialog's construction: controls, texts, settings, the initial choice of way and
// action, and its message map.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/transfer/ConnectionState.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kSection = "FormDatTrans";
constexpr int kHelpContext = 14;

// ReadTexts copies these texts into MsgTxt under the same index, and code picks them by number:
// MsgTxt[4] is "MsgTxtRufNr". A key inserted in the middle would shift every text after it.
constexpr const char* kMsgKeys[27] = {"MsgKeinPrgUpFile",  "MsgKeineAntwort",    "MsgIsdnNotationError",
                                      "MsgTxtTCPAdr",      "MsgTxtRufNr",        "MsgKeinRudo",
                                      "MsgDelKonfig",      "MsgUserError",       "MsgDelRemote",
                                      "MsgRemoteOhnePWD",  "MsgCaptionHlpdesk",  "MsgCaptionBsiKey",
                                      "MsgCaptionGsmPrv",  "MsgVerbTrennen",     "MsgAbbruchWartung",
                                      "MsgCaptionUmtsPrv", "MsgKZV_IDError",     "MsgJEZMessung",
                                      "MsgKZVDevDisConn",  "MsgKZVKeyError",     "MsgTxtTCPAdrKzv",
                                      "MsgTxtPortKzv",     "LabelPort",          "MsgNoFw",
                                      "MsgAutoUpdateOk",   "MsgAutoUpdateError", "MsgAutoUpdateAbbruch"};

struct THistEntry {
    const char* key;
    std::uint32_t code;
};
// The position is the row in the history list, the code is what HistTypCode keeps for that row.
// The two differ: row 0 has code 12 and row 9 has code 13.
constexpr THistEntry kHistAll[12] = {
    {"ButtonAll", 12},          {"ButtonHistError", 1},   {"ButtonHistServ", 2},   {"ButtonHistSystem", 3},
    {"ButtonHistErstaus", 4},   {"ButtonHistPort", 5},    {"ButtonHistWaySts", 6}, {"ButtonHistEventAll", 7},
    {"ButtonHistEventLine", 8}, {"ButtonEreignisSp", 13}, {"ButtonAsKey", 11},     {"ButtonEvtWart", 14}};
// Positions in kHistAll, not codes: the leading 0 means "ButtonAll" with code 12. Positions 4 and
// 8 to 11 are left out for the alarm box.
constexpr int kHistAlarmBox[7] = {0, 1, 2, 3, 5, 6, 7};

// The start modes for which the constructor does not preselect the terminal action.
bool DedicatedMode(int mode) {
    return mode == 6 || mode == 12 || mode == 16 || mode == 19 || mode == 28 || mode == 29;
}

// The owner frees the control, as usual in the VCL, while the parent is the surface it is shown
// on. The name is more than a label for debugging, because ReadTexts uses many of the names as
// text keys.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

} // namespace

// The order matters: the controls must exist before ReadTexts and ReadSettings write to them, and
// StartMode must be known before the send action is enabled or locked. The dialog enters itself in
// the connection state first, and the destructor takes it out again.
TFormDatTransfer::TFormDatTransfer(TComponent* owner, const TTransferArgs& args, const std::string& startMode)
    : TForm(owner), args_(args) {
    Conn().Window = this;
    CreateControls();
    HelpContext = kHelpContext;
    Host().SetHelpContext(kHelpContext);
    // A start mode that is no number becomes 0, and 0 locks sending: "" gives SendLocked 1, "6"
    // gives 0.
    StartMode = std::atoi(startMode.c_str());
    SendLocked = StartMode == 0 ? 1 : 0;
    SetColor(clBtnFace);
    SetStyleIndex(static_cast<int>(Ctx().StyleIndex));
    AdvSmoothPanel1->SetVisible(true);
    ReadTexts();
    ReadSettings();
    CfgClassActive = 0;
    // LabelRufNr is not among the labels ReadTexts fills by name, so it gets the call number text
    // here, once MsgTxt is loaded.
    LabelRufNr->SetCaption(MsgTxt[4]);

    // A document counts as empty only when both the configuration name and the customer name are
    // empty; one of them is enough to allow sending, unless the start mode locks it.
    const bool noCfg = Doc().CfgData.Kopf.CfgName[0] == 0 && Doc().CfgKunde.KndName[0] == 0;
    RadioButtonSenden->SetEnabled(!noCfg && SendLocked == 0);
    if (SendLocked != 0) LockSendForCheckErrors();
    if (!DedicatedMode(StartMode)) RadioButtonTerminal->SetChecked(true);

    RadioButtonKZV->SetVisible(Ctx().KZVVisible != 0 || Ctx().SoAktiv != 0);
    RadioButtonCfgDel->SetVisible(Ctx().DelKonfig != 0);
    EditOK->SetVisible(Ctx().DelKonfig != 0);
    // Must stay after the visibility settings above, because it hides RadioButtonKZV again even
    // when the program context asked for it. The remaining actions then move up into the rows of
    // the hidden ones, each field keeping its place 2 pixels above its button's top.
    if (Ctx().AlarmBox) {
        for (TRadioButton* r :
             {RadioButtonBSIKey, RadioButtonBSIScKey, RadioButtonCHIASMUSKey, RadioButtonAESKey,
              RadioButtonEmpfoAns, RadioButtonISDNGSM, RadioButtonModPSTN, RadioButtonModGSM, RadioButtonTCP,
              RadioButtonKZV, RadioButtonKZVGMA})
            r->SetVisible(false);
        RadioButtonUpdate->SetTop(91);
        CoBoxBgUpDate->SetTop(89); // the board choice stays beside its action
        RadioButtonHlpDsk->SetTop(120);
        RadioButtonHistory->SetTop(145);
        CoboBoxHist->SetTop(143);
        LabelHistAnz->SetTop(170);
        EditHistAnz->SetTop(168);
        RadioButtonCfgDel->SetTop(195);
        EditOK->SetTop(193);
    }
    // These calls bring the dialog into the state that a click on a dial-up way would leave, since
    // the handlers of those buttons run the same UpdateWegControls and LoadNumberHistory.
    SelectStoredWeg();
    UpdateWegControls();
    // The remembered way offers its history at once.
    LoadNumberHistory();
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnShow = [this](TObject*) { PresetServerDeviceId(); };
    DoCreate();
}

// The timers stop first, so that no handler runs into an engine that is already deleted.
// DeleteEngine also puts away a received configuration that nobody opened. The host is told last,
// while this object is still whole, because DialogGone receives a reference to it.
TFormDatTransfer::~TFormDatTransfer() {
    StopConnTimers();
    DeleteEngine();
    // Cleared only while it still points here; a window that has entered itself since then keeps
    // its entry.
    if (Conn().Window == this) Conn().Window = nullptr;
    Host().EnableOwner();
    Host().SetHelpContext(1);
    Host().DialogGone(*this);
}

// Builds the controls mostly without captions, which ReadTexts supplies afterwards. Handlers are
// attached here too, except for CheckBox1, which ReadSettings binds, and whatever
// BindServerControls adds at the end.
void TFormDatTransfer::CreateControls() {
    SetName("FormDatTransfer");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(790, 386);

    AdvSmoothPanel1 = Make<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, -1, 790, 388);
    // Hidden while its children are built; the constructor shows it once CreateControls has
    // returned.
    AdvSmoothPanel1->SetVisible(false);
    PanelWay = Make<TPanel>(this, AdvSmoothPanel1, "PanelWay", 4, 4, 272, 340);
    PanelWay->SetBevelOuter(TBevelCut::bvNone);

    GroupBoxWeg = Make<TGroupBox>(this, PanelWay, "GroupBoxWeg", 4, 4, 264, 226);
    auto way = [this](const char* name, int top) {
        return Make<TRadioButton>(this, GroupBoxWeg, name, 10, top, 150, 17);
    };
    RadioButtonUSB = way("RadioButtonUSB", 20);
    RadioButtonISDNISDN = way("RadioButtonISDNISDN", 45);
    RadioButtonISDNGSM = way("RadioButtonISDNGSM", 70);
    RadioButtonModPSTN = way("RadioButtonModPSTN", 95);
    RadioButtonModGSM = way("RadioButtonModGSM", 120);
    RadioButtonTCP = way("RadioButtonTCP", 145);
    RadioButtonSeriell = way("RadioButtonSeriell", 170);
    RadioButtonSeriell->SetWidth(70);
    RadioButtonKZV = way("RadioButtonKZV", 195);
    ComboBoxSerielle = Make<TComboBox>(this, GroupBoxWeg, "ComboBoxSerielle", 82, 168, 144, 21);
    ButtonEditIni = Make<TButton>(this, GroupBoxWeg, "ButtonEditIni", 230, 167, 26, 23);
    ButtonEditIni->SetCaption("...");
    ButtonEditIni->SetEnabled(false);
    ButtonEditIni->ShowHint = true;
    ButtonEditIni->OnClick = Bind(this, &TFormDatTransfer::ButtonEditIniClick);
    // The index does not follow the screen: USB stands at the top but has index 6, and serial has
    // index 0. Keep the numbers when buttons are moved.
    Ways[0] = RadioButtonSeriell;
    Ways[1] = RadioButtonISDNISDN;
    Ways[2] = RadioButtonISDNGSM;
    Ways[3] = RadioButtonModGSM;
    Ways[4] = RadioButtonModPSTN;
    Ways[5] = RadioButtonTCP;
    Ways[6] = RadioButtonUSB;
    Ways[7] = RadioButtonKZV;
    // OnClick holds one handler, so this loop has to run before the assignments below, which
    // replace it for the dial-up, TCP and central-server ways. USB and serial keep this plain one.
    for (TRadioButton* r : Ways)
        r->OnClick = [this](TObject*) { UpdateWegControls(); };
    // The dial-up, TCP and central-server ways offer their history.
    for (TRadioButton* r :
         {RadioButtonISDNISDN, RadioButtonISDNGSM, RadioButtonModPSTN, RadioButtonModGSM, RadioButtonTCP})
        r->OnClick = [this](TObject*) {
            UpdateWegControls();
            LoadNumberHistory();
        };
    ComboBoxSerielle->OnChange = [this](TObject* s) { ComboBoxSerielleChange(s); };
    ButtonEditIni->OnClick = [this](TObject* s) { ButtonEditIniClick(s); };
    // When a password is already entered, the click also runs ReadWriteUsrFile(1); with an empty
    // password it ends after the history.
    RadioButtonKZV->OnClick = [this](TObject*) {
        UpdateWegControls();
        LoadNumberHistory();
        if (ServerWay() && !EditPassw->Text().empty()) ReadWriteUsrFile(1);
    };

    LabelRufNr = Make<TLabel>(this, PanelWay, "LabelRufNr", 8, 236, 160, 13);
    EditRufNr = Make<TMaskEdit>(this, PanelWay, "EditRufNr", 8, 252, 160, 21);
    EditRufNr->MaxLength = 19;
    EditRufNr->OnKeyPress = [this](TObject* s, char& k) { EditRufNrKeyPress(s, k); };
    EditRufNr->OnClick = [this](TObject* s) { EditRufNrClick(s); };
    // The top of 273 is the number field's 252 plus its height of 21, so the list hangs directly
    // under the field and has the same width. Move or resize them together.
    AuswListe = Make<TListBox>(this, PanelWay, "AuswListe", 8, 273, 160, 60);
    AuswListe->SetVisible(false);
    AuswListe->OnClick = [this](TObject*) { AuswListeClick(AuswListe); };
    LabelPort = Make<TLabel>(this, PanelWay, "LabelPort", 136, 236, 60, 13);
    EditIp5 = Make<TEdit>(this, PanelWay, "EditIp5", 136, 252, 60, 21);
    // Five characters hold the highest TCP port, 65535; the length alone would also admit 99999.
    EditIp5->MaxLength = 5;
    EditIp5->OnKeyPress = [this](TObject* s, char& k) { EditDigitsKeyPress(s, k); };
    EditIp5->OnChange = [this](TObject* s) { EditIp5Change(s); };
    EditRufNr->OnExit = [this](TObject* s) { UsrFileFieldExit(s); };
    EditIp5->OnExit = [this](TObject* s) { UsrFileFieldExit(s); };
    AuswListe->OnExit = [this](TObject* s) { UsrFileFieldExit(s); };
    EditIp5->OnClick = [this](TObject* s) { EditRufNrClick(s); };
    EditRufNr->OnDblClick = [this](TObject* s) { EditRufNrDblClick(s); };
    EditIp5->OnDblClick = [this](TObject* s) { EditRufNrDblClick(s); };
    LabelUser = Make<TLabel>(this, PanelWay, "LabelUser", 8, 278, 124, 13);
    EditUser = Make<TEdit>(this, PanelWay, "EditUser", 8, 294, 124, 21);
    EditUser->MaxLength = 20;
    LabelPassw = Make<TLabel>(this, PanelWay, "LabelPassw", 140, 278, 124, 13);
    EditPassw = Make<TEdit>(this, PanelWay, "EditPassw", 140, 294, 124, 21);
    EditPassw->MaxLength = 19;
    EditPassw->PasswordChar = '*';
    EditPassw->OnKeyPress = [this](TObject* s, char& k) { EditPasswKeyPress(s, k); };
    LabelKey = Make<TLabel>(this, PanelWay, "LabelKey", 8, 320, 250, 13);
    EditKey = Make<TEdit>(this, PanelWay, "EditKey", 8, 336, 256, 21);
    EditKey->MaxLength = 32;
    EditKey->PasswordChar = '*';
    EditKey->OnKeyPress = [this](TObject* s, char& k) { EditKeyKeyPress(s, k); };
    EditKey->OnChange = [this](TObject* s) { EditKeyChange(s); };
    LabelDev_ID = Make<TLabel>(this, PanelWay, "LabelDev_ID", 8, 362, 124, 13);
    EditKZV_ID = Make<TEdit>(this, PanelWay, "EditKZV_ID", 8, 378, 124, 21);
    EditKZV_ID->MaxLength = 12;
    // Only a key stroke in the field updates LastTypedKZVId. Text that the program puts into
    // EditKZV_ID leaves it unchanged, so the two can differ.
    EditKZV_ID->OnKeyUp = [this](TObject*, WORD&, TShiftState) { LastTypedKZVId = EditKZV_ID->Text(); };
    LabelDevPwd = Make<TLabel>(this, PanelWay, "LabelDevPwd", 140, 362, 124, 13);
    EditDevPwd = Make<TEdit>(this, PanelWay, "EditDevPwd", 140, 378, 124, 21);
    EditDevPwd->MaxLength = 20;
    EditDevPwd->PasswordChar = '*';

    GroupBoxAktion = Make<TGroupBox>(this, AdvSmoothPanel1, "GroupBoxAktion", 282, 8, 250, 336);
    // The width leaves room for a list in the same row: RadioButtonTerminal ends at 10 + 120 =
    // 130, before CoBoxBgTerm at 140, and RadioButtonHistory ends at 110, exactly where
    // CoboBoxHist begins.
    auto action = [this](const char* name, int top, int width = 150) {
        auto* r = Make<TRadioButton>(this, GroupBoxAktion, name, 10, top, width, 17);
        r->OnClick = [this](TObject*) { UpdateWegControls(); };
        return r;
    };
    RadioButtonTerminal = action("RadioButtonTerminal", 20, 120);
    RadioButtonSenden = action("RadioButtonSenden", 43);
    RadioButtonEmpf = action("RadioButtonEmpf", 66);
    RadioButtonEmpfoAns = action("RadioButtonEmpfoAns", 89, 230);
    RadioButtonUpdate = action("RadioButtonUpdate", 112, 120);
    RadioButtonHlpDsk = action("RadioButtonHlpDsk", 135);
    RadioButtonBSIKey = action("RadioButtonBSIKey", 158, 230);
    RadioButtonBSIScKey = action("RadioButtonBSIScKey", 181, 230);
    RadioButtonCHIASMUSKey = action("RadioButtonCHIASMUSKey", 204, 230);
    RadioButtonAESKey = action("RadioButtonAESKey", 227, 230);
    RadioButtonHistory = action("RadioButtonHistory", 250, 100);
    RadioButtonCfgDel = action("RadioButtonCfgDel", 298, 150);
    RadioButtonKZVGMA = action("RadioButtonKZVGMA", 318, 150);
    RadioButtonKZVGMA->SetVisible(false);
    // Replaces the common handler set by the action helper. This button is also missing from
    // Actions below, so a loop over that array does not reach it.
    RadioButtonKZVGMA->OnClick = [this](TObject* s) { RadioButtonKZVGMAClick(s); };
    RadioButtonBSIKey->SetVisible(false);
    RadioButtonBSIScKey->SetVisible(false);
    TRadioButton* const actions[12] = {RadioButtonTerminal, RadioButtonSenden,   RadioButtonEmpf,
                                       RadioButtonEmpfoAns, RadioButtonUpdate,   RadioButtonHlpDsk,
                                       RadioButtonBSIKey,   RadioButtonBSIScKey, RadioButtonCHIASMUSKey,
                                       RadioButtonAESKey,   RadioButtonHistory,  RadioButtonCfgDel};
    for (int i = 0; i < 12; ++i)
        Actions[i] = actions[i];
    auto boards = [this](const char* name, int top) {
        // Both board lists hold the same entries in the same order, so an index means the same
        // board in either. The style permits no typed text and the first entry is preselected,
        // which leaves no empty choice at the start.
        auto* c = Make<TComboBox>(this, GroupBoxAktion, name, 140, top, 100, 21);
        c->SetStyle(TComboBoxStyle::csDropDownList);
        c->Items().Add("JQW/JQL");
        c->Items().Add("ZOQ");
        c->SetItemIndex(0);
        return c;
    };
    CoBoxBgTerm = boards("CoBoxBgTerm", 18);
    CoBoxBgUpDate = boards("CoBoxBgUpDate", 110);
    CoboBoxHist = Make<TComboBox>(this, GroupBoxAktion, "CoboBoxHist", 110, 248, 130, 21);
    CoboBoxHist->SetStyle(TComboBoxStyle::csDropDownList);
    CoboBoxHist->OnChange = [this](TObject* s) { CoboBoxHistChange(s); };
    LabelHistAnz = Make<TLabel>(this, GroupBoxAktion, "LabelHistAnz", 28, 275, 150, 13);
    EditHistAnz = Make<TEdit>(this, GroupBoxAktion, "EditHistAnz", 190, 272, 50, 21);
    EditHistAnz->MaxLength = 4;
    EditHistAnz->OnKeyPress = [this](TObject* s, char& k) { EditDigitsKeyPress(s, k); };
    EditOK = Make<TEdit>(this, GroupBoxAktion, "EditOK", 190, 296, 50, 21);
    EditOK->MaxLength = 2;
    EditOK->SetColor(clBtnFace);
    // The label is a child of the panel, not of the group box, so the group's own offset is added:
    // top 8 + 89 and left 282 + 10 put it over the row of RadioButtonEmpfoAns.
    LAllgAktionTxt = Make<TLabel>(this, AdvSmoothPanel1, "LAllgAktionTxt", 292, 8 + 89, 230, 40);
    LAllgAktionTxt->SetVisible(false);

    LabelVerbInfos = Make<TLabel>(this, AdvSmoothPanel1, "LabelVerbInfos", 540, 8, 240, 13);
    RichEditVerbInfos = Make<TRichEdit>(this, AdvSmoothPanel1, "RichEditVerbInfos", 540, 25, 242, 296);
    RichEditVerbInfos->SetScrollBars(TScrollStyle::ssVertical);
    CheckBox1 = Make<TCheckBox>(this, AdvSmoothPanel1, "CheckBox1", 540, 326, 240, 17);

    auto button = [this](const char* name, int left) {
        return Make<TButton>(this, AdvSmoothPanel1, name, left, 350, 120, 25);
    };
    ButtonDatTransOK = button("ButtonDatTransOK", 8);
    ButtonDatTransOK->Default = true;
    ButtonDatTransOK->OnClick = [this](TObject* s) { ButtonDatTransOKClick(s); };
    ButtonVerbTrennen = button("ButtonVerbTrennen", 136);
    ButtonVerbTrennen->SetEnabled(false);
    ButtonVerbTrennen->OnClick = [this](TObject* s) { ButtonVerbTrennenClick(s); };
    ButtonDatTransAbb = button("ButtonDatTransAbb", 259);
    // Escape closes the dialog as its Close button does. While a transfer runs the button is
    // disabled (the central server's way aside, where Close ends the session), so a stray
    // Escape does not break it off.
    ButtonDatTransAbb->Cancel = true;
    ButtonDatTransAbb->OnClick = [this](TObject* s) { ButtonDatTransAbbClick(s); };
    ButtonDatUebern = button("ButtonDatUebern", 382);
    ButtonDatUebern->SetVisible(false);
    ButtonDatUebern->OnClick = [this](TObject* s) { ButtonDatUebernClick(s); };
    ButtonDevConnect = button("ButtonDevConnect", 540);
    ButtonDevDisconnect = button("ButtonDevDisconnect", 664);
    ButtonBackground = button("ButtonBackground", 540);
    // The button helper places everything at top 350, where this one would cover ButtonDevConnect,
    // which has the same left edge of 540.
    ButtonBackground->SetTop(380);
    ButtonBackground->OnClick = [this](TObject* s) { ButtonBackgroundClick(s); };

    // Each timer starts disabled, so nothing fires while the dialog is being built. The null test
    // is for TimerKZVKeepAlive, which is created without a handler; calling through a null member
    // pointer would be undefined.
    auto timer = [this](unsigned ms, void (TFormDatTransfer::*handler)(TObject*)) {
        auto* t = new TTimer(this);
        t->SetEnabled(false);
        t->SetInterval(ms);
        if (handler != nullptr) t->OnTimer = [this, handler](TObject* s) { (this->*handler)(s); };
        return t;
    };
    TimerCfgData = timer(8000, &TFormDatTransfer::TimerCfgDataTimer);
    TimerKeepAlive = timer(8000, &TFormDatTransfer::TimerKeepAliveTimer);
    TimerCtrl = timer(60000, &TFormDatTransfer::TimerCtrlTimer);
    TimerUserRequest = timer(5000, &TFormDatTransfer::TimerUserRequestTimer);
    // Despite its name, DestroyClass is a timer, with DestroyClassTimer as its handler.
    DestroyClass = timer(200, &TFormDatTransfer::DestroyClassTimer);
    TimerConnect = timer(500, &TFormDatTransfer::TimerConnectTimer);
    TimerKZVKeepAlive = timer(180000, nullptr);
    TimerAutoUpdate = timer(750, &TFormDatTransfer::TimerAutoUpdateTimer);
    // Comes last because controls and timers exist only now. Up to this point ButtonDevConnect and
    // ButtonDevDisconnect have no click handler.
    BindServerControls();
}

// Fills captions, hints and message texts from the program's language texts. Some messages come
// from the sections "CfgDatenFkt", "Passwort" and "FormPwdCheck" instead of the dialog's own. The
// history list is built here as well, because its entries are texts, and its width is fitted at
// the very end.
void TFormDatTransfer::ReadTexts() {
    const auto& lang = Ctx().Texts();
    auto text = [&lang](const char* key) { return lang.Text(kSection, key); };
    SetCaption(text("FormDatTransferName"));
    GroupBoxWeg->SetCaption(text("RadioWeg"));
    GroupBoxAktion->SetCaption(text("RadioAktion"));
    TxtAbortUser = lang.Text("CfgDatenFkt", "MsgAbortUser");
    TxtDisconnect = lang.Text("CfgDatenFkt", "MsgDisconnect");
    TxtNoAktion = lang.Text("CfgDatenFkt", "MsgNoAktion");
    TxtPwdCheckError = lang.Text("Passwort", "MsgPWDCheckError");
    TxtKeyCodeError = lang.Text("FormPwdCheck", "MsgKeyCodeError");
    for (int i = 0; i < 3; ++i)
        TxtUpdateStep[i] = lang.Text("CfgDatenFkt", "MsgUpdateStep" + std::to_string(i + 1));
    TxtAutoUpdate = text("LabelAutoUpdate");
    // The control's name is the text key, so renaming one of these labels in CreateControls also
    // requires a new key in the language texts.
    for (TLabel* l : {LabelPassw, LabelVerbInfos, LabelUser, LabelPort, LabelDev_ID, LabelKey, LabelHistAnz})
        l->SetCaption(text(l->Name().c_str()));
    // The device password shares the caption of the user password, so it cannot go through the
    // loop by name.
    LabelDevPwd->SetCaption(text("LabelPassw"));
    for (int i = 0; i < 27; ++i)
        MsgTxt[i] = text(kMsgKeys[i]);

    // Captions by control name; the older ways and actions keep their first keys.
    RadioButtonSeriell->SetCaption(text("RadioSeriell"));
    RadioButtonTCP->SetCaption(text("RadioTCP"));
    RadioButtonSenden->SetCaption(text("RadioSenden"));
    RadioButtonEmpf->SetCaption(text("RadioEmpf"));
    RadioButtonUpdate->SetCaption(text("RadioUpdate"));
    // The element type is spelled out because radio buttons, push buttons and a check box stand in
    // one list, from which no common type could be deduced.
    for (TControl* c : std::initializer_list<TControl*>{
             RadioButtonUSB,         RadioButtonISDNISDN, RadioButtonISDNGSM, RadioButtonModPSTN,
             RadioButtonModGSM,      RadioButtonKZV,      RadioButtonKZVGMA,  RadioButtonTerminal,
             RadioButtonEmpfoAns,    RadioButtonHlpDsk,   RadioButtonBSIKey,  RadioButtonBSIScKey,
             RadioButtonCHIASMUSKey, RadioButtonAESKey,   RadioButtonHistory, RadioButtonCfgDel,
             ButtonDatTransOK,       ButtonDatTransAbb,   ButtonDatUebern,    ButtonVerbTrennen,
             ButtonDevConnect,       ButtonDevDisconnect, ButtonBackground,   CheckBox1})
        c->SetCaption(text(c->Name().c_str()));
    ButtonEditIni->SetHint(text("HintButtonEditIni"));
    EditHistAnz->SetHint(text("HintEditHistAnz"));

    // Emptied first, so that another call does not append the entries a second time.
    CoboBoxHist->Items().Clear();
    if (Ctx().AlarmBox) {
        for (int i = 0; i < 7; ++i) {
            // Row i leads through kHistAlarmBox to the table: row 4 gives position 5, thus
            // "ButtonHistPort" with code 5. List and HistTypCode must be filled in step, since the
            // row number is their only connection.
            CoboBoxHist->Items().Add(lang.Text("HlpDsk", kHistAll[kHistAlarmBox[i]].key));
            HistTypCode[i] = kHistAll[kHistAlarmBox[i]].code;
        }
    } else {
        for (int i = 0; i < 12; ++i) {
            CoboBoxHist->Items().Add(lang.Text("HlpDsk", kHistAll[i].key));
            HistTypCode[i] = kHistAll[i].code;
        }
    }
    CoboBoxHist->SetItemIndex(0);
    // The list keeps its right edge in the column of the edits below and grows to the left
    // as far as its longest entry needs.
    // Its action's button beside it gives up the room it does not need for its caption.
    const int right = CoboBoxHist->Left() + CoboBoxHist->Width();
    // With 110 + 130 = 240 as the right edge and entries that need 160, the list moves to left 80
    // and the button beside it shrinks from 100 to 80 - 2 - 10 = 68.
    const int width = CoboBoxHist->WidthForEntries();
    // This leaves the whole method, so steps that do not concern the list's width belong above it.
    if (width == CoboBoxHist->Width()) return;
    CoboBoxHist->SetBounds(right - width, CoboBoxHist->Top(), width, CoboBoxHist->Height());
    // The minimum only ever narrows the button; a list that needs less room does not widen it.
    RadioButtonHistory->SetWidth(std::min(RadioButtonHistory->Width(), CoboBoxHist->Left() - 2 - RadioButtonHistory->Left()));
}

// Takes the dialog's remembered values from the settings file. It writes to ComboBoxSerielle and
// CheckBox1 and to the document's RufNrCfg, so controls and document must exist before the call.
void TFormDatTransfer::ReadSettings() {
    const rtl::TIniFile ini(Ctx().SettingsFileName());
    RudoAutoStart = ini.ReadString("Rudo", "AutoStart", "1");
    // A pause that is no number, or negative, is the default one.
    RudoPausePSTN = ini.ReadInteger("Rudo", "PausePSTN", 2000);
    if (RudoPausePSTN < 0) RudoPausePSTN = 2000;
    // Without a Global_Fkt object this step is skipped, and the list gets only what
    // AddConfiguredPorts adds.
    if (args_.Gf != nullptr) GlobalFktControls::FillComPortCombo(*args_.Gf, ComboBoxSerielle);
    AddConfiguredPorts();
    const int rufNrCfg = ini.ReadInteger("System", "RufNrCfg", 0);
    // The field is unsigned: without the test, a stored -1 would turn into 4294967295.
    Doc().CfgKunde.RufNrCfg = static_cast<std::uint32_t>(rufNrCfg < 0 ? 0 : rufNrCfg);
    // Read back as the box last wrote it; the box writes only when the user changes it.
    CheckBox1->SetChecked(ini.ReadInteger("System", "DatTransVordergrund", 1) != 0);
    FormStyle = CheckBox1->Checked() ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
    // Bound only after SetChecked, so restoring the stored state cannot run the handler and write
    // the setting back.
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
}

// Hands the link's window messages to the matching methods. For data messages WParam carries the
// length and LParam the address of the bytes; the pointer is merely passed on here, neither copied
// nor freed. Ordinary and inner data share CmGetData and differ in its last argument.
void TFormDatTransfer::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LINK_DATA:
        CmGetData(static_cast<std::size_t>(m.WParam), reinterpret_cast<const std::uint8_t*>(m.LParam), false);
        return;
    case WM_LINK_INNERDATA:
        CmGetData(static_cast<std::size_t>(m.WParam), reinterpret_cast<const std::uint8_t*>(m.LParam), true);
        return;
    case WM_LINK_ABORT:
        CmAbbruchDat(static_cast<int>(m.WParam));
        return;
    case WM_LINK_CONNECTED:
        CmConnected();
        return;
    case WM_LINK_ERROR:
        CmLinkError(static_cast<int>(m.WParam));
        return;
    // Status messages end here on purpose of the return: they reach neither a method of the dialog
    // nor the base class.
    case WM_LINK_STATUS:
        return;
    case WM_LINK_CALLBACK:
        CallBackMessage();
        return;
    case WM_CFG_RECEIVED:
        CmCfgReceived();
        return;
    case WM_EXTSW_DATA:
        CmExtSwData(static_cast<std::size_t>(m.WParam), reinterpret_cast<const std::uint8_t*>(m.LParam));
        return;
    default:
        // Everything else must go on to the base class, or the form would lose its ordinary window
        // messages.
        TForm::Dispatch(m);
    }
}

void TFormDatTransfer::AddInfoLine(const std::string& text) {
    RichEditVerbInfos->Lines().Add(text);
}

// Disables the send action and explains it in red in the information box. The constructor calls it
// when the start mode locks sending, but not when the document is merely empty.
void TFormDatTransfer::LockSendForCheckErrors() {
    RadioButtonSenden->SetEnabled(false);
    // A greyed action alone leaves the user guessing; the box says why and what to do.
    const std::string why = Ctx().Text(kSection, "MsgSendLockedCheck");
    const TStrings& lines = RichEditVerbInfos->Lines();
    // Only the last line is compared: repeated calls in a row add the text once, but after any
    // other line it appears again. The count is tested first, because an empty box has no last
    // line.
    if (lines.Count() == 0 || lines[lines.Count() - 1] != why) RichEditVerbInfos->AddLine(why, clRed);
}

void TFormDatTransfer::Trace(const std::string& text) const {
    // Writes at trace level 9 exactly; a higher level writes nothing here.
    if (Ctx().TraceLevel == 9) Ctx().WriteLog(text);
}

// Removes the engine and every reference the connection state holds to it. A caller that still
// wants to open the received configuration passes keepReceived as true; otherwise it is put aside
// first.
void TFormDatTransfer::DeleteEngine(bool keepReceived) {
    // An engine that goes leaves no received configuration for a later connection to open;
    // only the deletion timer opens it, right after.
    if (!keepReceived) DropReceivedCfg();
    // The references go before the object does, so the shared state never points to a deleted
    // engine. Each is cleared only if it names this engine, which leaves another window's
    // connection untouched.
    if (Conn().ActiveEngine == CfgClass) Conn().ActiveEngine = nullptr;
    if (Conn().CurConn == CfgClass) Conn().CurConn = nullptr;
    if (Conn().ServerConn == CfgClass) Conn().ServerConn = nullptr;
    // Deleting null does nothing, so the destructor may call this method even when the engine is
    // already gone.
    delete CfgClass;
    CfgClass = nullptr;
    CfgClassActive = 0;
}

// Puts aside a configuration that was received but not opened. Any result other than kCfgReceived
// leaves the image and the file alone.
void TFormDatTransfer::DropReceivedCfg() {
    TConnectionState& c = Conn();
    if (c.ResultWord != kCfgReceived) return;
    // The host's StoreReceivedImage keeps the image in two places, the connection state and
    // Konfig.bin, so both have to be dealt with. Here the image is taken out of the state and
    // discarded.
    c.TakeReceivedImage();
    // Kept, but under a name that nothing opens as a received configuration.
    const std::string file = rtl::ToFsPath(Ctx().UserPath + "Konfig.bin");
    if (!rtl::FileExists(file)) return;
    const std::string kept = rtl::ToFsPath(Ctx().UserPath + "Konfig.bak");
    // Only one backup is kept; an older one goes first so that it does not stand in the way of the
    // renaming.
    if (rtl::FileExists(kept)) rtl::DeleteFile(kept);
    // If the renaming fails, the file is deleted: losing it is preferred to leaving it under the
    // name that would be opened as a received configuration.
    if (!rtl::RenameFile(file, kept)) rtl::DeleteFile(file);
    Ctx().WriteLog("Empfangene Konfiguration nicht geöffnet: Konfig.bak");
}

// This and the next four methods read the way from the radio buttons each time, so there is no
// second copy to keep in step. The buttons share one group box and exclude each other: with a way
// chosen, exactly one of the five methods is true, and with none chosen all are false.
bool TFormDatTransfer::SerialWay() const {
    return RadioButtonSeriell->Checked();
}
bool TFormDatTransfer::UsbWay() const {
    return RadioButtonUSB->Checked();
}
bool TFormDatTransfer::TcpWay() const {
    return RadioButtonTCP->Checked();
}
bool TFormDatTransfer::ServerWay() const {
    return RadioButtonKZV->Checked();
}
bool TFormDatTransfer::DialWay() const {
    return RadioButtonISDNISDN->Checked() || RadioButtonISDNGSM->Checked() || RadioButtonModPSTN->Checked() ||
           RadioButtonModGSM->Checked();
}
