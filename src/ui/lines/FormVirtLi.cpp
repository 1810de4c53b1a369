/*
 * Shows a modal form around a TFrame_Linie page for one virtual line. The constructor builds the
 * panels and buttons, and the first activation creates the page. Save checks the area for a
 * conflict, lets the page store itself and closes if the document reports no store error; Cancel
 * destroys the page without storing. The steps share page_, which is null until the page is made
 * and again after FreePage.
 */
#include "ui/lines/FormVirtLi.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "core/VirtLinieAreas.h"
#include "rtl/Dialogs.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTexts.h"
#include "ui/lines/FrameLinie.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

namespace {

// The hosted page is drawn 908 x 623; the dialog keeps a margin of 10 around it and the two
// buttons below.
constexpr int kPageLeft = 10;
constexpr int kPageTop = 10;
// The panel is 928 x 643 and the buttons stand at 643 + 8 = 651, which makes the client height 651
// + 25 + 10 = 686.
constexpr int kPanelWidth = 908 + 2 * kPageLeft;
constexpr int kPanelHeight = 623 + 2 * kPageTop;
constexpr int kButtonTop = kPanelHeight + 8;

} // namespace

TFormVirtuelleLi::TFormVirtuelleLi(TComponent* owner, const TPageArgs& args, int virtLine, int nodeKind)
    : TForm(owner), VirtLine(virtLine), NodeKind(nodeKind), args_(pages::Completed(args)) {
    SetName("FormVirtuelleLi");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(kPanelWidth, kButtonTop + 25 + 10);
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(AdvSmoothPanel1);
    Panel1->SetBounds(0, 0, kPanelWidth, kPanelHeight);
    Panel1->SetBevelOuter(TBevelCut::bvNone);
    ButtonSpeichern = new TButton(this);
    ButtonSpeichern->SetName("ButtonSpeichern");
    ButtonSpeichern->SetParent(AdvSmoothPanel1);
    // Save runs from 928 - 260 = 668 to 788 and Cancel from 798 to 918, which leaves 10 between
    // them and 10 to the right border.
    ButtonSpeichern->SetBounds(kPanelWidth - 260, kButtonTop, 120, 25);
    ButtonSpeichern->TabOrder = 1;
    ButtonAbbrechen = new TButton(this);
    ButtonAbbrechen->SetName("ButtonAbbrechen");
    ButtonAbbrechen->SetParent(AdvSmoothPanel1);
    ButtonAbbrechen->SetBounds(kPanelWidth - 130, kButtonTop, 120, 25);
    ButtonAbbrechen->TabOrder = 2;
    ApplyStyle();
    OnResize = [this](TObject*) { ApplyStyle(); };

    const kit::TPageTexts texts(args_.Ctx->Texts(), "Linie");
    SetCaption(texts.Text("FormNameLiVirt"));
    ButtonSpeichern->SetCaption(texts.Text("LiVirtButSp"));
    ButtonAbbrechen->SetCaption(texts.Text("LiVirtButAbb"));
    ButtonSpeichern->OnClick = Bind(this, &TFormVirtuelleLi::ButtonSpeichernClick);
    ButtonAbbrechen->OnClick = Bind(this, &TFormVirtuelleLi::ButtonAbbrechenClick);
    ButtonAbbrechen->Cancel = true;
    OnActivate = Bind(this, &TFormVirtuelleLi::FormActivate);
}

// The page goes first, while args_ and the form's other members are still alive.
TFormVirtuelleLi::~TFormVirtuelleLi() {
    FreePage();
}

// Cancel and the destructor both call this; the null pointer makes the second call do nothing.
void TFormVirtuelleLi::FreePage() {
    delete page_;
    page_ = nullptr;
}

void TFormVirtuelleLi::ApplyStyle() {
    AdvFormStyler1->SetStyle(static_cast<int>(args_.Ctx->StyleIndex));
    AdvSmoothPanel1->SetBounds(0, -1, ClientWidth(), ClientHeight() + 1);
    AdvSmoothPanel1->SetVisible(true);
}

void TFormVirtuelleLi::FormActivate(TObject*) {
    // The form is activated again whenever a box it opened closes: the page is made once, so
    // what the user typed into it stays.
    if (page_ != nullptr) return;
    // A copy is changed, so args_ keeps the node and module of the calling page.
    TPageArgs args = args_;
    args.Node = 34; // the virtual-line node's page, one row
    args.Module = 0;
    page_ = new TFrame_Linie(this, args, VirtLine);
    page_->SetParent(Panel1);
    page_->SetBounds(kPageLeft, kPageTop, page_->Width(), page_->Height());
    // Taken before the user can touch the list, as ButtonSpeichernClick returns to this position
    // on a conflict.
    AreaPos = page_->CBoxBereich[0]->ItemIndex();
    page_->SetVisible(true);
    page_->ShowContent(true);
}

void TFormVirtuelleLi::ButtonSpeichernClick(TObject*) {
    if (page_ == nullptr) return;
    TCfgDocument& doc = *args_.Doc;
    TComboBox* area = page_->CBoxBereich[0];
    // The check comes before LoadStore, so a taken area is refused before the page is told to
    // store.
    if (lineareas::VirtualAreaTaken(doc.CfgData, VirtLine, area->ItemIndex())) {
        rtl::ShowMessage(page_->Text("MsgNurEineBlSuJeBereich"));
        area->SetItemIndex(AreaPos);
        return;
    }
    page_->LoadStore(1);
    // A store error leaves the dialog open with the entries in place.
    if (doc.StoreError != 0) return;
    SetModalResult(mrOk);
    Close();
}

void TFormVirtuelleLi::ButtonAbbrechenClick(TObject*) {
    FreePage();
    SetModalResult(mrCancel);
    Close();
}
