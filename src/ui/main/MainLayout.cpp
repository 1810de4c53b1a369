// The form layout of the main window: every control and menu item with its name, place and
// state before the language file gives the captions.
#include "rtl/Timer.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

namespace {

/// The styler's style as laid out; older systems get style 6 at start.
constexpr int kLayoutStyle = 1;
constexpr int kButtonLeft = 8;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 40;
// The step is the button height of 40 plus a gap of 8, so a change of height needs a change here
// too.
constexpr int kButtonStep = 48;
constexpr int kTreeTop = 8;

// The owner frees the control, while the parent is the surface it is drawn on and the origin of
// left and top. The two differ for nearly every control here: the form owns them, a panel holds
// them.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    T* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// Items are appended, so the order of the calls is the order in the menu. The parent is used
// without a null test.
TMenuItem* Item(TComponent* owner, TMenuItem* parent, const char* name, const char* caption) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

} // namespace

// Builds from the outside in, because each Make call needs its parent to exist already: first the
// main panel, then the controls on it, then those inside the smaller panels. The menu comes last
// and fills menuItems_, which MenuItem reads.
void TMainForm::CreateControls() {
    SetName("MainForm");
    HelpContext = 1;

    AdvFormStyler1 = new TAdvFormStyler(this);
    AdvFormStyler1->SetName("AdvFormStyler1");
    AdvFormStyler1->SetStyle(kLayoutStyle);

    AdvSmoothPanelMain = Make<TAdvSmoothPanel>(this, this, "AdvSmoothPanelMain", 0, 0, Width(), Height());
    AdvSmoothPanelMain->SetBevelOuter(TBevelCut::bvNone);
    TWinControl* panel = AdvSmoothPanelMain;

    const char* buttonNames[] = {"AdvSmoothButtonNeu",   "AdvSmoothButtonOpen", "AdvSmoothButtonHlpDsk",
                                 "AdvSmoothButtonSave",  "AdvSmoothButtonBack", "AdvSmoothButtonDatTrans",
                                 "AdvSmoothButtonE_Cfg", "BitBtnBeenden"};
    // Runs parallel to buttonNames: entry i of both arrays must mean the same button, or a member
    // would point to a control with another name. The loop below relies on eight entries in each,
    // with the exit button last.
    TAdvGlowButton** buttons[] = {&AdvSmoothButtonNeu,   &AdvSmoothButtonOpen, &AdvSmoothButtonHlpDsk,
                                  &AdvSmoothButtonSave,  &AdvSmoothButtonBack, &AdvSmoothButtonDatTrans,
                                  &AdvSmoothButtonE_Cfg, &BitBtnBeenden};
    for (int i = 0; i < 8; ++i) {
        // The exit button stands apart at the foot of the column.
        const int top = i < 7 ? kTreeTop + i * kButtonStep : kTreeTop + 9 * kButtonStep;
        *buttons[i] =
            Make<TAdvGlowButton>(this, panel, buttonNames[i], kButtonLeft, top, kButtonWidth, kButtonHeight);
    }
    AdvSmoothButtonHlpDsk->OnClick = Bind(this, &TMainForm::AdvSmoothButtonHlpDskClick);
    // Nothing to save, undo, send or extend before a configuration is open.
    AdvSmoothButtonSave->SetEnabled(false);
    AdvSmoothButtonBack->SetEnabled(false);
    AdvSmoothButtonDatTrans->SetEnabled(false);
    AdvSmoothButtonE_Cfg->SetEnabled(false);
    BitBtnBeenden->OnClick = Bind(this, &TMainForm::BitBtnBeendenClick);

    // Both trees take the same place and start hidden, so only one may be shown at a time. Their
    // left edge, 166, is the button column's right edge (8 + 150) plus a gap of 8.
    TreeView = Make<TTreeView>(this, panel, "TreeView", 166, kTreeTop, 260, 630);
    TreeView->SetVisible(false);
    TreeViewHlpdsk = Make<TTreeView>(this, panel, "TreeViewHlpdsk", 166, kTreeTop, 260, 630);
    TreeViewHlpdsk->SetVisible(false);

    AdvReflectionImage1 =
        Make<TAdvReflectionImage>(this, panel, "AdvReflectionImage1", 166, kTreeTop, 640, 559);
    ImageMain = Make<TImage>(this, panel, "ImageMain", 0, kTreeTop, 640, 559);
    ImageMain->SetCenter(true);
    ImageMain->SetProportional(true);

    StatusBar = Make<TStatusBar>(this, panel, "StatusBar", 0, kTreeTop + 630, Width() - 10, 22);
    StatusBar->SetAlign(TAlign::alNone); // it stands below the page tree
    const int panelWidths[] = {420, 160, 140, 140, 100};
    for (int w : panelWidths)
        StatusBar->Panels().Add()->SetWidth(w);

    // Top is 8 + 630 - 30 = 608, so with its height of 30 the button ends at 638, level with the
    // foot of the trees.
    ButtonChKndHlpDsk =
        Make<TButton>(this, panel, "ButtonChKndHlpDsk", kButtonLeft, kTreeTop + 630 - 30, kButtonWidth, 30);
    ButtonChKndHlpDsk->SetVisible(false);
    ButtonChKndHlpDsk->OnClick = Bind(this, &TMainForm::ButtonChKndHlpDskClick);
    TreeViewHlpdsk->SetReadOnly(true);

    // In the button column below the exit button: beside the tree it would cover the page title.
    const int belowExit = kTreeTop + 9 * kButtonStep + kButtonHeight;
    // With belowExit at 8 + 9 * 48 + 40 = 480, the label covers 482 to 496 and the lock panel
    // below it 498 to 522.
    LabelKyzTyp = Make<TLabel>(this, panel, "LabelKyzTyp", kButtonLeft, belowExit + 2, kButtonWidth, 14);
    LabelKyzTyp->SetVisible(false);
    PanelKndgesperrt = Make<TPanel>(this, panel, "PanelKndgesperrt", kButtonLeft, belowExit + 18, kButtonWidth, 24);
    PanelKndgesperrt->SetVisible(false);
    // Stands inside PanelKndgesperrt with a margin of 2 on each side, and is shown and hidden
    // along with it.
    Panelgesperrt = Make<TPanel>(this, PanelKndgesperrt, "Panelgesperrt", 2, 2, kButtonWidth - 4, 20);

    // Fills the gap between the seventh button and the exit button: top is 8 + 7 * 48 = 344,
    // height 88, so it ends at 432, 8 above the exit button at 440.
    PanelDaten = Make<TPanel>(this, panel, "PanelDaten", kButtonLeft, kTreeTop + 7 * kButtonStep,
                              kButtonWidth, kButtonStep + 40);
    PanelDaten->SetVisible(false);
    LabelAktionText = Make<TLabel>(this, PanelDaten, "LabelAktionText", 6, 6, kButtonWidth - 12, 16);
    ProgressBarAktion =
        Make<TProgressBar>(this, PanelDaten, "ProgressBarAktion", 6, 30, kButtonWidth - 12, 16);
    // The bytes a firmware upload has still to send.
    LabelDataSize = Make<TLabel>(this, PanelDaten, "LabelDataSize", 6, 54, kButtonWidth - 12, 16);
    // Both images share the left end of the progress bar's place, so they start hidden.
    ImageTrf1 = Make<TImage>(this, PanelDaten, "ImageTrf1", 6, 30, 16, 16);
    ImageTrf1->SetVisible(false);
    ImageTrf2 = Make<TImage>(this, PanelDaten, "ImageTrf2", 6, 30, 16, 16);
    ImageTrf2->SetVisible(false);

    // The player sits in the button column between the lock panel and the helpdesk customer
    // button, where no page covers it.
    PVoiceRec = Make<TGroupBox>(this, panel, "PVoiceRec", kButtonLeft, belowExit + 44, kButtonWidth, 86);
    PVoiceRec->SetVisible(false);
    LabelPlayVoice = Make<TLabel>(this, PVoiceRec, "LabelPlayVoice", 6, 14, kButtonWidth - 12, 16);
    LabelAns = Make<TLabel>(this, PVoiceRec, "LabelAns", 6, 30, kButtonWidth - 12, 16);
    ButtonPlay = Make<TButton>(this, PVoiceRec, "ButtonPlay", 6, 52, 66, 26);
    ButtonStopp = Make<TButton>(this, PVoiceRec, "ButtonStopp", 78, 52, 66, 26);

    TimerAutoHlpDsk = new TTimer(this);
    TimerAutoHlpDsk->SetName("TimerAutoHlpDsk");
    TimerAutoHlpDsk->SetInterval(500);
    TimerAutoHlpDsk->OnTimer = Bind(this, &TMainForm::TimerAutoHlpDskTimer);
    TimerCloseHlpDsk = new TTimer(this);
    TimerCloseHlpDsk->SetName("TimerCloseHlpDsk");
    // Switched off until some routine needs it; the layout only prepares its interval of one
    // second and its handler.
    TimerCloseHlpDsk->SetEnabled(false);
    TimerCloseHlpDsk->SetInterval(1000);
    TimerCloseHlpDsk->OnTimer = Bind(this, &TMainForm::TimerCloseHlpDskTimer);

    // The menus, with the captions of the layout until the language file gives its own. A
    // row's parent comes before it.
    MainMenu = new TMainMenu(this);
    MainMenu->SetName("MainMenu");
    // The vector gets its full size before the loop, so that each row can be stored at its id and
    // a parent looked up while the rest is still null.
    menuItems_.assign(kMenuCount, nullptr);
    for (const TMenuRow& row : MenuRows()) {
        // A row that names itself as parent is a top menu. For other rows the parent must already
        // be in menuItems_; a row placed before its parent would get null here, which Item
        // dereferences.
        TMenuItem* parent = row.Parent == row.Id ? MainMenu->Items() : MenuItem(row.Parent);
        TMenuItem* item = Item(this, parent, row.Name, row.LayoutCaption);
        item->SetVisible(row.Visible);
        // No configuration is open yet, so rows of WithCfg start disabled, while those of Own and
        // WithoutCfg start enabled.
        item->SetEnabled(row.Rule != TMenuRule::WithCfg);
        if (row.Handler != nullptr) {
            // The handler is copied so that the closure holds the function pointer itself and not
            // a reference to the loop's row.
            const TMenuHandler handler = row.Handler;
            item->OnClick = [this, handler](TObject* sender) { handler(*this, sender); };
        }
        menuItems_[static_cast<std::size_t>(row.Id)] = item;
    }
    // The key generator waits for an open configuration with an IP destination.
    MenuItem(TMenuId::MenuExtraKeyGen)->SetEnabled(false);

    OnActivate = Bind(this, &TMainForm::FormActivate);
    OnClose = Bind(this, &TMainForm::FormClose);
    // Returns true whatever FormHelp does; callHelp is handed through to it.
    OnHelp = [this](WORD command, std::intptr_t data, bool& callHelp) {
        FormHelp(command, data, callHelp);
        return true;
    };
}

// Null for an id outside the vector, which includes every id before CreateControls has filled it.
TMenuItem* TMainForm::MenuItem(TMenuId id) const {
    const auto i = static_cast<std::size_t>(id);
    return i < menuItems_.size() ? menuItems_[i] : nullptr;
}

// Takes the handler from the table and not from the item, so it runs even when the item is
// disabled or hidden; a caller that cares must check that first. It relies on row i having the id
// i, and a row without a handler does nothing.
void TMainForm::RunMenuCommand(TMenuId id, TObject* Sender) {
    if (const TMenuHandler handler = MenuRows()[static_cast<std::size_t>(id)].Handler) handler(*this, Sender);
}

// Only clears pointers and deletes nothing, so it belongs after the main panel's destruction;
// called earlier, it would lose controls that still exist. The timers and menu items do not stand
// on the panel and keep their pointers. Any control newly placed on the panel needs its line here,
// or later null tests such as those in SetMainToolbar would pass on a dangling pointer.
void TMainForm::ForgetPanelControls() {
    // What the main panel held went with it.
    AdvReflectionImage1 = nullptr;
    ImageMain = nullptr;
    TreeView = nullptr;
    TreeViewHlpdsk = nullptr;
    StatusBar = nullptr;
    AdvSmoothButtonNeu = AdvSmoothButtonOpen = AdvSmoothButtonHlpDsk = AdvSmoothButtonSave = nullptr;
    AdvSmoothButtonBack = AdvSmoothButtonDatTrans = AdvSmoothButtonE_Cfg = BitBtnBeenden = nullptr;
    ButtonChKndHlpDsk = nullptr;
    PanelKndgesperrt = nullptr;
    LabelKyzTyp = nullptr;
    Panelgesperrt = nullptr;
    PanelDaten = nullptr;
    LabelAktionText = nullptr;
    ImageTrf1 = ImageTrf2 = nullptr;
    ProgressBarAktion = nullptr;
    LabelDataSize = nullptr;
    PVoiceRec = nullptr;
    LabelPlayVoice = LabelAns = nullptr;
    ButtonPlay = ButtonStopp = nullptr;
}

void TMainForm::SetMainToolbar(int ccMode) {
    // The buttons stand in one column: slot n is n button steps down it.
    auto place = [](TAdvGlowButton* button, int slot, bool visible) {
        // The buttons are null once ForgetPanelControls has run.
        if (button == nullptr) return;
        button->SetTop(kTreeTop + slot * kButtonStep);
        button->SetVisible(visible);
    };
    // Only the value 1 selects the short toolbar; any other value gives the full one.
    const bool cc = ccMode == 1;
    place(AdvSmoothButtonNeu, 0, true);
    place(AdvSmoothButtonOpen, 1, !cc);
    place(AdvSmoothButtonHlpDsk, 2, !cc);
    // In the short toolbar the remaining buttons close up: Save moves from slot 3 (top 152) to
    // slot 1 (top 56). That is the slot of the Open button, which must therefore be hidden in this
    // mode.
    place(AdvSmoothButtonSave, cc ? 1 : 3, true);
    place(AdvSmoothButtonBack, cc ? 2 : 4, true);
    place(AdvSmoothButtonDatTrans, 5, !cc);
    place(AdvSmoothButtonE_Cfg, cc ? 3 : 6, true);
    // Slot 9 gives 8 + 9 * 48 = 440, the same place CreateControls uses, so the two must be
    // changed together.
    place(BitBtnBeenden, cc ? 4 : 9, true);
    for (TMenuItem* item : {MenuItem(TMenuId::MenuDateiNeu), MenuItem(TMenuId::MenuDateiOeffnen),
                            MenuItem(TMenuId::MenuDateiSperren), MenuItem(TMenuId::MenuDateiEntSperren),
                            MenuItem(TMenuId::MenuBearbeitenDatentransfer)})
        if (item != nullptr) item->SetVisible(!cc);
    // The full toolbar shows the data transfer button again and hides a transfer panel left open;
    // in the short one the panel stays as it is.
    if (!cc && PanelDaten != nullptr && PanelDaten->Visible()) PanelDaten->SetVisible(false);
}
