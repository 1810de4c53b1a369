/*
 * Builds one row of the port-forwarding page and moves its values to and from a single record. The
 * plain controls come from a table and go through the kit's bindings, while the internal address
 * is a separate entry frame, created afterwards and placed from the external port's edit. Both use
 * the row's public record index, so the owner can point the row at another record before a store.
 * While the user types, only the port texts are tidied; the record changes on a store.
 */
#include "ui/ipnet/FramePortForwardingRecord.h"

#include "core/CfgDocument.h"
#include "core/PortForwardRules.h"
#include "core/fields/PortForward.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace {

namespace F = fields::PortForward;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using R = TFramePortFwdRec;

// clang-format off
constexpr kit::TCtl<R> kRow[] = {
    {Into<&R::ChBoxAktiv>, "ChBoxAktiv", {1, 6, 17, 17}, F::Active, 0, kHidden},
    {Into<&R::CoBoxProtokoll>, "CoBoxProtokoll", {5, 4, 53, 21}, F::Protocol, 1, kDropDownList},
    {Into<&R::EditPort1>, "EditPort1", {70, 4, 40, 21}, Entry(F::ExtPort).Limited(5), 2},
    {Into<&R::LabelTxt1>, "LabelTxt1", {117, 7, 16, 13}, 0, -1, kCaption},
    {Into<&R::EditPort2>, "EditPort2", {271, 4, 40, 21}, Entry(F::IntPort).Limited(5), 4},
    {Into<&R::ButtonDel>, "ButtonDel", {317, 4, 75, 21}, 0, 5, kCaption},
};
// clang-format on

/// The address entry lies this far right of the external port.
constexpr int kEntryGap = 27;

} // namespace

TFramePortFwdRec::TFramePortFwdRec(TCfgPage& page, int recordIndex)
    : kit::TKitFrame(page, "PortForWarding"), RecordIndex(recordIndex) {
    // The guard lives until the constructor ends, so what is set here counts as filling and not as
    // a change by the user.
    const kit::TPageKit::TFillGuard fill(Kit());
    SetBounds(0, 0, 400, 31);
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    // The background covers the whole row, its top pixel line above it.
    AdvSmoothPanel1->SetBounds(0, -1, 400, 32);
    AdvSmoothPanel1->SetCaption("");
    // The styled background only shows with a style; the plain look has the group box alone.
    AdvSmoothPanel1->SetVisible(false);
    PanelGround = new TAdvGroupBox(this);
    PanelGround->SetName("PanelGround");
    PanelGround->SetParent(this);
    PanelGround->SetBounds(0, 0, 397, 29);
    // The address of RecordIndex is passed, not its value, so the bindings follow when the page
    // renumbers the row.
    kit::Build(*this, PanelGround, kRow, &Texts(), &RecordIndex);
    Texts().Apply(*this);
    AddrEntry = ipnetui::MakeIpEntry(page, this, PanelGround,
                                     {"FOwnAdr", "PortForWarding", "", ipnetui::kAlt0000, "MsgIPAdrError"},
                                     ipnetui::FieldAt(page, F::IpAdr, 0, 0, &RecordIndex),
                                     EditPort1->Left() + EditPort1->Width() + kEntryGap, 4);
    AddrEntry->TabOrder = 3;
    for (TEdit* edit : {EditPort1, EditPort2})
        Bindings().Find(edit)->OnChange([this, edit] { EditPortChange(edit); });
    EditPort1->OnExit = Bind(this, &TFramePortFwdRec::EditPort1Exit);
}

bool TFramePortFwdRec::LoadStore(int dir) {
    if (dir == 0) {
        Bindings().Load();
        AddrEntry->LoadStore(0);
        return true;
    }
    if (!Bindings().Store()) return false;
    // The address is written only after the bound controls were accepted. StoreError is not
    // cleared here: the caller must zero it first, or an old refusal makes this row fail too.
    AddrEntry->LoadStore(1);
    return Doc().StoreError == 0;
}

void TFramePortFwdRec::EditPortChange(TEdit* edit) {
    const std::string normal = ipnet::NormalizedPortText(edit->Text());
    // Setting the text can raise the change event again; this comparison ends the chain once the
    // text is in its normal form.
    if (normal == edit->Text()) return;
    edit->SetText(normal);
    // The caret stays behind the digits, so that typing on after a "0" replaces it.
    edit->SetSelStart(static_cast<int>(normal.size()));
}

void TFramePortFwdRec::EditPort1Exit(TObject*) {
    // With external port 8080, an internal port that is empty or "0" becomes 8080, while an
    // internal 80 stays.
    if (EditPort2->Text().empty() || EditPort2->Text() == "0") EditPort2->SetText(EditPort1->Text());
}
