/*
 * Builds a dialog that offers output ports as a tree and hands the picked one back through public
 * result fields. The constructor fills controls and texts, lets portchoice::Build work out the
 * nodes, copies them into the tree and preselects the present assignment. From then on a tree
 * node's absolute index is also its index in choice_, and TreeViewL1Change, SelectedNode and the
 * caller's use of Node all rest on that match. Taking over copies the edit fields into PortName,
 * Bereich and Invers before closing; deleting takes the same path with the root selected. The port
 * records themselves are only read here.
 */
#include "ui/iface/FormPortAusw.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/kit/LedPicture.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/Picture.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <cstring>
#include <stdexcept>

namespace {

constexpr const char* kPortSection = "FormPortAusw";
// The LED pictures: neutral, (unused), free, occupied, assigned.
constexpr std::uint32_t kLedColour[] = {0xC0C0C0, 0xC0C0C0, 0x20B020, 0xD02020, 0x2060E0};
// Side length in pixels, shared by the image lists, the drawn pictures and the legend images, so
// all three stay the same size.
constexpr int kLed = 16;

// The owner passed to the constructor frees the control, as usual in VCL, so the raw pointers need
// no delete. Bounds count from the parent, not the form: ImageLedFrei at 8, 8 inside Panel5, which
// sits at 216, 206, lands at 224, 214 on the big panel.
template <class T>
T* MakeCtl(TComponent* owner, TWinControl* parent, const char* name, int l, int t, int w, int h) {
    T* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}

} // namespace

// Completed runs before the body because Doc and Ctx are dereferenced at once without a null
// check. Every later use of the document goes through args_, so the document must outlive the
// dialog.
TFormPortAusw::TFormPortAusw(TComponent* owner, const TPageArgs& args, const TPortAuswRequest& request)
    : TForm(owner), args_(pages::Completed(args)) {
    TCfgDocument& doc = *args_.Doc;
    const TProgramContext& ctx = *args_.Ctx;
    // The old value is kept and put back at the end of the constructor, so opening this dialog
    // leaves the flag as the opener had it instead of forcing it to 1.
    framesReady_ = doc.FramesReady;
    doc.FramesReady = 0;
    SetName("FormPortAusw");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(359, 344);
    CurModul = request.CurModul;
    CurPort = request.CurPort;
    CurText = request.CurText;
    Kind = request.Kind;
    OutputIdx = request.OutputIdx;
    FreeText = "";
    auto text = [&ctx](const char* key) { return ctx.Text(kPortSection, key); };
    auto hint = [&text](const char* key) { return Global_Fkt::DollarToLineFeed(text(key)); };

    AdvSmoothPanel1 = MakeCtl<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, -1, 359, 345);
    AdvSmoothPanel1->SetCaption("");
    TPanel* p = AdvSmoothPanel1;
    LabelPortAusw = MakeCtl<TLabel>(this, p, "LabelPortAusw", 8, 8, 200, 13);
    TreeViewL1 = MakeCtl<TTreeView>(this, p, "TreeViewL1", 8, 24, 200, 270);
    LabelBez = MakeCtl<TLabel>(this, p, "LabelBez", 216, 24, 135, 13);
    EditPortBez = MakeCtl<TEdit>(this, p, "EditPortBez", 216, 40, 135, 21);
    LabelInvers = MakeCtl<TLabel>(this, p, "LabelInvers", 216, 72, 135, 13);
    CBoxInvers = MakeCtl<TCheckBox>(this, p, "CBoxInvers", 216, 88, 135, 17);
    LabelBereich = MakeCtl<TLabel>(this, p, "LabelBereich", 216, 112, 135, 13);
    CoBoxBereich = MakeCtl<TComboBox>(this, p, "CoBoxBereich", 216, 128, 80, 21);
    Panel5 = MakeCtl<TPanel>(this, p, "Panel5", 216, 206, 135, 88);
    Panel5->SetCaption("");
    ImageLedFrei = MakeCtl<TImage>(this, Panel5, "ImageLedFrei", 8, 8, kLed, kLed);
    LabelPortFrei = MakeCtl<TLabel>(this, Panel5, "LabelPortFrei", 30, 10, 100, 13);
    ImageLedBelegt = MakeCtl<TImage>(this, Panel5, "ImageLedBelegt", 8, 34, kLed, kLed);
    LabelPortBelegt = MakeCtl<TLabel>(this, Panel5, "LabelPortBelegt", 30, 36, 100, 13);
    ImageLedKonfig = MakeCtl<TImage>(this, Panel5, "ImageLedKonfig", 8, 60, kLed, kLed);
    LabelPortKonfig = MakeCtl<TLabel>(this, Panel5, "LabelPortKonfig", 30, 62, 100, 13);
    ButtonUebern = MakeCtl<TButton>(this, p, "ButtonUebern", 8, 308, 110, 25);
    ButtonDelPort = MakeCtl<TButton>(this, p, "ButtonDelPort", 124, 308, 110, 25);
    ButtonAbbruch = MakeCtl<TButton>(this, p, "ButtonAbbruch", 241, 308, 110, 25);
    ImageListLed = new TImageList(this);
    ImageListLEDTree = new TImageList(this);
    // Both lists get the same pictures in the same order, so an index means the same state in the
    // tree and in the legend.
    for (TImageList* list : {ImageListLed, ImageListLEDTree}) {
        list->SetWidth(kLed);
        list->SetHeight(kLed);
        for (std::uint32_t c : kLedColour)
            list->Add(kit::LedPicture(c, kLed));
    }
    // Twenty characters leave one byte to spare in the 21-byte PortName that ButtonUebernClick
    // fills.
    EditPortBez->MaxLength = 20;
    TreeViewL1->SetReadOnly(true);
    TreeViewL1->SetImages(ImageListLEDTree);
    CoBoxBereich->SetStyle(TComboBoxStyle::csDropDownList);
    // The entries run from 0 to 15 in order, so the item index is the value itself and needs no
    // conversion when loading or taking over.
    for (int a = 0; a < 16; ++a)
        CoBoxBereich->Items().Add(std::to_string(a));
    CoBoxBereich->SetItemIndex(0);
    // Hidden but still in use: the box is loaded from the current port and read again on
    // take-over, so the value travels through the dialog unseen.
    LabelBereich->SetVisible(false);
    CoBoxBereich->SetVisible(false);
    ShowHint = true;

    SetCaption(text("FormName") + "-->" + request.CaptionText + " " + request.FunctionText);
    PortWord = text("StrTreePort");
    const std::pair<TLabel*, const char*> labels[] = {
        {LabelPortAusw, "LabelPortAusw"},    {LabelBez, "LabelBez"},
        {LabelBereich, "LabelBereich"},      {LabelInvers, "LabelInvers"},
        {LabelPortFrei, "LabelPortFrei"},    {LabelPortBelegt, "LabelPortBelegt"},
        {LabelPortKonfig, "LabelPortKonfig"}};
    for (const auto& [label, key] : labels)
        label->SetCaption(text(key));
    LabelBereich->SetHint(hint("HintBereich"));
    ButtonUebern->SetCaption(text("ButtonUebern"));
    ButtonAbbruch->SetCaption(text("ButtonAbbruch"));
    ButtonDelPort->SetCaption(text("ButtonDelPort"));
    ButtonUebern->SetHint(hint("ButtonHintUebern"));
    ButtonAbbruch->SetHint(hint("ButtonHintAbbruch"));
    ButtonDelPort->SetHint(hint("ButtonHintDelPort"));
    TreeViewL1->SetHint(hint("HintPortAusw"));
    EditPortBez->SetHint(hint("HintLabelBez"));
    CoBoxBereich->SetHint(hint("HintLabelBereich"));
    CBoxInvers->SetHint(hint("HintLabelInvers"));
    ImageLedFrei->Picture() = ImageListLed->Picture(2);
    ImageLedBelegt->Picture() = ImageListLed->Picture(3);
    ImageLedKonfig->Picture() = ImageListLed->Picture(4);

    // PortWord and FreeText go into the request, so both have to be set before this point.
    portchoice::TRequest r;
    r.CurModul = CurModul;
    r.CurPort = CurPort;
    r.CurText = CurText;
    r.Kind = Kind;
    r.Line = request.Line;
    r.PortWord = PortWord;
    r.FreeText = FreeText;
    choice_ = portchoice::Build(doc, ctx, r);
    CurNode = choice_.CurNode;
    PreNode = choice_.PreNode;
    // Built node by node: the root's text is empty, which a tab-indented text would drop.
    TTreeNodes& nodes = TreeViewL1->Items();
    nodes.BeginUpdate();
    TTreeNode* root = nullptr;
    TTreeNode* module = nullptr;
    // Each port is hung under the module created last, so the list must hold the root first and
    // then every module directly followed by its ports. Root, module, port, port, module gives the
    // absolute indices 0 to 4, the same as in choice_. Sorting the tree or adding nodes of its own
    // would break that match.
    for (int i = 0; i < NodeCount(); ++i) {
        const portchoice::TNode& x = Node(i);
        TTreeNode* node = i == 0     ? (root = nodes.Add(nullptr, x.Text))
                          : x.IsPort ? nodes.AddChild(module, x.Text)
                                     : (module = nodes.AddChild(root, x.Text));
        // Root and modules show the neutral picture 0; a port shows 2 when it can be chosen and 3
        // when it cannot. The assigned port is changed to 4 further down.
        const int image = x.IsPort ? (x.Selectable ? 2 : 3) : 0;
        node->SetImageIndex(image);
        node->SetSelectedIndex(image);
    }
    nodes.EndUpdate();
    TreeViewL1->FullExpand();

    // Wired once the tree is filled but before the preselection, so building the nodes does not
    // reach TreeViewL1Change, while a change reported for the first selected node does.
    TreeViewL1->OnChange = [this](TObject*, TTreeNode* node) { TreeViewL1Change(node); };
    TreeViewL1->OnDblClick = [this](TObject*) {
        // A double click obeys the same lock as the button, so it does nothing on a node for which
        // TreeViewL1Change has disabled the take-over.
        if (ButtonUebern->Enabled()) ButtonUebernClick();
    };
    ButtonUebern->OnClick = [this](TObject*) { ButtonUebernClick(); };
    ButtonDelPort->OnClick = [this](TObject*) { ButtonDelPortClick(); };
    ButtonAbbruch->OnClick = [this](TObject*) { ButtonAbbruchClick(); };
    EditPortBez->OnChange = [this](TObject*) { Modified(); };
    CoBoxBereich->OnChange = [this](TObject*) { Modified(); };
    CBoxInvers->OnClick = [this](TObject*) { Modified(); };

    // Without an assignment the root is selected and no node gets the assigned picture. The same
    // happens when there is a text but PreNode is 0.
    const bool none = CurText.empty() || CurText == "---";
    TTreeNode* pre = nodes.Count() > 0 ? nodes.Item(none ? 0 : PreNode) : nullptr;
    if (!none && PreNode != 0) {
        pre->SetImageIndex(4);
        pre->SetSelectedIndex(4);
    }
    if (pre != nullptr) TreeViewL1->SetSelected(pre);
    // This comes after the preselection so that the stored values of the current port have the
    // last word over what a selection change put into the fields.
    if (CurNode != 0) {
        const portchoice::TNode& cur = Node(CurNode);
        // PortNr counts from 1 and the array from 0, so port 7 is read from Port[6]. If its name
        // is blank, the field shows PortWord followed by 7.
        const TCfgPort& port = doc.CfgData.Port[cur.PortNr - 1];
        const std::string name = rtl::FromRecordText(port.Bez);
        EditPortBez->SetText(name.empty() ? PortWord + std::to_string(cur.PortNr) : name);
        // A stored value of 16 or more has no entry in the list and falls back to 0.
        CoBoxBereich->SetItemIndex(port.Bereich < 16 ? static_cast<int>(port.Bereich) : 0);
        CBoxInvers->SetChecked(port.Invers != 0);
    }
    doc.FramesReady = static_cast<std::uint8_t>(framesReady_);
}

TFormPortAusw::~TFormPortAusw() = default;

void TFormPortAusw::Modified() {
    args_.GlobalFkt->SetCfgModified();
}

// No selection and a selected root both give 0, which callers read as no port.
int TFormPortAusw::SelectedNode() const {
    const TTreeNode* n = TreeViewL1->Selected();
    return n != nullptr ? n->AbsoluteIndex() : 0;
}

void TFormPortAusw::TreeViewL1Change(TTreeNode* node) {
    Modified();
    // Locked first on every change; only the branch for the current node unlocks it, so nothing
    // but the present assignment can be deleted.
    ButtonDelPort->SetEnabled(false);
    const int i = node != nullptr ? node->AbsoluteIndex() : 0;
    if (i > 0 && i < NodeCount() && Node(i).IsPort) {
        const portchoice::TNode& x = Node(i);
        const TCfgPort& port = args_.Doc->CfgData.Port[x.PortNr - 1];
        const std::string name = rtl::FromRecordText(port.Bez);
        // Only the name follows the selection. The inversion box and the range keep what they
        // showed before, even when another port is picked.
        EditPortBez->SetText(name.empty() || name == FreeText ? node->Text() : name);
        for (TControl* c : {static_cast<TControl*>(ButtonUebern), static_cast<TControl*>(EditPortBez),
                            static_cast<TControl*>(CBoxInvers)})
            c->SetEnabled(x.Selectable);
        // The output's own port stays usable even if it is not selectable, so its name or
        // inversion can be changed without moving to another port.
        if (i == CurNode) {
            for (TControl* c : {static_cast<TControl*>(ButtonDelPort), static_cast<TControl*>(EditPortBez),
                                static_cast<TControl*>(ButtonUebern), static_cast<TControl*>(CBoxInvers)})
                c->SetEnabled(true);
        }
        return;
    }
    // Reached for the root, a module, no node or an index outside choice_: none of them is a port,
    // so there is nothing to name or take over.
    EditPortBez->SetText(FreeText);
    for (TControl* c : {static_cast<TControl*>(EditPortBez), static_cast<TControl*>(ButtonUebern),
                        static_cast<TControl*>(CBoxInvers)})
        c->SetEnabled(false);
}

void TFormPortAusw::ButtonUebernClick() {
    Modified();
    rtl::ToRecordText(PortName, EditPortBez->Text());
    // A combo box without a selection reports -1, which would turn into 4294967295 in the unsigned
    // field; the lower bound makes it 0.
    Bereich = static_cast<std::uint32_t>(std::max(0, CoBoxBereich->ItemIndex()));
    Invers = CBoxInvers->Checked() ? 1 : 0;
    DialogResult = 0;
    SetModalResult(mrOk);
    Close();
}

void TFormPortAusw::ButtonDelPortClick() {
    Modified();
    TTreeNodes& nodes = TreeViewL1->Items();
    // The root has to be selected before the take-over runs, because node 0 together with
    // DialogResult 0 is how the caller recognises a deletion.
    if (nodes.Count() > 0) TreeViewL1->SetSelected(nodes.Item(0));
    ButtonUebernClick();
}

void TFormPortAusw::ButtonAbbruchClick() {
    // Equals the field's initial value, so closing by the window's close box reads the same as
    // this button.
    DialogResult = 5;
    SetModalResult(mrCancel);
    Close();
}
