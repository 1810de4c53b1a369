/*
 * Lets the user choose a device type and keeps the board and IP-type lists in step with it. Combo
 * box items and their codes run in parallel: TypeList, IpTypeList and BoardCode are indexed by the
 * item index of their box, so items and codes have to be filled together. The constructor creates
 * the controls, reads the texts, fills the type list and then calls CBoxTypeChange, which needs
 * all of these. Later type changes by the user run the same method again. MainForm must exist
 * while the dialog is built and used, since settings, texts and style come from its context.
 */
#include "ui/main/FormKundeNeu.h"

#include "core/TextService.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace {

/// Device types in the order the type list offers them.
constexpr std::uint32_t kTypeOrder[13] = {0, 1, 2, 8, 9, 3, 7, 6, 4, 5, 10, 11, 12};

// List order is not numeric order: the first board entry carries code 4, the second code 2.
constexpr std::uint32_t kBoardCodeFirst = 4;
constexpr std::uint32_t kBoardCodeSecond = 2;

// The enumerators index kIpTypCode, kIpTypKey and ipTypText_, so all of them must keep this order.
// IpDialIn, for example, is 3 and leads to code 5 and key IPTYP_DIP.
enum IpTypEntry { IpSecure, IpIntranet, IpQij, IpDialIn };
constexpr std::uint32_t kIpTypCode[4] = {2, 1, 3, 5};
constexpr const char* kIpTypKey[4] = {"IPTYP_SECURE", "IPTYP_INTRANET", "IPTYP_QIJ", "IPTYP_DIP"};

constexpr int kHelpContext = 12;

// These types offer a second board entry; for the others the board list has one entry and is
// disabled.
bool HasTwoBoards(std::uint32_t t) {
    return t == 3 || t == 7 || t == 9 || t == 10 || t == 11 || t == 12;
}
// Decides only whether the IP-type box is visible; CBoxTypeChange fills the list for the other
// types as well.
bool HasIpTypeList(std::uint32_t t) {
    return t == 2 || t == 3 || t == 5 || t == 7 || t == 9;
}

} // namespace

TFormKundeNeu::TFormKundeNeu(TComponent* owner) : TForm(owner) {
    CreateControls();
    const bool boardChoice = MainForm->Ctx().IsBgAuswahl != 0;
    LabelBgAusw->SetVisible(boardChoice);
    CBoxBg->SetVisible(boardChoice);

    // Written to the shared context as soon as the dialog is built, not on OK. The range test
    // comes first so that a language above 3 never indexes AnsageLangPresent; if either test
    // fails, 0 stands.
    MainForm->Ctx().AnsageLanguage = 0;
    const std::uint32_t language = MainForm->Ctx().Language;
    if (language <= 3 && MainForm->Ctx().AnsageLangPresent[language])
        MainForm->Ctx().AnsageLanguage = language;

    ApplyStyle();
    HelpContext = kHelpContext;
    // Must precede CBoxTypeChange, which puts the board and IP-type texts read here into the
    // lists.
    ReadTexts();
    LoadTypeList();
    // With AlarmBox set the type is fixed to 9, which stands at index 4 of the list.
    // CBoxTypeChange changes only the visibility of CBoxIpTyp, so that box stays disabled
    // afterwards.
    if (MainForm->Ctx().AlarmBox) {
        CBoxIpTyp->SetEnabled(false);
        for (int i = 0; i < CBoxType->Items().Count(); ++i)
            if (TypeList[i] == 9) CBoxType->SetItemIndex(i);
        CBoxType->SetEnabled(false);
    }
    // The board and IP-type lists are still empty here; this call fills them for the initial
    // selection.
    CBoxTypeChange(nullptr);
    DoCreate();
}

TFormKundeNeu::~TFormKundeNeu() {
    if (MainForm != nullptr) MainForm->HelpContext = 1;
}

void TFormKundeNeu::CreateControls() {
    SetName("FormKundeNeu");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(373, 165); // the designed client area
    OnResize = [this](TObject* s) { FormResize(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnHelp = [this](WORD c, std::intptr_t d, bool& call) { return FormHelp(c, d, call); };

    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 376, 171);
    // Hidden until ApplyStyle has set the colours, so the panel does not appear unstyled first.
    AdvSmoothPanel1->SetVisible(false);

    LabelTyp = new TLabel(this);
    LabelTyp->SetName("LabelTyp");
    LabelTyp->SetParent(AdvSmoothPanel1);
    LabelTyp->SetBounds(24, 16, 130, 13);

    // The drop-down-list style allows no free text, so a selection is always an item with a code
    // behind it.
    auto combo = [this](const char* name, int left, int width, int tab) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetParent(AdvSmoothPanel1);
        c->SetStyle(TComboBoxStyle::csDropDownList);
        c->SetBounds(left, 40, width, 21);
        c->TabOrder = tab;
        return c;
    };
    CBoxType = combo("CBoxType", 24, 130, 0);
    // Room for all thirteen types without scrolling.
    CBoxType->SetDropDownCount(13);
    CBoxType->OnChange = [this](TObject* s) { CBoxTypeChange(s); };
    CBoxIpTyp = combo("CBoxIpTyp", 160, 130, 1);
    CBoxIpTyp->SetVisible(false);

    LabelBgAusw = new TLabel(this);
    LabelBgAusw->SetName("LabelBgAusw");
    LabelBgAusw->SetParent(AdvSmoothPanel1);
    LabelBgAusw->SetBounds(295, 16, 60, 13);
    LabelBgAusw->SetVisible(false);
    // The left edge is only a start value; CBoxTypeChange moves the box next to its visible
    // neighbour.
    CBoxBg = combo("CBoxBg", 296, 56, 2);

    auto button = [this](const char* name, int left, int tab) {
        auto* b = new TButton(this);
        b->SetName(name);
        b->SetParent(AdvSmoothPanel1);
        b->SetBounds(left, 112, 130, 25);
        b->TabOrder = tab;
        return b;
    };
    ButtonKndOK = button("ButtonKndOK", 24, 5);
    ButtonKndOK->Default = true;
    ButtonKndOK->OnClick = [this](TObject* s) { ButtonKndOKClick(s); };
    ButtonKndAbb = button("ButtonKndAbb", 159, 6);
    ButtonKndAbb->OnClick = [this](TObject* s) { ButtonKndAbbClick(s); };
}

void TFormKundeNeu::ReadTexts() {
    const TTextService& lang = MainForm->Ctx().Texts();
    auto text = [&lang](const char* section, const char* key) { return lang.Text(section, key); };
    SetCaption(text("FormKndNeu", "FormKndName"));
    LabelTyp->SetCaption(text("FormKndNeu", "LabelTyp"));
    LabelBgAusw->SetCaption(text("FormKndNeu", "LabelBgAusw"));
    ButtonKndOK->SetCaption(text("FormKndNeu", "ButtonKndOK"));
    ButtonKndAbb->SetCaption(text("FormKndNeu", "ButtonKndAbb"));
    NoPasswordText = text("Passwort", "PwdOhne");
    NoNameText = text("FormKndNeu", "KndUnbekannt");
    UmtsQuestionText = text("FormKndNeu", "MsgUMTSoverZOQ");
    // The order must match kBoardCodeFirst and kBoardCodeSecond.
    boardText_[0] = text("Baugruppe", "JQW");
    boardText_[1] = text("Baugruppe", "JQL");
    for (int i = 0; i < 4; ++i)
        ipTypText_[i] = text("MainForm", kIpTypKey[i]);
}

void TFormKundeNeu::LoadTypeList() {
    CBoxType->Items().Clear();
    for (int i = 0; i < 13; ++i) {
        CBoxType->Items().Add(MainForm->Ctx().TypText[kTypeOrder[i]]);
        // Filled in the same pass as the items, so item 3, for example, shows type 8 and
        // TypeList[3] holds 8.
        TypeList[i] = kTypeOrder[i];
    }
    CBoxType->SetItemIndex(0);
}

void TFormKundeNeu::ApplyStyle() {
    SetStyleIndex(static_cast<int>(MainForm->Ctx().StyleIndex));
    AdvSmoothPanel1->SetVisible(true);
}

std::uint32_t TFormKundeNeu::SelectedType() const {
    const int i = CBoxType->ItemIndex();
    // No selection (-1) yields 0, which is also a real device type. The upper bound is the size of
    // TypeList, not the thirteen entries in use.
    return i >= 0 && i < 15 ? TypeList[i] : 0;
}

void TFormKundeNeu::CBoxTypeChange(TObject*) {
    const std::uint32_t t = SelectedType();
    const bool twoBoards = HasTwoBoards(t);
    BoardCode[0] = kBoardCodeFirst;
    if (twoBoards) BoardCode[1] = kBoardCodeSecond;
    CBoxBg->SetEnabled(twoBoards);

    // Read before Clear, which drops the selection. A remembered 1 thus survives a change between
    // two-board types such as 3 and 7; no selection counts as 0.
    const int remembered = CBoxBg->ItemIndex() < 0 ? 0 : CBoxBg->ItemIndex();
    CBoxBg->Items().Clear();
    CBoxBg->Items().Add(boardText_[0]);
    if (twoBoards) CBoxBg->Items().Add(boardText_[1]);
    // An index beyond the new list becomes -1, no selection.
    CBoxBg->SetItemIndex(remembered < CBoxBg->Items().Count() ? remembered : -1);

    const bool ipList = HasIpTypeList(t);
    CBoxIpTyp->SetVisible(ipList);
    // The board box closes the gap when the IP box is hidden. With the designed bounds it lands at
    // 160 + 130 + 10 = 300 beside the IP box, or at 24 + 130 + 10 = 164 beside the type box.
    const TComboBox* leftOfBoard = ipList ? CBoxIpTyp : CBoxType;
    CBoxBg->SetLeft(leftOfBoard->Left() + leftOfBoard->Width() + 10);
    LabelBgAusw->SetLeft(CBoxBg->Left());

    // A nonzero IsBgOnly locks the board: 1 picks the first entry, 2 the second. Other nonzero
    // values lock the box but leave the selection of a two-board type alone.
    if (const int only = MainForm->Ctx().IsBgOnly; only != 0) {
        CBoxBg->SetEnabled(false);
        if (!twoBoards)
            CBoxBg->SetItemIndex(0);
        else if (only == 1 || only == 2)
            CBoxBg->SetItemIndex(only - 1);
    }

    // 0 leaves out the QIJ entry, 1 leaves out everything else, other values restrict nothing.
    // Type 7 with 2 gives the codes 2, 1, 3, 5; with 1 it gives only 3.
    const int qij = MainForm->Ctx().IsQIJ;
    CBoxIpTyp->Items().Clear();
    int n = 0;
    // Adds the text and its code at the same index, which keeps CBoxIpTyp and IpTypeList aligned.
    // At most four of the ten places are used.
    auto add = [this, &n](IpTypEntry entry) {
        CBoxIpTyp->Items().Add(ipTypText_[entry]);
        IpTypeList[n++] = kIpTypCode[entry];
    };
    if (qij != 1) {
        add(IpSecure);
        add(IpIntranet);
    }
    if ((t == 2 || t == 7) && qij != 0) add(IpQij);
    if ((t == 3 || t == 7 || t == 9) && qij != 1) add(IpDialIn);
    // With no entry added there is nothing to select, hence -1.
    CBoxIpTyp->SetItemIndex(n > 0 ? 0 : -1);
}

void TFormKundeNeu::ButtonKndAbbClick(TObject*) {
    Close();
}

bool TFormKundeNeu::FormHelp(WORD, std::intptr_t, bool& CallHelp) {
    MainForm->RunMenuCommand(TMenuId::MenuHilfeHelp, nullptr);
    CallHelp = false;
    return true;
}

void TFormKundeNeu::FormResize(TObject*) {
    // OnResize is attached before the panel is created, so a resize in between would find a null
    // pointer.
    if (AdvSmoothPanel1 != nullptr) ApplyStyle();
}

// Leaves Action as it came, so the close goes ahead unchanged.
void TFormKundeNeu::FormClose(TObject*, TCloseAction&) {}
