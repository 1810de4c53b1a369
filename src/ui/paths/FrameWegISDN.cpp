/*
 * Builds the page for the ISDN path, with one panel for the protocol and its numbers and a second
 * for the SMS server. The constructor creates the controls from the layout tables, loads the
 * record and then decides by device type whether the ISDN panel appears. The protocol choice
 * steers the rest: CBoxProtokollChange sets the caption of the number and enables or disables the
 * dependent fields, after a load as well as after a change by the user. View-only use locks whole
 * panels and leaves the states of the single fields alone.
 */
#include "ui/paths/FrameWegISDN.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/WegISDN.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <initializer_list>

namespace {

namespace F = fields::WegISDN;
using kit::Entry;
using kit::Into;
using kit::IntoAt;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kTitle;
using P = TFrame_WegISDN;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelWeg>, "LabelWeg", {12, 8, 500, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::PanelISDN>, "PanelISDN", {8, 44, 430, 200}, 0, -1, kHidden},
    {Into<&P::LabelProtok>, "LabelProtok", {12, 24, 150, 13}, F::Protokoll, -1, kCaption, "PanelISDN"},
    {Into<&P::CBoxProtokoll>, "CBoxProtokoll", {190, 20, 220, 21}, F::Protokoll, 0, kDropDownList, "PanelISDN"},
    {Into<&P::LabelWegNr>, "LabelWegNr", {12, 52, 170, 13}, F::WegNr, -1, kCaption, "PanelISDN"},
    {Into<&P::EditWegNr>, "EditWegNr", {190, 48, 220, 21}, F::WegNr, 1, 0, "PanelISDN"},
    {IntoAt<&P::LabelFreischalt, 0>, "LabelFreischalt1", {12, 80, 170, 13}, Entry(F::Freischalt).Elem(0), -1, kCaption, "PanelISDN"},
    {IntoAt<&P::EditFreischalt, 0>, "EditFreischalt1", {190, 76, 220, 21}, Entry(F::Freischalt).Elem(0), 3, 0, "PanelISDN"},
    {IntoAt<&P::LabelFreischalt, 1>, "LabelFreischalt2", {12, 108, 170, 13}, Entry(F::Freischalt).Elem(1), -1, kCaption, "PanelISDN"},
    {IntoAt<&P::EditFreischalt, 1>, "EditFreischalt2", {190, 104, 220, 21}, Entry(F::Freischalt).Elem(1), 4, 0, "PanelISDN"},
    {IntoAt<&P::LabelFreischalt, 2>, "LabelFreischalt3", {12, 136, 170, 13}, Entry(F::Freischalt).Elem(2), -1, kCaption, "PanelISDN"},
    {IntoAt<&P::EditFreischalt, 2>, "EditFreischalt3", {190, 132, 220, 21}, Entry(F::Freischalt).Elem(2), 5, 0, "PanelISDN"},
    {Into<&P::PanelSMSServer>, "PanelSMSServer", {8, 254, 430, 84}, 0, -1, kHidden},
    {Into<&P::LabelSMSServer>, "LabelSMSServer", {12, 22, 300, 13}, 0, -1, kCaption, "PanelSMSServer"},
    {Into<&P::LabelSMSServAbs>, "LabelSMSServAbs", {12, 52, 170, 13}, F::SMSServAbs, -1, kCaption, "PanelSMSServer"},
    {Into<&P::EditSMSServAbs1>, "EditSMSServAbs1", {190, 48, 220, 21}, Entry(F::SMSServAbs).Limited(16), 0, 0, "PanelSMSServer"},
};
// The fault delay of the special program variant.
constexpr kit::TCtl<P> kTrblDelay[] = {
    {Into<&P::LabelTrblDelay>, "LabelTrblDelay", {12, 164, 170, 13}, F::TrblDelay, -1, kCaption, "PanelISDN"},
    {Into<&P::EditTrblDelay>, "EditTrblDelay", {190, 160, 60, 21}, Entry(F::TrblDelay).Limited(4).BlankZero(), 6, 0, "PanelISDN"},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {{"LabelWeg", "WegCfg"}};

// Only these device types get the ISDN panel and its title; for others the panel stays hidden, as
// the layout makes it.
bool IsIsdnDevice(std::uint32_t devTyp) {
    return devTyp == 0 || devTyp == 1 || devTyp == 2 || devTyp == 8;
}

} // namespace

TFrame_WegISDN::TFrame_WegISDN(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::WegISDN)) {
    Doc().FramesReady = 0;
    SetName("Frame_WegISDN");
    SetBounds(0, 0, 859, 635);
    AdvGroupBox1->SetBounds(0, 0, 859, 635);
    Texts().SetAliases(kAliases);
    kit::Build(*this, AdvGroupBox1, std::span<const kit::TCtl<P>>(kLayout), &Texts());
    // The delay row exists only in this case, which is why CBoxProtokollChange tests
    // LabelTrblDelay for null before using it.
    if (Ctx().SoAktiv != 0)
        kit::Build(*this, AdvGroupBox1, std::span<const kit::TCtl<P>>(kTrblDelay), &Texts());
    ApplyTexts();
    // Both captions are fetched once, because the protocol handler switches the same label between
    // them. They must be there before its first call.
    txtWegNr_ = Text("LabelWegNr");
    txtWegNrDuWa_ = Text("LabelWegNrDuWa");
    // The layout creates this panel hidden. It depends on the customer setting alone, not on the
    // device type.
    PanelSMSServer->SetVisible(Doc().CfgKunde.UseSms != 0);
    Binding(CBoxProtokoll).OnChange([this] { CBoxProtokollChange(); });
    LoadStore(0);
    if (IsIsdnDevice(Doc().CfgData.Geraet.DevTyp)) {
        LabelWeg->SetCaption(Ctx().Text("MainForm", "JQTYP_ISDN"));
        PanelISDN->SetVisible(true);
        // Called by hand after the load, so that the caption and the enabled fields match the
        // protocol just loaded.
        CBoxProtokollChange();
    }
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    Doc().FramesReady = 1;
}

// Works on the panels, so the fields inside keep the states the protocol gave them and show them
// again once the panels are enabled.
void TFrame_WegISDN::EnableControls(bool enable) {
    PanelISDN->SetEnabled(enable);
    PanelSMSServer->SetEnabled(enable);
}

// The record may now hold another protocol, so the dependent caption and fields are brought into
// line after the load.
void TFrame_WegISDN::Reload() {
    LoadStore(0);
    CBoxProtokollChange();
}

void TFrame_WegISDN::CBoxProtokollChange() {
    const int item = CBoxProtokoll->ItemIndex();
    // Item 2 has a caption of its own and all others share the second one. Item 0 also disables
    // the fields below: item 1 gives the shared caption with open fields, item 0 the same caption
    // with locked ones.
    LabelWegNr->SetCaption(item == 2 ? txtWegNr_ : txtWegNrDuWa_);
    Gf().SetTreeViewFontRed();
    const bool on = item != 0;
    for (TControl* c : std::initializer_list<TControl*>{
             EditWegNr, EditFreischalt[0], EditFreischalt[1], EditFreischalt[2], EditSMSServAbs1, LabelWegNr,
             LabelFreischalt[0], LabelFreischalt[1], LabelFreischalt[2], LabelSMSServAbs})
        c->SetEnabled(on);
    // Null unless the constructor built the delay row.
    if (LabelTrblDelay != nullptr) LabelTrblDelay->SetEnabled(on);
}

// Lets the page be created through the base type, without the caller knowing the class. The page
// is handed to `owner` at its making.
TCfgPage* MakeWegISDNPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_WegISDN(owner, args);
}
