#include "ui/kit/FormNeutral.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PlaceholderPage.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

TCfgPage* TFormNeutral::VpnPages[8] = {};
const char* const TFormNeutral::VpnPageNames[8] = {"VPN1", "VPN2", "VPN3", "VPN4",
                                                   "VPN5", "VPN6", "VPN7", "VPN8"};

namespace {

/// The kind's value where it is taken as a number: a text that is no number counts as 0.
int KindValue(const std::string& kind) {
    if (kind.empty()) return 0;
    char* end = nullptr;
    const long v = std::strtol(kind.c_str(), &end, 10);
    return (end != nullptr && *end == '\0') ? static_cast<int>(v) : 0;
}

template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, int l, int t, int w, int h) {
    T* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

/// Copies one area of the snapshot's device part back into the working block.
template <auto Area> void Restore(TCfgData& working, const TCfgData& snapshot) {
    std::memcpy(&(working.*Area), &(snapshot.*Area), sizeof(working.*Area));
}

struct TSize {
    int Width = 0;
    int Height = 0;
};

/// What the dialog does for one kind.
struct THostKind {
    const char* Kind;
    /// Matched by numeric value rather than by the exact text.
    bool ByValue;
    /// The field that holds the page; null for the VPN pages (VpnPages).
    TCfgPage* TFormNeutral::*Field;
    /// The dialog's outer size and the panel's size; 0 keeps what is there.
    TSize Dialog;
    TSize Panel;
    /// The caption: a text of the language file, a fixed text, or (both null) the common one.
    const char* CaptionSection;
    const char* CaptionKey;
    void (TFormNeutral::*Arrange)(TCfgPage* page);
    /// Puts the kind's areas back from the snapshot (Back, the close box); null for none.
    void (*Restore)(TCfgData& working, const TCfgData& snapshot);
};

// In the order the kinds are tried; a kind text matches at most one of them.
// clang-format off
constexpr THostKind kKinds[] = {
    {"1", true, &TFormNeutral::FramePortForW, {550, 350}, {540, 340}, nullptr, nullptr,
     &TFormNeutral::ArrangePortForward, Restore<&TCfgData::PortForward>},
    {"0", false, &TFormNeutral::FrameDhcpS, {750, 0}, {740, 0}, nullptr, nullptr,
     &TFormNeutral::UsualButtons, Restore<&TCfgData::DhcpServer>},
    {"6", false, &TFormNeutral::FrameStaticR, {450, 350}, {440, 340}, nullptr, nullptr,
     &TFormNeutral::ArrangeStaticRoutes, Restore<&TCfgData::StaticRoute>},
    // The alarm-box area is not put back.
    {"3", false, &TFormNeutral::FrameAlBox, {550, 470}, {540, 460}, "FrameWeg", "ButtonAlarmbox",
     &TFormNeutral::ArrangeAlarmBox, nullptr},
    {"4", false, &TFormNeutral::FrameMessung, {660, 320}, {650, 300}, "LinieJEZMessPara", "CaptionJEZMess",
     &TFormNeutral::ArrangeMeasurement, nullptr},
    {"2", true, nullptr, {900, 630}, {890, 0}, nullptr, nullptr, &TFormNeutral::ArrangeVpn, nullptr},
    {"5", true, &TFormNeutral::FrameJulK5, {780, 280}, {770, 260}, nullptr, "JulK5",
     &TFormNeutral::ArrangeOnPanel, Restore<&TCfgData::IpReceiver>},
    // Taller than designed by 30: a row with its status switches shows whole.
    {"8", true, &TFormNeutral::FrameIpGMA, {620, 280}, {610, 270}, nullptr, nullptr,
     &TFormNeutral::ArrangePanelDestinations, Restore<&TCfgData::GmaIpZiel>},
    {"ZOQ", false, &TFormNeutral::FrameZoq, {873, 563}, {863, 528}, "FormZOQ", "Caption",
     &TFormNeutral::ArrangeExtUnit, Restore<&TCfgData::ExtUnit>},
};
// clang-format on

const THostKind* KindOf(const std::string& kind) {
    for (const THostKind& k : kKinds)
        if (k.ByValue ? KindValue(kind) == KindValue(k.Kind) : kind == k.Kind) return &k;
    return nullptr;
}

} // namespace

TFormNeutral::TFormNeutral(TComponent* owner, const std::string& kind, const TPageArgs& args)
    : TForm(owner), args_(pages::Completed(args)) {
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
    ButtonBack->OnClick = Bind(this, &TFormNeutral::ButtonBackClick);
    ButtonStore->OnClick = Bind(this, &TFormNeutral::ButtonStoreClick);
    ScrollBox->OnMouseWheelDown = [this](TObject* s, bool& h) { ScrollBoxMouseWheelDown(s, h); };
    ScrollBox->OnMouseWheelUp = [this](TObject* s, bool& h) { ScrollBoxMouseWheelUp(s, h); };
    OnClose = Bind(this, &TFormNeutral::FormClose);

    TCfgDocument& doc = *args_.Doc;
    const TProgramContext& ctx = *args_.Ctx;
    InitLayout();
    doc.FramesReady = 0; // filling the page marks nothing modified
    doc.HostDialogOpen = 1;
    ButtonBack->SetCaption(ctx.Text("FrameNeutral", "ButtonBack"));
    ButtonStore->SetCaption(ctx.Text("FrameNeutral", "ButtonStore"));
    SetCaption(ctx.Text("FrameNeutral", "FrameCaption"));
    StoreRequested = false;
    if (doc.CfgKunde.ViewOnly == 1) ButtonStore->SetEnabled(false);
    Kind = kind;

    if (const THostKind* k = KindOf(kind)) {
        if (k->CaptionSection != nullptr)
            SetCaption(ctx.Text(k->CaptionSection, k->CaptionKey));
        else if (k->CaptionKey != nullptr)
            SetCaption(k->CaptionKey);
        if (k->Dialog.Width != 0) SetWidth(k->Dialog.Width);
        if (k->Panel.Width != 0) PanelNeutral->SetWidth(k->Panel.Width);
        if (k->Dialog.Height != 0) SetHeight(k->Dialog.Height);
        if (k->Panel.Height != 0) PanelNeutral->SetHeight(k->Panel.Height);
        // The panel, one pixel above the client area, ends at its bottom: what lies below it
        // would only give the dialog scroll bars.
        PanelNeutral->SetHeight(std::min(PanelNeutral->Height(), ClientHeight() + 1));
        PanelNeutral->SetWidth(std::min(PanelNeutral->Width(), ClientWidth()));
        TCfgPage* page = nullptr;
        if (k->Field != nullptr) {
            page = CreatePage(k->Kind, k->Field == &TFormNeutral::FrameIpGMA ? 1 : 0);
            this->*(k->Field) = page;
        }
        (this->*(k->Arrange))(page);
    }
    ButtonBack->SetTop(PanelNeutral->Height() - ButtonBack->Height() - 30);
    ButtonStore->SetTop(ButtonBack->Top());
    doc.FramesReady = 1;
    OnResize = Bind(this, &TFormNeutral::FormResize);
}

TFormNeutral::~TFormNeutral() {
    for (TCfgPage** page :
         {&FramePortForW, &FrameDhcpS, &FrameAlBox, &FrameMessung, &FrameStaticR, &FrameJulK5}) {
        delete *page;
        *page = nullptr;
    }
    for (TCfgPage*& page : VpnPages) {
        delete page;
        page = nullptr;
    }
    delete FrameIpGMA;
    FrameIpGMA = nullptr;
    args_.Doc->HostDialogOpen = 0;
}

void TFormNeutral::InitLayout() {
    AdvFormStyler1->SetStyle(static_cast<int>(args_.Ctx->StyleIndex));
    PanelNeutral->SetVisible(true);
    PanelNeutral->SetTop(-1);
    PanelNeutral->SetLeft(0);
}

TCfgPage* TFormNeutral::CreatePage(const std::string& kind, int arg) {
    TPageArgs args = args_;
    args.Node = -1;
    args.Module = arg;
    args.Caption = kind;
    const TPageFactory& factory = pages::HostedPageFactory(kind);
    TCfgPage* page = factory ? factory(this, args) : new TPlaceholderPage(this, Caption(), args);
    page->PageModule = arg;
    if (kind != "2") PlacePage(page);
    return page;
}

void TFormNeutral::PlacePage(TCfgPage* page) {
    page->SetParent(PanelNeutral);
    if (FrameMessung != nullptr || Kind == "4") {
        page->SetLeft(1);
        page->SetTop(1);
    } else if (KindValue(Kind) == 1) {
        page->SetLeft(0);
        page->SetTop(0);
        // The panel stands one pixel above the dialog; the page starts at its visible top.
        page->SetBounds(PanelNeutral->Left() + 1, std::max(0, PanelNeutral->Top()), PanelNeutral->Width() - 5,
                        PanelNeutral->Height() - 65);
    } else {
        page->SetLeft(0);
        page->SetTop(10);
    }
    page->SetVisible(true);
}

// ---- The kinds' arrangements ------------------------------------------------------------------

void TFormNeutral::UsualButtons(TCfgPage*) {
    ButtonBack->SetLeft(PanelNeutral->Width() - ButtonBack->Width() - 25);
    ButtonStore->SetLeft(ButtonBack->Left() - ButtonStore->Width());
}

void TFormNeutral::ArrangePortForward(TCfgPage* page) {
    UsualButtons(page);
}

void TFormNeutral::ArrangeStaticRoutes(TCfgPage* page) {
    page->SetTop(std::max(0, PanelNeutral->Top()));
    page->SetLeft(PanelNeutral->Left() + 1);
    UsualButtons(page);
}

void TFormNeutral::ArrangeAlarmBox(TCfgPage* page) {
    // Store left, Back right, both of the same width.
    ButtonBack->SetTop(PanelNeutral->Height() - ButtonBack->Height() - 30);
    ButtonStore->SetTop(ButtonBack->Top());
    ButtonStore->SetLeft(page->Left() + page->AdvGroupBox1->Left() + 1);
    ButtonStore->SetWidth(125);
    ButtonBack->SetWidth(ButtonStore->Width());
    ButtonBack->SetLeft(ButtonStore->Left() + ButtonStore->Width() + 2);
}

void TFormNeutral::ArrangeExtUnit(TCfgPage* page) {
    // The unit's page fills the dialog above the buttons: lying over them, it would take their
    // clicks.
    const int width = PanelNeutral->Width() - 10, height = PanelNeutral->Height() - 60;
    page->AdvGroupBox1->SetBounds(0, 0, width, height);
    page->SetBounds(page->Left(), 0, width, height);
    UsualButtons(page);
}

void TFormNeutral::ArrangeMeasurement(TCfgPage*) {
    // The measurement only shows live values: Back alone, centred.
    ButtonBack->SetLeft(PanelNeutral->Width() / 2 - ButtonBack->Width() / 2);
    ButtonStore->SetLeft(PanelNeutral->Width() - ButtonBack->Width() - 25 - ButtonStore->Width());
    ButtonStore->SetVisible(false);
}

void TFormNeutral::ArrangeVpn(TCfgPage*) {
    // The panel fills the dialog and the scroll box leaves room for the buttons below it: they
    // stand under it, not behind it.
    PanelNeutral->SetHeight(ClientHeight());
    const int buttonsTop = PanelNeutral->Height() - ButtonBack->Height() - 30;
    ScrollBox->SetBounds(ScrollBox->Left(), ScrollBox->Top(), 885,
                         std::min(555, buttonsTop - 5 - ScrollBox->Top()));
    ScrollBox->SetVisible(true);
    // The pages stand one below the other, overlapping by one pixel.
    for (int n = 0; n < 8; ++n) {
        if (VpnPages[n] != nullptr) continue;
        TCfgPage* page = CreatePage("2", n);
        VpnPages[n] = page;
        page->SetName(VpnPageNames[n]);
        page->SetParent(ScrollBox);
        page->SetLeft(1);
        page->SetTop((VpnPages[0]->Height() - 1) * n + 2);
    }
    UsualButtons();
}

void TFormNeutral::ArrangeOnPanel(TCfgPage* page) {
    GroupOntoPanel(page);
    UsualButtons(page);
}

void TFormNeutral::ArrangePanelDestinations(TCfgPage* page) {
    if (auto* label = dynamic_cast<TLabel*>(page->FindComponent("LabelAllg"))) SetCaption(label->Caption());
    // The rows scroll in the dialog's own box above the buttons; the page's frame, left empty,
    // shrinks away so that it covers nothing.
    ScrollBox->SetBounds(0, 1, PanelNeutral->Width() - 10, PanelNeutral->Height() - 65);
    ScrollBox->SetVisible(true);
    page->AdvGroupBox1->SetParent(ScrollBox);
    page->AdvGroupBox1->SetLeft(0);
    page->AdvGroupBox1->SetTop(0);
    page->SetBounds(page->Left(), 1, 0, 0);
    page->SetVisible(false);
    UsualButtons(page);
}

void TFormNeutral::GroupOntoPanel(TCfgPage* page) {
    // The group box takes the panel above the buttons; the page's own frame, left empty, shrinks
    // away so that it covers nothing.
    ScrollBox->SetBounds(0, 1, PanelNeutral->Width() - 10, PanelNeutral->Height() - 65);
    page->AdvGroupBox1->SetParent(PanelNeutral);
    page->AdvGroupBox1->SetBounds(page->Left(), 1, ScrollBox->Width(), ScrollBox->Height());
    page->SetBounds(page->Left(), 1, 0, 0);
    page->SetVisible(false);
}

// ---- Closing ----------------------------------------------------------------------------------

void TFormNeutral::ButtonBackClick(TObject*) {
    Close();
}

void TFormNeutral::ButtonStoreClick(TObject*) {
    StoreRequested = true;
    Close();
}

void TFormNeutral::FormClose(TObject*, TCloseAction& Action) {
    TCfgDocument& doc = *args_.Doc;
    if (StoreRequested) {
        // What the record held before this store: a refused value takes back everything the
        // store wrote, so that neither the record nor the snapshot gets a half-stored page.
        const auto before = std::make_unique<TCfgData>(doc.CfgData);
        doc.StoreError = 0;
        for (TCfgPage* page : {FramePortForW, FrameDhcpS, FrameAlBox, FrameJulK5, FrameZoq})
            if (page != nullptr) page->LoadStore(1);
        for (TCfgPage* page : VpnPages)
            if (page != nullptr && doc.StoreError == 0) page->LoadStore(1);
        for (TCfgPage* page : {FrameStaticR, FrameIpGMA})
            if (page != nullptr) page->LoadStore(1);
        if (doc.StoreError != 0) {
            Action = TCloseAction::caNone;
            doc.CfgData = *before;
        } else {
            record::TakeDeviceSnapshot(doc.CfgData, doc.CfgSnapshot);
        }
    } else {
        const TCfgData& snap = doc.CfgSnapshot.Data;
        for (const THostKind& k : kKinds)
            if (k.Restore != nullptr && k.Field != nullptr && this->*(k.Field) != nullptr)
                k.Restore(doc.CfgData, snap);
        for (int n = 0; n < 8; ++n)
            if (VpnPages[n] != nullptr) std::memcpy(&doc.CfgData.Vpn[n], &snap.Vpn[n], sizeof snap.Vpn[n]);
        // The device stops the measurement the page started.
        if (FrameMessung != nullptr && args_.Host != nullptr)
            args_.Host->HlpDskCommand(25, 0, 0, "", "", "", "", "");
    }
    StoreRequested = false;
}

void TFormNeutral::ScrollBoxMouseWheelDown(TObject*, bool& Handled) {
    // A list with the focus keeps the wheel before it comes here (the widgetset's rule).
    ScrollBox->VertScrollBar().SetPosition(ScrollBox->VertScrollBar().Position() + 10);
    Handled = true;
}

void TFormNeutral::ScrollBoxMouseWheelUp(TObject*, bool& Handled) {
    ScrollBox->VertScrollBar().SetPosition(ScrollBox->VertScrollBar().Position() - 10);
    Handled = true;
}

void TFormNeutral::FormResize(TObject*) {
    const int W = Width(), H = Height();
    PanelNeutral->SetWidth(W - 5);
    PanelNeutral->SetHeight(H - 10);
    ScrollBox->SetBounds(ScrollBox->Left(), ScrollBox->Top(), W - 15, H - 80);
    ButtonBack->SetTop(PanelNeutral->Height() - ButtonBack->Height() - 30);
    ButtonStore->SetTop(ButtonBack->Top());
    if (ButtonBack->Width() + ButtonStore->Width() + 23 < PanelNeutral->Width()) {
        ButtonBack->SetLeft(PanelNeutral->Width() - ButtonBack->Width() - 20);
        ButtonStore->SetLeft(ButtonBack->Left() - ButtonStore->Width() - 3);
    }
}
