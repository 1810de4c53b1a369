/*
 * Drives the page that edits the lines of one module, up to four rows at a time. Setup resets the
 * layout, applies what differs by node kind, picks the first line and start tab and loads the
 * rows; Reinit runs it again for another module, so leftovers of the previous kind must be undone.
 * Row r stands for record firstLine_ + r, so the old group has to be stored before firstLine_
 * moves and the new one loaded after. Doc().FramesReady is 0 while controls are being filled or
 * moved, and a Doc().StoreError left by a store stops a change of tab or group.
 */
#include "ui/lines/FrameLinie.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LinieMessung.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"
#include "ui/kit/PageButtons.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/lines/FrameLinieLayout.h"
#include "ui/lines/LinieSecFktRows.h"
#include "ui/lines/LinieSubPages.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"
#include "vcl/Widgetset.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The order is the item order of the SMS and voice trigger combos, which Setup fills with these
// four texts; moving an entry changes what a stored selection index reads as.
constexpr const char* kTriggerKeys[] = {"TxtKeine", "TxtAusl", "TxtRuhe", "TxtBeide"};

// The function list in its build order: code, key, and whether the row needs a security
// sub-page (and with it the security tab).
struct TLiFkt {
    // Independent of the position in the list: functions that are not offered are left out, so the
    // item index alone does not identify a function and liFktCodes_ translates.
    std::uint32_t Code;
    const char* Key;
};
// Listed in display order, not by code, which is why 11, 10 and 12 stand between 3 and 4. Code 0
// has to stay first and be offered without a condition, because FunctionCodeToItem falls back to
// item 0 for a code it does not find.
constexpr TLiFkt kLiFkt[] = {
    {0, "TxtStandard"}, {1, "TxtFreiFern"},   {2, "TxtScharf"}, {3, "TxtSchaltP"}, {11, "TxtVpnSts"},
    {10, "TxtWartung"}, {12, "TxtEspaSperr"}, {4, "TxtBlockS"}, {5, "TxtUeberf"},  {6, "TxtVerschluss"},
    {7, "TxtSabo"},     {8, "TxtSaboRück"},   {9, "TxtGV"},
};

bool InSet(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

// The texts are read before Setup runs, since Setup and the functions it calls fill captions from
// txtGer_, txtAdr_ and the labels. FramesReady stays 0 from the first statement until Setup ends
// or a tab change inside it raises it.
TFrame_Linie::TFrame_Linie(TComponent* owner, const TPageArgs& args, int singleLine)
    : TCfgPage(owner, args, pages::Info(TPageSlot::Linie)) {
    Doc().FramesReady = 0;
    SetName("Frame_Linie");
    SetBounds(0, 0, 908, 623);
    SetColor(clWhite);
    AdvGroupBox1->SetBounds(0, 0, 908, 623);
    AdvGroupBox1->SetColor(clWhite);
    BuildLinieLayout(*this, &Texts());
    ApplyTexts();
    ReadTexts();
    WireHandlers();
    // What the user sets on a line the file leaves out is said while it is set.
    Kit().AfterChange = [this] { ShowLinesNotKept(true); };
    TFont red = LabelNotKept->Font();
    red.Color = clRed;
    LabelNotKept->SetFont(red);
    LabelNotKept->WordWrap = true;
    LabelNotKept->AutoSize = false;
    measurement_ = std::make_unique<linemess::TMeasurement>();
    // Created before Setup, because ResetLayout, ShowRows34 and UpdateOptionColumns report to it.
    // They skip a null pointer, so a later creation would silently miss the first layout.
    subPages_ = std::make_unique<TLinieSecFktRows>(*this);
    Setup(args.Module, args.Node, singleLine);
    // A resize that arrives during Setup or a group change finds FramesReady at 0 and is ignored:
    // the rows may then still show values of the lines being left.
    OnResize = [this](TObject*) {
        if (Doc().FramesReady != 0) ValidateAllRows();
    };
}

TFrame_Linie::~TFrame_Linie() = default;

TCfgPage* MakeLiniePage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_Linie(owner, args);
}

// ---- Texts -----------------------------------------------------------------------------------

void TFrame_Linie::ReadTexts() {
    // Several columns share one text, so it is looked up once and written to the whole set of
    // controls.
    const auto set = [this](std::initializer_list<TControl*> controls, const char* key) {
        const std::string text = Text(key);
        for (TControl* c : controls)
            c->SetCaption(text);
    };
    set({LabelZiele, LabelSmsZiele, LabelVoiceZiele, LabelEMailZiele}, "LabelZiele");
    set({LabelSmsAusl, LabelEMailAusl, LabelVoAusl[0], LabelVoAusl[1], LabelVoAusl[2], LabelVoAusl[3]},
        "LabelAusl");
    set({LabelNSLAlle, LabelSmsAlle, LabelOnlyOne, LabelEMailAlle}, "LabelOnlyOne");
    set({LabelNak, LabelSMSNak, LabelVoNak, LabelEMailNak}, "LabelNak");
    set({LabelPrim[0], LabelPrim[1], LabelPrim[2], LabelPrim[3]}, "LabelPrimär");
    set({LabelSek[0], LabelSek[1], LabelSek[2], LabelSek[3]}, "LabelSekundär");
    set({LabelR[0], LabelR[1], LabelR[2], LabelR[3]}, "LabelRueckSt");
    set({LabelDestAck}, "LabelDestACK");
    // The same top that PlaceDestAckCaption uses for the caption on the voice tab; Setup calls
    // that function later and has the last word on the position.
    LabelDestAck->SetTop(350);
    const auto hint = [this](TControl* c, const char* key) {
        c->SetHint(Global_Fkt::DollarToLineFeed(Text(key)));
        c->ShowHint = true;
    };
    hint(LabelScharf, "HintLabelScharf");
    hint(LabelSirene, "HintLabelSirene");
    hint(LabelAbSchaltb, "HintAbschaltbar");
    hint(LabelLiFkt, "HintLinienFkt");
    for (TButton* b : ButtonVirtCfg) {
        hint(b, "HintLiVirtBut");
        b->SetCaption("+");
    }
    const std::pair<TTabSheet*, const char*> tabs[] = {
        {TabSheetNSL, "PageCtrlNsl"},   {TabSheetSecFct, "PageCtrlSecFct"},
        {TabSheetSms, "PageCtrlSMS"},   {TabSheetVoice, "PageCtrlVoice"},
        {TabSheetBitm, "PageCtrlBitm"}, {TabSheetEMail, "PageCtrlEMail"},
    };
    for (const auto& [sheet, key] : tabs)
        sheet->SetCaption(Texts().Text("PageCtrl", key));
    CheckBoxPulse->SetCaption(Text("ChBoxPulse"));
    CheckLtgCheck->SetCaption(Text("ChLtgCheck"));
    ButtonSmsPara->SetCaption(Texts().Text("FormSmsPara", "ButtonSmsPara"));
    txtGer_ = Text("TxtGer");
    txtAdr_ = Text("TextAdr");
    for (int r = 0; r < kRows; ++r) {
        for (TCheckBox* c :
             {ChBoxNeg[r], ChBoxAbs[r], ChBoxScharf[r], ChBoxSirene[r], ChBoxEspa[r], ChBoxNak[r],
              ChBoxAlertInd[r], ChBoxNslOne[r], ChBoxSmsNak[r], ChBoxSmsOne[r], ChBoxVoNak[r], ChBoxOne[r]})
            c->SetCaption(""); // the column's label names them
        // The SMS one-destination box is always ticked: a line's SMS goes to every destination.
        ChBoxSmsOne[r]->SetChecked(true);
        // Item n is area n, which lets ApplyOptions show area 0 by selecting index 0. The items
        // are appended, not assigned, so a second call of ReadTexts would list the areas twice.
        for (int i = 0; i <= 15; ++i)
            CBoxBereich[r]->Items().Add(std::to_string(i));
        // The numbers of the receiving-centre slots are provisional: UpdateNslPairs rewrites them
        // whenever the pair display may have changed. The SMS numbers stay as set here.
        for (int k = 0; k < kSlots; ++k) {
            LabelNslSlot[k][r]->SetCaption(std::to_string(k + 1));
            LabelSmsSlot[k][r]->SetCaption(std::to_string(k + 1));
        }
    }
    // Button b covers the rows 4b + 1 to 4b + 4, so b = 3 reads "13 - 16". ResetLayout restores
    // these captions before ApplyNodeKind replaces some of them.
    for (int b = 0; b < 8; ++b)
        Button[b]->SetCaption(std::to_string(4 * b + 1) + " - " + std::to_string(4 * b + 4));
}

// Builds the type list together with typeCodeA_ and typeCodeB_, which run parallel to the combo
// items: the item index of CBoxTyp finds both codes. An entry that is skipped must therefore be
// skipped in all three, or the codes after it would belong to the wrong text.
void TFrame_Linie::FillTypeLists() {
    typeCodeA_.clear();
    typeCodeB_.clear();
    std::vector<std::string> items;
    if (Sia()) {
        // An entry has a fixed layout: two characters of the first code, a separator, two of the
        // second, a separator, then the text. "AA BB Name" gives "AA", "BB" and "Name". Positions
        // go through Utf8Mid, so characters outside ASCII do not shift them.
        for (const std::string& e : Ctx().SiaTypText) {
            if (e.empty() || e == "**") continue;
            typeCodeA_.push_back(rtl::Utf8Mid(e, 0, 2));
            typeCodeB_.push_back(rtl::Utf8Mid(e, 3, 2));
            items.push_back(rtl::Utf8Mid(e, 6));
        }
    } else {
        // The table follows the kinds of receiving centre configured. Destinations without a name
        // count as unused; without any named one, telim stays false and the VdS table is taken,
        // just as when none has Typ 1.
        bool telim = false, other = false;
        for (const TCfgZielNsl& z : Doc().CfgData.ZielNsl) {
            if (z.Name[0] == '\0') continue;
            (z.Typ == 1 ? telim : other) = true;
        }
        const std::string* table = !telim   ? Ctx().VdsTypText
                                   : !other ? Ctx().TelimTypText
                                            : Ctx().VdsTelimTypText;
        // The pointer carries no length, so each of the three tables must hold at least 100
        // entries. Empty ones and "**" are gaps.
        for (int i = 0; i < 100; ++i) {
            const std::string& e = table[i];
            if (e.empty() || e == "**") continue;
            typeCodeA_.push_back(rtl::Utf8Mid(e, 0, 2));
            // These tables have one code per entry; the empty second code keeps typeCodeB_ as long
            // as the item list.
            typeCodeB_.emplace_back();
            items.push_back(rtl::Utf8Mid(e, 3));
        }
    }
    for (TComboBox* c : CBoxTyp)
        c->Items().Assign(items);
}

// Picks one of four item lists by special mode, extension-module kind and device group, and keeps
// the code of each item in rTypCodes_. The combos show positions while the records hold codes, so
// both must be rebuilt together and the rows loaded again afterwards.
void TFrame_Linie::FillRTypLists() {
    // The extension-module kinds choose among short circuit and the trigger resistors; the
    // special mode offers the current loop types on the other kinds.
    const bool ext = InSet(nodeKind_, {25, 28, 29, 46, 47});
    const bool special = Ctx().SoAktiv != 0;
    const bool devices = Doc().CfgData.Geraet.GrpTyp == 2;
    struct TItem {
        const char* Key;
        std::uint32_t Code;
    };
    // Position and code differ on purpose: the second item has code 4, the third code 2. Inserting
    // an item is harmless as long as its code travels with it.
    static constexpr TItem kA[] = {{"TxtKurzschluß", 0},       {"Txt40%Arbeit/RuheStrom", 4},
                                   {"Txt100%ArbeitsStrom", 2}, {"Txt100%RuheStrom", 3},
                                   {"TxtAusl_10K", 1},         {"TxtAusl_15K", 6}};
    static constexpr TItem kD[] = {
        {"TxtKurzschluß", 0}, {"TxtAusl_10K", 1}, {"TxtAusl_2K7", 4}, {"TextSabo", 5}};
    static constexpr TItem kC[] = {{"TxtKurzschlußBg", 0}, {"TxtAusl_10KBg", 1}};
    static constexpr TItem kB[] = {{"Text10KNein", 0}, {"Text10KJa", 1}};
    std::span<const TItem> list;
    std::string caption = Text("Label10K");
    // The first two branches cover the cases where special mode and extension kind disagree. When
    // both or neither hold, the device group decides: GrpTyp 2 gets kC, the others get kB.
    if (special && !ext) {
        list = kA;
    } else if (!special && ext) {
        list = kD;
        caption = Text(devices ? "LabelLiAusl" : "LabelSoFkt");
    } else if (devices) {
        list = kC;
        caption = Text("LabelLiAusl");
    } else {
        list = kB;
    }
    // With special mode on an extension kind the list stays the one chosen above and just the
    // heading changes; for a device group other than 2 it becomes "LabelSoFkt" in place of
    // "Label10K".
    if (special && ext) caption = Text(devices ? "LabelLiAusl" : "LabelSoFkt");
    Label10K->SetCaption(caption);
    // Unused positions read as code 0. The array must have room for the longest list, the six
    // entries of kA.
    rTypCodes_.fill(0);
    std::vector<std::string> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.push_back(Text(list[i].Key));
        rTypCodes_[i] = list[i].Code;
    }
    for (TComboBox* c : CBoxRTyp)
        c->Items().Assign(items);
}

// Offers the functions the device, the options and the node kind allow. The combos lose their
// selection here, so a caller has to load the rows afterwards; otherwise the next store would
// write the first item's function.
void TFrame_Linie::FillLiFktLists() {
    const TCfgData& d = Doc().CfgData;
    const TCfgKunde& k = Doc().CfgKunde;
    // Codes 4 to 9 need both the customer option and one of these kinds; the other codes have
    // conditions of their own or none.
    const bool lineFkt = k.OptLiFkt != 0 && InSet(nodeKind_, {25, 26, 29, 37, 47});
    std::vector<std::string> items;
    liFktCodes_.fill(0);
    for (const TLiFkt& f : kLiFkt) {
        bool offered = true;
        switch (f.Code) {
        case 3:
            offered = d.Geraet.GrpTyp != 2;
            break;
        case 11:
            offered = InSet(static_cast<int>(d.Geraet.DevTyp), {2, 3, 5, 7, 9});
            break;
        case 10:
            offered = k.OptWartHlpdsk != 0;
            break;
        case 12:
            offered = d.SysErw.EspaTyp != 0;
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            offered = lineFkt;
            break;
        default:
            break;
        }
        if (!offered) continue;
        // The size before the push is the new item's index. With device group 2, code 3 drops out,
        // so on a device type that offers code 11 the items 0 to 3 hold the codes 0, 1, 2 and 11.
        liFktCodes_[items.size()] = f.Code;
        items.push_back(Text(f.Key));
    }
    const bool moduleFkt = nodeKind_ == 30 || nodeKind_ == 31;
    for (int r = 0; r < kRows; ++r) {
        // On kinds 30 and 31 the third row alone carries a line function, so the lists of the
        // other rows are left as they are.
        if (moduleFkt && r != 2) continue;
        CBoxLiFkt[r]->Items().Assign(items);
        CBoxLiFkt[r]->SetItemIndex(0);
    }
}

// The inverse of liFktCodes_. A code that is not offered at present shows as item 0, the standard
// function. The zeros behind the last item do no harm, because code 0 is already found at index 0.
int TFrame_Linie::FunctionCodeToItem(std::uint32_t code) const {
    for (std::size_t i = 0; i < liFktCodes_.size(); ++i)
        if (liFktCodes_[i] == code) return static_cast<int>(i);
    return 0;
}

// ---- Construction and re-initialisation --------------------------------------------------------

void TFrame_Linie::Reinit(const TPageArgs& args) {
    // A page that is used again shows a whole module, so the single-line mode of the constructor
    // does not carry over.
    Setup(args.Module, args.Node, 0);
}

// The order matters: lists are filled first, ResetLayout undoes the previous kind, then
// UpdateHeaderAndTabs and ApplyNodeKind apply their differences on top. Lines are selected once
// the kind is known, and loading comes after that, since it needs firstLine_ and the finished
// lists.
void TFrame_Linie::Setup(int module, int nodeKind, int singleLine) {
    Doc().FramesReady = 0;
    group_ = 0;
    groupFirst_ = 0;
    prevType_.fill(255);
    // The number indexes ModulRange and Modul, so a value outside 0 to 15 is pulled into range
    // instead of reading past them.
    module_ = std::clamp(module, 0, 15);
    nodeKind_ = nodeKind;
    singleLine_ = singleLine;
    PageModule = module_;
    PageNode = nodeKind;

    const TCfgKunde& k = Doc().CfgKunde;
    TabSheetNSL->SetTabVisible(k.UseNsl != 0);
    TabSheetSms->SetTabVisible(k.UseSms != 0);
    TabSheetVoice->SetTabVisible(k.UseVoice != 0);
    TabSheetEMail->SetTabVisible(k.UseEMail != 0);
    TabSheetBitm->SetTabVisible(false);

    // These lists do not depend on the module; they are filled on the first run and kept when the
    // page is used for another one.
    if (CBoxSmsAusl[0]->Items().Count() == 0)
        for (int r = 0; r < kRows; ++r) {
            Texts().Items(CBoxSmsAusl[r]->Items(),
                          {kTriggerKeys[0], kTriggerKeys[1], kTriggerKeys[2], kTriggerKeys[3]});
            Texts().Items(CBoxVoAusl[r]->Items(),
                          {kTriggerKeys[0], kTriggerKeys[1], kTriggerKeys[2], kTriggerKeys[3]});
        }
    FillLiFktLists();
    FillRTypLists();
    FillTypeLists();
    ResetLayout();
    UpdateHeaderAndTabs();

    int buttons = 0;
    // Returns the number of group buttons through the argument and sets rowsShown_. It must follow
    // ResetLayout, which hides the buttons and restores the captions and positions it starts from.
    ApplyNodeKind(buttons);
    // The fire-panel parameters stay for the next measuring module, hidden meanwhile.
    if (subPages_ && nodeKind_ != 39 && nodeKind_ != 45) subPages_->HideBmaPara();
    // The virtual device page has eight buttons in two rows 22 pixels apart, so its first row
    // stands higher, at 540. The tab height follows from this top: ResetLayout leaves the tabs at
    // top 169 and height 445, which ends at 614, so on a module page they shrink to 583 - 169 - 2
    // = 412. The shortened page of a single virtual line under bundling ends at 220 and keeps its
    // height.
    const int top = nodeKind_ == 34 ? 540 : 583;
    for (int b = 0; b < buttons && b < 8; ++b) {
        Button[b]->SetTop(b < 4 ? top : top + 22);
        Button[b]->SetVisible(true);
    }
    // The tabs end above the group buttons, or where they would stand: the row below holds the
    // notice of the lines a save leaves out.
    if (buttons > 0 || PageControlLinie->Top() + PageControlLinie->Height() > top - 2)
        PageControlLinie->SetHeight(top - PageControlLinie->Top() - 2);
    PlaceDestAckCaption(nodeKind_ == 34 && buttons > 4);

    SelectGroupLines(0);
    UpdateOptionColumns();
    UpdateLineNumberLabels();
    // Picking the tab also loads the rows, through TabChange or directly, and may need a load just
    // to find out whether the security tab is wanted.
    SelectStartTab();
    // With no tab on show the table above the tabs still needs its lines.
    if (PageControlLinie->ActivePage() == nullptr || !PageControlLinie->Visible()) LoadStore(0);
    LayoutRows();
    // secFktShown_ is known once rows have been loaded, so the security tab is settled after the
    // start tab and not together with the channel tabs above.
    ShowSecFktPage(secFktShown_);
    if (k.ViewOnly == 1) EnableControls(false);
    AdvGroupBox1->SetVisible(true);
    Doc().FramesReady = 1;
}

void TFrame_Linie::PlaceDestAckCaption(bool besideButtons) {
    // The caption explains the voice selectors' acknowledgement boxes. On the virtual device
    // page the group buttons take the tab's last lines: the caption stands right of them,
    // shown with the voice tab.
    if (besideButtons) {
        LabelDestAck->SetParent(AdvGroupBox1);
        LabelDestAck->SetBounds(Button[3]->Left() + Button[3]->Width() + 12, Button[0]->Top() + 4, 260, 13);
    } else {
        LabelDestAck->SetParent(TabSheetVoice);
        LabelDestAck->SetBounds(13, 350, 300, 13);
    }
    // On the voice tab the caption disappears with its tab. As a child of AdvGroupBox1 it does
    // not, so its visibility has to follow the active tab by hand; TabChange repeats this on every
    // change.
    LabelDestAck->SetVisible(!besideButtons || ActiveTab() == TabVoice);
}

void TFrame_Linie::PlaceNotKeptNotice() {
    // Right of the group buttons, below the tabs; in the buttons' second row when the
    // acknowledgement caption takes the first.
    const int left = Button[3]->Left() + Button[3]->Width() + 6;
    // Two pixels below the tabs is where the group buttons start: Setup ends the tabs two pixels
    // above them, for example 169 + 412 + 2 = 583.
    int top = PageControlLinie->Top() + PageControlLinie->Height() + 2;
    if (LabelDestAck->Parent() == AdvGroupBox1 && LabelDestAck->Visible()) top = Button[4]->Top();
    LabelNotKept->SetBounds(left, top, AdvGroupBox1->Width() - left - 4, 28);
}

// Brings the controls back to the ordinary four-row page. Since the page is used again for other
// node kinds, a position, visibility or caption that ApplyNodeKind or UpdateHeaderAndTabs changes
// for one kind has to be restored here, or the next kind inherits it.
void TFrame_Linie::ResetLayout() {
    for (TLabel* l : {LabelLiFkt, Label10K, LabelScharf, LabelSirene, LabelAbSchaltb})
        l->SetVisible(true);
    Label10K->SetLeft(26);
    LabelLiFkt->SetLeft(157);
    LabelBez->SetLeft(478);
    LabelVirtLi->SetLeft(678);
    LabelEspa->SetLeft(431);
    LabelNegiert->SetVisible(false);
    // The ESPA column shows only on the NSL tab with an ESPA interface (the tab change decides).
    LabelEspa->SetVisible(false);
    for (int b = 0; b < 8; ++b) {
        Button[b]->SetVisible(false);
        // The first button is the marked one, in line with group_ = 0 in Setup; Button1Click finds
        // the current group by looking for this mark.
        kit::MarkButton(Button[b], b == 0);
        Button[b]->SetCaption(std::to_string(4 * b + 1) + " - " + std::to_string(4 * b + 4));
    }
    // Despite their names these panels carry rows 3 and 4 of the table and of the routing tabs: a
    // visible panel shows its row, and ShowRows34 hides the row by hiding the panel.
    for (TPanel* p : {PGlobHideLine3, PGlobHideLine4, PNSLHideLine3, PNSLHideLine4, PSMSHideLine3,
                      PSMSHideLine4, PVoiceHideLine3, PVoiceHideLine4})
        p->SetVisible(true);
    PanelSperr1->SetHeight(162);
    PageControlLinie->SetBounds(10, 169, 861, 445);
    // Row 4 is an ordinary row again until a last group with an S/U ML line shows.
    if (subPages_) subPages_->Row4(TLinieSubPages::Row4Normal);
    for (int r = 0; r < kRows; ++r) {
        // The controls of rows 3 and 4 sit on panels of their own, so the same column needs a left
        // that is 8 smaller there: 155 in row 1 is 147 in row 3. The position code further down
        // repeats this offset, as in 24 and 16 or 851 and 843.
        const int shift = r < 2 ? 0 : 8;
        CBoxLiFkt[r]->SetVisible(true);
        CBoxLiFkt[r]->SetEnabled(true);
        CBoxLiFkt[r]->SetStyle(TComboBoxStyle::csDropDownList);
        CBoxLiFkt[r]->SetBounds(155 - shift, CBoxLiFkt[r]->Top(), 128, 21);
        CBoxRTyp[r]->SetVisible(true);
        CBoxRTyp[r]->SetEnabled(true);
        CBoxRTyp[r]->SetBounds(24 - shift, CBoxRTyp[r]->Top(), 111, 21);
        for (TCheckBox* c : {ChBoxScharf[r], ChBoxSirene[r], ChBoxAbs[r]})
            c->SetVisible(true);
        ChBoxEspa[r]->SetLeft(445 - shift);
        ChBoxEspa[r]->SetVisible(false);
        LabelNr[r]->SetVisible(true);
        LabelNr[r]->SetLeft(9 - shift);
        EditLiTxt[r]->SetLeft(477 - shift);
        CBoxVritLi[r]->SetLeft(677 - shift);
        CBoxBereich[r]->SetLeft(851 - shift);
        EditSMSText[r]->SetEnabled(true);
        EditSMSText[r]->SetColor(clWindow);
        for (TControl* c : {static_cast<TControl*>(CBoxVoice[r]), static_cast<TControl*>(CBoxTyp[r]),
                            static_cast<TControl*>(EditCodeAusg[r]), static_cast<TControl*>(EditCodeRuhe[r])})
            c->SetEnabled(true);
        // The negation boxes start hidden; the kinds that have them switch them on in
        // ApplyNodeKind.
        ChBoxNeg[r]->SetVisible(false);
        ChBoxNeg[r]->SetEnabled(true);
        ChBoxNeg[r]->SetLeft(138 - shift);
    }
    LabelNegiert->SetLeft(135);
    CheckBoxPulse->SetVisible(false);
    CheckLtgCheck->SetVisible(false);
}

// Sets what differs by node kind: how many group buttons and rows there are, which columns show,
// and for some kinds the default line records. It changes the state left by ResetLayout and does
// not undo an earlier kind by itself.
void TFrame_Linie::ApplyNodeKind(int& buttons) {
    const TCfgData& d = Doc().CfgData;
    const auto negation = [this] {
        // "Neg" stands centred over its boxes, "Function" moves right of it to keep a gap.
        LabelLiFkt->SetLeft(166);
        LabelNegiert->SetVisible(true);
        for (TCheckBox* c : ChBoxNeg)
            c->SetVisible(true);
    };
    const auto hideSirene = [this] {
        LabelSirene->SetVisible(false);
        for (TCheckBox* c : ChBoxSirene)
            c->SetVisible(false);
    };
    // Four rows without group buttons is what a kind keeps unless its case says otherwise.
    rowsShown_ = 4;
    buttons = 0;
    switch (nodeKind_) {
    case 25:
    case 28:
    case 29:
    case 46:
    case 47:
        buttons = 2;
        negation();
        break;
    case 26:
    case 37:
        buttons = 4;
        Button[3]->SetCaption(d.Modul[module_].SuML == 1 ? "13 - 16" : "13 - 15");
        negation();
        if (nodeKind_ == 37) {
            TabSheetBitm->SetTabVisible(true);
            Gf().AssignLinienToSlot(module_);
        }
        break;
    case 27:
        rowsShown_ = 2;
        // Rows 3 and 4 go unless ShowRows34 finds one of its reasons to keep them.
        ShowRows34(1);
        for (TLabel* l : {LabelLiFkt, LabelScharf, LabelSirene})
            l->SetVisible(false);
        for (int r = 0; r < kRows; ++r) {
            for (TControl* c : {static_cast<TControl*>(CBoxLiFkt[r]), static_cast<TControl*>(ChBoxScharf[r]),
                                static_cast<TControl*>(ChBoxSirene[r])})
                c->SetVisible(false);
            // Without loop type and function the text moves to the left edge of the table; the
            // number column follows it. The second value in each pair is the one for the rows on
            // panels.
            EditLiTxt[r]->SetLeft(r < 2 ? 24 : 16);
            CBoxVritLi[r]->SetLeft(r < 2 ? 227 : 219);
        }
        LabelBez->SetLeft(26);
        LabelVirtLi->SetLeft(228);
        Gf().SetLinieDefaultsTyp3(module_);
        break;
    case 30:
    case 31:
        rowsShown_ = 3;
        // The three buttons stand for three groups of three lines, so they carry a name and a
        // number instead of a line range. Kind 30 has a single group and shows none of them.
        for (int b = 0; b < 3; ++b)
            Button[b]->SetCaption(Text("TxtBMA") + " " + std::to_string(b + 1));
        buttons = nodeKind_ == 31 ? 3 : 0;
        ShowRows34(1);
        if (nodeKind_ == 30) hideSirene();
        if (nodeKind_ == 30)
            Gf().SetDefaultLinieNamesA(module_);
        else
            Gf().SetDefaultLinieNamesB(module_);
        break;
    case 32:
    case 38:
    case 49:
        buttons = 4;
        Button[3]->SetCaption("13 - 16");
        if (nodeKind_ == 32) negation();
        break;
    case 33:
        // The interface variant fitted decides the number of lines: four groups for 12 or 13, two
        // for 11, and just the first four lines without any of them.
        if (Gf().HasModulVariant(12) || Gf().HasModulVariant(13)) {
            buttons = 4;
            Button[3]->SetCaption("13 - 16");
        } else if (Gf().HasModulVariant(11)) {
            buttons = 2;
        }
        break;
    case 34:
        // Opened for one virtual line the page shows a single row without buttons; otherwise eight
        // groups of four cover the 32 virtual lines.
        if (singleLine_ != 0) {
            rowsShown_ = 1;
        } else {
            buttons = 8;
            Button[3]->SetCaption("13 - 16");
        }
        break;
    case 35:
        negation();
        if (Gf().HasSchnittstFunction(3)) {
            buttons = 4;
            Button[3]->SetCaption("13 - 16");
        } else if (Gf().HasSchnittstFunction(4)) {
            buttons = 2;
        }
        break;
    case 39:
    case 45:
        rowsShown_ = 2;
        ShowRows34(1);
        LabelSirene->SetVisible(false);
        CBoxLiFkt[1]->SetVisible(false);
        CBoxLiFkt[3]->SetVisible(false);
        // Of the two rows shown, the first alone keeps a function list, and its items are not
        // those of kLiFkt. ApplyOptions therefore leaves the lists alone on these kinds; a refill
        // would replace these four items.
        CBoxLiFkt[0]->Items().Assign(std::vector<std::string>{
            Text("JOQ_Fkt_NONE"), Text("TxtBMA"), Text("JOQ_DiodenMelder"), Text("JOQ_FrequenzMelder")});
        CBoxLiFkt[0]->SetBounds(CBoxRTyp[0]->Left() - 10, CBoxLiFkt[0]->Top(), 110, 21);
        for (int r = 0; r < kRows; ++r) {
            for (TControl* c : {static_cast<TControl*>(ChBoxNeg[r]), static_cast<TControl*>(CBoxRTyp[r]),
                                static_cast<TControl*>(ChBoxScharf[r]),
                                static_cast<TControl*>(ChBoxSirene[r]), static_cast<TControl*>(ChBoxEspa[r])})
                c->SetVisible(false);
            EditLiTxt[r]->SetLeft(r < 2 ? 150 : 142);
            LabelNr[r]->SetLeft(EditLiTxt[r]->Left() - 15);
            CBoxVritLi[r]->SetLeft(r < 2 ? 357 : 349);
        }
        for (TLabel* l : {Label10K, LabelNegiert, LabelScharf, LabelAbSchaltb})
            l->SetVisible(false);
        LabelVirtLi->SetLeft(358);
        Gf().SetLinieDefaultsTyp5(module_);
        break;
    default:
        // Kinds without a row of their own (43, and 33 or 35 without their module or
        // interface) show the module's first four lines and no group buttons.
        break;
    }
}

// ---- Rows, groups and header -----------------------------------------------------------------

bool TFrame_Linie::Bundling() const {
    return Doc().CfgData.SchnittstAllg.LiBuendel != 0;
}

bool TFrame_Linie::Sia() const {
    return (Doc().CfgKunde.OptFlags & kCfgOptSia) != 0;
}

// With bundling the destinations belong to the virtual lines, so the rows of kind 34 have them and
// those of a module page do not.
bool TFrame_Linie::RoutingRows() const {
    return !Bundling() || nodeKind_ == 34;
}

// The number of rows that stand for a line. Loops that normalise or name lines stop here, so rows
// without a line are not written to.
int TFrame_Linie::RowLimit() const {
    return singleLine_ != 0 ? 1 : rowsShown_;
}

void TFrame_Linie::SelectGroupLines(int first) {
    int base = first;
    if (singleLine_ != 0) {
        firstLine_ = singleLine_ - 1;
        base = singleLine_ - 1;
    } else if (nodeKind_ == 34) {
        firstLine_ = first;
    } else {
        // The buttons pass multiples of four, but a group of kind 31 has three lines: 0, 4 and 8
        // become 0, 3 and 6, so the second group starts at the module's fourth line.
        if (nodeKind_ == 31) base = first == 4 ? 3 : first == 8 ? 6 : first;
        // A slot without a line range yet starts at the first line rather than before it.
        const int slotFirst = std::max<int>(1, static_cast<int>(Doc().ModulRange[module_].FirstLine));
        firstLine_ = slotFirst + base - 1;
    }
    // There are 256 line records. The clamp covers the first row; the rows below it can still run
    // past the end, which is why UpdateRowDeviceLabels limits every index again.
    firstLine_ = std::clamp(firstLine_, 0, 255);
    for (int r = 0; r < kRows; ++r) {
        const std::string n = std::to_string(base + r + 1);
        for (TLabel* l : {LabelNr[r], LabelNslNr[r], LabelSmsNr[r], LabelSecFkt[r], LabelVoiceNr[r]})
            l->SetCaption(n);
    }
    UpdateRowDeviceLabels();
}

// Writes the device and address captions of each row in one of three ways: a running line number
// when a transmission is set, module and row number for a device group other than 2, and else the
// device and panel line chosen in the row.
void TFrame_Linie::UpdateRowDeviceLabels() {
    const TCfgData& d = Doc().CfgData;
    const bool devices = Gf().HasSchnittstFunction(6) || Gf().HasSchnittstFunction(5) ||
                         Gf().HasSchnittstFunction(3) || Gf().HasSchnittstFunction(4) ||
                         Gf().HasSchnittstFunction(8) || Gf().HasSchnittstFunction(13);
    // While the page is being filled the combos may still show the previous line, so the record is
    // read; once it is ready the combos count, as they may hold a choice that is not stored yet.
    const bool ready = Doc().FramesReady != 0;
    for (int r = 0; r < kRows; ++r) {
        const int i = std::min(firstLine_ + r, 255);
        const TCfgLinie& l = d.Linie[i];
        const std::string nr = LabelNr[r]->Caption();
        std::string ger, adr;
        if (d.SchnittstAllg.Uebertragung != 0) {
            ger = "00";
            adr = std::to_string(i + 1);
        } else if (d.Geraet.GrpTyp != 2) {
            // With one of these interfaces modules above 0 report as device 1 and their addresses
            // run on in steps of 16: row 5 of module 3 gets 5 + 48 - 16 = 37. Module 1 keeps its
            // row numbers.
            ger = module_ > 0 && devices ? "1" : std::to_string(module_);
            adr = module_ > 1 && devices ? std::to_string(std::atoi(nr.c_str()) + 16 * module_ - 16) : nr;
        } else {
            const int item = CBoxRTyp[r]->ItemIndex();
            // Both sources give the same device: item 2 is device 1, and so is a stored RTyp of
            // 20. Below these values no device is assigned and the caption shows "00".
            const bool none = ready ? item < 2 : l.RTyp < 20;
            ger = none ? "00" : std::to_string(ready ? item - 1 : static_cast<int>(l.RTyp) - 19);
            const bool noPanel = ready ? CoBoxGMALiNr[r]->ItemIndex() <= 0 : l.GmaLiNr == 0;
            adr = noPanel ? "---" : ready ? CoBoxGMALiNr[r]->Text() : std::to_string(l.GmaLiNr);
        }
        LabelGerL[r]->SetCaption(txtGer_ + ger);
        LabelAdrL[r]->SetCaption(txtAdr_ + adr);
        UpdateAdrLabel(r);
    }
}

// The width of a space is measured as the difference between two strings that differ by one blank
// between letters, because blanks at the end of a text may not count in a measurement.
void TFrame_Linie::FitTitle() {
    // The device and its lines follow the title's word, as wide as its language makes it (the
    // caption comes with the page's texts, the title's font with its window), three of the
    // title's spaces after it, as the device stands before its range.
    const int gap = 3 * (ShownTextWidth(*LabelLinien, "x    x") - ShownTextWidth(*LabelLinien, "x   x"));
    const int titleEnd = LabelLinien->Left() + ShownTextWidth(*LabelLinien, Text("LabelLinien")) + gap;
    // The device caption is pushed to the right and never back, and it gives up as much width as
    // it moves, so its right edge stays. A second call with the same title finds a shift of 0 and
    // changes nothing.
    if (const int shift = titleEnd - LabelLiNr->Left(); shift > 0) {
        LabelLinien->SetWidth(titleEnd - LabelLinien->Left());
        LabelLiNr->SetBounds(titleEnd, LabelLiNr->Top(), LabelLiNr->Width() - shift, LabelLiNr->Height());
    }
}

void TFrame_Linie::ShowContent(bool show) {
    TCfgPage::ShowContent(show);
    // Fitted again on showing, since text widths measured before the window had its font can
    // differ.
    if (show) FitTitle();
}

void TFrame_Linie::UpdateHeaderAndTabs() {
    const TModulRange& range = Doc().ModulRange[module_];
    std::string rangeText = std::to_string(range.FirstLine) + " - " + std::to_string(range.LastLine);
    // The virtual device page numbers its 32 lines itself; its slot has no range of its own.
    if (nodeKind_ == 34) rangeText = "1 - 32";
    // Kinds outside the 51 entries of the tree texts get an empty name instead of an index past
    // the table.
    std::string name = nodeKind_ >= 0 && nodeKind_ <= 50 ? Ctx().TreeNodeText[nodeKind_] : std::string();
    // Removes the placeholder and the character after it: "Name %1 B" becomes "Name B". At the end
    // of the text erase stops by itself.
    if (const std::size_t at = name.find("%1"); at != std::string::npos) name.erase(at, 3);
    if (singleLine_ != 0)
        LabelLiNr->SetCaption(name);
    else if (nodeKind_ == 27 || Doc().CfgKunde.OptLiNr1 != 0)
        LabelLiNr->SetCaption(name + "   " + std::to_string(module_));
    else
        LabelLiNr->SetCaption(name + "   " + rangeText);
    FitTitle();

    const TCfgKunde& k = Doc().CfgKunde;
    if (!Bundling()) {
        PageControlLinie->SetVisible(true);
        return;
    }
    if (nodeKind_ == 34) {
        for (TLabel* l : {Label10K, LabelLiFkt, LabelAbSchaltb, LabelScharf, LabelSirene, LabelVirtLi})
            l->SetVisible(false);
        // The virtual lines have no loop type, function or arming columns here, so the text takes
        // the place of the loop type and the area that of the boxes.
        LabelBez->SetLeft(Label10K->Left());
        LabelBereich->SetLeft(LabelAbSchaltb->Left() - 20);
        for (int r = 0; r < kRows; ++r) {
            for (TControl* c : {static_cast<TControl*>(CBoxRTyp[r]), static_cast<TControl*>(CBoxLiFkt[r]),
                                static_cast<TControl*>(ChBoxAbs[r]), static_cast<TControl*>(ChBoxScharf[r]),
                                static_cast<TControl*>(ChBoxSirene[r]), static_cast<TControl*>(ChBoxEspa[r])})
                c->SetVisible(false);
            EditLiTxt[r]->SetLeft(CBoxRTyp[r]->Left());
            CBoxBereich[r]->SetLeft(ChBoxAbs[r]->Left() - 35);
        }
        PageControlLinie->SetVisible(true);
        TabSheetNSL->SetTabVisible(k.UseNsl != 0);
        TabSheetSms->SetTabVisible(k.UseSms != 0);
        TabSheetVoice->SetTabVisible(k.UseVoice != 0);
        TabSheetEMail->SetTabVisible(k.UseEMail != 0);
        // The page of one virtual line is cut down to its row: the table to 85 pixels, with the
        // tabs directly below. HideRowsBelowOne later hides what would stand beneath that edge.
        if (singleLine_ != 0) {
            PGlobHideLine3->SetVisible(false);
            PGlobHideLine4->SetVisible(false);
            PageControlLinie->SetTop(100);
            PageControlLinie->SetHeight(120);
            PanelSperr1->SetHeight(85);
        }
        return;
    }
    // With line bundling the routing belongs to the virtual lines: module pages show no tabs.
    PageControlLinie->SetVisible(nodeKind_ == 37);
    // TabSheetBitm is not in this list: kind 37 keeps the tab control for it, and ApplyNodeKind
    // switches that tab on afterwards.
    for (TTabSheet* t : {TabSheetNSL, TabSheetSms, TabSheetVoice, TabSheetEMail})
        t->SetTabVisible(false);
}

// Shows or hides rows 3 and 4 in the table and on the NSL, SMS and voice tabs together. Mode 0
// shows both, 1 hides both, and 2 leaves row 3 alone, for a last group of three lines. Modules
// with SuML 1, interface function 8 or one of the listed kinds keep both rows whatever the mode;
// kinds 30 and 31 always show row 3 without row 4.
void TFrame_Linie::ShowRows34(int mode) {
    // Bit b stands for panels[b], where row 3 and row 4 alternate. 0x55 has the even bits set,
    // which are the row 3 panels; a new panel pair must keep this order.
    unsigned mask = 0xFF;
    const bool keep = Doc().CfgData.Modul[module_].SuML == 1 || Gf().HasSchnittstFunction(8) ||
                      InSet(nodeKind_, {32, 34, 35, 38, 49});
    if (nodeKind_ == 30 || nodeKind_ == 31) {
        mask = 0x55;
        LayoutFunctionPage();
    } else if (mode != 0 && !keep)
        mask = mode == 1 ? 0x00 : 0x55;
    TPanel* panels[] = {PGlobHideLine3, PGlobHideLine4, PNSLHideLine3,   PNSLHideLine4,
                        PSMSHideLine3,  PSMSHideLine4,  PVoiceHideLine3, PVoiceHideLine4};
    for (int b = 0; b < 8; ++b)
        panels[b]->SetVisible((mask & (1u << b)) != 0);
    // Told after the panels have changed, so the sub-pages can follow the rows now on show.
    if (subPages_) subPages_->RowsShownChanged();
}

// Locks or hides the columns the node kind does not use and puts their controls on the neutral
// value. It runs after LoadStore, because a later load would bring the stored value back into a
// locked control.
void TFrame_Linie::LayoutRows() {
    const TCfgData& d = Doc().CfgData;
    switch (nodeKind_) {
    case 25:
        if (Doc().CfgKunde.DevKind != 3) break;
        for (int r = 0; r < kRows; ++r) {
            // On this device just the first five lines have a loop type: the four rows of the
            // first group, and row 1 of the second, where firstLine_ is 4.
            const bool on = firstLine_ == 0 || (firstLine_ == 4 && r == 0);
            CBoxRTyp[r]->SetEnabled(on);
            if (!on) CBoxRTyp[r]->SetItemIndex(0);
        }
        break;
    case 32:
    case 33:
    case 35:
    case 38:
    case 48:
    case 49:
        // The combo offers device numbers in device group 2, where these kinds need it; in the
        // others it is fixed to its first item.
        for (TComboBox* c : CBoxRTyp) {
            c->SetEnabled(d.Geraet.GrpTyp == 2);
            if (d.Geraet.GrpTyp != 2) c->SetItemIndex(0);
        }
        break;
    case 27:
    case 30:
    case 31:
    case 39:
    case 45:
        for (int r = 0; r < kRows; ++r) {
            CBoxRTyp[r]->SetItemIndex(0);
            CBoxRTyp[r]->SetVisible(false);
            ChBoxAbs[r]->SetChecked(false);
            ChBoxAbs[r]->SetVisible(false);
        }
        if (nodeKind_ == 27) Label10K->SetVisible(false);
        LabelAbSchaltb->SetVisible(false);
        break;
    default:
        break;
    }
    if (singleLine_ != 0) HideRowsBelowOne();
}

void TFrame_Linie::HideRowsBelowOne() {
    // The one-row page of a virtual line is shortened to that row: what stands below it in the
    // table and on the routing tabs (the second row, which has no panel of its own) goes.
    for (TWinControl* parent :
         {static_cast<TWinControl*>(PanelSperr1), static_cast<TWinControl*>(TabSheetNSL),
          static_cast<TWinControl*>(TabSheetSms), static_cast<TWinControl*>(TabSheetVoice)})
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (TControl* c = parent->Controls(i); c->Top() >= parent->ClientHeight()) c->SetVisible(false);
}

void TFrame_Linie::ApplyOptions(const TOptionsChange& change) {
    // Without areas every line went back to area 0: the combos show that.
    if (Doc().CfgKunde.OptBereich == 0)
        for (TComboBox* c : CBoxBereich)
            c->SetItemIndex(0);
    // Columns first, lists next, loading last: the line-number lists are filled for visible
    // columns only, and the load needs the rebuilt lists to select from.
    UpdateOptionColumns();
    // The area boxes of the arming and blocking sub-pages follow the option.
    if (subPages_)
        for (int r = 0; r < kRows; ++r)
            subPages_->RefreshAreas(r);
    // Kinds 39 and 45 have a function list of their own, set in ApplyNodeKind, which this refill
    // would overwrite.
    if (change.LineFunctions && !InSet(nodeKind_, {39, 45})) FillLiFktLists();
    if (change.Layout) UpdateLineNumberLabels();
    // Rebuilt lists start at their first item: the rows show their lines again (the page was
    // stored before the options opened), or the save after OK would store those first items.
    if (change.Refill || change.LineFunctions || change.Layout) LoadStore(0);
    // Hands the tab its present state again, so that the rules of ShowSecFktPage are applied under
    // the new options, for instance when bundling was switched.
    ShowSecFktPage(TabSheetSecFct->TabVisible());
}

// Lays out the columns that come and go with the customer's options, then those of the
// receiving-centre, SMS and voice tabs. Positions build on one another from left to right, so the
// number column has to be settled before the delay and area columns. TabChange calls
// UpdateLineNumberColumn afterwards, which may hide the number column again.
void TFrame_Linie::UpdateOptionColumns() {
    const TCfgKunde& k = Doc().CfgKunde;
    const bool virtLi = Bundling();
    if (nodeKind_ != 34) {
        const bool shown = virtLi || k.OptLiNr1 != 0;
        LabelVirtLi->SetVisible(shown);
        for (int r = 0; r < kRows; ++r) {
            CBoxVritLi[r]->SetVisible(shown);
            // A typed line number of three digits beside the list's button.
            CBoxVritLi[r]->SetWidth(virtLi ? 100 : 51);
            // With bundling the user picks one of the named virtual lines; without it a number is
            // typed freely, hence the narrow edit-like style.
            CBoxVritLi[r]->SetStyle(virtLi ? TComboBoxStyle::csDropDownList : TComboBoxStyle::csSimple);
            ButtonVirtCfg[r]->SetVisible(virtLi);
            ButtonVirtCfg[r]->SetLeft(CBoxVritLi[r]->Left() + CBoxVritLi[r]->Width());
        }
        if (!InSet(nodeKind_, {39, 45, 30})) {
            LabelSirene->SetVisible(k.OptLiFkt != 0);
            for (TCheckBox* c : ChBoxSirene)
                c->SetVisible(k.OptLiFkt != 0);
        }
    }
    const bool moduleFkt = nodeKind_ == 30 || nodeKind_ == 31;
    const bool delay = k.OptLiVerz != 0 && !InSet(nodeKind_, {27, 39, 45});
    if (!(virtLi && nodeKind_ == 34)) LLiVerz->SetVisible(delay);
    for (int r = 0; r < kRows; ++r) {
        const bool rowDelay = delay && (!moduleFkt || r == 2);
        EditLVerz[r]->SetVisible(rowDelay);
        // The fire-panel interface rows end with the function of row 3.
        TControl* end =
            moduleFkt ? static_cast<TControl*>(CBoxLiFkt[2]) : static_cast<TControl*>(EditLiTxt[r]);
        // The delay starts 40 pixels right of the last visible control. With the number column at
        // 677 and 51 wide, right is 728 and the delay stands at 768; the area follows behind it.
        int right = end->Left() + end->Width();
        if (CBoxVritLi[r]->Visible()) right = CBoxVritLi[r]->Left() + CBoxVritLi[r]->Width();
        if (ButtonVirtCfg[r]->Visible()) right += ButtonVirtCfg[r]->Width() - 15;
        EditLVerz[r]->SetLeft(right + 40);
        // With the option off, a hidden delay from earlier must not survive in the edit, so it is
        // set to 0.
        if (k.OptLiVerz == 0) EditLVerz[r]->SetText("0");
        const bool area = k.OptBereich != 0 && (!moduleFkt || r == 2);
        CBoxBereich[r]->SetVisible(area);
        int areaLeft = right + 40;
        if (rowDelay)
            areaLeft = EditLVerz[r]->Left() + EditLVerz[r]->Width() + (ButtonVirtCfg[r]->Visible() ? 30 : 40);
        // The cap keeps the area column inside the table when the columns before it are wide; it
        // is the position ResetLayout gives it.
        if (!(virtLi && nodeKind_ == 34)) CBoxBereich[r]->SetLeft(std::min(areaLeft, 851 - (r < 2 ? 0 : 8)));
    }
    LLiVerz->SetLeft(EditLVerz[0]->Left() - 24);
    LabelBereich->SetVisible(k.OptBereich != 0);
    LabelBereich->SetLeft(CBoxBereich[moduleFkt ? 2 : 0]->Left() + 4);
    UpdateNslPairs();

    // The option layouts: Nak column, LED column, and the widths that make room for them.
    const bool nak = k.OptNakPort != 0;
    const bool led = Ctx().SoAktiv != 0 || k.OptExtLed != 0;
    // Two independent options make four layouts: bit 0 for the Nak column, bit 1 for the LED
    // column. Nak alone is row 1 of the table, LED alone row 2, both together row 3, where the
    // type list is narrowest.
    const int layout = (nak ? 1 : 0) + (led ? 2 : 0);
    // Per layout: NSL type width, code, LED box, Nak box; SMS text width, trigger, trigger
    // caption, Nak caption, Nak box; voice announcement width, trigger, Nak box; NSL one-destination box.
    static constexpr int kCols[4][14] = {
        {190, 204, 204, 213, 213, 140, 156, 156, 209, 212, 155, 96, 160, 245},
        {167, 181, 181, 213, 219, 120, 136, 136, 209, 212, 140, 81, 160, 245},
        {167, 181, 181, 219, 213, 140, 156, 156, 209, 212, 155, 96, 160, 245},
        {142, 156, 156, 227, 194, 120, 136, 136, 209, 212, 140, 81, 160, 251},
    };
    const int* c = kCols[layout];
    // The captions are wider than the narrow columns under them: "Code" reaches a little over
    // the type column, "Nak" and "LED" sit centred over their boxes and the one-destination
    // caption right of its box; the columns are spaced so that neighbouring captions keep a gap
    // of three spaces, which reads as a break between two headings.
    LabelCode->SetLeft(c[2] - 3);
    LabelNak->SetLeft(c[4] - 3);
    LabelAlertInd->SetLeft(c[3] - 3);
    LabelNSLAlle->SetLeft(c[13] + 4);
    LabelNak->SetVisible(nak);
    LabelAlertInd->SetVisible(led);
    LabelSMSText->SetWidth(c[5]);
    LabelEMailText->SetWidth(c[5]);
    LabelSmsAusl->SetLeft(c[7]);
    LabelSMSNak->SetLeft(c[8]);
    LabelSMSNak->SetVisible(nak);
    LabelVoNak->SetLeft(c[12] - 5);
    LabelVoNak->SetVisible(nak);
    LabelEMailAusl->SetLeft(c[7]);
    LabelEMailNak->SetLeft(c[8]);
    LabelEMailNak->SetVisible(nak);
    if (!nak) {
        // Without the acknowledge port every line's centre message waits for no acknowledgement,
        // and the other channels ask for none.
        TCfgData& d = Doc().CfgData;
        // Written straight to all 256 lines, not just to the rows on show, since lines of other
        // modules would otherwise keep a value that no control displays any more.
        for (int i = 0; i < 256; ++i) {
            d.LinieNsl[i].Nak = 1;
            d.LinieSms[i].Nak = 0;
            d.LinieVoice[i].Nak = 0;
            d.LinieEMail[i].Nak = 0;
        }
    }
    LabelVirtLi->SetCaption(Text(Sia() ? "LabelSiaLiNr" : virtLi ? "LabelVirtLi" : "LabelLiNr"));
    for (int r = 0; r < kRows; ++r) {
        CBoxTyp[r]->SetWidth(c[0]);
        EditCodeAusg[r]->SetLeft(c[1]);
        EditCodeRuhe[r]->SetLeft(c[1]);
        EditCodeRuhe[r]->SetVisible(Sia());
        LabelR[r]->SetVisible(Sia());
        ChBoxNak[r]->SetLeft(c[4]);
        ChBoxNak[r]->SetVisible(nak);
        // Ticks the hidden boxes to match the Nak = 1 written above, so that a later store of
        // these rows does not turn it back. During a fill the loaded value is left alone.
        if (!nak && !Filling()) ChBoxNak[r]->SetChecked(true);
        ChBoxAlertInd[r]->SetLeft(c[3]);
        ChBoxNslOne[r]->SetLeft(c[13]);
        ChBoxAlertInd[r]->SetVisible(led);
        EditSMSText[r]->SetWidth(c[5]);
        CBoxSmsAusl[r]->SetLeft(c[6]);
        ChBoxSmsNak[r]->SetLeft(c[9]);
        ChBoxSmsNak[r]->SetVisible(nak);
        CBoxVoice[r]->SetWidth(c[10]);
        CBoxVoAusl[r]->SetLeft(c[11]);
        ChBoxVoNak[r]->SetLeft(c[12]);
        ChBoxVoNak[r]->SetVisible(nak);
    }
    if (subPages_) subPages_->UpdateColumns();
    LayoutKind37();
}

// Decides by tab whether the number column shows: on the receiving-centre tab with own line
// numbers, on module pages with bundling in any tab, and on the security tab as long as no shown
// row has a function with settings of its own.
void TFrame_Linie::UpdateLineNumberColumn() {
    const TCfgKunde& k = Doc().CfgKunde;
    bool rowNeedsSec = false;
    for (int r = 0; r < RowLimit(); ++r)
        rowNeedsSec = rowNeedsSec || (CBoxLiFkt[r]->Visible() && NeedsSecFktItem(r));
    const bool shown = (ActiveTab() == TabNsl && k.OptLiNr1 != 0) || (Bundling() && nodeKind_ != 34) ||
                       (ActiveTab() == TabSecFct && k.OptLiNr1 != 0 && !rowNeedsSec);
    LabelVirtLi->SetVisible(shown);
    for (int r = 0; r < kRows; ++r) {
        CBoxVritLi[r]->SetVisible(shown);
        ButtonVirtCfg[r]->SetVisible(shown && Bundling() && nodeKind_ != 34);
    }
}

void TFrame_Linie::ValidateAllRows() {
    // What was typed is normalised as leaving the edits would; nothing counts as a change.
    // Rows that show no line (rows 3 and 4 of a two-line module) have nothing to normalise.
    const TFillGuard quiet(Kit());
    for (int r = 0; r < RowLimit(); ++r)
        TypExit(r);
    for (int r = 0; r < RowLimit(); ++r)
        CodeAusgExit(r);
    if (Sia())
        for (int r = 0; r < RowLimit(); ++r)
            CodeRuheExit(r);
}

// Arranges the receiving-centre slots in columns of two. In pair mode the upper and lower slot of
// a column are a primary and its secondary destination and share one number, so slots 0 and 1 both
// read "1"; otherwise the slots are counted through.
void TFrame_Linie::UpdateNslPairs() {
    const bool pairs = (Doc().CfgKunde.OptFlags & kCfgOptPrimAlter) != 0 && ActiveTab() == TabNsl;
    // The pair positions lie further right and wider apart, which makes room for the primary and
    // secondary captions and leaves space for three columns.
    static constexpr int kPairLeft[] = {344, 491, 638};
    static constexpr int kLeft[] = {278, 421, 564, 707};
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kSlots; ++k) {
            const int column = k / 2;
            const bool hidden = pairs && column == 3;
            const int left = pairs ? (column < 3 ? kPairLeft[column] : kLeft[3]) : kLeft[column];
            CBoxNSLL[k][r]->SetLeft(left);
            CBoxNSLL[k][r]->SetVisible(!hidden);
            // The fourth column has no place in pair mode. Its destinations are cleared so that no
            // hidden one stays in use, but not during a fill, where that would alter what is being
            // loaded.
            if (hidden && !Filling()) CBoxNSLL[k][r]->SetItemIndex(0);
            LabelNslSlot[k][r]->SetLeft(left - 10);
            LabelNslSlot[k][r]->SetVisible(!hidden);
            LabelNslSlot[k][r]->SetCaption(std::to_string(pairs ? column + 1 : k + 1));
        }
        LabelPrim[r]->SetVisible(pairs);
        LabelSek[r]->SetVisible(pairs);
    }
}

// Fills the number combos: 1 to 255 for free line numbers, or the virtual lines under bundling.
// Filling resets the selection to the first item, so the rows need loading afterwards. In the
// first case a list that is already complete is skipped and keeps its selection.
void TFrame_Linie::UpdateLineNumberLabels() {
    if (!Bundling() || nodeKind_ == 34) {
        for (TComboBox* c : CBoxVritLi) {
            // A hidden column stores the row's own number; its list is filled once it shows.
            if (c->Items().Count() >= 254 || !c->Visible()) continue;
            std::vector<std::string> items;
            for (int n = 1; n <= 255; ++n)
                items.push_back(std::to_string(n));
            c->Items().Assign(items);
            c->SetItemIndex(0);
        }
        return;
    }
    // The empty first item stands for no virtual line and makes item n equal to virtual line n.
    std::vector<std::string> items{""};
    for (int n = 1; n <= 32; ++n)
        items.push_back(VirtLineText(n));
    for (TComboBox* c : CBoxVritLi) {
        c->Items().Assign(items);
        c->SetItemIndex(0);
    }
}

// Shows or hides the security tab and makes sure that the active tab is a visible one. Setting the
// page in code is followed by TabChange by hand, so that lists, columns and rows match the new
// tab.
void TFrame_Linie::ShowSecFktPage(bool show) {
    // With virtual lines a module page routes nothing itself: its tabs stay hidden, but a row
    // whose function has settings still needs the security tab, which then shows alone.
    if (Bundling() && !InSet(nodeKind_, {34, 37})) {
        TabSheetSecFct->SetTabVisible(show);
        PageControlLinie->SetVisible(show);
        if (show && PageControlLinie->ActivePage() != TabSheetSecFct) {
            PageControlLinie->SetActivePage(TabSheetSecFct);
            TabChange();
        }
        return;
    }
    const bool visible = show && nodeKind_ != 37 && PageControlLinie->Visible();
    // Nothing to do when the state already fits; this spares a needless change of tab and the
    // reload that comes with it.
    if (TabSheetSecFct->TabVisible() == visible) return;
    const bool wasActive = PageControlLinie->ActivePage() == TabSheetSecFct;
    TabSheetSecFct->SetTabVisible(visible);
    // Another tab has to be chosen just when the hidden one was active.
    if (visible || !wasActive) return;
    const TCfgKunde& k = Doc().CfgKunde;
    TTabSheet* next = k.UseNsl != 0     ? TabSheetNSL
                      : k.UseSms != 0   ? TabSheetSms
                      : k.UseVoice != 0 ? TabSheetVoice
                                        : nullptr;
    if (next == nullptr) return;
    PageControlLinie->SetActivePage(next);
    TabChange();
}

// Prefers the receiving-centre tab, then security, SMS and voice. SecFktNeeded loads the rows and
// shows the tab as a side effect, so it is asked only when the receiving centre is not in use.
void TFrame_Linie::SelectStartTab() {
    const TCfgKunde& k = Doc().CfgKunde;
    TTabSheet* start = nullptr;
    if (!(Bundling() && nodeKind_ != 34)) {
        if (k.UseNsl != 0)
            start = TabSheetNSL;
        else if (SecFktNeeded())
            start = TabSheetSecFct;
        else if (k.UseSms != 0)
            start = TabSheetSms;
        else if (k.UseVoice != 0)
            start = TabSheetVoice;
    }
    if (k.UseNsl == 0 && k.UseSms == 0 && k.UseVoice == 0 && k.UseEMail != 0) start = TabSheetEMail;
    // Comes last because it overrides the choices above: with bundling this tab is the one kind 37
    // has.
    if (nodeKind_ == 37 && Bundling()) start = TabSheetBitm;
    if (start == nullptr) {
        // No channel tab: the security tab when a row needs it (known after the first load).
        LoadStore(0);
        if (secFktShown_ && nodeKind_ != 37) {
            TabSheetSecFct->SetTabVisible(true);
            PageControlLinie->SetActivePage(TabSheetSecFct);
            TabChange();
        }
        return;
    }
    PageControlLinie->SetActivePage(start);
    TabChange();
}

bool TFrame_Linie::SecFktNeeded() {
    // Known once the rows were filled: the security tab comes before SMS and voice.
    LoadStore(0);
    if (!secFktShown_ || nodeKind_ == 37) return false;
    TabSheetSecFct->SetTabVisible(true);
    return true;
}

// The page index is used as the enum value, so the order of the tab sheets and of TTab must stay
// the same. kTabs means no active tab and equals none of the real ones, which makes every
// comparison with a tab fail.
TFrame_Linie::TTab TFrame_Linie::ActiveTab() const {
    const int index = PageControlLinie != nullptr ? PageControlLinie->ActivePageIndex() : -1;
    return index < 0 ? kTabs : static_cast<TTab>(index);
}

// Stores the tab being left, before the control switches. A store error refuses the change, so the
// user stays where the input can be corrected; TabChange then does not run.
void TFrame_Linie::TabChanging(bool& allow) {
    const std::uint8_t ready = Doc().FramesReady;
    // Leaving the receiving-centre tab checks the typed line numbers first.
    if (Doc().CfgKunde.OptLiNr != 0 && ActiveTab() == TabNsl)
        for (int r = 0; r < kRows && Doc().StoreError == 0; ++r)
            CBoxVritLi1Exit(CBoxVritLi[r]);
    // Kept at 0 during the store so that handlers do not take the default texts set here for
    // input; the former value returns afterwards.
    Doc().FramesReady = 0;
    for (int r = 0; r < RowLimit(); ++r)
        if (EditLiTxt[r]->Text().empty()) UpdateDefaultLineText(r, 0);
    // The base class's store, without the Touched test and the CheckBeforeStore call that this
    // class's own StorePage adds.
    TCfgPage::StorePage();
    Doc().FramesReady = ready;
    if (Doc().StoreError != 0) allow = false;
}

// Prepares the new tab and loads it. The voice lists are filled before LoadStore, since a combo
// can select a stored item only if it is in the list, and LayoutRows follows the load to lock what
// the kind does not use.
void TFrame_Linie::TabChange() {
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    inTabChange_ = true;
    if (ActiveTab() == TabVoice) FillVoiceLists();
    UpdateNslPairs();
    UpdateOptionColumns();
    UpdateLineNumberColumn();
    // The group buttons belong to the lines, not to the module's patterns.
    if (ActiveTab() == TabBitm && !(nodeKind_ == 37 && Bundling()))
        for (int b = 0; b < 4; ++b)
            Button[b]->SetVisible(false);
    if (nodeKind_ == 37 && ActiveTab() != TabBitm)
        for (int b = 0; b < 4; ++b)
            Button[b]->SetVisible(true);
    // Another tab than the announcements': the player goes.
    if (ActiveTab() != TabVoice) Gf().HideAnsagePlayer();
    if (LabelDestAck->Parent() != TabSheetVoice) LabelDestAck->SetVisible(ActiveTab() == TabVoice);
    const bool espa = ActiveTab() == TabNsl && Gf().HasSchnittstFunction(7) &&
                      Doc().CfgData.SysErw.EspaTyp == 0 && !InSet(nodeKind_, {30, 31, 39, 45}) &&
                      !(Bundling() && nodeKind_ == 34);
    LabelEspa->SetVisible(espa);
    for (TCheckBox* c : ChBoxEspa)
        c->SetVisible(espa);
    LoadStore(0);
    LayoutRows();
    // A marked fourth button means the last group is on show, whose fourth row may have a function
    // of its own; mode 2 is what Button1Click passes for it.
    if (ActiveTab() == TabSecFct && kit::ButtonMarked(Button[3])) UpdateRow4Function(2);
    inTabChange_ = false;
    // The flag stays at 0 only if it was 0 on entry and a fill is still running; that fill's
    // caller raises it. Otherwise the page counts as ready.
    Doc().FramesReady = ready == 0 && Filling() ? 0 : 1;
}

// Stores the current group and moves the rows to the one starting at first. On a store error it
// returns false before firstLine_ changes, so the rows keep showing the lines they belong to and
// the caller restores the button mark.
bool TFrame_Linie::SwitchLineGroup(int first, int mode) {
    const std::uint8_t ready = Doc().FramesReady;
    groupFirst_ = first;
    Doc().FramesReady = 0;
    StorePage();
    if (Doc().StoreError != 0) {
        Doc().FramesReady = ready;
        return false;
    }
    ShowRows34(mode);
    SelectGroupLines(first);
    if (InSet(nodeKind_, {27, 39, 45}))
        rowsShown_ = 2;
    else if (nodeKind_ == 30 || nodeKind_ == 31)
        rowsShown_ = 3;
    else if ((nodeKind_ == 26 || nodeKind_ == 37) && mode == 2 && Doc().CfgData.Modul[module_].SuML != 1)
        rowsShown_ = 3;
    else if (singleLine_ != 0)
        rowsShown_ = 1;
    else
        rowsShown_ = 4;
    LoadStore(0);
    LayoutRows();
    if (!Gf().HasSchnittstFunction(8)) UpdateRow4Function(mode);
    Doc().FramesReady = 1;
    return true;
}

// The mark on a button is the page's record of the current group; without a marked one the first
// counts. A click on the marked button changes nothing.
void TFrame_Linie::Button1Click(TObject* sender) {
    int clicked = -1;
    for (int b = 0; b < 8; ++b)
        if (Button[b] == sender) clicked = b;
    if (clicked < 0) return;
    int marked = 0;
    for (int b = 0; b < 8; ++b)
        if (kit::ButtonMarked(Button[b])) {
            marked = b;
            break;
        }
    group_ = marked;
    if (clicked == marked) return;
    Doc().FramesReady = 0;
    if (ActiveTab() == TabVoice) Gf().ScanAnsagenFolder();
    kit::MarkButton(Button[marked], false);
    // Holds the target group just while the switch runs; -1 says that no switch is under way, so
    // it must be reset on both outcomes.
    clickedGroup_ = clicked;
    // The fourth button passes mode 2 because its group may lack a fourth line. The third gives
    // first = 8 and mode 0; for kind 31 SelectGroupLines turns that 8 into 6.
    const bool switched = SwitchLineGroup(4 * clicked, clicked == 3 ? 2 : 0);
    clickedGroup_ = -1;
    if (switched) {
        kit::MarkButton(Button[clicked], true);
        group_ = clicked;
    } else {
        // The store was refused and the rows still show the old group, so its button gets the mark
        // back.
        kit::MarkButton(Button[marked], true);
    }
    ShowSecFktPage(secFktShown_);
    // The load and layout of the new group may have enabled controls again, so a read-only view is
    // locked once more.
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    Doc().FramesReady = 1;
}

// Locks the contents of the tabs and the table, but neither the tab control nor the group buttons:
// a read-only configuration can still be browsed.
void TFrame_Linie::EnableControls(bool enable) {
    for (TControl* c : {static_cast<TControl*>(TabSheetNSL), static_cast<TControl*>(TabSheetSms),
                        static_cast<TControl*>(TabSheetVoice), static_cast<TControl*>(TabSheetEMail),
                        static_cast<TControl*>(PanelSperr1)})
        c->SetEnabled(enable);
    if (subPages_) subPages_->Enable(enable);
}

// Gives up the rows' sub-pages and hides the content while the page object itself stays alive;
// Reinit can set it up again for another module.
void TFrame_Linie::Suspend() {
    if (subPages_) subPages_->FreeRows();
    ShowContent(false);
}

void TFrame_Linie::StorePage() {
    // A locked configuration is never stored, so nothing is refused either: a conflict the
    // file holds must not stop a page change or the exit with a message that changes nothing.
    if (StoreLocked()) {
        // Cleared and not merely left alone: callers read StoreError after the call, and an old
        // error would block them although nothing was refused.
        Doc().StoreError = 0;
        return;
    }
    // Untouched, the record stays as it is and nothing is refused: a conflict an opened file
    // brought along must not hold the user on a page they did not change.
    if (!Touched()) {
        Doc().StoreError = 0;
        return;
    }
    TCfgPage::StorePage();
    // Runs after the base store in spite of its name, and only if that left no error; what it
    // finds reaches callers such as SwitchLineGroup through StoreError.
    if (Doc().StoreError == 0) CheckBeforeStore();
}

// Fills the rows again from the document, after setting the defaults of those kinds that have
// them. It uses the module and node Setup remembered and leaves layout, group and tab as they are.
void TFrame_Linie::Reload() {
    const int m = PageModule;
    switch (PageNode) {
    case 27:
        Gf().SetLinieDefaultsTyp3(m);
        break;
    case 30:
        Gf().SetDefaultLinieNamesA(m);
        // The port defaults here and for kinds 39 and 45 are set in addition to what ApplyNodeKind
        // does for the same kinds.
        Gf().SetQuittPortDefaults(m);
        break;
    case 31:
        Gf().SetDefaultLinieNamesB(m);
        break;
    case 39:
    case 45:
        Gf().SetLinieDefaultsTyp5(m);
        Gf().SetModulPortDefaults(m);
        break;
    default:
        break;
    }
    LoadStore(0);
}

// Takes ownership and destroys the previous object. Its rows are not laid out here; that happens
// with the next call that reports to the sub-pages.
void TFrame_Linie::SetSubPages(std::unique_ptr<TLinieSubPages> subPages) {
    subPages_ = std::move(subPages);
}

// Gives shown lines without a text their default before the page is left, as TabChanging does
// before a change of tab. Kinds 27, 30 and 31 are exempt.
void TFrame_Linie::PrepareLeave() {
    if (InSet(nodeKind_, {27, 30, 31})) return;
    for (int r = 0; r < RowLimit(); ++r)
        if (EditLiTxt[r]->Text().empty()) UpdateDefaultLineText(r, 0);
}

void TFrame_Linie::RunExitChecks() {
    // The virtual-line selectors exist only while virtual lines are offered.
    const TCfgDocument& doc = Doc();
    // Applies with own line numbers, no bundling and a flag set for module 0; in other
    // configurations the rows are not normalised on exit.
    if (doc.CfgKunde.OptLiNr1 != 0 && doc.CfgData.SchnittstAllg.LiBuendel == 0 && doc.ModulFlags[0] != 0) {
        for (int r = 0; r < kRows; ++r)
            TypExit(r);
        for (int r = 0; r < kRows; ++r)
            CodeAusgExit(r);
        if (Sia())
            for (int r = 0; r < kRows; ++r)
                CodeRuheExit(r);
    }
    // A page can exist without a host, so the focus moves to the tree only if there is one.
    if (!InSet(nodeKind_, {39, 45}) && Host() != nullptr) Host()->FocusTree();
}

void TFrame_Linie::Modified() {
    Gf().SetCfgModified();
}
