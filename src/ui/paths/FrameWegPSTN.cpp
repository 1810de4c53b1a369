/*
 * Builds the analogue telephone path page from a table of controls and exchanges it with the
 * document. The constructor makes the controls, loads the record and only then applies the on/off
 * rule, because that rule reads the combo the load has set; Reload repeats the load and the rule.
 * For a store, CheckStore puts the ring count in order. The line-parameter button stores the page
 * first and opens its dialog only when no store error is left.
 */
#include "ui/paths/FrameWegPSTN.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/PathRules.h"
#include "core/ProgramContext.h"
#include "core/fields/WegPSTN.h"
#include "ui/iface/FormLtgPara.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <initializer_list>

namespace {

namespace F = fields::WegPSTN;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kTitle;
using P = TFrame_WegPSTN;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelWeg>, "LabelWeg", {12, 8, 500, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::PanelPSTN>, "PanelPSTN", {8, 44, 430, 180}, 0, -1, kHidden},
    {Into<&P::LabelPstnActiv>, "LabelPstnActiv", {12, 24, 170, 13}, 0, -1, kCaption | kit::kDisabled, "PanelPSTN"},
    {Into<&P::CBoxPSTNActiv>, "CBoxPSTNActiv", {200, 20, 200, 21}, F::Aktiv, 0, kDropDownList | kit::kDisabled, "PanelPSTN"},
    {Into<&P::LabelPstnAmth>, "LabelPstnAmth", {12, 52, 170, 13}, 0, -1, kCaption, "PanelPSTN"},
    {Into<&P::EditAmtshPSTN>, "EditAmtshPSTN", {200, 48, 80, 21}, Entry(F::Amtshol).Limited(6), 1, 0, "PanelPSTN"},
    {Into<&P::LabelRingCnt>, "LabelRingCnt", {12, 78, 177, 35}, F::RingCnt, -1, kCaption, "PanelPSTN"},
    {Into<&P::EditRingCnt>, "EditRingCnt", {200, 82, 40, 21}, Entry(F::RingCnt).Limited(2), 2, 0, "PanelPSTN"},
    {Into<&P::ChBoxHTon>, "ChBoxHTon", {12, 116, 300, 17}, F::HTon, 3, kCaption, "PanelPSTN"},
    {Into<&P::ButtonLtgPara>, "ButtonLtgPara", {12, 144, 200, 25}, 0, 4, kCaption, "PanelPSTN"},
    {Into<&P::PanelSMSServer>, "PanelSMSServer", {8, 234, 430, 84}, 0, -1, kHidden},
    {Into<&P::LabelSMSServer>, "LabelSMSServer", {12, 22, 300, 13}, 0, -1, kCaption, "PanelSMSServer"},
    {Into<&P::LabelSMSServAbs>, "LabelSMSServAbs", {12, 52, 170, 13}, F::SMSServAbs, -1, kCaption, "PanelSMSServer"},
    {Into<&P::EditSMSServAbs1>, "EditSMSServAbs1", {200, 48, 200, 21}, Entry(F::SMSServAbs).Limited(16), 0, 0, "PanelSMSServer"},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {{"LabelWeg", "WegCfg"}, {"ButtonLtgPara", "BLtgPara"}};

} // namespace

TFrame_WegPSTN::TFrame_WegPSTN(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::WegPSTN)) {
    // FramesReady stays 0 until the constructor's last line, so code that asks for it can tell a
    // page under construction from a finished one.
    Doc().FramesReady = 0;
    SetName("Frame_WegPSTN");
    SetBounds(0, 0, 859, 635);
    AdvGroupBox1->SetBounds(0, 0, 859, 635);
    Texts().SetAliases(kAliases);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    ApplyTexts();
    LabelRingCnt->WordWrap = true;
    // Decided once from the customer option and the device type; neither Reload nor the switch
    // touches this panel's visibility.
    PanelSMSServer->SetVisible(Doc().CfgKunde.UseSms != 0 && Doc().CfgData.Geraet.DevTyp != 3);
    Binding(CBoxPSTNActiv).OnChange([this] { CBoxPSTNActivChange(); });
    ButtonLtgPara->OnClick = Bind(this, &TFrame_WegPSTN::ButtonLtgParaClick);
    LoadStore(0);
    // The layout builds the path panel hidden and its switch disabled. Types up to 8 undo both
    // here; with type 9 the panel stays hidden and the switch disabled.
    if (Doc().CfgData.Geraet.DevTyp <= 8) {
        LabelWeg->SetCaption(Ctx().Text("MainForm", "JQTYP_PSTN"));
        PanelPSTN->SetVisible(true);
        CBoxPSTNActiv->SetEnabled(true);
        LabelPstnActiv->SetEnabled(true);
        CBoxPSTNActivChange();
    }
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
    Doc().FramesReady = 1;
}

// Only the two panels are switched. The controls' own enabled flags, which follow the path's
// switch, are left as CBoxPSTNActivChange set them.
void TFrame_WegPSTN::EnableControls(bool enable) {
    PanelPSTN->SetEnabled(enable);
    PanelSMSServer->SetEnabled(enable);
}

void TFrame_WegPSTN::Reload() {
    LoadStore(0);
    CBoxPSTNActivChange();
}

bool TFrame_WegPSTN::CheckStore() {
    // An empty ring count or 0 is 2, and the edit shows what is stored.
    const TFillGuard fill(Kit());
    EditRingCnt->SetText(paths::RingCountText(EditRingCnt->Text()));
    return true;
}

// Item 0 of the combo means off and any other index means on. It is called after each fill as well
// as on the user's change, so it must not alter values, only what is enabled.
void TFrame_WegPSTN::CBoxPSTNActivChange() {
    const bool on = CBoxPSTNActiv->ItemIndex() != 0;
    for (TControl* c : std::initializer_list<TControl*>{EditAmtshPSTN, LabelPstnAmth, EditRingCnt,
                                                        LabelRingCnt, ChBoxHTon, ButtonLtgPara})
        c->SetEnabled(on);
    Gf().SetTreeViewFontRed();
}

void TFrame_WegPSTN::ButtonLtgParaClick(TObject*) {
    LoadStore(1);
    if (Doc().StoreError != 0) return;
    TLtgParaHost host;
    host.Save = [this] {
        if (Host() != nullptr) Host()->SaveCfg();
    };
    // The dialog's help topic while it is open; the page's own again when it closes.
    host.SetHelpContext = [this](int context) {
        // A context of 1 asks for the page's own topic; any other number is passed on unchanged.
        if (Host() != nullptr) Host()->SetHelpContext(context == 1 ? Info()->HelpContext : context);
    };
    // ShowModal returns only when the dialog closes, so the local `host` and the page captured in
    // its callbacks outlive their use.
    TFormLtgPara dialog(Host() != nullptr ? Host()->DialogOwner() : nullptr, Doc(), Ctx(), Gf(), host);
    dialog.ShowModal();
}

TCfgPage* MakeWegPSTNPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_WegPSTN(owner, args);
}
