// The conversion-center window's construction and destruction: its controls, texts, the
// update-file list, the device table and the main window's reduced toolbar.
#include "ui/convcenter/FormConversionCenter.h"

#include "convcenter/DbfCodec.h"
#include "convcenter/WriteBehind.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/transfer/ConnectionDisplay.h"
#include "ui/convcenter/ConvCenterRelay.h"
#include "ui/convcenter/ConvEngineHost.h"
#include "ui/convcenter/DeviceGridData.h"
#include "ui/kit/LedPicture.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/SpeedButton.h"
#include "vcl/StyledControls.h"
#include "vcl/Widgetset.h"

namespace {

// Text() looks its keys up in this section. LoadTexts reads a few captions and messages from
// "FormDatTrans" instead.
constexpr const char* kSection = "FormConversionCenter";
// The grid's place, and where its cells begin inside it: the frame and the titles above, the
// frame and the row indicator to the left, the horizontal scroll bar and the frame below.
constexpr int kGridLeft = 12;
constexpr int kGridTop = 30;
// One pixel of frame and twenty of titles. LayoutGrid adds this to the grid's top, so with the
// grid at 30 the area below the titles starts at 51.
constexpr int kGridTitleBottom = 1 + 20;
constexpr int kGridCellsLeft = 1 + 14;
constexpr int kGridScrollBar = 18;
constexpr int kHelpContext = 6;

// The position in this list is the index into MsgTxt: LoadTexts copies key i to MsgTxt[i] with a
// loop bound written as 20. A key inserted in the middle would shift the later messages for
// whoever reads them by number.
constexpr const char* kMsgTxtKeys[20] = {
    "MsgDelete",      "MsgNoWay",           "MsgNoFileUpdate", "MsgCfgUpdate",       "MsgLoadDir",
    "MsgRecordError", "MsgIdentError",      "MsgAllRecLoaded", "MsgDateiNameChange", "MsgStandortChange",
    "MsgConnectWay2", "MsgLoadFile",        "MsgImportText",   "MsgExportText",      "MsgExportFile",
    "MsgLoadError",   "MsgDateiNameZulang", "MsgListeChange",  "MsgVerbImAufbau",    "MsgVerbImAufbauError",
};
// The same contract holds for MsgVerbTxt: key i fills MsgVerbTxt[i], for i from 0 to 25.
constexpr const char* kMsgVerbKeys[26] = {
    "MsgKeinPrgUpFile",  "MsgKeineAntwort",      "MsgIsdnNotationError",  "MsgTxtTCPAdr",
    "MsgTxtRufNr",       "MsgKeinRudo",          "MsgDelKonfig",          "MsgUserError",
    "MsgDelRemote",      "MsgRemoteOhnePWD",     "MsgCaptionHlpdesk",     "MsgCaptionBsiKey",
    "MsgCaptionGsmPrv",  "MsgWaitForConnetion",  "MsgVerbunden",          "MsgConnetionError",
    "MsgAngenommen",     "MsgAbgelehnt",         "MsgAktionAktiv",        "MsgPrgUpDateAb209",
    "MsgSendRufNrError", "MsgSendIPAdrError",    "MsgSendIPAdrPortError", "MsgKZVIPError",
    "MsgKZVKeyError",    "MsgHlpDskAktionAktiv",
};
// The list does not follow the digits in the key names: index 0 reads the key ending in 3 and
// index 2 the one ending in 0. KzvDevTrennTxt is indexed by position, so sorting the keys would
// exchange the texts.
constexpr const char* kTrennKeys[7] = {"MsgKZVDevTrenn3", "MsgKZVDevTrenn4", "MsgKZVDevTrenn0",
                                       "MsgKZVDevTrenn1", "MsgKZVDevTrenn2", "MsgKZVDevTrenn5",
                                       "MsgKZVDevTrenn6"};

struct TColumnDef {
    const char* TitleKey;
    int Width;
};
// One entry per field, in field order, since SetupGridColumns reads kColumns[f] for field f. An
// array shorter than kFieldCount would still compile, leaving a null title key and width 0 in the
// last entries.
constexpr TColumnDef kColumns[convcenter::kFieldCount] = {
    {"TitelStandort", 65}, {"TitelName", 65},     {"TitelRufNr", 100},   {"TitelWeg", 40},
    {"TitelRufNr2", 100},  {"TitelWeg2", 40},     {"TitelPwd", 60},      {"TitelJQTyp", 80},
    {"TitelHw", 40},       {"TitelIPDongel", 70}, {"TitelUPdate", 125},  {"TitelLWVers", 33},
    {"TitelOrvlVers", 33}, {"TitelGSMQual", 129}, {"TitelSerienNr", 55}, {"TitelSimNr1", 350},
    {"TitelSimNr2", 350},  {"TitelUser", 285},    {"TitelDatum", 290},
};

} // namespace

using transferdlg::Place;

// Builds the window in an order that later steps depend on: controls first, because the texts, the
// update list and the grid all write into them, then BasePath, from which the update list and the
// table are opened. The engine host is created before the body runs, which works because its
// constructor merely stores the reference to this form.
TFormConversion_Center::TFormConversion_Center(TComponent* owner, TConvCenterHost& host)
    : TForm(owner), host_(host), engineHost_(std::make_unique<TConvEngineHost>(*this)) {
    SetName("FormConversion_Center");
    BorderStyle = TFormBorderStyle::bsSingle;
    FormStyle = TFormStyle::fsStayOnTop;
    Position = TPosition::poMainFormCenter;
    SetClientSize(984, 468);
    HelpContext = kHelpContext;
    CreateControls();
    CreateTimers();
    NewDevice();
    TCfgDocument& doc = host_.Doc();
    TProgramContext& ctx = host_.Ctx();
    SetStyleIndex(static_cast<int>(ctx.StyleIndex));
    WriteLog("Load Conversion Tool", true);
    doc.ClearBackState();
    doc.ClearCfgModified();
    // FramesReady stays 0 while the window is being filled and is set to 1 once texts, table and
    // visibility are in place.
    doc.FramesReady = 0;
    // A settings file without this entry counts as "1".
    RudoAutoStart = rtl::TIniFile(ctx.SettingsFileName()).ReadString("Rudo", "AutoStart", "1");
    // Must precede ListUpdateFiles and OpenTable: the first searches BasePath + "Update" and the
    // second hands BasePath to the table store.
    BasePath = convcenter::ChooseBasePath(ctx.ProgramPath, ctx.UserPath);
    ListUpdateFiles();
    LoadTexts();
    host_.Display().HideTransferPanel();
    // The table is attached to the grid before the columns exist; SetupGridColumns then adds them
    // and reports the change with ColumnsChanged.
    OpenTable();
    SetupGridColumns();
    SetTabOrder();
    const bool kzv = ctx.KZVVisible != 0;
    // The address list is loaded only when the server's part is going to be shown.
    if (kzv) LoadServerAddressList();
    // The central server's part shows whole or not at all: its lamp and the button to leave
    // the server mean nothing without the fields to register with it.
    for (TControl* c : std::initializer_list<TControl*>{
             ImageLedKzv, LabelKZVSts, LabelKZVPwd, EditKZVPwd, LabelKZVAdr, EditKZVAdr, LabelKZVPort,
             EditKZVPort, ButtonKZVConnect, ButtonKZVDisconnect, LabelKZVKey, EditKZVKey})
        c->SetVisible(kzv);
    // The destructor undoes this with SetMainToolbar(0), so the two calls have to stay paired.
    host_.SetMainToolbar(1);
    doc.FramesReady = 1;
    DBGrid1->SetRow(0);
    SetColumnEditMode(DBGrid1->Columns(0), 0);
    // The table stands on its first row: that row's configuration opens.
    DataSource1DataChange();
    // The close and resize handlers are attached last, so neither of them runs while the window is
    // still being built.
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = Bind(this, &TFormConversion_Center::FormResize);
}

// Takes the window down in dependency order: pending writes, then timers, then the engines, and
// the controls last. The controls are deleted in the body because members such as gridData_ and
// table_ are destroyed only after it ends, and the grid still reads them while it goes. Leaving
// the controls to the base class would let the grid outlive its data.
TFormConversion_Center::~TFormConversion_Center() {
    // Set before everything else, because RichEditVerbInfosChange checks it and must not move the
    // focus into a window that is going away.
    closing_ = true;
    // What the run left to write goes to disk before the window goes.
    writer_.reset();
    alive_.reset();
    Context().ReadModus = 0;
    WriteLog("Delete Conversion Tool", true);
    // The timers' handlers call into this form, so they are stopped before the objects those
    // handlers could use are deleted. The null check allows for a timer that was never created.
    for (TTimer* t : {TimerCfgData, TimerKeepAlive, TimerCtrl, TimerUserRequest, TimerDisconnet,
                      TimerStoppImport, TimerAufbau, TimerKZVKeepAlive})
        if (t != nullptr) t->SetEnabled(false);
    TCfgDocument& doc = host_.Doc();
    doc.ClearBackState();
    doc.ClearCfgModified();
    if (DBGrid1 != nullptr) DBGrid1->CloseEditor(false);
    host_.RestoreHelpContext();
    host_.SetMainToolbar(0);
    host_.DeleteDataCheck();
    // The front end forgets the engines before they go.
    host_.SetActiveCfgDaten(nullptr);
    // The connection is ended while the engine object still exists, and the pointer is cleared
    // after the delete so that code running later in this destructor finds null instead of a freed
    // object.
    if (CfgDaten_ISDN1 != nullptr) CfgDaten_ISDN1->Disconnect();
    delete CfgDaten_ISDN1;
    CfgDaten_ISDN1 = nullptr;
    if (CfgDaten_KZV != nullptr) {
        Context().WriteLog("delete CfgDaten_KZV");
        delete CfgDaten_KZV;
        CfgDaten_KZV = nullptr;
    }
    retired_.clear();
    relays_.clear();
    delete dataCheck_;
    dataCheck_ = nullptr;
    host_.WindowGone();
    // The grid asks its data set while it goes.
    DestroyPeers();
    // Deletes from the end of the list. A control removes itself from its parent when it is
    // destroyed, so the count falls with each pass and the loop ends at zero.
    while (ControlCount() > 0)
        delete Controls(ControlCount() - 1);
    DestroyComponents();
}

// Creates the controls with fixed positions and attaches their handlers; most captions stay unset
// until LoadTexts fills them. Nearly everything is a child of AdvSmoothPanel1, so the coordinates
// are relative to that panel, except for the radio buttons in the group box and the buttons in the
// navigator.
void TFormConversion_Center::CreateControls() {
    // The panel starts one pixel above the client area and is one pixel taller: 468 of client
    // height gives 469. FormResize keeps the same offset.
    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, -1, 984, 469);
    TWinControl* p = AdvSmoothPanel1;

    EditSurch = Place<TEdit>(this, p, "EditSurch", 20, 6, 65, 21);
    Image1 = Place<TSpeedButton>(this, p, "Image1", 85, 6, 56, 21);
    Image1->OnClick = Bind(this, &TFormConversion_Center::Image1Click);
    LabelPwd = Place<TLabel>(this, p, "LabelPwd", 520, 9, 60, 15);
    DBEditPwd = Place<TEdit>(this, p, "DBEditPwd", 585, 6, 120, 21);
    DBEditPwd->PasswordChar = '*';
    LabelUser = Place<TLabel>(this, p, "LabelUser", 720, 9, 60, 15);
    DBEditUser = Place<TEdit>(this, p, "DBEditUser", 785, 6, 180, 21);

    DBGrid1 = Place<TDBGrid>(this, p, "DBGrid1", kGridLeft, kGridTop, 960, 237);
    DBGrid1->SetReadOnly(true);
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    DBGrid1->OnCellClick = [this](TColumn* c) { DBGrid1CellClick(c); };
    DBGrid1->OnKeyDown = Bind(this, &TFormConversion_Center::DBGrid1KeyDown);
    DBGrid1->OnKeyPress = Bind(this, &TFormConversion_Center::DBGrid1KeyPress);
    DBGrid1->OnColExit = Bind(this, &TFormConversion_Center::DBGrid1ColExit);

    // The white panel over the grid's empty part below its last row.
    Panel1 = Place<TPanel>(this, p, "Panel1", kGridLeft + kGridCellsLeft, kGridTop, 929, 0);
    Panel1->SetCaption("");
    Panel1->SetColor(clWhite);
    Panel1->SetBevelOuter(TBevelCut::bvNone);
    Panel1->SetVisible(false);

    // The navigator: first, prior, next, last, insert, delete, post, cancel.
    DBNavigator = Place<TPanel>(this, p, "DBNavigator", 12, 272, 240, 25);
    DBNavigator->SetCaption("");
    static constexpr const char* kNavCaptions[8] = {"|<",           "<",           ">", ">|", "+", "-",
                                                    "\xE2\x9C\x93", "\xE2\x9C\x97"};
    static constexpr const char* kNavNames[8] = {"NavFirst",  "NavPrior",  "NavNext", "NavLast",
                                                 "NavInsert", "NavDelete", "NavPost", "NavCancel"};
    // Eight buttons of 30 pixels fill the 240 pixel panel exactly. Each handler captures its own i
    // by value, and that number, 0 for first up to 7 for cancel, is what DBNavigatorClick
    // receives, so the order of captions and names is tied to that method.
    for (int i = 0; i < 8; ++i) {
        NavButton[i] = Place<TButton>(this, DBNavigator, kNavNames[i], i * 30, 0, 30, 25);
        NavButton[i]->SetCaption(kNavCaptions[i]);
        NavButton[i]->OnClick = [this, i](TObject*) { DBNavigatorClick(i); };
    }
    ChBoxReadModus = Place<TAdvOfficeCheckBox>(this, p, "ChBoxReadModus", 257, 276, 150, 17);
    ChBoxProvAbfrage = Place<TAdvOfficeCheckBox>(this, p, "ChBoxProvAbfrage", 410, 276, 150, 17);

    ButtonDatenScan = Place<TButton>(this, p, "ButtonDatenScan", 12, 305, 112, 25);
    ButtonDatenScan->OnClick = Bind(this, &TFormConversion_Center::ButtonDatenScanClick);
    ButtonUpdate = Place<TButton>(this, p, "ButtonUpdate", 129, 305, 112, 25);
    ButtonLoadFile = Place<TButton>(this, p, "ButtonLoadFile", 12, 335, 112, 25);
    ButtonLoadFile->OnClick = Bind(this, &TFormConversion_Center::ButtonLoadFileClick);
    ButtonExpFile = Place<TButton>(this, p, "ButtonExpFile", 129, 335, 112, 25);
    ButtonExpFile->OnClick = Bind(this, &TFormConversion_Center::ButtonExpFileClick);

    GroupBoxAktion = Place<TGroupBox>(this, p, "GroupBoxAktion", 250, 300, 200, 130);
    RadioButtonEmpf = Place<TAdvOfficeRadioButton>(this, GroupBoxAktion, "RadioButtonEmpf", 10, 18, 180, 20);
    RadioButtonHelpdesk =
        Place<TAdvOfficeRadioButton>(this, GroupBoxAktion, "RadioButtonHelpdesk", 10, 40, 180, 20);
    RadioButtonUpdate =
        Place<TAdvOfficeRadioButton>(this, GroupBoxAktion, "RadioButtonUpdate", 10, 62, 180, 20);
    RadioButtonSenden =
        Place<TAdvOfficeRadioButton>(this, GroupBoxAktion, "RadioButtonSenden", 10, 84, 180, 20);
    RadioButtonTerminal =
        Place<TAdvOfficeRadioButton>(this, GroupBoxAktion, "RadioButtonTerminal", 10, 106, 180, 20);
    RadioButtonTerminal->SetVisible(false);
    // Gives the group a defined choice from the start, so that one action is selected before the
    // user touches it.
    RadioButtonEmpf->SetChecked(true);
    ButtonAnwahl = Place<TButton>(this, p, "ButtonAnwahl", 460, 305, 100, 25);
    ButtonTrennen = Place<TButton>(this, p, "ButtonTrennen", 460, 335, 100, 25);

    LabelVerbInfos = Place<TLabel>(this, p, "LabelVerbInfos", 572, 275, 200, 15);
    RichEditVerbInfos = Place<TRichEdit>(this, p, "RichEditVerbInfos", 572, 292, 400, 112);
    RichEditVerbInfos->SetReadOnly(true);
    RichEditVerbInfos->OnChange = Bind(this, &TFormConversion_Center::RichEditVerbInfosChange);
    ButtonDelInfo = Place<TButton>(this, p, "ButtonDelInfo", 572, 410, 100, 25);
    ButtonDelInfo->OnClick = Bind(this, &TFormConversion_Center::ButtonDelInfoClick);
    ButtonHintergrund = Place<TButton>(this, p, "ButtonHintergrund", 762, 438, 100, 25);
    ButtonHintergrund->OnClick = Bind(this, &TFormConversion_Center::ButtonHintergrundClick);
    ButtonBeenden = Place<TButton>(this, p, "ButtonBeenden", 872, 438, 100, 25);
    ButtonBeenden->OnClick = Bind(this, &TFormConversion_Center::ButtonBeendenClick);

    LabelKZVSts = Place<TLabel>(this, p, "LabelKZVSts", 32, 372, 200, 15);
    ImageLedKzv = Place<TImage>(this, p, "ImageLedKzv", 12, 370, 16, 16);
    LabelKZVPwd = Place<TLabel>(this, p, "LabelKZVPwd", 12, 394, 60, 15);
    EditKZVPwd = Place<TEdit>(this, p, "EditKZVPwd", 75, 391, 90, 21);
    EditKZVPwd->PasswordChar = '*';
    EditKZVPwd->MaxLength = 19;
    LabelKZVAdr = Place<TLabel>(this, p, "LabelKZVAdr", 12, 418, 60, 15);
    EditKZVAdr = Place<TEdit>(this, p, "EditKZVAdr", 75, 415, 140, 21);
    EditKZVAdr->MaxLength = 20;
    LabelKZVPort = Place<TLabel>(this, p, "LabelKZVPort", 12, 442, 60, 15);
    EditKZVPort = Place<TEdit>(this, p, "EditKZVPort", 75, 439, 60, 21);
    EditKZVPort->MaxLength = 5;
    LabelKZVKey = Place<TLabel>(this, p, "LabelKZVKey", 140, 442, 30, 15);
    LabelKZVKey->SetVisible(false);
    EditKZVKey = Place<TEdit>(this, p, "EditKZVKey", 172, 439, 43, 21);
    EditKZVKey->PasswordChar = '*';
    EditKZVKey->MaxLength = 32;
    ButtonKZVConnect = Place<TButton>(this, p, "ButtonKZVConnect", 460, 380, 100, 25);
    ButtonKZVDisconnect = Place<TButton>(this, p, "ButtonKZVDisconnect", 460, 410, 100, 25);

    // Both disconnect buttons start disabled. For ButtonTrennen this state carries meaning:
    // ButtonBeendenClick reads it to decide whether a connection has to be ended before the window
    // closes.
    ButtonTrennen->SetEnabled(false);
    ButtonKZVDisconnect->SetEnabled(false);
    ButtonAnwahl->OnClick = Bind(this, &TFormConversion_Center::ButtonAnwahlClick);
    ButtonTrennen->OnClick = Bind(this, &TFormConversion_Center::ButtonTrennenClick);
    ButtonUpdate->OnClick = Bind(this, &TFormConversion_Center::ButtonUpdateClick);
    // Both check boxes share one handler, so it runs whichever of the two was clicked.
    ChBoxReadModus->OnClick = Bind(this, &TFormConversion_Center::ChBoxReadModusClick);
    ChBoxProvAbfrage->OnClick = Bind(this, &TFormConversion_Center::ChBoxReadModusClick);
    ButtonKZVConnect->OnClick = [this](TObject* s) { ButtonKZVConnectClick(s); };
    ButtonKZVDisconnect->OnClick = Bind(this, &TFormConversion_Center::ButtonKZVDisconnectClick);
    // Moving to another row runs the same method the constructor calls for the first row, so both
    // paths open a row's device alike.
    DBGrid1->OnRowChange = [this](TObject*) { DataSource1DataChange(); };

    LabelRunState = Place<TLabel>(this, p, "LabelRunState", 680, 414, 292, 15);
    LabelRunState->SetCaption("");
    AuswListe = Place<TListBox>(this, p, "AuswListe", 75, 436, 140, 60);
    AuswListe->SetVisible(false);
    AuswListe->OnClick = Bind(this, &TFormConversion_Center::AuswListeClick);
    // The address and port fields share one drop-down list: a click opens it, a double click
    // closes it again, and leaving either field hides it and calls UserDataFile(1).
    for (TEdit* e : {EditKZVAdr, EditKZVPort}) {
        e->OnClick = [this](TObject*) { AuswListe->SetVisible(true); };
        e->OnDblClick = [this](TObject*) { AuswListe->SetVisible(false); };
        e->OnExit = [this](TObject*) {
            // When the focus moves from the field into the list, the list has to stay visible,
            // otherwise it would vanish before the user's click on an entry could reach
            // AuswListeClick.
            if (!AuswListe->Focused()) AuswListe->SetVisible(false);
            UserDataFile(1);
        };
    }
    EditKZVPwd->OnExit = [this](TObject*) { UserDataFile(1); };
    ImageList = new TImageList(this);
    ImageList->SetName("ImageList");
    ImageList->SetWidth(16);
    // The position of each picture is its state number, so a new lamp colour belongs at the end of
    // the list.
    ImageList->SetHeight(16);
    // 0 unused, 1 not known yet, 2 registered, 3 not registered.
    for (std::uint32_t c : {0xC0C0C0u, 0x808080u, 0x00C000u, 0xE00000u})
        ImageList->Add(kit::LedPicture(c, 16));
    TPicture led;
    // The lamp starts with picture 1, since nothing is known about the registration yet.
    ImageList->GetBitmap(1, led);
    ImageLedKzv->Picture() = led;

    PopupMenuWeg = new TPopupMenu(this);
    PopupMenuWeg->SetName("PopupMenuWeg");
    // The menu does not open by itself on a right click; code has to pop it up.
    PopupMenuWeg->AutoPopup = false;
    static constexpr const char* kWegNames[5] = {"GSM1", "ISDN1", "IP1", "PSTN1", "KZV1"};
    // Menu item i takes its caption from kWayNames[i], so kWegNames has to keep the same order as
    // that list.
    for (int i = 0; i < 5; ++i) {
        WegItem[i] = new TMenuItem(this);
        WegItem[i]->SetName(kWegNames[i]);
        WegItem[i]->SetCaption(convcenter::kWayNames[static_cast<std::size_t>(i)]);
        WegItem[i]->OnClick = Bind(this, &TFormConversion_Center::WegItemClick);
        PopupMenuWeg->Items()->Add(WegItem[i]);
    }
    PopupMenuUpdate = new TPopupMenu(this);
    PopupMenuUpdate->SetName("PopupMenuUpdate");
    PopupMenuUpdate->AutoPopup = false;
    // This entry stands before the file entries and shares their click handler, which therefore
    // has to tell from the sender which item was chosen.
    None = new TMenuItem(this);
    None->SetName("None");
    None->OnClick = Bind(this, &TFormConversion_Center::Datei1Click);
    PopupMenuUpdate->Items()->Add(None);
    // Ten items are created hidden, named Datei1 to Datei10 for indexes 0 to 9. ListUpdateFiles
    // shows as many as it finds files, and its limit of ten must match this count.
    for (int i = 0; i < 10; ++i) {
        Datei[i] = new TMenuItem(this);
        Datei[i]->SetName("Datei" + std::to_string(i + 1));
        Datei[i]->SetVisible(false);
        Datei[i]->OnClick = Bind(this, &TFormConversion_Center::Datei1Click);
        PopupMenuUpdate->Items()->Add(Datei[i]);
    }
}

// Creates the timers from one table holding the member to fill, the name, the interval in
// milliseconds and the handler. A new timer needs a line here and, because the destructor lists
// the timers by name, an entry there as well.
void TFormConversion_Center::CreateTimers() {
    struct TTimerDef {
        TTimer** Slot;
        const char* Name;
        unsigned Interval;
        void (TFormConversion_Center::*Handler)(TObject*);
    };
    const TTimerDef defs[] = {
        {&TimerCfgData, "TimerCfgData", 8000, &TFormConversion_Center::TimerCfgDataTimer},
        {&TimerKeepAlive, "TimerKeepAlive", 8000, &TFormConversion_Center::TimerKeepAliveTimer},
        {&TimerCtrl, "TimerCtrl", 60000, &TFormConversion_Center::TimerCtrlTimer},
        {&TimerUserRequest, "TimerUserRequest", 6000, &TFormConversion_Center::TimerUserRequestTimer},
        {&TimerDisconnet, "TimerDisconnet", 100, &TFormConversion_Center::TimerDisconnetTimer},
        {&TimerStoppImport, "TimerStoppImport", 200, &TFormConversion_Center::TimerStoppImportTimer},
        {&TimerAufbau, "TimerAufbau", 20000, &TFormConversion_Center::TimerAufbauTimer},
        {&TimerKZVKeepAlive, "TimerKZVKeepAlive", 180000, &TFormConversion_Center::TimerKZVKeepAliveTimer},
    };
    for (const TTimerDef& d : defs) {
        TTimer* t = new TTimer(this);
        t->SetName(d.Name);
        // A timer is made idle before it gets its interval and handler; none of them ticks until
        // other code enables it.
        t->SetEnabled(false);
        t->SetInterval(d.Interval);
        // The handler is copied into the lambda as h, because the table is a local array that is
        // gone when the first tick arrives.
        t->OnTimer = [this, h = d.Handler](TObject* s) { (this->*h)(s); };
        *d.Slot = t;
    }
}

TProgramContext& TFormConversion_Center::Context() {
    return host_.Ctx();
}

// Fills the update menu from the files in the Update folder. UpdateFiles and Datei run in
// parallel: entry i of the list is the file behind menu item i, so both are written in the same
// pass.
void TFormConversion_Center::ListUpdateFiles() {
    None->SetCaption("   ");
    UpdateFiles.clear();
    for (const std::string& name : rtl::FindFiles(BasePath + "Update", "*.*")) {
        if (name.empty()) continue;
        // Checked before the item is used, since Datei has only ten entries. With eleven files the
        // first ten are listed, the eleventh brings the message and the search stops; with exactly
        // ten no message appears.
        if (UpdateFiles.size() == 10) {
            rtl::MsgBox(Text("MsgUpdateFilesMax"), Caption());
            break;
        }
        // The menu shows the name in UTF-8, while UpdateFiles keeps the name as FindFiles returned
        // it.
        Datei[UpdateFiles.size()]->SetCaption(rtl::Cp1252ToUtf8(name));
        Datei[UpdateFiles.size()]->SetVisible(true);
        UpdateFiles.push_back(name);
    }
}

std::string TFormConversion_Center::Text(const char* key) const {
    return host_.Ctx().Text(kSection, key);
}

// Fetches all captions and messages for the window. The controls in the long list use their own
// component name as the text key, so renaming such a control also changes which text is looked up.
void TFormConversion_Center::LoadTexts() {
    SetCaption(Text("FormName"));
    GroupBoxAktion->SetCaption(Text("RadioAktion"));
    for (TControl* c : std::initializer_list<TControl*>{
             ButtonAnwahl, ButtonHintergrund, ButtonDelInfo, ButtonTrennen, ButtonBeenden, ButtonDatenScan,
             ButtonUpdate, ButtonLoadFile, ButtonExpFile, ButtonKZVConnect, ButtonKZVDisconnect,
             LabelVerbInfos, LabelKZVPwd, LabelKZVAdr, LabelKZVPort, LabelKZVKey, LabelKZVSts, ChBoxReadModus,
             ChBoxProvAbfrage})
        c->SetCaption(Text(c->Name().c_str()));
    // The key's caption beside the port field is as wide as its text; the key field follows
    // it, as wide as the address field (a language's longer word must not run under it).
    if (const int need = ShownTextWidth(*LabelKZVKey, LabelKZVKey->Caption()); need > 0) {
        // The caption begins 8 pixels after the port field: 75 + 60 + 8 = 143. With a text 30
        // pixels wide the key field follows at 143 + 30 + 4 = 177. If no width could be measured,
        // both keep the places given in CreateControls.
        LabelKZVKey->SetBounds(EditKZVPort->Left() + EditKZVPort->Width() + 8, LabelKZVKey->Top(), need,
                               LabelKZVKey->Height());
        EditKZVKey->SetBounds(LabelKZVKey->Left() + need + 4, EditKZVKey->Top(), EditKZVAdr->Width(),
                              EditKZVKey->Height());
    }
    // The labels beside the password and user fields reuse the grid's column titles, so both
    // places show the same word.
    LabelPwd->SetCaption(Text("TitelPwd"));
    LabelUser->SetCaption(Text("TitelUser"));
    Image1->SetCaption(Text("Image1"));
    for (int i = 0; i < 20; ++i)
        MsgTxt[i] = Text(kMsgTxtKeys[i]);
    for (int i = 0; i < 26; ++i)
        MsgVerbTxt[i] = Text(kMsgVerbKeys[i]);
    // These choices and the server messages come from the "FormDatTrans" section, which needs the
    // context's own Text call, since the form's Text always looks in kSection.
    const TProgramContext& ctx = host_.Ctx();
    RadioButtonSenden->SetCaption(ctx.Text("FormDatTrans", "RadioSenden"));
    RadioButtonEmpf->SetCaption(ctx.Text("FormDatTrans", "RadioEmpf"));
    RadioButtonUpdate->SetCaption(ctx.Text("FormDatTrans", "RadioUpdate"));
    RadioButtonTerminal->SetCaption(ctx.Text("FormDatTrans", "RadioButtonTerminal"));
    RadioButtonHelpdesk->SetCaption(ctx.Text("FormDatTrans", "RadioButtonHlpDsk"));
    for (int i = 0; i < 7; ++i)
        KzvDevTrennTxt[i] = ctx.Text("FormDatTrans", kTrennKeys[i]);
    MsgKZVRegOk = ctx.Text("FormDatTrans", "MsgKZVRegOk");
    MsgKZVAbbruch = ctx.Text("FormDatTrans", "MsgKZVAbbruch");
    MsgKZVDevConn = ctx.Text("FormDatTrans", "MsgKZVDevConn");
    MsgKVZ_PWD_ERROR = ctx.Text("FormDatTrans", "MsgKVZ_PWD_ERROR");
}

// Opens the device table, connects it to the grid and tells the user when it was refused or could
// not be written. The grid gets its data set even after a failure, and openResult_ keeps the
// outcome.
void TFormConversion_Center::OpenTable() {
    store_ = std::make_unique<convcenter::TDeviceTableStore>(BasePath);
    openResult_ = store_->Open(table_);
    // The data set reads table_ directly, but an edit comes back through EditField, so a change
    // typed into the grid passes the form's checks and can be refused with false.
    gridData_ =
        std::make_unique<TDeviceGridData>(table_, [this](int record, int field, const std::string& text) {
            return EditField(record, field, text);
        });
    DBGrid1->SetData(gridData_.get());
    LayoutGrid(0);
    if (openResult_ == convcenter::TTableOpen::Refused) {
        // Indexed by the numeric value of the refusal, so the keys must stand in the order of
        // TDbfRefusal; index 0 is an empty placeholder.
        static constexpr const char* kWhy[] = {"", "MsgTableShort", "MsgTableHeader", "MsgTableLevel7",
                                               "MsgTableLayout", "MsgTableLibrary"};
        const convcenter::TDbfRefusal why = store_->Refusal();
        std::string reason = Text(kWhy[static_cast<int>(why)]);
        // For this reason alone the library's file name is appended to the message, so the user
        // can see which file is concerned.
        if (why == convcenter::TDbfRefusal::Library) reason += std::string(" ") + convcenter::DbfLibraryFileName();
        Tell(Text("MsgTableRefused") + " " + rtl::ToFsPath(store_->TablePath()) + "\n" + reason);
    } else if (openResult_ == convcenter::TTableOpen::WriteFailed) {
        Tell(Text("MsgTableWrite") + " " + rtl::ToFsPath(store_->TablePath()));
    }
    // A table that cannot be written is shown, never changed.
    if (!store_->Writable())
        for (TControl* c : std::initializer_list<TControl*>{ButtonDatenScan, ButtonLoadFile, DBNavigator})
            c->SetEnabled(false);
}

// Adds one column for each field, in field order. The grid data takes the column number as the
// field number, so no field may be left out, not even one that is not shown.
void TFormConversion_Center::SetupGridColumns() {
    for (int f = 0; f < convcenter::kFieldCount; ++f) {
        TColumn* column = DBGrid1->AddColumn(convcenter::FieldName(f));
        column->Title = Text(kColumns[f].TitleKey);
        column->Width = kColumns[f].Width;
        // The password column exists but is hidden; skipping it would shift the later columns to
        // the wrong fields.
        column->Visible = f != convcenter::fPasswort;
    }
    DBGrid1->ColumnsChanged();
    // The search field is as wide as the first column and its button follows directly: 20 + 65 =
    // 85.
    EditSurch->SetWidth(kColumns[0].Width);
    Image1->SetLeft(EditSurch->Left() + EditSurch->Width());
}

// One counter runs through both lists: the first fourteen controls get 0 to 13 and the second list
// continues with 14 to 23. A control added to the first list moves the later ones along by itself.
void TFormConversion_Center::SetTabOrder() {
    int order = 0;
    for (TWinControl* c : std::initializer_list<TWinControl*>{
             DBGrid1, DBEditPwd, DBEditUser, GroupBoxAktion, ButtonAnwahl, ButtonTrennen, ButtonDelInfo,
             DBNavigator, ButtonDatenScan, ButtonUpdate, ButtonLoadFile, ButtonExpFile, ButtonHintergrund,
             ButtonBeenden})
        c->TabOrder = order++;
    for (TWinControl* c : std::initializer_list<TWinControl*>{
             EditSurch, ChBoxReadModus, ChBoxProvAbfrage, RichEditVerbInfos, EditKZVPwd, EditKZVAdr,
             EditKZVPort, EditKZVKey, ButtonKZVConnect, ButtonKZVDisconnect})
        c->TabOrder = order++;
}

// Answers false as long as the check box has not been created, so it can be called early.
bool TFormConversion_Center::ReadMode() const {
    return ChBoxReadModus != nullptr && ChBoxReadModus->Checked();
}

// A line marked onlyTrace is dropped unless the trace level is 8 or 9; with false it goes to the
// context's log at every level.
void TFormConversion_Center::WriteLog(const std::string& text, bool onlyTrace) {
    TProgramContext& ctx = host_.Ctx();
    if (onlyTrace && ctx.TraceLevel != 8 && ctx.TraceLevel != 9) return;
    ctx.WriteLog(text);
}

// Only OK counts as consent: Cancel and closing the box both give false.
bool TFormConversion_Center::Confirm(const std::string& text) {
    return rtl::MsgBox(text, Caption(), rtl::MB_OKCANCEL | rtl::MB_ICONQUESTION) == rtl::IDOK;
}

void TFormConversion_Center::Tell(const std::string& text) {
    rtl::MsgBox(text, Caption(), rtl::MB_OK | rtl::MB_ICONWARNING);
}

void TFormConversion_Center::AddInfoLine(const std::string& text) {
    RichEditVerbInfos->Lines().Add(text);
}

void TFormConversion_Center::RichEditVerbInfosChange(TObject*) {
    // The box shows its newest lines to whoever looks at the window, not to one sent away.
    if (InBackground || closing_ || !Visible() || !RichEditVerbInfos->CanFocus()) return;
    RichEditVerbInfos->SetFocus();
}

// Places the white cover panel from the first free row down to the scroll bar. extraRows counts
// rows the grid shows beyond the table's view, and the sum must not be negative because it indexes
// kRowTop. With 3 rows the top is 30 + 21 + 54 = 105 and the bottom 30 + 237 - 18 = 249, so the
// panel is 144 high.
void TFormConversion_Center::LayoutGrid(int extraRows) {
    // The grid's rows below its titles as the cover panel counts them: one row shows even
    // without records.
    static constexpr int kRowTop[11] = {18, 18, 36, 54, 72, 90, 108, 126, 144, 162, 180};
    const int n = table_.ViewCount() + extraRows;
    // From eleven rows on there is no gap to cover, and kRowTop has no entry beyond index 10.
    if (n >= 11) {
        Panel1->SetVisible(false);
    } else {
        const int top = DBGrid1->Top() + kGridTitleBottom + kRowTop[n];
        const int bottom = DBGrid1->Top() + DBGrid1->Height() - kGridScrollBar;
        Panel1->SetBounds(DBGrid1->Left() + kGridCellsLeft, top, 929, std::max(bottom - top, 0));
        Panel1->SetVisible(true);
    }
    // The check box follows the navigator and the grid: left 12 + 240 + 5 = 257, top 30 + 237 + 5
    // = 272.
    ChBoxReadModus->SetLeft(DBNavigator->Left() + DBNavigator->Width() + 5);
    ChBoxReadModus->SetTop(DBGrid1->Top() + DBGrid1->Height() + 5);
}

void TFormConversion_Center::ButtonDelInfoClick(TObject*) {
    RichEditVerbInfos->Lines().Clear();
}

// The window is only hidden and goes on existing with its timers and connection. InBackground
// keeps new log lines from pulling the focus back to it.
void TFormConversion_Center::ButtonHintergrundClick(TObject*) {
    SetVisible(false);
    InBackground = true;
}

// The single way out of the window, also used by FormClose. Frames are stored before the question
// about saving, and a running connection is ended before the host is told to finish.
void TFormConversion_Center::ButtonBeendenClick(TObject*) {
    host_.StoreFrames();
    // The result 5 abandons closing: the method returns with the connection untouched and the
    // window still open.
    if (host_.QuerySaveCfgResult() == 5) return;
    if (ButtonTrennen->Enabled()) ButtonTrennenClick(nullptr);
    // The host deletes this window: nothing of it may be touched afterwards.
    host_.EndServiceCenter();
}

// Refuses the form's own close action and goes through the exit button's path instead. Action has
// to be set first, because ButtonBeendenClick may delete this window and nothing may be written
// after it.
void TFormConversion_Center::FormClose(TObject*, TCloseAction& Action) {
    Action = TCloseAction::caNone;
    ButtonBeendenClick(nullptr);
}

void TFormConversion_Center::FormResize(TObject*) {
    // The panel keeps covering the client area from one pixel above it. The null check covers a
    // resize that arrives when the panel does not exist.
    if (AdvSmoothPanel1 != nullptr) AdvSmoothPanel1->SetBounds(0, -1, ClientWidth(), ClientHeight() + 1);
}
