// The maintenance test page's make-up: its controls and texts, the destination-kind radios,
// the path names, and the rows of the three tabs with their header.
#include "ui/helpdesk/FrameHlpDskWart.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FHlpDskWartungRecord.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

using transferdlg::Place;

namespace {

// Doubles as the section for the text lookups in ApplyTexts and NoTestText, so changing it cuts
// the page off from its captions.
constexpr const char* kSection = "FrameHlpDskWart";
constexpr int kRowLed = 14;

/// The tab's row table.
template <std::size_t N> void Delete(TFHlpDskWartungRecord* (&rows)[N]) {
    // Taking the array by reference lets N follow the table's size. Nulling each slot matters as
    // much as the delete: the other methods read a null slot as "no row here", and a second call
    // then does nothing.
    for (TFHlpDskWartungRecord*& r : rows) {
        delete r;
        r = nullptr;
    }
}

} // namespace

// The order of the calls is fixed. BuildLayout creates the controls that the later calls
// dereference, the page starts hidden until ShowRows finds something to test, and PlaceRadios
// settles the first destination kind.
TFrameHlpDskWart::TFrameHlpDskWart(TFrame_HlpDsk& view, THelpdeskHost& host)
    : TFrame(&view), view_(view), host_(host) {
    SetName("FrameHlpDskWart");
    SetBounds(0, 0, 869, 394);
    SetColor(clWindow);
    BuildLayout();
    ShowPageControls(false);
    ApplyTexts();
    SchaltState = 3;
    // "-1" stands for "no password set". ButtonAbbClick compares against it before it sends its
    // command.
    TestPassword = "-1";
    PlaceRadios();
    // The two paths of the device type, beside the lamps the view shows for them.
    std::string second;
    // Without a Gf object the second name stays empty, so the page shows one path, WegName[1]
    // reads "---" and the second lamp and its label are hidden.
    if (host_.Gf() != nullptr) host_.Gf()->GetWegTypNames(&WegName[0], &second);
    WegName[1] = second.empty() ? std::string("---") : second;
    const bool twoPaths = !second.empty();
    ImageLedWay1->Picture() = view_.Led("ImageLedISDN")->Picture();
    LabelWay1->SetCaption(WegName[0]);
    ImageLedWay2->Picture() = view_.Led("ImageLed2Weg")->Picture();
    LabelWay2->SetCaption(WegName[1]);
    ImageLedWay2->SetVisible(twoPaths);
    LabelWay2->SetVisible(twoPaths);
    // Bound last, so the sizing done during construction does not reach the handler.
    OnResize = Bind(this, &TFrameHlpDskWart::FrameResize);
}

// The rows were built with a reference to this frame and sit on its tabs, so they are deleted
// here, before the base class takes the tabs down.
TFrameHlpDskWart::~TFrameHlpDskWart() {
    DeleteRows();
    // The password the test ran with goes with the page.
    std::fill(TestPassword.begin(), TestPassword.end(), '\0');
}

// Creates the controls and binds their handlers; the visible captions follow in ApplyTexts. The
// names given here are not free to change, because ApplyTexts uses the names of many labels as
// text keys.
void TFrameHlpDskWart::BuildLayout() {
    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, -1, 869, 394);
    AdvSmoothPanel1->SetCaption("");
    AdvSmoothPanel1->SetBevelOuter(TBevelCut::bvNone);
    AdvFormStyler1 = new TAdvFormStyler(this);
    AdvFormStyler1->SetName("AdvFormStyler1");
    TWinControl* p = AdvSmoothPanel1;
    LabelWartung = Place<TLabel>(this, p, "LabelWartung", 3, 1, 300, 13);
    // Kept as a separate font value because LabelNoCfg gets the same bold font further down.
    TFont bold = LabelWartung->Font();
    bold.Bold = true;
    LabelWartung->SetFont(bold);
    RButtonNsl = Place<TAdvOfficeRadioButton>(this, p, "RButtonNsl", 3, 15, 68, 18);
    RButtonVoice = Place<TAdvOfficeRadioButton>(this, p, "RButtonVoice", 73, 15, 75, 18);
    RButtonSms = Place<TAdvOfficeRadioButton>(this, p, "RButtonSms", 150, 15, 68, 18);
    RButtonEMail = Place<TAdvOfficeRadioButton>(this, p, "RButtonEMail", 220, 15, 75, 18);
    RButtonNsl->OnClick = Bind(this, &TFrameHlpDskWart::RButtonNslClick);
    RButtonVoice->OnClick = Bind(this, &TFrameHlpDskWart::RButtonVoiceClick);
    RButtonSms->OnClick = Bind(this, &TFrameHlpDskWart::RButtonSmsClick);
    RButtonEMail->OnClick = Bind(this, &TFrameHlpDskWart::RButtonEMailClick);

    PageControl = Place<TPageControl>(this, p, "PageControl", 3, 36, 462, 358);
    // The order of the three calls below gives the order of the tabs.
    auto tab = [this](const char* name) {
        auto* t = new TTabSheet(this);
        t->SetName(name);
        t->SetPageControl(PageControl);
        return t;
    };
    TabSheetLi = tab("TabSheetLi");
    TabSheetSystem = tab("TabSheetSystem");
    TabSheetRoutine = tab("TabSheetRoutine");
    PageControl->OnChange = Bind(this, &TFrameHlpDskWart::PageControlChange);
    // The column header travels to the tab shown.
    PanelHeader = Place<TPanel>(this, TabSheetLi, "PanelHeader", 4, 1, 450, 44);
    PanelHeader->SetCaption("");
    PanelHeader->SetBevelOuter(TBevelCut::bvNone);
    // The left edges are 0 for now, since the real positions depend on the width of the translated
    // captions and are worked out at the end of ApplyTexts. The pointers come in by reference so
    // that the lambda can fill the members.
    auto legend = [this](const char* image, TImage*& led, const char* label, TLabel*& text) {
        led = Place<TImage>(this, PanelHeader, image, 0, 5, kRowLed, kRowLed);
        text = Place<TLabel>(this, PanelHeader, label, 0, 6, 70, 13);
    };
    legend("ImageLedRuhe", ImageLedRuhe, "LabelRuhe", LabelRuhe);
    legend("ImageLedAusgel", ImageLedAusgel, "LabelAusgel", LabelAusgel);
    legend("ImageLedSabo", ImageLedSabo, "LabelSabo", LabelSabo);
    legend("ImageLedInaktiv", ImageLedInaktiv, "LabelInaktiv", LabelInaktiv);
    LabelSts = Place<TLabel>(this, PanelHeader, "LabelSts", 0, 24, 50, 13);
    LabelBez = Place<TLabel>(this, PanelHeader, "LabelBez", 90, 24, 150, 13);
    LabelCode = Place<TLabel>(this, PanelHeader, "LabelCode", 282, 24, 48, 13);
    LabelLiNr = Place<TLabel>(this, PanelHeader, "LabelLiNr", 333, 24, 60, 13);
    Panel1 = Place<TPanel>(this, PanelHeader, "Panel1", 0, 39, 450, 1);
    Panel1->SetCaption("");
    Panel1->SetColor(clGray);

    ImageLedWay1 = Place<TImage>(this, p, "ImageLedWay1", 464, 3, kRowLed, kRowLed);
    LabelWay1 = Place<TLabel>(this, p, "LabelWay1", 484, 3, 38, 13);
    ImageLedWay2 = Place<TImage>(this, p, "ImageLedWay2", 464, 19, kRowLed, kRowLed);
    LabelWay2 = Place<TLabel>(this, p, "LabelWay2", 484, 19, 38, 13);
    for (int w = 0; w < 2; ++w)
        for (int c = 0; c < 4; ++c) {
            // One row of four lamps per path, level with that path's lamp on the left. For w = 1
            // and c = 2 this gives ImageW2KOZD3 at left 524 + 32 = 556 and top 3 + 16 = 19.
            const std::string name = "ImageW" + std::to_string(w + 1) + "KOZD" + std::to_string(c + 1);
            ImageKOZD[w][c] =
                Place<TImage>(this, p, name.c_str(), 524 + 16 * c, 3 + 16 * w, kRowLed, kRowLed);
            ImageKOZD[w][c]->SetVisible(false);
        }
    ImageTestAktiv = Place<TImage>(this, p, "ImageTestAktiv", 741, 3, kRowLed, kRowLed);
    LabelTextaktiv = Place<TLabel>(this, p, "LabelTextaktiv", 761, 3, 105, 13);
    // Room for the reason and the way out below the first line.
    LabelNoCfg = Place<TLabel>(this, p, "LabelNoCfg", 273, 180, 420, 80);
    LabelNoCfg->SetFont(bold);
    LabelNoCfg->WordWrap = true;
    LabelNoCfg->AutoSize = false;
    LabelNoCfg->SetVisible(false);

    LabelZiele = Place<TLabel>(this, p, "LabelZiele", 464, 41, 200, 13);
    // The three lists share top and height and touch each other (464 + 55 = 519, 519 + 154 = 673),
    // so they read as the columns of one table. Moving or widening one means shifting the next.
    ListBoxWay = Place<TListBox>(this, p, "ListBoxWay", 464, 57, 55, 280);
    ListBoxZiele = Place<TListBox>(this, p, "ListBoxZiele", 519, 57, 154, 280);
    ListBoxNrAdr = Place<TListBox>(this, p, "ListBoxNrAdr", 673, 57, 192, 280);
    ListBoxZiele->OnClick = Bind(this, &TFrameHlpDskWart::ListBoxZieleClick);
    ListBoxNrAdr->OnClick = Bind(this, &TFrameHlpDskWart::ListBoxNrAdrClick);
    ListBoxWay->OnClick = Bind(this, &TFrameHlpDskWart::ListBoxWayClick);
    ListBoxZiele->OnMouseDown = Bind(this, &TFrameHlpDskWart::ListBoxZieleMouseDown);
    ListBoxNrAdr->OnMouseDown = Bind(this, &TFrameHlpDskWart::ListBoxNrAdrMouseDown);
    ListBoxWay->OnMouseDown = Bind(this, &TFrameHlpDskWart::ListBoxWayMouseDown);

    LabelErg = Place<TLabel>(this, p, "LabelErg", 464, 345, 70, 13);
    ImageErg = Place<TImage>(this, p, "ImageErg", 540, 344, kRowLed, kRowLed);
    LabelTestErg = Place<TLabel>(this, p, "LabelTestErg", 560, 345, 300, 13);
    LabelTestErg->SetCaption("----");
    Panel3 = Place<TPanel>(this, p, "Panel3", 464, 364, 401, 1);
    Panel3->SetCaption("");
    Panel3->SetColor(clGray);
    LabelChange = Place<TLabel>(this, p, "LabelChange", 464, 376, 40, 13);
    ButtonSchalten = Place<TBitBtn>(this, p, "ButtonSchalten", 506, 371, 30, 23);
    ButtonSchalten->OnClick = Bind(this, &TFrameHlpDskWart::ButtonSchaltenClick);
    ButtonOKStopp = Place<TButton>(this, p, "ButtonOKStopp", 540, 371, 110, 23);
    ButtonOKStopp->OnClick = Bind(this, &TFrameHlpDskWart::ButtonOKStoppClick);
    ButtonAbb = Place<TButton>(this, p, "ButtonAbb", 771, 371, 95, 23);
    ButtonAbb->OnClick = Bind(this, &TFrameHlpDskWart::ButtonAbbClick);

    // The selected row's data, for the event test.
    TLabel** hidden[] = {&LabelTNr, &LabelTLineTxt, &LabelTMeldgArt, &LabelTCode, &LabelTLiNr};
    // Paired by index with the pointer table above, so both must keep the same order and the five
    // entries the loop counts on.
    const char* hiddenNames[] = {"LabelTNr", "LabelTLineTxt", "LabelTMeldgArt", "LabelTCode", "LabelTLiNr"};
    for (int i = 0; i < 5; ++i) {
        *hidden[i] = Place<TLabel>(this, p, hiddenNames[i], 0, 0, 40, 13);
        (*hidden[i])->SetVisible(false);
        (*hidden[i])->SetCaption("---");
    }
    TimerTest = new TTimer(this);
    TimerTest->SetName("TimerTest");
    TimerTest->SetInterval(5000);
    // Created switched off; it ticks every five seconds only once something enables it.
    TimerTest->SetEnabled(false);
    TimerTest->OnTimer = Bind(this, &TFrameHlpDskWart::TimerTestTimer);
}

// Needs the finished layout. Besides setting captions it stores the texts that are swapped in
// later, and then positions the legend, which depends on the captions being set.
void TFrameHlpDskWart::ApplyTexts() {
    const TProgramContext& ctx = host_.Ctx();
    auto text = [&ctx](const char* key) { return ctx.Text(kSection, key); };
    SetCaption(text("FrameName"));
    ButtonAbb->SetCaption(text("ButtonAbb"));
    // Both captions are stored because SetOkStoppCaption switches the one button between them.
    ButtonText[0] = text("ButtonOK");
    ButtonText[1] = text("ButtonStopp");
    ButtonOKStopp->SetCaption(ButtonText[0]);
    RButtonNsl->SetCaption(text("RButtonNsl"));
    RButtonVoice->SetCaption(text("RButtonVoice"));
    RButtonSms->SetCaption(text("RButtonSMS"));
    RButtonEMail->SetCaption(text("RButtonEMail"));
    PageControl->SetActivePage(TabSheetLi);
    TabSheetLi->SetCaption(text("PageLinien"));
    TabSheetSystem->SetCaption(text("PageSystem"));
    TabSheetRoutine->SetCaption(text("PageRoutine"));
    PanelHeader->SetParent(TabSheetLi);
    PanelHeader->SetTop(1);
    ImageLedInaktiv->SetVisible(false);
    LabelInaktiv->SetVisible(false);
    // The index is the slot in ResultText. The numbers are not continuous: there is no entry for
    // 2, so that slot is not filled here.
    static constexpr struct {
        int index;
        const char* key;
    } kResults[] = {{0, "LabelNotPosib"}, {1, "LabelAktiv"},  {3, "LabelOk"},
                    {4, "LabelError"},    {5, "LabelAbbuch"}, {6, "LabelNone"}};
    for (const auto& r : kResults)
        ResultText[r.index] = text(r.key);
    MsgText[0] = text("MsgErrorWegStorung");
    MsgText[1] = text("MsgErrorWegAbgeschaltet");
    MsgText[2] = text("MsgErrorZielNichtErreicht");
    // Each label's own name is its text key. A label added to this list needs a text of the same
    // name, and a renamed label loses its caption.
    for (TLabel* l : {LabelWartung, LabelChange, LabelNoCfg, LabelCode, LabelLiNr, LabelZiele, LabelErg,
                      LabelRuhe, LabelAusgel, LabelSts, LabelBez, LabelSabo, LabelInaktiv, LabelTextaktiv})
        l->SetCaption(text(l->Name().c_str()));
    LabelNoCfg->SetBounds(273, 180, LabelNoCfg->Width(), LabelNoCfg->Height());
    // The same column offsets as in BuildLayout; a change to one place needs the same change in
    // the other.
    LabelCode->SetLeft(282);
    LabelLiNr->SetLeft(333);
    LabelBez->SetLeft(90);
    // UpdateHeader reuses the same labels for all tabs, so the alternative captions are held here:
    // LabelSts switches between TxtSts and TxtNr, LabelBez between TxtBez and TxtEreig, LabelSabo
    // between TxtSabo and TxtUnbekannt.
    TxtSts = text("LabelSts");
    TxtBez = text("LabelBez");
    TxtEreig = text("LabelEreig");
    TxtUnbekannt = text("LabelUnbekannt");
    TxtSabo = text("LabelSabo");
    TxtNr = text("LabelNr");

    // The legend with the view's LED pictures, each beside the one before.
    const TImageList* leds = view_.ImageListLed;
    leds->GetBitmap(2, ImageLedRuhe);
    // The chain starts at 53 and each left edge builds on the control before it, so the statements
    // must stay in this order. With a lamp 14 wide, LabelRuhe lands at 53 + 14 + 5 = 72; if its
    // text is 40 wide, the next lamp starts at 72 + 40 + 10 = 122.
    ImageLedRuhe->SetLeft(53);
    LabelRuhe->SetLeft(ImageLedRuhe->Left() + ImageLedRuhe->Width() + 5);
    leds->GetBitmap(3, ImageLedAusgel);
    ImageLedAusgel->SetLeft(LabelRuhe->Left() + LabelRuhe->Width() + 10);
    LabelAusgel->SetLeft(ImageLedAusgel->Left() + ImageLedAusgel->Width() + 5);
    leds->GetBitmap(1, ImageErg);
    leds->GetBitmap(1, ImageLedInaktiv);
    leds->GetBitmap(5, ImageLedSabo);
    ImageLedSabo->SetLeft(LabelAusgel->Left() + LabelAusgel->Width() + 5);
    LabelSabo->SetLeft(ImageLedSabo->Left() + ImageLedSabo->Width() + 5);
    ImageLedInaktiv->SetLeft(LabelSabo->Left() + LabelSabo->Width() + 10);
    LabelInaktiv->SetLeft(ImageLedInaktiv->Left() + ImageLedInaktiv->Width() + 5);
    leds->GetBitmap(1, ImageTestAktiv);
}

// Shows just the kinds the customer data uses and closes the gaps between them. With only voice
// and e-mail in use, voice moves to 3 and e-mail to 73, and voice is preselected. With none in
// use, no radio is checked and DestKind stays 0.
void TFrameHlpDskWart::PlaceRadios() {
    const TCfgKunde& k = host_.Doc().CfgKunde;
    static constexpr int kSlotLeft[4] = {3, 73, 150, 220};
    struct TRadio {
        TAdvOfficeRadioButton* radio;
        bool used;
        int kind;
    };
    // The order of this table decides both the sequence on the page and which used kind is
    // preselected.
    const TRadio radios[4] = {{RButtonNsl, k.UseNsl != 0, hdwart::kNsl},
                              {RButtonVoice, k.UseVoice != 0, hdwart::kVoice},
                              {RButtonSms, k.UseSms != 0, hdwart::kSms},
                              {RButtonEMail, k.UseEMail != 0, hdwart::kEMail}};
    int slot = 0;
    bool first = true;
    DestKind = 0;
    for (const TRadio& r : radios) {
        r.radio->SetVisible(r.used);
        if (!r.used) continue;
        // The slot advances only for a radio that is shown, which is what packs them to the left.
        r.radio->SetLeft(kSlotLeft[slot++]);
        if (first) {
            // Selecting from code fires the click; the page has no rows yet to build.
            auto click = r.radio->OnClick;
            r.radio->OnClick = nullptr;
            r.radio->SetChecked(true);
            r.radio->OnClick = click;
            DestKind = r.kind;
            first = false;
        }
    }
}

// Reads the radios themselves, not DestKind. The result is -1 when none is checked, as after
// PlaceRadios found no kind in use; callers must treat that as "build no rows".
int TFrameHlpDskWart::RadioKind() const {
    if (RButtonNsl->Checked()) return hdwart::kNsl;
    if (RButtonVoice->Checked()) return hdwart::kVoice;
    if (RButtonSms->Checked()) return hdwart::kSms;
    if (RButtonEMail->Checked()) return hdwart::kEMail;
    return -1;
}

// ---- Rows -------------------------------------------------------------------------------------

void TFrameHlpDskWart::ShowRows(int nodeKind, int modulNr, int destKind) {
    // The rows depend on these three values, so an unchanged set keeps the existing ones. The
    // destKind argument serves only this comparison; the rows are built for the radio that is
    // checked, and BuildRows then updates DestKind.
    if (nodeKind == CurNodeKind && modulNr == CurModulNr && destKind == DestKind) return;
    // BuildRows only ever raises these flags, so they have to be lowered before it runs.
    HasLineRows = HasSysRows = HasRoutRows = false;
    CurNodeKind = nodeKind;
    CurModulNr = modulNr;
    ResetRowHighlight();
    // The panel interface's own module has nothing to test here.
    if (modulNr >= 0 && modulNr < 16 && host_.Doc().CfgData.Modul[modulNr].Typ == 18) {
        // The line count of -1 makes NoTestText give the module reason, whatever the kind. Leaving
        // here keeps the old rows in memory, but hidden along with the page control.
        LabelNoCfg->SetCaption(NoTestText(RadioKind(), -1));
        ShowPageControls(false);
        return;
    }
    // For module 0 this is provisional, as the tabs are set again below once it is known whether
    // they have rows. For node kind 34 with module 1 it is final.
    const bool extraTabs = modulNr == 0 || (nodeKind == 34 && modulNr == 1);
    TabSheetSystem->SetTabVisible(extraTabs);
    TabSheetRoutine->SetTabVisible(extraTabs);
    const int kind = RadioKind();
    if (kind == hdwart::kNsl) {
        UpdateHeader();
    } else if (kind >= 0) {
        LabelCode->SetVisible(false);
        LabelLiNr->SetVisible(false);
    }
    if (kind >= 0) BuildRows(kind);
    TabSheetLi->SetTabVisible(HasLineRows);
    if (modulNr == 0) {
        TabSheetSystem->SetTabVisible(HasSysRows);
        TabSheetRoutine->SetTabVisible(HasRoutRows);
    }
    // A hidden tab is no place to stay on.
    if (PageControl->ActivePage() != nullptr && !PageControl->ActivePage()->TabVisible())
        for (TTabSheet* t : {TabSheetLi, TabSheetSystem, TabSheetRoutine})
            if (t->TabVisible()) {
                // Takes the first visible tab in the order lines, system, routine. If none is
                // visible the active page stays as it was.
                PageControl->SetActivePage(t);
                break;
            }
    // Has to follow the possible change of tab above, because the header is moved to whichever
    // page is active.
    UpdateHeader();
    // Module 0 needs rows in any one of the three groups, while a module above 0 counts as
    // testable only through a routed line.
    const bool testable =
        (modulNr == 0 && (HasLineRows || HasSysRows || HasRoutRows)) || (modulNr > 0 && HasLineRows);
    if (!testable) LabelNoCfg->SetCaption(NoTestText(kind, LineRowsBuilt()));
    ShowPageControls(testable);
    SelectFirstRow();
}

// Counts rows that exist, not rows that can be tested. A result above 0 with HasLineRows false
// means the module has lines but none is routed to the chosen kind, and NoTestText words its
// reason by that difference.
int TFrameHlpDskWart::LineRowsBuilt() const {
    int n = 0;
    for (const TFHlpDskWartungRecord* r : LiRow)
        if (r != nullptr) ++n;
    return n;
}

// Puts together a fixed first line and, below it, the reason. For voice on module 2 with 8 lines
// and two kinds in use, the reason is LabelNoCfgLinien with the voice caption in place of %1,
// followed by LabelNoCfgTunArt.
std::string TFrameHlpDskWart::NoTestText(int kind, int lineCount) const {
    const TProgramContext& ctx = host_.Ctx();
    auto text = [&ctx](const char* key) { return ctx.Text(kSection, key); };
    std::string why;
    const TAdvOfficeRadioButton* chosen = kind == hdwart::kNsl     ? RButtonNsl
                                          : kind == hdwart::kVoice ? RButtonVoice
                                          : kind == hdwart::kSms   ? RButtonSms
                                          : kind == hdwart::kEMail ? RButtonEMail
                                                                   : nullptr;
    // Tested first, so the module reason wins even when no kind is chosen.
    if (lineCount < 0) {
        why = text("LabelNoCfgModul");
    } else if (chosen == nullptr) {
        // No radio shows: the configuration uses no kind of destination at all.
        why = text("LabelNoCfgKeinZiel");
    } else if (lineCount == 0 && CurModulNr != 0) {
        // Module 0 is left out because it can also have system and routine rows; for it, missing
        // lines alone do not explain an empty page.
        why = text("LabelNoCfgKeineLinie");
    } else {
        why = Global_Fkt::ReplacePlaceholder(text(CurModulNr == 0 ? "LabelNoCfgAlles" : "LabelNoCfgLinien"),
                                             "%1", chosen->Caption());
        // PlaceRadios shows a radio only for a kind in use, so visible radios count the configured
        // kinds. The advice differs when there is another kind to switch to.
        int kinds = 0;
        for (const TAdvOfficeRadioButton* r : {RButtonNsl, RButtonVoice, RButtonSms, RButtonEMail})
            if (r->Visible()) ++kinds;
        why += " " + text(kinds > 1 ? "LabelNoCfgTunArt" : "LabelNoCfgTun");
    }
    return text("LabelNoCfg") + "\n" + why;
}

// Replaces the rows of all three tabs, whichever is showing. The caller must have cleared the
// Has... flags, and highlights are to be reset before this, while the old rows still exist.
void TFrameHlpDskWart::BuildRows(int destKind) {
    DestKind = destKind;
    const TCfgData& d = host_.Doc().CfgData;
    // Cleared in full, since the new plan may fill fewer slots than the last one and the rest
    // would keep old values.
    for (int& k : SysRowLedKind)
        k = 0;
    const Global_Fkt* gf = host_.Gf();
    // With no Gf object the count is 0, so the loop below never reaches the places where gf is
    // dereferenced. The loop writes LiRow without a bounds check and relies on the count staying
    // within its slots.
    const int count =
        gf != nullptr ? hdwart::LineRowCount(CurNodeKind, d, host_.Doc().ModulLineCount, *gf) : 0;
    DeleteRows();
    // Line numbers handed to the rows start at 1, while LineRouted takes them from 0, hence the
    // first + i - 1 below. With FirstLine 16 and i = 2, the row gets first = 17 and LineRouted is
    // asked about 18.
    const int first = view_.FirstLine + 1;
    // Just below the header's rule: 1 + 39 + 5 = 45 with the layout's values. Line row i = 3 then
    // sits at 45 + 54 = 99.
    const int top = PanelHeader->Top() + Panel1->Top() + 5;
    for (int i = 0; i < count; ++i) {
        auto* row = new TFHlpDskWartungRecord(*this, destKind, 0, hdwart::kRowLine, first, i);
        row->SetName("LiEvent" + std::to_string(i + 1));
        row->SetParent(TabSheetLi);
        row->SetBounds(5, top + i * 18, row->Width(), row->Height());
        LiRow[i] = row;
        // Every line gets a row, but one routed line is enough to make the tab worth showing.
        if (hdwart::LineRouted(d, *gf, destKind, first + i - 1)) HasLineRows = true;
        // Comes after the slot is filled, because SetLineRowLed ignores an index whose slot is
        // null.
        view_.RefreshWartLineLed(i);
    }
    int k = 0;
    for (int r : hdwart::PlanRoutineRows(d, destKind)) {
        auto* row = new TFHlpDskWartungRecord(*this, destKind, 0, hdwart::kRowRoutine, r, 0);
        row->SetName("RoutEvent" + std::to_string(k + 1));
        row->SetParent(TabSheetRoutine);
        // These rows are spaced 22 apart instead of 18, so the third one starts at 45 + 44 = 89.
        row->SetBounds(5, top + k * 22, row->Width(), row->Height());
        RoutRow[k++] = row;
        HasRoutRows = true;
    }
    k = 0;
    for (const hdwart::SysRowPlan& plan : hdwart::PlanSysRows(d, destKind)) {
        // Kept per slot, as the plan is gone after this loop and the row's lamp kind would
        // otherwise be lost.
        SysRowLedKind[k] = plan.ledKind;
        auto* row = new TFHlpDskWartungRecord(*this, destKind, plan.event, hdwart::kRowSys, plan.set, k);
        row->SetName("SysEvent" + std::to_string(k + 1));
        row->SetParent(TabSheetSystem);
        row->SetBounds(5, top + k * 18, row->Width(), row->Height());
        SysRow[k] = row;
        HasSysRows = true;
        // The view may have no lamp for this kind; the row then keeps the picture it was built
        // with. SysRow[k] must already be set, or SetSysRowLed would do nothing.
        if (const TImage* led = view_.WartSysLed(plan.ledKind)) SetSysRowLed(k, &led->Picture());
        ++k;
    }
}

void TFrameHlpDskWart::DeleteRows() {
    Delete(LiRow);
    Delete(SysRow);
    Delete(RoutRow);
}

// Caption and lock change together: with the OK text the user may choose rows and kinds, with the
// stop text the selection is frozen. The button itself is not part of the lock, so it stays
// available for stopping.
void TFrameHlpDskWart::SetOkStoppCaption(bool ok) {
    ButtonOKStopp->SetCaption(ButtonText[ok ? 0 : 1]);
    EnableSelection(ok);
}

void TFrameHlpDskWart::ResetRowHighlight() {
    // The three tables differ in length, so the loop works on pointers to their first element and
    // finds the matching slot count by comparing addresses. A further table would need its own
    // case here.
    for (auto* table : {&LiRow[0], &SysRow[0], &RoutRow[0]}) {
        const int n = table == &LiRow[0]    ? hdwart::kLineSlots
                      : table == &SysRow[0] ? hdwart::kSysSlots
                                            : hdwart::kRoutineSlots;
        for (int i = 0; i < n; ++i)
            if (table[i] != nullptr) table[i]->SetHighlight(false);
    }
    ListBoxZiele->Clear();
    ListBoxNrAdr->Clear();
    ListBoxWay->Clear();
    // The count belongs to the three lists just emptied and must fall to zero with them.
    zielCount_ = 0;
}

// One header serves all three tabs and is moved to the active one. Since its labels keep whatever
// the last tab set, each branch must set every caption and visibility that another branch changes.
void TFrameHlpDskWart::UpdateHeader() {
    TTabSheet* active = PageControl->ActivePage();
    const bool nsl = RButtonNsl->Checked();
    const TCfgKunde& k = host_.Doc().CfgKunde;
    if (active == TabSheetSystem) {
        PanelHeader->SetParent(TabSheetSystem);
        for (TControl* c :
             std::initializer_list<TControl*>{ImageLedRuhe, LabelRuhe, ImageLedAusgel, LabelAusgel,
                                              ImageLedSabo, LabelSabo, ImageLedInaktiv, LabelInaktiv})
            c->SetVisible(true);
        // The same lamp and label mean something else on this tab; the lines branch puts TxtSabo
        // back.
        LabelSabo->SetCaption(TxtUnbekannt);
        LabelBez->SetCaption(TxtEreig);
        LabelSts->SetCaption(TxtNr);
        LabelCode->SetVisible(nsl);
        // The line number column needs both the NSL kind and an option of the customer data:
        // OptLiNr here and on the routine tab, OptLiNr1 on the lines tab.
        LabelLiNr->SetVisible(nsl && k.OptLiNr != 0);
    } else if (active == TabSheetRoutine) {
        PanelHeader->SetParent(TabSheetRoutine);
        for (TControl* c :
             std::initializer_list<TControl*>{ImageLedRuhe, LabelRuhe, ImageLedAusgel, LabelAusgel,
                                              ImageLedSabo, LabelSabo, ImageLedInaktiv, LabelInaktiv})
            c->SetVisible(false);
        LabelBez->SetCaption(TxtEreig);
        LabelSts->SetCaption(TxtNr);
        LabelCode->SetVisible(false);
        LabelLiNr->SetVisible(nsl && k.OptLiNr != 0);
    } else {
        // Also taken when no page is active, so the header always has a parent.
        PanelHeader->SetParent(TabSheetLi);
        for (TControl* c : std::initializer_list<TControl*>{ImageLedRuhe, LabelRuhe, ImageLedAusgel,
                                                            LabelAusgel, ImageLedSabo, LabelSabo})
            c->SetVisible(true);
        ImageLedInaktiv->SetVisible(false);
        LabelInaktiv->SetVisible(false);
        LabelSabo->SetCaption(TxtSabo);
        LabelBez->SetCaption(TxtBez);
        LabelSts->SetCaption(TxtSts);
        LabelCode->SetVisible(nsl);
        LabelLiNr->SetVisible(nsl && k.OptLiNr1 != 0);
    }
    LabelSts->SetVisible(true);
}

// Shows either the test controls or the explanation, never both. The radios and ButtonAbb are left
// out on purpose of neither state hiding them: the user can still pick another kind or leave the
// page.
void TFrameHlpDskWart::ShowPageControls(bool show) {
    for (TControl* c : std::initializer_list<TControl*>{PageControl, ListBoxZiele, ListBoxNrAdr, ListBoxWay,
                                                        ButtonOKStopp, ButtonSchalten, LabelZiele, ImageErg,
                                                        LabelErg, LabelChange, Panel3, LabelTestErg})
        c->SetVisible(show);
    LabelNoCfg->SetVisible(!show);
}

// ButtonOKStopp and ButtonAbb are missing from this list, so a locked page can still be stopped or
// left.
void TFrameHlpDskWart::EnableSelection(bool enable) {
    for (TControl* c : std::initializer_list<TControl*>{PageControl, RButtonNsl, RButtonVoice, RButtonSms,
                                                        RButtonEMail, ListBoxZiele, ListBoxNrAdr, ListBoxWay})
        c->SetEnabled(enable);
    if (host_.SwitchButton() != nullptr) host_.SwitchButton()->SetEnabled(enable);
}

// Looks for the first row with a text on the active tab and selects it as if it had been clicked.
// When there is none, NoSelRow becomes 1, which keeps the start button disabled.
void TFrameHlpDskWart::SelectFirstRow() {
    TTabSheet* active = PageControl->ActivePage();
    TFHlpDskWartungRecord** table = active == TabSheetSystem    ? SysRow
                                    : active == TabSheetRoutine ? RoutRow
                                                                : LiRow;
    const int n = active == TabSheetSystem    ? hdwart::kSysSlots
                  : active == TabSheetRoutine ? hdwart::kRoutineSlots
                                              : hdwart::kLineSlots;
    for (int i = 0; i < n; ++i)
        if (table[i] != nullptr && !table[i]->LabelLineTxt->Caption().empty()) {
            // Set before the click, as UpdateStartButton reads it to decide whether a test can
            // start.
            NoSelRow = 0;
            table[i]->LabelLineTxtClick(nullptr);
            return;
        }
    NoSelRow = 1;
    // Reached only when no line row has a text, so the rows hidden here are all blank ones.
    if (table == LiRow)
        for (TFHlpDskWartungRecord* r : LiRow)
            if (r != nullptr) r->SetVisible(false);
    UpdateStartButton(view_.GroupBoxLine->Enabled());
}

void TFrameHlpDskWart::UpdateStartButton(bool linesEnabled) {
    const std::string lan = host_.Ctx().Text("SysMeld", "Lan2");
    // Two things block the start: no selected row, or a selected row whose text equals the Lan2
    // text. The comparison is with the translated text, so both sides must come from the same
    // language.
    ButtonOKStopp->SetEnabled(SelRowText != lan && NoSelRow == 0);
    if (!linesEnabled)
        for (int i = 0; i < hdwart::kLineSlots; ++i)
            if (LiRow[i] != nullptr) view_.RefreshWartLineLed(i);
}

// An index out of range or without a row is ignored, so a caller may pass on a lamp change without
// knowing which rows exist.
void TFrameHlpDskWart::SetLineRowLed(int i, const TPicture* picture) {
    if (i >= 0 && i < hdwart::kLineSlots && LiRow[i] != nullptr) LiRow[i]->SetIstLed(255, picture);
}

// k is the slot of the row, not the lamp kind; SysRowLedKind holds the link between the two.
void TFrameHlpDskWart::SetSysRowLed(int k, const TPicture* picture) {
    if (k >= 0 && k < hdwart::kSysSlots && SysRow[k] != nullptr) SysRow[k]->SetIstLed(255, picture);
}

// The selection is cleared first because ShowRows ends by selecting a row, which must not look
// like a repeat of the old choice. The highlight reset and the header update are also needed here
// for the cases where ShowRows returns early.
void TFrameHlpDskWart::ChooseDestKind(int destKind) {
    // The next row click counts as a new choice.
    SelRowNr = "0";
    SelRowText.clear();
    ResetRowHighlight();
    ShowRows(CurNodeKind, CurModulNr, destKind);
    UpdateHeader();
}

// Like the other three handlers, it relies on the radio being checked before its click arrives,
// since ShowRows asks RadioKind for the kind to build.
void TFrameHlpDskWart::RButtonNslClick(TObject*) {
    ChooseDestKind(hdwart::kNsl);
}

void TFrameHlpDskWart::RButtonVoiceClick(TObject*) {
    ChooseDestKind(hdwart::kVoice);
}

void TFrameHlpDskWart::RButtonSmsClick(TObject*) {
    ChooseDestKind(hdwart::kSms);
}

void TFrameHlpDskWart::RButtonEMailClick(TObject*) {
    ChooseDestKind(hdwart::kEMail);
}

// The rows of all tabs already exist, so a change of tab only drops the old selection, picks a row
// on the new page and moves the header there.
void TFrameHlpDskWart::PageControlChange(TObject*) {
    SelRowNr = "0";
    SelRowText.clear();
    ResetRowHighlight();
    SelectFirstRow();
    UpdateHeader();
}

void TFrameHlpDskWart::ButtonAbbClick(TObject*) {
    // A test the page started is stopped before the page goes.
    if (ButtonOKStopp->Enabled() && TestPassword != "-1") host_.Command(5, 5, 0, TestPassword);
    // EnableSelection may have disabled this button during a test. It comes from the host and not
    // from this page, so it has to be released before the page is left.
    if (host_.SwitchButton() != nullptr) host_.SwitchButton()->SetEnabled(true);
    view_.ShowWartTestPage(false);
}
