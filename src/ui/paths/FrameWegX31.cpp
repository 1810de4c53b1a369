/*
 * Builds the X.31 path page from a table of controls and keeps its combos consistent with each
 * other. Two kinds of rule are kept apart: ApplySwitches only enables and disables and is used
 * after a fill, while the change handlers also set values and run for the user's changes. The
 * handlers chain from the switch to the protocol to ApplySwitches. A store passes CheckStore,
 * which compares the external and internal channel counts.
 */
#include "ui/paths/FrameWegX31.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/PathRules.h"
#include "core/ProgramContext.h"
#include "core/fields/WegX31.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <string>

namespace {

namespace F = fields::WegX31;
using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kPlain;
using kit::kTitle;
using P = TFrame_WegX31;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelWeg>, "LabelWeg", {12, 8, 500, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::PanelX31>, "PanelX31", {8, 44, 600, 130}, 0, -1, kHidden},
    {Into<&P::LabelX31Activ>, "LabelX31Activ", {12, 24, 90, 13}, F::Aktiv, -1, kCaption, "PanelX31"},
    {Into<&P::CBoxX31Activ>, "CBoxX31Activ", {110, 20, 120, 21}, F::Aktiv, 0, kDropDownList, "PanelX31"},
    {Into<&P::LabelX31Tei>, "LabelX31Tei", {12, 50, 90, 13}, F::Tei, -1, kCaption, "PanelX31"},
    {Into<&P::CBoxX31Tei>, "CBoxX31Tei", {110, 46, 80, 21}, F::Tei, 1, kDropDownList, "PanelX31"},
    {Into<&P::PanelX31Op>, "PanelX31Op", {250, 10, 340, 130}, 0, -1, kHidden | kPlain, "PanelX31"},
    {Into<&P::LabelChanExt>, "LabelChanExt", {8, 14, 200, 13}, F::ChanExt, -1, kCaption, "PanelX31Op"},
    {Into<&P::CBoxChanExt>, "CBoxChanExt", {220, 10, 60, 21}, F::ChanExt, 0, kDropDownList, "PanelX31Op"},
    {Into<&P::LabelPrtkInt>, "LabelPrtkInt", {8, 42, 200, 13}, F::PrtkInt, -1, kCaption, "PanelX31Op"},
    {Into<&P::CBoxPrtkInt>, "CBoxPrtkInt", {220, 38, 110, 21}, F::PrtkInt, 1, kDropDownList, "PanelX31Op"},
    {Into<&P::LabelX31TeiInt>, "LabelX31TeiInt", {8, 70, 200, 13}, F::TeiInt, -1, kCaption, "PanelX31Op"},
    {Into<&P::CBoxX31TeiInt>, "CBoxX31TeiInt", {220, 66, 60, 21}, F::TeiInt, 2, kDropDownList, "PanelX31Op"},
    {Into<&P::LabelChanInt>, "LabelChanInt", {8, 98, 200, 13}, F::ChanInt, -1, kCaption, "PanelX31Op"},
    {Into<&P::CBoxChanInt>, "CBoxChanInt", {220, 94, 60, 21}, F::ChanInt, 3, kDropDownList, "PanelX31Op"},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {{"LabelWeg", "WegCfg"}};

/// The TEIs 1 to `count` as items, and "Auto" after them where asked.
void FillTeis(TComboBox* combo, int count, const std::string& automatic) {
    // Item i is TEI i + 1, so a count of 63 gives the items 0 to 62 for the TEIs 1 to 63, and an
    // automatic entry would be item 63. An empty `automatic` adds nothing.
    combo->Items().BeginUpdate();
    for (int tei = 1; tei <= count; ++tei)
        combo->Items().Add(std::to_string(tei));
    if (!automatic.empty()) combo->Items().Add(automatic);
    combo->Items().EndUpdate();
}

} // namespace

TFrame_WegX31::TFrame_WegX31(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::WegX31)) {
    Doc().FramesReady = 0;
    SetName("Frame_WegX31");
    SetBounds(0, 0, 859, 635);
    AdvGroupBox1->SetBounds(0, 0, 859, 635);
    Texts().SetAliases(kAliases);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    ApplyTexts();
    // The TEI items must exist before LoadStore, which can only select an item that is in the
    // list.
    FillTeis(CBoxX31Tei, 63, Text("Auto"));
    FillTeis(CBoxX31TeiInt, 63, "");
    Binding(CBoxX31Activ).OnChange([this] { CBoxX31ActivChange(); });
    Binding(CBoxPrtkInt).OnChange([this] { CBoxPrtkIntChange(); });
    Binding(CBoxChanInt).OnChange([this] { CBoxChanIntChange(); });
    LoadStore(0);
    // The layout builds the panel hidden; on device types other than 0 it stays so.
    if (Doc().CfgData.Geraet.DevTyp == 0) {
        LabelWeg->SetCaption(Ctx().Text("MainForm", "JQTYP_X31"));
        PanelX31->SetVisible(true);
        UpdateLayout();
        ApplySwitches();
    }
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    Doc().FramesReady = 1;
}

bool TFrame_WegX31::InternalOffered() const {
    return Doc().CfgKunde.OptX31Op != 0;
}

void TFrame_WegX31::EnableControls(bool enable) {
    PanelX31->SetEnabled(enable);
    PanelX31Op->SetEnabled(enable);
}

void TFrame_WegX31::UpdateLayout() {
    const bool offered = InternalOffered();
    PanelX31Op->SetVisible(offered);
    // The internal panel begins at 250 inside this one. A width of 250 therefore ends just before
    // it, and 600 by 150 makes room for its four rows.
    PanelX31->SetBounds(PanelX31->Left(), PanelX31->Top(), offered ? 600 : 250, offered ? 150 : 70);
}

void TFrame_WegX31::Reload() {
    LoadStore(0);
    ApplySwitches();
}

// The internal channel count and TEI depend on the protocol alone. That is enough when X.31 goes
// off, because CBoxX31ActivChange puts the protocol back to item 0 first, which disables both.
void TFrame_WegX31::ApplySwitches() {
    const bool on = CBoxX31Activ->ItemIndex() != 0;
    // The casts give the braced list one element type; with the mixed combo and label pointers it
    // could not be deduced.
    for (TControl* c : {static_cast<TControl*>(CBoxX31Tei), static_cast<TControl*>(CBoxChanExt),
                        static_cast<TControl*>(CBoxPrtkInt), static_cast<TControl*>(LabelX31Tei)})
        c->SetEnabled(on);
    const bool internal = CBoxPrtkInt->ItemIndex() != 0;
    CBoxChanInt->SetEnabled(internal);
    CBoxX31TeiInt->SetEnabled(internal);
}

// The protocol handler is called in both directions, so switching on also sets the channel counts
// anew from the protocol. It has to come after the resets because it reads the protocol's index.
void TFrame_WegX31::CBoxX31ActivChange() {
    if (CBoxX31Activ->ItemIndex() == 0) {
        CBoxX31Tei->SetItemIndex(0);
        CBoxX31TeiInt->SetItemIndex(0);
        CBoxPrtkInt->SetItemIndex(0);
    }
    Gf().SetTreeViewFontRed();
    CBoxPrtkIntChange();
}

// The same index means different counts in the two lists: the external one starts at 1, the
// internal one at 0. Index 1 in both is thus 2 external and 1 internal, index 0 is 1 and 0.
void TFrame_WegX31::CBoxPrtkIntChange() {
    const bool shared = CBoxPrtkInt->ItemIndex() == 1;
    CBoxChanExt->SetItemIndex(shared ? 1 : 0);
    CBoxChanInt->SetItemIndex(shared ? 1 : 0);
    ApplySwitches();
}

// While the access is shared, the internal count is held at item 1, whatever the user picks.
void TFrame_WegX31::CBoxChanIntChange() {
    if (CBoxPrtkInt->ItemIndex() == 1) CBoxChanInt->SetItemIndex(1);
}

bool TFrame_WegX31::CheckStore() {
    // The leading "0" lets an empty combo read as 0 where std::stoi would throw; "2" becomes "02"
    // and still reads as 2. On a refusal the internal count serves as the external index: with 1
    // internal channel, index 1 shows 2.
    const int external = std::stoi("0" + CBoxChanExt->Text());
    const int internal = std::stoi("0" + CBoxChanInt->Text());
    if (paths::X31ChannelsValid(CBoxX31Activ->ItemIndex() != 0, InternalOffered(),
                                CBoxPrtkInt->ItemIndex() == 1, external, internal))
        return true;
    // One more external channel than internal ones is shown.
    CBoxChanExt->SetItemIndex(internal);
    Refuse(Ctx().MsgAllgText("MsgX31ChanError"));
    return false;
}

TCfgPage* MakeWegX31Page(TComponent* owner, const TPageArgs& args) {
    return new TFrame_WegX31(owner, args);
}
