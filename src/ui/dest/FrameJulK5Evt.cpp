/*
 * Holds four event groups at the same spot and shows the one picked in the list. The groups edit
 * and store themselves; the page checks them together, keeps the list entries in step with their
 * names and decides which is visible. Choosing another group first stores the whole page, and the
 * document's store-error flag tells whether the change may go ahead. List position and group
 * number are the same value throughout.
 */
#include "ui/dest/FrameJulK5Evt.h"

#include "core/CfgDocument.h"
#include "core/IpReceiverEvtRules.h"
#include "ui/dest/FrameJulK5ZielEvt.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"

namespace {

using kit::Into;
using kit::kCaption;
using EvtPage = TFrame_JulK5Evt;

// clang-format off
constexpr kit::TCtl<EvtPage> kEvtPage[] = {
    {Into<&EvtPage::LabelAllg>, "LabelAllg", {16, 12, 500, 24}, 0, -1, kit::kTitle},
    {Into<&EvtPage::LabelName>, "LabelName", {16, 50, 100, 13}, 0, -1, kCaption},
    {Into<&EvtPage::CBoxGrp>, "CBoxGrp", {120, 47, 250, 21}, 0, 0, kit::kDropDownList},
    {Into<&EvtPage::ScrollBoxJulK5Ziel>, "ScrollBoxJulK5Ziel", {16, 80, TFrameJulK5_ZielEvt::kWidth + 4,
                                                           TFrameJulK5_ZielEvt::kHeight + 4}, 0, 1},
};
// clang-format on

} // namespace

TFrame_JulK5Evt::TFrame_JulK5Evt(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::JulK5Evt)) {
    const TFillGuard fill(Kit());
    SetName("FrameJulK5Evt");
    SetBounds(0, 0, 849, 540);
    AdvGroupBox1->SetBounds(0, 0, 849, 540);
    kit::Build(*this, AdvGroupBox1, kEvtPage, &Texts());
    ApplyTexts();
    // The system kind names the receiver's heading: 1 and 3 have their own.
    const std::uint32_t kind = Doc().CfgData.Geraet.GrpTyp;
    LabelAllg->SetCaption(Text(kind == 3 ? "LabelAllg1" : "LabelAllg"));
    for (int g = 0; g < kGroups; ++g) {
        // The group loads its record in its own constructor, so its name edit is already filled
        // when the list entry is made below.
        auto* group = new TFrameJulK5_ZielEvt(*this, g);
        group->SetParent(ScrollBoxJulK5Ziel);
        group->SetLeft(0);
        group->SetTop(0);
        group->SetVisible(false);
        group->OnNameChange = [this](const std::string& name) { UpdateGroupName(name); };
        Groups[g] = group;
        CBoxGrp->Items().Add(julk5evt::GroupEntry(group->EditName1->Text(), g));
    }
    CBoxGrp->OnChange = [this](TObject*) { CBoxGrpChange(); };
    // Comes after the loop because Show touches every group, and before the load because AfterLoad
    // selects the entry of shown_.
    Show(0);
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    LoadStore(0);
}

void TFrame_JulK5Evt::EnableControls(bool enable) {
    // The group list stays usable: every group can be looked at in a locked view.
    for (TFrameJulK5_ZielEvt* g : Groups)
        g->SetEnabled(enable);
}

// The one place that changes shown_, so that the visible frame, the number and the list selection
// agree.
void TFrame_JulK5Evt::Show(int group) {
    for (int g = 0; g < kGroups; ++g)
        Groups[g]->SetVisible(g == group);
    shown_ = group;
    CBoxGrp->SetItemIndex(group);
}

// Names may have changed with the record, so the entries are rewritten and the selection is then
// set again.
void TFrame_JulK5Evt::AfterLoad() {
    for (int g = 0; g < kGroups; ++g) {
        Groups[g]->LoadStore(0);
        CBoxGrp->Items().SetString(g, julk5evt::GroupEntry(Groups[g]->EditName1->Text(), g));
    }
    CBoxGrp->SetItemIndex(shown_);
}

bool TFrame_JulK5Evt::CheckStore() {
    // Every group is checked before any is stored, so that a refusal leaves the record as it
    // was; the refused group is the one shown, for the user to put right.
    for (TFrameJulK5_ZielEvt* g : Groups) {
        if (g->Check()) continue;
        Show(g->Group());
        return false;
    }
    return true;
}

void TFrame_JulK5Evt::AfterStore() {
    for (TFrameJulK5_ZielEvt* g : Groups)
        g->LoadStore(1);
}

// No selection (-1) and the group already shown are ignored.
void TFrame_JulK5Evt::CBoxGrpChange() {
    const int chosen = CBoxGrp->ItemIndex();
    if (chosen < 0 || chosen >= kGroups || chosen == shown_) return;
    LoadStore(1);
    if (Doc().StoreError != 0) {
        // shown_ may no longer be the group the user came from. If group 0 is shown, 2 is chosen
        // and group 3 is refused, CheckStore has switched to 3, and the list must follow it there.
        CBoxGrp->SetItemIndex(shown_);
        return;
    }
    Show(chosen);
}

// Relies on the edited name being that of the shown group, as the other groups are hidden and
// cannot be typed in.
void TFrame_JulK5Evt::UpdateGroupName(const std::string& name) {
    CBoxGrp->Items().SetString(shown_, julk5evt::GroupEntry(name, shown_));
    CBoxGrp->SetItemIndex(shown_);
}

TCfgPage* MakeJulK5EvtPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_JulK5Evt(owner, args);
}
