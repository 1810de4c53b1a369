// The destination page: construction and what adapts it to the device, the tabs with their
// rows, the group buttons and the services its rows ask for.
#include "ui/dest/FrameZiele.h"
#include "ui/dest/FrameZieleUtil.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/ZielPaths.h"
#include "core/ZielStoreCheck.h"
#include "core/ZielUsers.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"
#include "ui/crypto/FrameManuKey.h"
#include "ui/dest/FrameZielEMailRec.h"
#include "ui/dest/FrameZielSmsRec.h"
#include "ui/dest/FrameZieleLayout.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

namespace {

using zielepage::IndexOf;
using zielepage::OneOf;

// A VCL system colour: the high byte FF marks an index into the Windows colours instead of an RGB
// value, so the page follows the user's colour scheme.
constexpr TColor kGradientInactiveCaption = 0xFF00001C;

// Left the control's name, right the text key it uses, so that headings of several tabs share one
// translation. BuildControls registers the table before the layout asks for texts.
constexpr kit::TAlias kAliases[] = {
    {"LabelSMSName", "LabelBez"},         {"LabelVoiceName", "LabelBez"},
    {"LabelEMailName", "LabelBez"},       {"LabelSMSWeg", "LabelServer"},
    {"LabelVoiceWeg", "LabelWeg"},        {"LabelEMailWeg", "LabelWeg"},
    {"LabelVoiceRufNr", "LabelSMSRufNr"}, {"LabelGatewayRufn", "LabelSMSRufNr"},
    {"LabelVbTry", "LabelVersuch"},       {"LabelVbDelay", "LabelPause"},
    {"LabelEMailRufNr", "LabelEMailAdr"},
};

// The position is the message number: ReadTexts puts key m into msgText_[m]. Inserting a key in
// the middle would shift the messages after it.
constexpr const char* kMsgKeys[TFrame_Ziele::kMsgCount] = {
    "MsgZiel",          "MsgWirdVerwendet", "MsgIdDesZiels",   "Msg2Weg",
    "MsgTelimNotAllow", "MsgErsatz",        "MsgTelimSysMeld", "MsgGPRSZielWirdVerwendet",
    "MsgZielAnlegen",   "MsgTelimIDFehler", "MsgNoGateway",    "MsgWirdVerwendetEinzelM",
    "MsgZielKeyError",  "MsgZielKeyNrError"};

// The position is the protocol entry number under which ReadTexts keeps the name in TypName.
constexpr const char* kTypKeys[ziele::kTypEntries] = {"Typ_VDS_STD", "Typ_TELIM",    "Typ_VOQ",   "Typ_KIJ",
                                                      "Typ_AES",     "Typ_SIA_DC03", "Typ_VDS_IP"};

/// Language keys of section "MainForm" by path type number 1 to 7 (Global_Fkt::WegTypNr).
constexpr const char* kWegKeys[8] = {"",          "JQTYP_ISDN", "JQTYP_GSM",  "JQTYP_IP",
                                     "JQTYP_X31", "JQTYP_PSTN", "JQTYP_GPRS", "JQTYP_UMTS"};

} // namespace

// The order of the steps carries the construction: controls first, then texts, then the device
// type, which provides the path names and locks that the lists need, and finally loading. The
// rules that depend on loaded values run once at the end.
TFrame_Ziele::TFrame_Ziele(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::Ziele)) {
    // Keeps Ready() false until the last line, so handlers that ask it take the changes made
    // during construction for filling and not for user input.
    Doc().FramesReady = 0;
    SetName("Frame_Ziele");
    SetBounds(0, 0, 1232, 595);
    SetColor(kGradientInactiveCaption);
    ShowHint = true;
    AdvGroupBox1->SetBounds(0, 0, 878, 595);
    AdvGroupBox1->SetColor(kGradientInactiveCaption);
    BuildControls();
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    ReadTexts();
    ApplyDeviceType();
    // Needs WegName and the lock flags that ApplyDeviceType has just set.
    FillPathLists();
    PageControlZiele->SetActivePageIndex(0);
    const TCfgKunde& k = Doc().CfgKunde;
    TabSheetNSL->SetTabVisible(k.UseNsl != 0);
    TabSheetSms->SetTabVisible(k.UseSms != 0);
    TabSheetVoice->SetTabVisible(k.UseVoice != 0);
    TabSheetEMail->SetTabVisible(k.UseEMail != 0);
    TabSheetHlpDsk->SetTabVisible(false);
    // Page 0 was activated before the options hid any sheet. If it is now hidden, the selection
    // moves to tab 0, and tab indexes count the visible tabs.
    if (PageControlZiele->ActivePage() != nullptr && !PageControlZiele->ActivePage()->TabVisible())
        PageControlZiele->SetTabIndex(0);
    // The lists must have their entries before LoadStore(0) can select one of them.
    FillAnnouncementLists();
    // The blocking lines mean something only while the ESPA interface sends SMS; then the
    // page-wide words follow the lines the destinations are blocked by.
    if (Doc().CfgData.SysErw.EspaTyp != 0) ziele::UnifySmsBlockLines(Doc().CfgData);
    // Also makes the page's bindings through BindPage, so it has to precede the first load.
    WireHandlers();
    LoadStore(0);
    // Applies the path and identifier rules to the values just loaded, which the loading itself
    // does not do.
    for (int c = 0; c < kCols; ++c) {
        CBoxWeg1Change(CBoxWeg[c]);
        UpdateIdFields(c);
    }
    UpdatePathControls();
    UpdateLayout();
    // Brings the page into the state of its first visible tab. If that is the SMS or e-mail tab,
    // its rows are created here.
    PageControlZieleChange(nullptr);
    Doc().FramesReady = 1;
}

TFrame_Ziele::~TFrame_Ziele() {
    // The rows and the manual-key frames are the page's components and go with it.
    Gf().HideAnsagePlayer();
}

void TFrame_Ziele::BuildControls() {
    Texts().SetAliases(kAliases);
    // The layout receives the addresses of firstNsl_ and firstRow_, because the group buttons
    // later show other records in the same controls by changing such an offset.
    BuildZieleLayout(*this, &Texts(), &firstNsl_, &firstRow_);
    for (int r = 0; r < kRows; ++r) {
        LabelVoiceRow[r]->SetName("Label" + std::to_string(25 + r));
        LabelVoiceRow[r]->SetCaption(std::to_string(r + 1));
    }
    for (int c = 0; c < kCols; ++c) {
        LabelNr[c]->SetCaption(std::to_string(c + 1));
        LabelIPNr[c]->SetCaption(std::to_string(c + 1));
        LabelIPTestNr[c]->SetCaption(std::to_string(c + 1));
        for (int n = 0; n < 4; ++n) {
            TLabel* label = new TLabel(this);
            // Four labels per column, numbered through: column 1 with n = 2 becomes "Label7" and
            // stands at LabelNumber[6].
            label->SetName("Label" + std::to_string(c * 4 + n + 1));
            label->SetParent(TabSheetNSL);
            // Placed relative to its edit, so a change in the layout table moves the label too.
            label->SetBounds(EditRufNr[n][c]->Left() - 12, EditRufNr[n][c]->Top() + 3, 10, 13);
            label->SetCaption(std::to_string(n + 1));
            LabelNumber[c * 4 + n] = label;
            EditRufNr[n][c]->SetEditMask("");
        }
        // Each address row: its blocks without frames on a background edit, with the dots
        // and the colon between them.
        for (int n = 0; n < 4; ++n) {
            EditAdrBack[n][c]->TabStop = false;
            // Each address takes five blocks in EditAdrBlk, four for the address and one for the
            // port. Block 2 of address 1 is therefore element 1 * 5 + 2 = 7.
            for (int b = 0; b < 5; ++b) {
                TEdit* block = EditAdrBlk[n * 5 + b][c];
                block->SetBorderStyle(TBorderStyle::bsNone);
                // The port is the last block and has no separator after it, which leaves three
                // dots and one colon for each address.
                if (b == 4) break;
                TLabel* separator = new TLabel(this);
                separator->SetName("LabelZ" + std::to_string(c + 1) + "Adr" + std::to_string(n + 1) + "Sep" +
                                   std::to_string(b + 1));
                separator->SetParent(PanelTcp[c]);
                separator->SetBounds(block->Left() + block->Width(), block->Top(), 6, 13);
                separator->SetCaption(b < 3 ? "." : ":");
            }
        }
        // The "1" keeps the comma in the text that the edit returns.
        MaskEditMaxVbTime[c]->SetEditMask("99,99;1; ");
        // The first identifier takes 13 characters, the block identifiers 6.
        for (int k = 1; k < 4; ++k)
            EditId[k][c]->MaxLength = 6;
    }
    Label33->SetCaption("X");
    Label35->SetCaption("X");
    Button1->SetCaption("1 - 4");
    Button2->SetCaption("5 - 8");
    Button1_8->SetCaption("1 - 8");
    Button9_16->SetCaption("9 - 16");
    Button17_24->SetCaption("17 - 24");
    Button25_32->SetCaption("25 - 32");
}

// Fetches the texts once and keeps those needed later in members. It needs the finished controls
// and must run before ApplyDeviceType, which replaces some captions with device-specific ones.
void TFrame_Ziele::ReadTexts() {
    // Applies the general texts first; the assignments below then override single captions.
    ApplyTexts();
    const TTextService& t = Ctx().Texts();
    for (int m = 0; m < kMsgCount; ++m)
        msgText_[static_cast<std::size_t>(m)] = ziele::PageMessage(t, kMsgKeys[m]);
    KeyCodeErrorText = Ctx().Text("FormPwdCheck", "MsgKeyCodeError");
    TxtRedundanz = Text("LabelRedundanz");
    TxtRedundanz1 = Text("LabelRedundanz1");
    RufNrEMailAdrText = Text("LabelRufNrEMailAdr");
    TabSheetNSL->SetCaption(Ctx().Text("PageCtrl", "PageCtrlNsl"));
    TabSheetSms->SetCaption(Ctx().Text("PageCtrl", "PageCtrlSMS"));
    TabSheetVoice->SetCaption(Ctx().Text("PageCtrl", "PageCtrlVoice"));
    TabSheetEMail->SetCaption(Ctx().Text("PageCtrl", "PageCtrlEMail"));
    for (int e = 0; e < ziele::kTypEntries; ++e)
        TypName[static_cast<std::size_t>(e)] = Text(kTypKeys[e]);
    ButtonSmsPara->SetCaption(Ctx().Text("FormSmsPara", "ButtonSmsPara"));
    const std::string evHint = Text("HintSendEv_Nb");
    const std::string portHint = Global_Fkt::DollarToLineFeed(Text("HintBoxPortInv"));
    for (int c = 0; c < kCols; ++c) {
        CoBoxEvNb[c]->SetHint(evHint);
        ChBoxPortInv[c]->SetHint(portHint);
        ChBoxBlockSts[c]->SetHint(Text("HintBoxBlockSts"));
        ChBoxWayChange[c]->SetHint(Text("HintBoxWayChange"));
        ChBoxPollChk[c]->SetHint(Text("HintBoxPollCheck"));
        ChBoxPollReq[c]->SetHint(Text("HintBoxPollReq"));
        CBoxWeg[c]->SetHint(Text("ErsatzZielError"));
        // The option boxes stand one under another below the protocol list.
        CoBoxEvNb[c]->SetTop(CBoxTyp[c]->Top() + CBoxTyp[c]->Height() + 1);
        ChBoxPortInv[c]->SetTop(CoBoxEvNb[c]->Top() + CoBoxEvNb[c]->Height());
        ChBoxBlockSts[c]->SetTop(ChBoxPortInv[c]->Top() + ChBoxPortInv[c]->Height());
        ChBoxWayChange[c]->SetTop(ChBoxBlockSts[c]->Top() + ChBoxBlockSts[c]->Height());
    }
    CoBoxKeyTyp->Items().Assign({Text("LAutoSRufNr"), Text("LManuKey")});
    CoBoxKeyTyp->SetItemIndex(0);

    // The fallback when there is no settings file: one entry without a number, which keeps index 0
    // valid for the selection below.
    ProviderTab = {{"----", ""}};
    if (const std::string file = Gf().SettingsFileName(); !file.empty())
        ProviderTab = ziele::ReadGatewayProviders(rtl::TIniFile(file));
    TStrings& providers = CBoxPovIni->Items();
    providers.BeginUpdate();
    providers.Clear();
    // The list follows the order of ProviderTab, so an item index also addresses the provider's
    // entry.
    for (const ziele::TGatewayProvider& p : ProviderTab)
        providers.Add(p.Name);
    providers.EndUpdate();
    CBoxPovIni->SetItemIndex(0);
}

// Derives from device type and variant which paths exist, which are fixed and how they are named.
// FillPathLists and the tab handlers work with the members set here.
void TFrame_Ziele::ApplyDeviceType() {
    const std::uint32_t dev = DevTyp();
    const ziele::TPagePaths paths = ziele::PagePathsOf(dev, Variant(), Ctx().AlarmBox != 0);
    PathKind = paths.PathKind;
    DefaultWeg = paths.DefaultWeg;
    DefaultVoiceWeg = paths.DefaultVoiceWeg;
    WegLocked = paths.NslFixed;
    SmsWegLocked = paths.SmsFixed;
    VoiceWegLocked = paths.VoiceFixed;
    // Device types above 12 keep the defaults and flags set so far, but get no path names and no
    // adapted captions.
    if (dev > 12) return;

    // Numbers outside 1 to 7 give an empty name, which also keeps the access inside kWegKeys.
    // Users of the names take an empty one as a path the device does not have.
    auto pathName = [this](int nr) {
        return nr >= 1 && nr <= 7 ? Ctx().Text("MainForm", kWegKeys[nr]) : std::string();
    };
    const std::string first = pathName(paths.First), second = pathName(paths.Second);
    // The path named in the two page-wide boxes: the device's data path (both of a device with
    // two data paths).
    std::string named;
    // Type 7 names IP and GPRS joined by a slash, type 12 UMTS and GPRS. Types without a case
    // leave the name empty.
    switch (dev) {
    case 2:
    case 3:
    case 5:
    case 9:
        named = pathName(3);
        break;
    case 7:
        named = pathName(3) + "/" + pathName(6);
        break;
    case 8:
        named = pathName(6);
        break;
    case 11:
        named = pathName(7);
        break;
    case 12:
        named = pathName(7) + "/" + pathName(6);
        break;
    default:
        break;
    }
    // The box is offered for the listed types, which are exactly those named in the switch above.
    // Variant 3 of types 2 and 7 is excluded.
    const bool svc = OneOf(dev, {2, 3, 5, 7, 8, 9, 11, 12}) && !((dev == 2 || dev == 7) && Variant() == 3);
    ChBoxSvcDontWaitFF->SetVisible(svc);
    ChBoxSvcDontWaitFF->SetCaption(named + " " + Text("ChBox_SvcDontWaitFF"));
    ChBoxParalleleUebertr->SetCaption(Global_Fkt::ReplacePlaceholder(Text("ChBoxParalleleUebertr"), "%1",
                                                                     dev == 9 ? std::string() : named));
    if (dev == 7) {
        Button1->SetVisible(false);
        Button2->SetVisible(false);
    }
    if (dev == 9) LabelRufNr->SetCaption(Text("LabelIPAdr"));

    WegName = {first, second, std::string()};
    // With two WAN connections the first path takes two positions, so the second path moves from
    // index 1 to index 2. FillPathLists and PathNames rely on this arrangement.
    if (paths.TwoWan) WegName = {first, first, second};
}

// Offers the device's paths in the columns and voice rows and disables the lists whose path is
// fixed. It runs before loading, since a stored path can be selected only in a filled list.
void TFrame_Ziele::FillPathLists() {
    const bool twoWan = Variant() == 5;
    std::vector<std::string> entries;
    if (twoWan) {
        entries = {Ctx().Text("FrameWeg", "IpWAN1"), Ctx().Text("FrameWeg", "IpWAN2")};
        // A third path only where the device has one: an empty entry would store a destination
        // on no path.
        if (!WegName[2].empty()) entries.push_back(WegName[2]);
    } else {
        // Empty names are skipped, so a device with one path gets a list with one entry.
        for (const std::string& name : {WegName[0], WegName[1]})
            if (!name.empty()) entries.push_back(name);
    }
    for (int c = 0; c < kCols; ++c) {
        CBoxWeg[c]->Items().Assign(entries);
        // In variant 3 the first two columns of the first group are fixed: neither the path nor
        // what SetKozdEnabled switches can be changed. Other columns fall back to the general
        // lock.
        if (Variant() == 3 && c < 2 && firstNsl_ == 0) {
            CBoxWeg[c]->SetEnabled(false);
            SetKozdEnabled(c, false);
        } else if (WegLocked) {
            CBoxWeg[c]->SetEnabled(false);
        }
    }
    for (int r = 0; r < kRows; ++r) {
        CBoxWegVoice[r]->Items().Assign({WegName[0], WegName[1]});
        if (VoiceWegLocked) CBoxWegVoice[r]->SetEnabled(false);
    }
    // These devices offer no choice of a substitute. The lists are hidden but keep the entry "-",
    // so that index 0 remains selectable.
    if (DevTyp() == 7 || Variant() == 3) {
        for (int c = 0; c < kCols; ++c) {
            CBoxEr[c]->SetVisible(false);
            CBoxEr[c]->Items().Assign({"-"});
            CBoxEr[c]->SetItemIndex(0);
        }
        if (Variant() == 3) {
            // Destination 2 of variant 3 is always the substitute of destination 1.
            CBoxEr[1]->Items().Add("1");
            CBoxEr[1]->SetItemIndex(1);
            // Written straight into the configuration during construction. This happens before
            // LoadStore(0), so the load finds the value that the list already shows.
            Doc().CfgData.ZielNsl[1].Ersatz = 1;
            for (TComboBox* er : CBoxEr)
                er->SetEnabled(false);
        }
    }
}

// Without the voice option the folder is not scanned and the three lists stay as they are.
void TFrame_Ziele::FillAnnouncementLists() {
    if (Doc().CfgKunde.UseVoice == 0) return;
    Gf().ScanAnsagenFolder();
    std::vector<std::string> names{"-----"};
    for (const auto& entry : Doc().AnsageDir.Entry) {
        // The first empty name ends the directory. Because "-----" takes item 0, directory entry i
        // appears as item i + 1.
        if (entry.Name[0] == '\0') break;
        names.push_back(rtl::FromRecordText(entry.Name));
    }
    for (TComboBox* combo : {CBoxZVoice, CBoxOpenVoice, CBoxCloseVoice})
        combo->Items().Assign(names);
}

void TFrame_Ziele::WireHandlers() {
    // OnChanging still sees the old tab and can veto the change; OnChange runs with the new tab
    // active. Storing therefore belongs to the first and creating rows to the second.
    PageControlZiele->OnChanging = [this](TObject* s, bool& allow) { PageControlZieleChanging(s, allow); };
    PageControlZiele->OnChange = Bind(this, &TFrame_Ziele::PageControlZieleChange);
    for (TButton* b : {Button1, Button2})
        b->OnClick = Bind(this, &TFrame_Ziele::Button1Click);
    // One handler serves the four buttons and tells them apart by their sender.
    for (TButton* b : {Button1_8, Button9_16, Button17_24, Button25_32})
        b->OnClick = Bind(this, &TFrame_Ziele::Button1_8Click);
    ButtonIpPara->OnClick = Bind(this, &TFrame_Ziele::ButtonIpParaClick);
    ButtonIpTestPara->OnClick = Bind(this, &TFrame_Ziele::ButtonIpTestParaClick);
    Label33->OnClick = Bind(this, &TFrame_Ziele::Label33Click);
    Label35->OnClick = Bind(this, &TFrame_Ziele::Label33Click);
    CoBoxKeyTyp->OnChange = Bind(this, &TFrame_Ziele::CoBoxKeyTypChange);
    for (TComboBox* combo : {CBoxZVoice, CBoxOpenVoice, CBoxCloseVoice}) {
        combo->OnEnter = Bind(this, &TFrame_Ziele::CBoxZVoiceEnter);
        combo->OnChange = Bind(this, &TFrame_Ziele::CBoxZVoiceChange);
    }
    for (TComboBox* combo : CoBoxSpL)
        combo->OnEnter = Bind(this, &TFrame_Ziele::CoBoxSpL1Enter);
    EditGateWay->OnKeyPress = Bind(this, &TFrame_Ziele::EditGateWayKeyPress);
    CBoxPovIni->OnChange = [this](TObject*) { CBoxPovIniChange(); };
    BindPage();
}

// ---- State ------------------------------------------------------------------------------------

std::uint32_t TFrame_Ziele::DevTyp() const {
    return Doc().CfgData.Geraet.DevTyp;
}

std::uint32_t TFrame_Ziele::Variant() const {
    return Doc().CfgData.Geraet.DevSubTyp;
}

// Two independent conditions: FramesReady is lowered while the page is built, reloaded or moved to
// another group, and Filling() covers the times when the kit writes into controls.
bool TFrame_Ziele::Ready() const {
    return Doc().FramesReady == 1 && !Filling();
}

// Compares pointers, so a missing active page also ends up as Other.
ziele::TZielTab TFrame_Ziele::ActiveTab() const {
    const TTabSheet* active = PageControlZiele->ActivePage();
    if (active == TabSheetNSL) return ziele::TZielTab::Nsl;
    if (active == TabSheetSms) return ziele::TZielTab::Sms;
    if (active == TabSheetVoice) return ziele::TZielTab::Voice;
    if (active == TabSheetEMail) return ziele::TZielTab::EMail;
    return ziele::TZielTab::Other;
}

std::uint32_t TFrame_Ziele::ColumnKind(int c) const {
    return ziele::KindOf(PathKind, CBoxWeg[c]->ItemIndex());
}

// A column's list holds only its own selection of protocols, so the item index is translated
// through typEntries_. With entries {0, 4}, item 1 means protocol 4. No selection and an index
// beyond the entries give -1.
int TFrame_Ziele::ColumnTyp(int c) const {
    const int item = CBoxTyp[c]->ItemIndex();
    const std::vector<int>& entries = typEntries_[c];
    return item >= 0 && item < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(item)]
                                                                : -1;
}

// The columns are a window on the destinations: with firstNsl_ at 4, column 1 refers to
// ZielNsl[5].
TCfgZielNsl& TFrame_Ziele::ColumnRecord(int c) const {
    return Doc().CfgData.ZielNsl[firstNsl_ + c];
}

// True for columns that act as a substitute: the second destination in variant 3, or on type 7 a
// record with a substitute entry. The variant test needs firstNsl_ == 0, because column 1 of a
// later group is an ordinary destination.
bool TFrame_Ziele::SpecialColumn(int c) const {
    if (Variant() == 3 && firstNsl_ == 0 && c == 1) return true;
    return DevTyp() == 7 && ColumnRecord(c).Ersatz != 0;
}

// ---- The roles of every page -----------------------------------------------------------------

void TFrame_Ziele::EnableControls(bool enable) {
    for (TTabSheet* sheet : {TabSheetNSL, TabSheetSms, TabSheetVoice, TabSheetEMail})
        sheet->SetEnabled(enable);
}

// Brings visibility and layout in line with the customer options and the loaded values. It is
// repeated after construction, after a reload and after a change of group, since the values may
// differ each time.
void TFrame_Ziele::UpdateLayout() {
    const bool ack = Doc().CfgKunde.OptNakPort != 0;
    for (TCheckBox* box : ChBoxQuitt) {
        // Without the option the user cannot see the boxes, so they are ticked before they are
        // hidden.
        if (!ack) box->SetChecked(true);
        box->SetVisible(ack);
    }
    LabelQuitt->SetVisible(ack);
    if (DevTyp() == 7) UpdateErsatzControls();
    for (int c = 0; c < kCols; ++c)
        UpdateOptionBoxes(c);
    for (int c = 0; c < kCols; ++c)
        UpdateTcpPanel(c);
    // Without DNS names an address is always numeric and is shown in its separate blocks.
    if ((Doc().CfgKunde.OptFlags & kCfgOptDNSName) == 0) SplitIpAddresses();
    // An open parameter panel belongs to the values shown before, so it is closed and its key
    // frames are released.
    if (PanelIpPara->Visible()) {
        PanelIpPara->SetVisible(false);
        FreeManuKeyFrames();
    }
}

void TFrame_Ziele::StorePage() {
    // The key frames go first here, as they do before a change of tab or group, so storing runs
    // without them.
    FreeManuKeyFrames();
    LoadStore(1);
}

void TFrame_Ziele::Reload() {
    // The old state is saved and restored instead of being set to 1, so a reload while the page is
    // not ready does not make it ready early.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    FreeManuKeyFrames();
    LoadStore(0);
    for (int c = 0; c < kCols; ++c)
        UpdateIdFields(c);
    UpdatePathControls();
    UpdateLayout();
    Doc().FramesReady = ready;
}

void TFrame_Ziele::RunExitChecks() {
    // Runs the exit check although the focus has not left a field. The null sender shows that no
    // control triggered it.
    EditNslZ1ID1Exit(nullptr);
}

// ---- Tabs and rows -----------------------------------------------------------------------------

void TFrame_Ziele::PageControlZieleChanging(TObject*, bool& AllowChange) {
    FreeManuKeyFrames();
    // Stores the tab being left. A failed check keeps the user on it, with the refused input still
    // in the controls.
    LoadStore(1);
    if (Doc().StoreError != 0) AllowChange = false;
}

// The panel is chosen by the active tab, so CreateRows must be called for the tab that is showing.
// An SMS row is 26 high, which puts the row with index 2 at 52.
void TFrame_Ziele::PlaceRow(TControl* row, int index) {
    // The rows of a tab stand on its rows panel, which lies where the rows begin.
    TPanel* rows = PageControlZiele->ActivePage() == TabSheetEMail ? PanelEMailRows : PanelSmsRows;
    row->SetParent(rows);
    row->SetBounds(0, index * row->Height(), row->Width(), row->Height());
}

// Rows are created when their tab is first shown and then kept; the null tests make later calls
// skip them. New rows start at firstRow_, so a group chosen earlier on another tab is respected.
void TFrame_Ziele::CreateRows(ziele::TZielTab tab) {
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    TPageArgs args = pages::DefaultArgs();
    // The rows work on the page's own document, context and service object, so their StoreError is
    // the one the page reads.
    args.Doc = &Doc();
    args.Ctx = &Ctx();
    args.GlobalFkt = &Gf();
    args.Host = Host();
    for (int i = 0; i < kRows; ++i) {
        if (tab == ziele::TZielTab::Sms && SmsRecFrames[i] == nullptr) {
            auto* row = new TFrameSmsRec(this, *this, firstRow_ + i, args);
            SmsRecFrames[i] = row;
            // The row's constructor does not load, so its record has to be shown here.
            row->LoadStore(0);
            PlaceRow(row, i);
        }
        if (tab == ziele::TZielTab::EMail && EMailRecFrames[i] == nullptr) {
            auto* row = new TFrameEMailRec(this, *this, firstRow_ + i, args);
            EMailRecFrames[i] = row;
            row->LoadStore(0);
            PlaceRow(row, i);
        }
    }
    (tab == ziele::TZielTab::Sms ? PanelSmsRows : PanelEMailRows)->ChildrenAdded();
    Doc().FramesReady = ready;
}

// Adapts buttons, rows and headings to the tab now active. It also serves the constructor, and the
// sender is not used.
void TFrame_Ziele::PageControlZieleChange(TObject*) {
    const ziele::TZielTab tab = ActiveTab();
    if (tab != ziele::TZielTab::Voice) Gf().HideAnsagePlayer();
    const bool rows =
        tab == ziele::TZielTab::Voice || tab == ziele::TZielTab::Sms || tab == ziele::TZielTab::EMail;
    for (TButton* b : {Button1_8, Button9_16, Button17_24, Button25_32})
        b->SetVisible(rows);
    if (tab == ziele::TZielTab::Nsl) {
        Button1->SetVisible(DevTyp() != 7);
        Button2->SetVisible(DevTyp() != 7);
        UpdatePathControls();
    } else {
        for (TButton* b : {Button1, Button2, ButtonIpPara, ButtonIpTestPara})
            b->SetVisible(false);
    }
    if (tab == ziele::TZielTab::Sms) {
        CreateRows(tab);
        ShowSmsBlockControls(Doc().CfgData.SysErw.EspaTyp != 0);
        // Applied after CreateRows because a new row knows nothing of the page's fixed path.
        for (TFrameSmsRec* row : SmsRecFrames)
            if (SmsWegLocked) row->CBoxWeg->SetEnabled(false);
        // CreateRows has filled all entries, so the first row can be used without a test. The
        // headings take their positions from its controls and follow a change in the row's layout.
        const TFrameSmsRec* first = SmsRecFrames[0];
        LabelSMSName->SetLeft(first->EditBez->Left());
        LabelSMSWeg->SetLeft(first->CBoxWeg->Left());
        LabelSMSRufNr->SetLeft(first->EditRufNr->Left());
    }
    if (tab == ziele::TZielTab::EMail) {
        CreateRows(tab);
        const TFrameEMailRec* first = EMailRecFrames[0];
        LabelEMailName->SetLeft(first->EditBez->Left());
        LabelEMailWeg->SetLeft(first->CBoxWeg->Left());
        LabelEMailServer->SetLeft(first->CBoxServ->Left());
        LabelEMailRufNr->SetLeft(first->EditRufNr->Left());
    }
    ShowNumberLabels(true, false);
}

void TFrame_Ziele::SetButtonStyles(TButton* pressed, std::initializer_list<TButton*> group) {
    for (TButton* b : group) {
        // The font is copied, changed and set again as a whole. Buttons that are not pressed lose
        // bold and underline in the same pass.
        TFont font = b->Font();
        font.Bold = b == pressed;
        font.Underline = b == pressed;
        b->SetFont(font);
    }
}

// Stores the old group while firstRow_ still points at it, then moves the offset and loads.
// Changing firstRow_ before storing would write the shown values into the records of the new
// group.
void TFrame_Ziele::Button1_8Click(TObject* Sender) {
    Doc().FramesReady = 0;
    FreeManuKeyFrames();
    LoadStore(1);
    // After a refused store the group and the button styles stay, so the user can correct the
    // input.
    if (Doc().StoreError != 0) {
        Doc().FramesReady = 1;
        return;
    }
    const TButton* buttons[4] = {Button1_8, Button9_16, Button17_24, Button25_32};
    // The third button has i = 2 and sets firstRow_ to 16, so the rows then show destinations 17
    // to 24.
    for (int i = 0; i < 4; ++i)
        if (Sender == buttons[i]) firstRow_ = 8 * i;
    SetButtonStyles(static_cast<TButton*>(Sender), {Button1_8, Button9_16, Button17_24, Button25_32});
    for (int i = 0; i < kRows; ++i) {
        // Null while a tab has not been opened yet. Such rows are created later with the current
        // firstRow_ and need no move here.
        if (SmsRecFrames[i] != nullptr) SmsRecFrames[i]->SetRecord(firstRow_ + i);
        if (EMailRecFrames[i] != nullptr) EMailRecFrames[i]->SetRecord(firstRow_ + i);
    }
    LoadStore(0);
    // The record index counts from 0 and the caption from 1: with firstRow_ at 16, row 3 shows
    // "20".
    for (int r = 0; r < kRows; ++r)
        LabelVoiceRow[r]->SetCaption(std::to_string(firstRow_ + r + 1));
    UpdateLayout();
    Doc().FramesReady = 1;
}

// ---- Services of the rows ------------------------------------------------------------------------

std::string TFrame_Ziele::BlockLineText(int k) const {
    // SMS rows ask for this when a ticked box is stored. An index outside the four lists gives an
    // empty text.
    return k >= 0 && k < 4 ? CoBoxSpL[k]->Text() : std::string();
}

std::vector<std::string> TFrame_Ziele::PathNames() const {
    std::vector<std::string> names;
    // On devices with two WAN connections the first name occurs twice in the result, because
    // WegName holds it in two positions.
    for (const std::string& name : WegName)
        if (!name.empty()) names.push_back(name);
    return names;
}

// Writes the selected accounts into the records without the rows' store checks. A row without a
// selection keeps its stored account.
void TFrame_Ziele::StoreEMailServers() {
    if (ActiveTab() != ziele::TZielTab::EMail) return;
    for (TFrameEMailRec* row : EMailRecFrames) {
        if (row == nullptr) continue;
        const int entry = row->CBoxServ->ItemIndex();
        if (entry >= 0) Doc().CfgData.ZielEMail[row->Index()].Server = row->AccountOf(entry);
    }
}

void TFrame_Ziele::RefreshEMailServerCombos() {
    // Uses the handler that otherwise runs when the list is entered; the null sender marks the
    // call as coming from the page.
    for (TFrameEMailRec* row : EMailRecFrames)
        if (row != nullptr) row->CBoxServEnter(nullptr);
}

// Looks at the selections in the rows, not at the stored records, so a choice not yet stored
// counts as use. A row without a selection yields 255 and matches no other account number.
bool TFrame_Ziele::IsEMailServerInUse(int account) const {
    // The rows' lists and the dialog's hold different accounts: only the record number is shared.
    for (const TFrameEMailRec* row : EMailRecFrames)
        if (row != nullptr && row->AccountOf(row->CBoxServ->ItemIndex()) == static_cast<std::uint32_t>(account))
            return true;
    return false;
}

// The page belongs to the owner passed in, so the returned pointer must not be deleted separately
// while that owner exists.
TCfgPage* MakeZielePage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_Ziele(owner, args);
}
