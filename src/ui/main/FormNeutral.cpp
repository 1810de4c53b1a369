/*
 * Hosts configuration pages of one kind in a dialog with a Back and a Store button, and decides on
 * closing whether their values are kept. The kind text selects the page factory and the dialog's
 * size; the constructor creates the page through CreatePage and then arranges the buttons. Both
 * buttons end in FormClose, where StoreRequested separates storing into the working record from
 * putting back areas of the snapshot. The dialog works on MainForm's record, flags and snapshot,
 * so the main window must outlive its use. The VPN pages sit in static slots that the destructor
 * empties.
 */
#include "ui/main/FormNeutral.h"

#include "rtl/IniFile.h"
#include "ui/main/CfgPage.h"
#include "ui/main/Main.h"
#include "ui/main/PlaceholderPage.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"

#include <cstdlib>
#include <cstring>
#include <memory>

// The slots belong to the class, not to one dialog. The constructor skips a slot that is filled,
// so they must be null again before the next dialog of kind "2" opens.
TCfgPage* TFormNeutral::VpnPages[8] = {};
const char* const TFormNeutral::VpnPageNames[8] = {"VPN1", "VPN2", "VPN3", "VPN4",
                                                   "VPN5", "VPN6", "VPN7", "VPN8"};

namespace {

/// The kind's value where it is taken as a number: a text that is no number counts as 0.
int KindValue(const std::string& kind) {
    if (kind.empty()) return 0;
    char* end = nullptr;
    const long v = std::strtol(kind.c_str(), &end, 10);
    // The whole text has to be a number: "5" gives 5, "5x" gives 0. As such texts share the value
    // 0 with "0", the constructor compares kind "0" as text.
    return (end != nullptr && *end == '\0') ? static_cast<int>(v) : 0;
}

// The owner is responsible for the control's lifetime, the parent is the surface that shows it;
// here the form owns what the panel displays.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, int l, int t, int w, int h) {
    T* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

/// Copies one area of the snapshot's device part back into the working block.
template <class T> void Restore(T& working, const T& snapshot) {
    // A raw byte copy, so T must be trivially copyable. Both sides share the type T, which makes
    // the sizes agree.
    std::memcpy(&working, &snapshot, sizeof(T));
}

} // namespace

TFormNeutral::TFormNeutral(TComponent* owner, const std::string& kind) : TForm(owner) {
    SetName("FormNeutral");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(725, 545); // the designed client area
    PanelNeutral = Make<TAdvSmoothPanel>(this, this, "PanelNeutral", 0, 0, 725, 545);
    ButtonBack = Make<TButton>(this, PanelNeutral, "ButtonBack", 508, 488, 150, 25);
    ButtonStore = Make<TButton>(this, PanelNeutral, "ButtonStore", 352, 488, 150, 25);
    ScrollBox = Make<TScrollBox>(this, PanelNeutral, "ScrollBox", 0, 0, 50, 20);
    ScrollBox->SetVisible(false);
    AdvFormStyler1 = new TAdvFormStyler(this);
    ButtonBack->OnClick = [this](TObject* s) { ButtonBackClick(s); };
    ButtonStore->OnClick = [this](TObject* s) { ButtonStoreClick(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    InitLayout();
    MainForm->FramesReady = 0; // filling the page marks nothing modified
    // Stays set until the destructor clears it, not just until the dialog closes.
    MainForm->HostDialogOpen = 1;
    // The "**" defaults below show up on the controls when a key is absent from the language file.
    rtl::TIniFile lang(MainForm->BasePath + ".txt");
    ButtonBack->SetCaption(lang.ReadString("FrameNeutral", "ButtonBack", "**"));
    ButtonStore->SetCaption(lang.ReadString("FrameNeutral", "ButtonStore", "**"));
    SetCaption(lang.ReadString("FrameNeutral", "FrameCaption", "**"));
    StoreRequested = false;
    // With Store disabled StoreRequested stays false, so a view-only configuration always closes
    // through the restoring branch of FormClose.
    if (MainForm->CfgKunde.ViewOnly == 1) ButtonStore->SetEnabled(false);
    // Must be set before CreatePage, because PlacePage reads it to choose the position.
    Kind = kind;

    const int value = KindValue(kind);
    if (value == 1) {
        SetWidth(550);
        PanelNeutral->SetWidth(Width() - 10);
        SetHeight(350);
        PanelNeutral->SetHeight(Height() - 10);
        // The panel gets its size first: PlacePage derives the bounds of this page from the
        // panel's width and height.
        FramePortForW = CreatePage("1", 0);
        UsualButtons();
    } else if (kind == "0") {
        SetWidth(750);
        PanelNeutral->SetWidth(740);
        FrameDhcpS = CreatePage("0", 0);
        UsualButtons();
    } else if (kind == "6") {
        SetWidth(450);
        PanelNeutral->SetWidth(Width() - 10);
        SetHeight(350);
        PanelNeutral->SetHeight(Height() - 10);
        FrameStaticR = CreatePage("6", 0);
        // Overrides the position PlacePage has just given, aligning the page with the panel's top
        // and one pixel in from its left edge.
        FrameStaticR->SetTop(PanelNeutral->Top());
        FrameStaticR->SetLeft(PanelNeutral->Left() + 1);
        UsualButtons();
    } else if (kind == "3") {
        SetCaption(lang.ReadString("FrameWeg", "ButtonAlarmbox", "**"));
        SetWidth(550);
        PanelNeutral->SetWidth(540);
        SetHeight(470);
        PanelNeutral->SetHeight(460);
        FrameAlBox = CreatePage("3", 0);
        ButtonBack->SetTop(PanelNeutral->Height() - ButtonBack->Height() - 30);
        ButtonStore->SetTop(ButtonBack->Top());
        // Lines Store up with the group box inside the page, so the page has to exist before the
        // buttons are placed.
        ButtonStore->SetLeft(FrameAlBox->Left() + FrameAlBox->AdvGroupBox1->Left() + 1);
        ButtonStore->SetWidth(125);
        ButtonBack->SetWidth(ButtonStore->Width());
        ButtonBack->SetLeft(ButtonStore->Left() + ButtonStore->Width() + 2);
    } else if (kind == "4") {
        SetCaption(lang.ReadString("LinieJEZMessPara", "CaptionJEZMess", "**"));
        SetWidth(660);
        PanelNeutral->SetWidth(650);
        SetHeight(320);
        PanelNeutral->SetHeight(300);
        FrameMessung = CreatePage("4", 0);
        ButtonBack->SetLeft(PanelNeutral->Width() / 2 - ButtonBack->Width() / 2);
        ButtonStore->SetLeft(PanelNeutral->Width() - ButtonBack->Width() - 25 - ButtonStore->Width());
        // The measurement page offers only Back, so closing it takes the branch of FormClose that
        // sends command 25.
        ButtonStore->SetVisible(false);
    }
    if (value == 2) {
        SetHeight(630);
        SetWidth(900);
        PanelNeutral->SetWidth(890);
        ScrollBox->SetBounds(ScrollBox->Left(), ScrollBox->Top(), 885, 555);
        ScrollBox->SetVisible(true);
        for (int n = 0; n < 8; ++n) {
            // A filled slot is kept; CreatePage would otherwise overwrite the pointer to a live
            // page.
            if (VpnPages[n] != nullptr) continue;
            TCfgPage* page = CreatePage("2", n);
            VpnPages[n] = page;
            page->SetName(VpnPageNames[n]);
            page->SetParent(ScrollBox);
            page->SetLeft(1);
            // Neighbouring pages overlap by one pixel. With a page height of 100 the tops are 2,
            // 101 and 200. Slot 0 is filled before this line, so its height is available even for
            // n = 0.
            page->SetTop((VpnPages[0]->Height() - 1) * n + 2);
        }
        UsualButtons();
    }
    if (value == 5) {
        SetCaption("JulK5");
        SetWidth(780);
        PanelNeutral->SetWidth(770);
        SetHeight(280);
        PanelNeutral->SetHeight(260);
        FrameJulK5 = CreatePage("5", 0);
        GroupOntoPanel(FrameJulK5);
        UsualButtons();
    }
    if (value == 8) {
        FrameIpGMA = CreatePage("8", 1);
        // FindComponent may find nothing or another class; the cast then gives null and the
        // caption from the language file stays.
        if (auto* label = dynamic_cast<TLabel*>(FrameIpGMA->FindComponent("LabelAllg")))
            SetCaption(label->Caption());
        SetWidth(620);
        PanelNeutral->SetWidth(610);
        SetHeight(250);
        PanelNeutral->SetHeight(Height() - 10);
        GroupOntoPanel(FrameIpGMA);
        ScrollBox->SetVisible(true);
        UsualButtons();
    }
    // Runs for every kind, after the panel has its final height: a panel of 340 and a button of 25
    // put the row at 285.
    ButtonBack->SetTop(PanelNeutral->Height() - ButtonBack->Height() - 30);
    ButtonStore->SetTop(ButtonBack->Top());
    // Set back only after the pages are filled, so that changes count as modifications from here
    // on.
    MainForm->FramesReady = 1;
    // Attached last, so the size changes above do not run FormResize and overwrite the layout
    // chosen for the kind.
    OnResize = [this](TObject* s) { FormResize(s); };
}

TFormNeutral::~TFormNeutral() {
    for (TCfgPage** page :
         {&FramePortForW, &FrameDhcpS, &FrameAlBox, &FrameMessung, &FrameStaticR, &FrameJulK5}) {
        // Deleting null does nothing, so the loop needs no test for pages that this kind never
        // created.
        delete *page;
        *page = nullptr;
    }
    for (TCfgPage*& page : VpnPages) {
        delete page;
        // Clearing the static slot lets the next dialog build a new page instead of skipping it.
        page = nullptr;
    }
    delete FrameIpGMA;
    FrameIpGMA = nullptr;
    if (MainForm != nullptr) MainForm->HostDialogOpen = 0;
}

void TFormNeutral::InitLayout() {
    if (MainForm != nullptr) AdvFormStyler1->SetStyle(static_cast<int>(MainForm->StyleIndex));
    PanelNeutral->SetVisible(true);
    PanelNeutral->SetTop(-1);
    PanelNeutral->SetLeft(0);
}

TCfgPage* TFormNeutral::CreatePage(const std::string& kind, int arg) {
    TPageArgs args;
    args.Module = arg;
    args.Caption = kind;
    if (MainForm != nullptr) {
        args.Doc = &MainForm->Doc();
        args.Ctx = &MainForm->Ctx();
        args.GlobalFkt = MainForm->GlobalFkt;
    }
    const TPageFactory& factory = pages::HostedPageFactory(kind);
    // A kind without a factory gets a placeholder page, so the callers have an object to position
    // and size.
    TCfgPage* page = factory ? factory(this, args) : new TPlaceholderPage(this, Caption());
    // Set after construction; while it is being built the page can learn its module only from
    // args.Module.
    page->PageModule = arg;
    // VPN pages are left out because the constructor puts them into the scroll box, not onto the
    // panel.
    if (kind != "2") PlacePage(page);
    return page;
}

void TFormNeutral::PlacePage(TCfgPage* page) {
    page->SetParent(PanelNeutral);
    // FrameMessung is still null while its own page is being placed, as the pointer is assigned
    // after CreatePage returns; the test of Kind covers that moment.
    if (FrameMessung != nullptr || Kind == "4") {
        page->SetLeft(1);
        page->SetTop(1);
    } else if (KindValue(Kind) == 1) {
        page->SetLeft(0);
        page->SetTop(0);
        // The 65 pixels kept free below the page hold the button row: a panel of 340 leaves 275
        // for the page.
        page->SetBounds(PanelNeutral->Left() + 1, PanelNeutral->Top(), PanelNeutral->Width() - 5,
                        PanelNeutral->Height() - 65);
    } else {
        page->SetLeft(0);
        page->SetTop(10);
    }
    page->SetVisible(true);
}

void TFormNeutral::UsualButtons() {
    // Back ends 25 pixels before the panel's right edge and Store touches its left side. A panel
    // of 540 with buttons of 150 gives 365 for Back and 215 for Store.
    ButtonBack->SetLeft(PanelNeutral->Width() - ButtonBack->Width() - 25);
    ButtonStore->SetLeft(ButtonBack->Left() - ButtonStore->Width());
}

void TFormNeutral::GroupOntoPanel(TCfgPage* page) {
    // Only the group box moves to the panel; the page object stays alive behind it, and FormClose
    // still stores through it.
    page->AdvGroupBox1->SetParent(PanelNeutral);
    page->SetTop(1);
    page->SetBounds(page->Left(), 1, ScrollBox->Width(), ScrollBox->Height());
    page->AdvGroupBox1->SetBounds(page->AdvGroupBox1->Left(), page->AdvGroupBox1->Top(), ScrollBox->Width(),
                                  ScrollBox->Height());
}

void TFormNeutral::ButtonBackClick(TObject*) {
    Close();
}

void TFormNeutral::ButtonStoreClick(TObject*) {
    // Set before Close, because FormClose reads the flag to choose between storing and restoring.
    StoreRequested = true;
    Close();
}

void TFormNeutral::FormClose(TObject*, TCloseAction& Action) {
    TMainForm& m = *MainForm;
    if (StoreRequested) {
        // What the record held before this store: a refused value takes back everything the
        // store wrote, so that neither the record nor the snapshot gets a half-stored page.
        const auto before = std::make_unique<TCfgData>(m.CfgData);
        // Cleared before the pages run, so that a value left by an earlier store is not taken for
        // a refusal of this one.
        m.StoreError = 0;
        for (TCfgPage* page : {FramePortForW, FrameDhcpS, FrameAlBox, FrameJulK5})
            if (page != nullptr) page->LoadStore(1);
        // The first refusal ends the VPN round: if the third page reports an error, the fourth to
        // eighth are not stored.
        for (TCfgPage* page : VpnPages)
            if (page != nullptr && m.StoreError == 0) page->LoadStore(1);
        for (TCfgPage* page : {FrameStaticR, FrameIpGMA})
            if (page != nullptr) page->LoadStore(1);
        if (m.StoreError != 0) {
            // Keeps the dialog open with the entries still in the pages, so the refused value can
            // be corrected and stored again.
            Action = TCloseAction::caNone;
            m.CfgData = *before;
        } else {
            // The stored state becomes the new reference, so a later dialog closed without storing
            // returns to it and not to the older values.
            record::TakeDeviceSnapshot(m.CfgData, m.CfgSnapshot);
        }
    } else {
        const TCfgData& snap = m.CfgSnapshot.Data;
        // The working block can already hold unsaved entries, since ReloadPortForW stores the page
        // while the dialog is open. Closing without Store takes them back from the snapshot.
        if (FramePortForW != nullptr) Restore(m.CfgData.PortForward, snap.PortForward);
        if (FrameDhcpS != nullptr) Restore(m.CfgData.DhcpServer, snap.DhcpServer);
        if (FrameStaticR != nullptr) Restore(m.CfgData.StaticRoute, snap.StaticRoute);
        if (FrameIpGMA != nullptr) Restore(m.CfgData.GmaIpZiel, snap.GmaIpZiel);
        if (FrameJulK5 != nullptr) Restore(m.CfgData.IpReceiver, snap.IpReceiver);
        for (int n = 0; n < 8; ++n)
            if (VpnPages[n] != nullptr) Restore(m.CfgData.Vpn[n], snap.Vpn[n]);
        if (FrameMessung != nullptr) m.HlpDskCommand(25, 0, 0, "", "", "", "", "");
    }
    // Also reset after a refused store; otherwise a following Back would store instead of
    // restoring.
    StoreRequested = false;
}

void TFormNeutral::ReloadPortForW() {
    if (FramePortForW == nullptr) return;
    // Writes the current entries into the working record first, so the page built below can start
    // from them. They remain provisional until Store, as FormClose restores this area otherwise.
    FramePortForW->LoadStore(1);
    delete FramePortForW;
    // Cleared between delete and CreatePage, so no dangling pointer is visible while the new page
    // is built.
    FramePortForW = nullptr;
    FramePortForW = CreatePage("1", 0);
}

void TFormNeutral::ScrollBoxMouseWheelDown(TObject*, bool& Handled) {
    (void)Handled;
    for (TCfgPage* page : VpnPages) {
        if (page == nullptr) continue;
        // A focused combo box uses the wheel for its own list, so the scroll box must not move at
        // the same time. An unknown name gives null and is passed over.
        for (const char* name : {"CBoxKeyLen", "CBoxVPNFKT", "CBoxVPNWeg"})
            if (auto* combo = dynamic_cast<TComboBox*>(page->FindComponent(name)); combo && combo->Focused())
                return;
    }
    // One wheel step moves the pages by 10 units; a larger position shows what lies further down.
    ScrollBox->VertScrollBar().SetPosition(ScrollBox->VertScrollBar().Position() + 10);
}

void TFormNeutral::ScrollBoxMouseWheelUp(TObject*, bool& Handled) {
    (void)Handled;
    for (TCfgPage* page : VpnPages) {
        if (page == nullptr) continue;
        for (const char* name : {"CBoxKeyLen", "CBoxVPNFKT", "CBoxVPNWeg"})
            if (auto* combo = dynamic_cast<TComboBox*>(page->FindComponent(name)); combo && combo->Focused())
                return;
    }
    // The same step in the other direction, under the same focus rule as scrolling down.
    ScrollBox->VertScrollBar().SetPosition(ScrollBox->VertScrollBar().Position() - 10);
}

void TFormNeutral::FormResize(TObject*) {
    const int W = Width(), H = Height();
    PanelNeutral->SetWidth(W - 5);
    PanelNeutral->SetHeight(H - 10);
    ScrollBox->SetBounds(ScrollBox->Left(), ScrollBox->Top(), W - 15, H - 80);
    ButtonBack->SetTop(PanelNeutral->Height() - ButtonBack->Height() - 30);
    ButtonStore->SetTop(ButtonBack->Top());
    // The 23 pixels are the right margin of 20 plus the gap of 3. Two buttons of 150 need a panel
    // wider than 323; on a narrower one they keep their last horizontal position, so Store is not
    // pushed past the left edge.
    if (ButtonBack->Width() + ButtonStore->Width() + 23 < PanelNeutral->Width()) {
        ButtonBack->SetLeft(PanelNeutral->Width() - ButtonBack->Width() - 20);
        ButtonStore->SetLeft(ButtonBack->Left() - ButtonStore->Width() - 3);
    }
}
