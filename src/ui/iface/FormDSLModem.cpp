/*
 * Edits the DslModem record of the configuration document in a dialog. The constructor builds the
 * controls, fills the lists and loads the record; LoadStore carries the values either way, its
 * argument choosing the direction. Edits pass through the change handlers, which clamp numbers or
 * reapply the enabling rules and end in Changed. The enabled state of ButtonStore doubles as the
 * mark of unstored edits: Changed sets it, LoadStore clears it, and FormClose reads it to decide
 * whether to ask.
 */
#include "ui/iface/FormDSLModem.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "rtl/Dialogs.h"
#include "ui/iface/DialogNumbers.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <cstdint>

namespace {

using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using DslP = TFormDSLModem;

constexpr kit::TCtl<DslP> kDslLayout[] = {
    {Into<&DslP::LabelModemTyp>, "LabelModemTyp", {12, 15, 140, 14}, 0, -1, kCaption},
    {Into<&DslP::CBoxDslTyp>, "CBoxDslTyp", {160, 12, 180, 21}, 0, 0, kDropDownList},
    {Into<&DslP::LabelVci>, "LabelVci", {12, 50, 140, 14}, 0, -1, kCaption},
    {Into<&DslP::EditVci>, "EditVci", {160, 47, 70, 21}, 5, 1},
    {Into<&DslP::LabelVpi>, "LabelVpi", {12, 77, 140, 14}, 0, -1, kCaption},
    {Into<&DslP::EditVpi>, "EditVpi", {160, 74, 70, 21}, 4, 2},
    {Into<&DslP::LabelAtmEncap>, "LabelAtmEncap", {12, 104, 140, 14}, 0, -1, kCaption},
    {Into<&DslP::CBoxAtmEncap>, "CBoxAtmEncap", {160, 101, 180, 21}, 0, 3, kDropDownList},
    {Into<&DslP::LabelDslModeProtEncap>, "LabelDslModeProtEncap", {12, 131, 140, 14}, 0, -1, kCaption},
    {Into<&DslP::CBoxDslModeProtEncap>, "CBoxDslModeProtEncap", {160, 128, 180, 21}, 0, 4, kDropDownList},
    {Into<&DslP::LabelDslAnnex>, "LabelDslAnnex", {12, 158, 140, 14}, 0, -1, kCaption},
    {Into<&DslP::CBoxDslAnnex>, "CBoxDslAnnex", {160, 155, 180, 21}, 0, 5, kDropDownList},
    {Into<&DslP::ButtonOK>, "ButtonOK", {12, 200, 100, 25}, 0, 6, kCaption},
    {Into<&DslP::ButtonStore>, "ButtonStore", {120, 200, 100, 25}, 0, 7, kCaption},
};

constexpr kit::TAlias kDslAliases[] = {{"ButtonOK", "ButtonOk"}};

/// The item of a list value; -1 (no item) for a value the list does not have.
int ItemOf(std::uint32_t value, int count) {
    // Comparing as unsigned sends every oversized value to -1: with count 3, value 2 gives item 2,
    // while 3 and 0xFFFFFFFF give no item.
    return value < static_cast<std::uint32_t>(count) ? static_cast<int>(value) : -1;
}

/// A list's item as the word to store; `fallback` (the new-configuration value) when the list
/// shows none.
std::uint32_t WordOf(const TComboBox* box, std::uint32_t fallback) {
    // The test comes before the cast because -1 would turn into 0xFFFFFFFF and be stored.
    return box->ItemIndex() >= 0 ? static_cast<std::uint32_t>(box->ItemIndex()) : fallback;
}

} // namespace

TFormDSLModem::TFormDSLModem(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf)
    : TForm(owner), doc_(doc), ctx_(ctx), gf_(gf),
      texts_(std::make_unique<kit::TPageTexts>(ctx.Texts(), "FormDSLModem")) {
    // While FramesReady is 0, Changed does not enable ButtonStore, so filling the controls does
    // not count as an edit to store; it becomes 1 after the load.
    doc_.FramesReady = 0;
    SetName("FormDSLModem");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(352, 237);
    BuildControls();
    ApplyStyle();
    texts_->SetAliases(kDslAliases);
    SetCaption(texts_->Text("FormName"));
    texts_->Apply(*this);
    // An item's position is the value kept in the record, so the order of these texts must stay.
    // The lists are filled before LoadStore selects from them.
    texts_->Items(CBoxDslTyp->Items(), {"ModemTypOhne", "ModemTypDatus", "ModemTypDSL1"});
    texts_->Items(CBoxDslModeProtEncap->Items(), {"DslModePPPoE", "DslModePPPoA"});
    texts_->Items(CBoxDslAnnex->Items(), {"DslAnnexA", "DslAnnexB", "DslAnnexJ"});
    texts_->Items(CBoxAtmEncap->Items(), {"DslAtmEncapLLC", "DslAtmEncapVC"});
    CBoxDslTyp->SetItemIndex(0);
    CBoxDslModeProtEncap->SetItemIndex(0);
    CBoxDslAnnex->SetItemIndex(0);
    CBoxAtmEncap->SetItemIndex(1);
    LoadStore(0);
    doc_.FramesReady = 1;
}

// Defaulted here, where PageTexts.h is included, because destroying texts_ needs the complete
// type.
TFormDSLModem::~TFormDSLModem() = default;

void TFormDSLModem::BuildControls() {
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    kit::Build(*this, AdvSmoothPanel1, kDslLayout, texts_.get());
    CBoxDslModeProtEncap->OnChange = Bind(this, &TFormDSLModem::CBoxDslModeProtEncapChange);
    // These three share one handler, so a change of annex or encapsulation reapplies the enabling
    // rules as well.
    for (TComboBox* box : {CBoxDslTyp, CBoxDslAnnex, CBoxAtmEncap})
        box->OnChange = Bind(this, &TFormDSLModem::CBoxDslTypChange);
    EditVpi->OnChange = Bind(this, &TFormDSLModem::EditVpiChange);
    EditVci->OnChange = Bind(this, &TFormDSLModem::EditVciChange);
    for (TEdit* e : {EditVci, EditVpi})
        e->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigitsW(key); };
    ButtonStore->OnClick = Bind(this, &TFormDSLModem::ButtonStoreClick);
    ButtonOK->OnClick = Bind(this, &TFormDSLModem::ButtonOKClick);
    ButtonOK->Default = true;
    OnClose = Bind(this, &TFormDSLModem::FormClose);
    OnResize = [this](TObject*) { ApplyStyle(); };
}

void TFormDSLModem::ApplyStyle() {
    AdvFormStyler1->SetStyle(static_cast<int>(ctx_.StyleIndex));
    AdvSmoothPanel1->SetBounds(0, 0, ClientWidth(), ClientHeight());
    AdvSmoothPanel1->SetVisible(true);
}

int TFormDSLModem::SelectedType() const {
    return CBoxDslTyp->ItemIndex();
}

void TFormDSLModem::LoadStore(int dir) {
    TCfgDslModem& m = doc_.CfgData.DslModem;
    if (dir == 0) {
        CBoxDslTyp->SetItemIndex(ItemOf(m.Typ, 3));
        EditVci->SetText(iface::Decimal(m.Vci));
        EditVpi->SetText(iface::Decimal(m.Vpi));
        CBoxAtmEncap->SetItemIndex(ItemOf(m.AtmEncap, 2));
        CBoxDslAnnex->SetItemIndex(ItemOf(m.Annex, 3));
        CBoxDslModeProtEncap->SetItemIndex(ItemOf(m.ModeProtEncap, 2));
        ButtonStore->SetEnabled(false);
        // Comes after all lists are set, since ModeRule reads the protocol list and may replace
        // the encapsulation just loaded: a record with ModeProtEncap 1 and AtmEncap 0 shows
        // encapsulation item 1.
        UpdateByType(SelectedType());
        return;
    }
    // A view-only configuration returns before the record or StoreError is touched.
    if (doc_.CfgKunde.ViewOnly != 0) return;
    doc_.StoreError = 0;
    // A list without an item (a value a damaged file held) stores the new-configuration value.
    m.Typ = WordOf(CBoxDslTyp, 0);
    // An empty field is stored as 0, because ParseDecimal returns nothing for it.
    m.Vci = iface::ParseDecimal(EditVci->Text(), 65535).value_or(0);
    m.Vpi = iface::ParseDecimal(EditVpi->Text(), 255).value_or(0);
    m.AtmEncap = WordOf(CBoxAtmEncap, 1);
    m.Annex = WordOf(CBoxDslAnnex, 1);
    m.ModeProtEncap = WordOf(CBoxDslModeProtEncap, 0);
    ButtonStore->SetEnabled(false);
}

void TFormDSLModem::UpdateByType(int type) {
    if (type == 2) type = 0;
    const bool on = type == 1;
    for (TControl* c :
         std::initializer_list<TControl*>{EditVci, EditVpi, CBoxAtmEncap, CBoxDslAnnex, CBoxDslModeProtEncap})
        c->SetEnabled(on);
    // Must follow the loop, which enables CBoxAtmEncap for type 1; ModeRule locks it again when
    // protocol item 1 is selected.
    ModeRule();
    // Stands last so that view-only overrides whatever was enabled above.
    if (doc_.CfgKunde.ViewOnly == 1) EnableControls(false);
}

void TFormDSLModem::EnableControls(bool enable) {
    for (TControl* c : std::initializer_list<TControl*>{CBoxDslTyp, EditVci, EditVpi, CBoxAtmEncap,
                                                        CBoxDslAnnex, CBoxDslModeProtEncap, ButtonStore})
        c->SetEnabled(enable);
    // Stays usable even when the rest is locked, so that a view-only dialog can still be closed
    // with it.
    ButtonOK->SetEnabled(true);
}

// Protocol item 1 fixes the encapsulation at item 1 and locks its list. Going back to item 0
// unlocks the list for type 1 only and leaves item 1 selected, as the earlier choice is not
// remembered.
void TFormDSLModem::ModeRule() {
    if (CBoxDslModeProtEncap->ItemIndex() == 1) {
        CBoxAtmEncap->SetItemIndex(1);
        CBoxAtmEncap->SetEnabled(false);
        return;
    }
    if (SelectedType() == 1) CBoxAtmEncap->SetEnabled(true);
}

void TFormDSLModem::Changed() {
    gf_.SetCfgModified();
    if (doc_.FramesReady == 1 && doc_.CfgKunde.ViewOnly != 1) ButtonStore->SetEnabled(true);
}

void TFormDSLModem::CBoxDslModeProtEncapChange(TObject*) {
    ModeRule();
    Changed();
}

void TFormDSLModem::CBoxDslTypChange(TObject*) {
    UpdateByType(SelectedType());
    Changed();
}

// Rewrites the field as a plain number within 0 to max: for 65535, "70000" becomes "65535", "007"
// becomes "7" and an empty field "0". Clamping the result again gives the same text, so a change
// event raised by SetText settles.
void TFormDSLModem::ClampNumber(TEdit* edit, unsigned max) {
    const std::string t = edit->Text();
    // Digits only reach here by typing; a pasted text that is no number becomes 0, in view.
    std::uint32_t v = 0;
    // Parsing uses the full 32-bit limit, so digits beyond it, such as "99999999999", return
    // nothing and fall to max instead of 0.
    if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos)
        v = iface::ParseDecimal(t).value_or(max);
    if (v > max) v = max;
    edit->SetText(iface::Decimal(v));
}

void TFormDSLModem::EditVpiChange(TObject*) {
    ClampNumber(EditVpi, 255);
    Changed();
}

void TFormDSLModem::EditVciChange(TObject*) {
    ClampNumber(EditVci, 65535);
    Changed();
}

void TFormDSLModem::ButtonStoreClick(TObject*) {
    LoadStore(1);
}

// Stores nothing itself: Close leads to FormClose, which asks about unstored edits and may keep
// the dialog open.
void TFormDSLModem::ButtonOKClick(TObject*) {
    SetModalResult(mrOk);
    Close();
}

void TFormDSLModem::FormClose(TObject*, TCloseAction& Action) {
    if (!ButtonStore->Enabled()) return;
    const int answer =
        rtl::MsgBox(texts_->Text("MsgStoreError"), Caption(), rtl::MB_YESNOCANCEL | rtl::MB_ICONQUESTION);
    if (answer == rtl::IDCANCEL) {
        Action = TCloseAction::caNone;
        return;
    }
    // "No" lets the dialog close with the record as it was last stored.
    if (answer != rtl::IDYES) return;
    LoadStore(1);
    if (doc_.StoreError != 0) Action = TCloseAction::caNone;
}
