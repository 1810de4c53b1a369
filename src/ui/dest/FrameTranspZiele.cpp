/*
 * Builds the page for the destinations of transparently passed messages: an acknowledgement box
 * above an embedded destination frame. Both are bound to the record before the first load. Each
 * load ends in UpdateLayout, so the slots and the box's visibility follow the current options.
 */
#include "ui/dest/FrameTranspZiele.h"

#include "core/CfgDocument.h"
#include "core/fields/TranspZiele.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace {

namespace TF = fields::TranspZiele;
using kit::Into;
using kit::kCaption;
using TP = TFrameTranspZiele;

// clang-format off
constexpr kit::TCtl<TP> kTranspLayout[] = {
    {Into<&TP::LabelAllg>, "LabelAllg", {16, 12, 500, 24}, 0, -1, kCaption | kit::kTitle},
    {Into<&TP::LabelNak>, "LabelNak", {40, 58, 200, 13}, TF::Nak, -1, kCaption},
    {Into<&TP::ChBoxNak>, "ChBoxNak", {16, 56, 17, 17}, TF::Nak, 0},
    {Into<&TP::ChBoxTrfErr>, "ChBoxTrfErr", {16, 80, 17, 17}, TF::TrfErr, 1, kit::kHidden},
    {Into<&TP::ChBoxNslOne>, "ChBoxNslOne", {16, 104, 17, 17}, TF::NslOne, 2, kit::kHidden},
};
// clang-format on

constexpr kit::TAlias kTranspAliases[] = {{"LabelAllg", "LabelTranspZiele"}};

} // namespace

TFrameTranspZiele::TFrameTranspZiele(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::TranspZiele)) {
    const TFillGuard fill(Kit());
    SetName("FrameTranspZiele");
    SetBounds(0, 0, 776, 635);
    AdvGroupBox1->SetBounds(0, 0, 776, 635);
    // Has to come before the texts are applied: the title label then takes its caption from the
    // entry LabelTranspZiele.
    Texts().SetAliases(kTranspAliases);
    kit::Build(*this, AdvGroupBox1, kTranspLayout, &Texts());
    ApplyTexts();
    Ziele = new TFrameZieleRec(this, Kit(), 0, false, 600, 8, true);
    Ziele->SetName("FrameZiele");
    Ziele->SetParent(AdvGroupBox1);
    Ziele->SetLeft(16);
    Ziele->SetTop(130);
    Ziele->TabOrder = 3;
    // Four columns of a pair each, wide enough for a destination's name.
    Ziele->ArrangeInColumns(4, 150);
    // Without acknowledgement boxes the mask is not touched.
    Ziele->Bind(TF::Ziel, TF::Nak);
    if (Doc().CfgKunde.ViewOnly == 1) AdvGroupBox1->SetEnabled(false);
    // Loads last, since UpdateLayout, which follows the load, already uses `Ziele`.
    LoadStore(0);
}

void TFrameTranspZiele::UpdateLayout() {
    Ziele->UpdateLayout();
    const bool asked = Doc().CfgKunde.OptNakPort != 0;
    LabelNak->SetVisible(asked);
    ChBoxNak->SetVisible(asked);
    // Done after the load has filled the box, so a stored "not acknowledged" is overridden while
    // the user cannot see the box.
    if (!asked) ChBoxNak->SetChecked(true);
}

TCfgPage* MakeTranspZielePage(TComponent* owner, const TPageArgs& args) {
    return new TFrameTranspZiele(owner, args);
}
