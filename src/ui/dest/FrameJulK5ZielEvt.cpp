/*
 * Edits one event group: its name, a set of state boxes and the destinations that are told of
 * them. The constructor lays the boxes out over the frame and a fold-out panel and binds each to
 * its state in the group's record. Ticked states and chosen destinations depend on each other:
 * Check refuses states without a destination, and a store without states clears the destinations.
 * Check writes nothing, so the page can ask every group before the first one stores.
 */
#include "ui/dest/FrameJulK5ZielEvt.h"

#include "core/CfgDocument.h"
#include "core/IpReceiverEvtRules.h"
#include "core/ProgramContext.h"
#include "core/fields/IpReceiverEvt.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <algorithm>

namespace {

namespace EvtF = fields::IpReceiverEvt;
using kit::Into;
using kit::kCaption;
using EvtGroup = TFrameJulK5_ZielEvt;

constexpr const char* kEvtSection = "JulK5Evt";
constexpr int kEvtSms = 1;
constexpr int kEvtBoxTop = 78;
constexpr int kEvtBoxStep = 19;
constexpr int kEvtBoxWidth = 180;
/// The two columns of the usual states and the two of the extension panel, seven rows each.
constexpr int kEvtColumnLeft[2] = {8, 196};
constexpr int kEvtPanelRows = 7;

// clang-format off
constexpr kit::TCtl<EvtGroup> kEvtGroupLayout[] = {
    {Into<&EvtGroup::LabelNr1>, "LabelNr1", {8, 6, 20, 13}},
    {Into<&EvtGroup::LabelAllg>, "LabelAllg", {28, 6, 400, 13}},
    {Into<&EvtGroup::LabelGrpName>, "LabelGrpName", {8, 32, 110, 13}, EvtF::Name, -1, kCaption},
    {Into<&EvtGroup::EditName1>, "EditName1", {120, 29, 300, 21}, EvtF::Name, 0},
    {Into<&EvtGroup::ChBoxOpt1>, "ChBoxOpt1", {440, 31, 200, 17}, EvtF::Opt1, 2, kCaption},
    // Never shown: it keeps the stored option.
    {Into<&EvtGroup::ChBoxOpt2>, "ChBoxOpt2", {650, 31, 100, 17}, EvtF::Opt2, 3, kCaption | kit::kHidden},
    {Into<&EvtGroup::LabelStates>, "LabelStates", {8, 60, 200, 13}, EvtF::State, -1, kCaption},
    {Into<&EvtGroup::ButtonErw>, "ButtonErw", {8, kEvtBoxTop + 9 * kEvtBoxStep + 6, 150, 23}, 0, -1, kCaption},
    {Into<&EvtGroup::PanelErw>, "PanelErw", {390, kEvtBoxTop - 4, 380, kEvtPanelRows * kEvtBoxStep + 8}, 0, -1,
     kit::kPlain | kit::kHidden},
};
// clang-format on

} // namespace

TFrameJulK5_ZielEvt::TFrameJulK5_ZielEvt(TCfgPage& page, int group)
    : kit::TKitFrame(page, kEvtSection), group_(group) {
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName("FrameJulK5Z" + std::to_string(group + 1));
    SetBounds(0, 0, kWidth, kHeight);
    kit::Build(*this, this, kEvtGroupLayout, &Texts(), &group_);
    Texts().Apply(*this);
    LabelNr1->SetCaption(std::to_string(group + 1) + ".");
    LabelAllg->SetCaption(Kit().Text("LabelAllgEvt"));

    // A box shows where the language file names its place; its caption is its state's text.
    int onFrame = 0, onPanel = 0;
    // Box number and state number are separate: the box number decides the position and whether
    // the box is shown, the state number the caption and the record element.
    for (int box = 0; box < kBoxes; ++box) {
        const int state = julk5evt::StateOfBox(box);
        const bool panel = julk5evt::OnExtensionPanel(box);
        auto* b = new TCheckBox(this);
        StateBox[box] = b;
        b->SetName("AdvOfficeCheckBox" + std::to_string(box + 1));
        // Frame and panel count their places separately. A box hidden further down still uses up
        // its place and leaves a gap.
        const int place = panel ? onPanel++ : onFrame++;
        if (panel) {
            b->SetParent(PanelErw);
            // Place 8 on the panel is column 1, row 1: left 4 + 180 = 184, top 4 + 19 = 23.
            b->SetBounds(4 + (place / kEvtPanelRows) * kEvtBoxWidth,
                         4 + (place % kEvtPanelRows) * kEvtBoxStep, kEvtBoxWidth - 8, 17);
        } else {
            b->SetParent(this);
            // Nine rows to a column: place 10 is column 1, row 1, at left 196 and top 78 + 19 =
            // 97. With two column positions the frame has room for 18 boxes at most.
            b->SetBounds(kEvtColumnLeft[place / 9], kEvtBoxTop + (place % 9) * kEvtBoxStep, kEvtBoxWidth - 8,
                         17);
        }
        const std::string shown = Kit().Text("State" + std::to_string(box));
        // An empty text or "**" hides the box. It is still tied to its state below and still
        // counts in AnyStateTicked.
        b->SetVisible(!shown.empty() && shown != "**");
        b->SetCaption(Kit().Text("State" + std::to_string(state)));
        // The element follows the state, not the box, so another order of the boxes does not
        // change what the record means.
        kit::detail::PlaceField(*b, kit::Entry(EvtF::State).Elem(state), 0, 0, nullptr, Kit(), &group_);
    }

    Ziele = new TFrameZieleRec(this, Kit(), kEvtSms, false, kWidth - 16, 12, true);
    Ziele->SetName("FrameZiele");
    Ziele->SetParent(this);
    Ziele->SetLeft(8);
    // The button sits below the nine rows at 78 + 171 + 6 = 255 and is 23 high, so the
    // destinations start at 286.
    Ziele->SetTop(ButtonErw->Top() + ButtonErw->Height() + 8);
    Ziele->ArrangeInColumns(4, 150);
    Ziele->TabOrder = 4;
    // Without the SMS channel the group offers no destination and keeps the stored ones.
    Ziele->OfferWhile([this] { return Doc().CfgKunde.UseSms != 0; });
    Ziele->Bind(EvtF::Ziel, EvtF::Ziel, 0, &group_);

    ButtonErw->OnClick = [this](TObject*) { ButtonErwClick(); };
    // The callback is tested because the page assigns it after this constructor has returned, and
    // until then there is nobody to tell.
    Binding(EditName1).OnChange([this] {
        if (OnNameChange) OnNameChange(EditName1->Text());
    });
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    LoadStore(0);
}

TFrameJulK5_ZielEvt::~TFrameJulK5_ZielEvt() = default;

// Folding the panel away changes no tick: its states are still stored and still count as ticked.
void TFrameJulK5_ZielEvt::ButtonErwClick() {
    PanelErw->SetVisible(!PanelErw->Visible());
}

bool TFrameJulK5_ZielEvt::AnyStateTicked() const {
    return std::any_of(std::begin(StateBox), std::end(StateBox),
                       [](const TCheckBox* b) { return b->Checked(); });
}

// The destination count and the ticks are read after the bindings have loaded, since both come
// from the record.
void TFrameJulK5_ZielEvt::LoadStore(int dir) {
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        Bindings().Load();
        // The options mean something only with a destination to send to.
        const bool destinations = Doc().CfgKunde.UseSms != 0 && Ziele->DestinationCount() > 0;
        ChBoxOpt1->SetEnabled(destinations);
        ChBoxOpt2->SetEnabled(destinations);
        // A ticked state on the panel opens it, so that it is not overlooked. Nothing here closes
        // the panel, so one the user opened stays open over a reload.
        for (int box = 0; box < kBoxes; ++box)
            if (julk5evt::OnExtensionPanel(box) && StateBox[box]->Checked()) PanelErw->SetVisible(true);
        Kit().MarkFilled();
        return;
    }
    if (dir != 1 || Doc().CfgKunde.ViewOnly != 0) return;
    // A group that reports nothing keeps no destination.
    if (!AnyStateTicked()) Ziele->ClearSlots();
    Bindings().Store();
}

// A group without ticks passes whatever its destinations are, because the store clears them. With
// a tick, one chosen destination is enough.
bool TFrameJulK5_ZielEvt::Check() {
    if (!AnyStateTicked() || Ziele->AnyChosen()) return true;
    Page().Refuse(Kit().Text("MsgZielAngeben"));
    return false;
}
