/*
 * Builds a small frame of seven check boxes, each with a number shown beside it, and binds the
 * boxes to one status record of the document. The layout rows name record 0, and the constructor
 * hands recIdx_ to kit::Build so that the same table serves the other records. LoadStore moves the
 * values either way, and the page that owns the frame decides when.
 */
#include "ui/iface/FrameGMASts.h"

#include "core/CfgDocument.h"
#include "core/fields/GmaStatus.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"

#include <string>

namespace {

namespace GS = fields::GmaStatus;
using F = TFrameGMASts;
using kit::Into;
using kit::kCaption;
using kit::kDisabled;
constexpr const char* kGroup = "GroupBoxGMASts";

// The record the frame edits is its record window: the rows name record 0.
constexpr kit::TCtl<F> kStsLayout[] = {
    {Into<&F::GroupBoxGMASts>, kGroup, {0, 0, 168, 142}, 0, -1, kCaption},
    {Into<&F::LabelVirtNr>, "LabelVirtNr", {124, 4, 40, 13}, 0, -1, kit::kHidden | kCaption, kGroup},
    {Into<&F::ChBoxSum>, "ChBoxSum", {8, 18, 112, 17}, GS::Sum, 0, kCaption, kGroup},
    {Into<&F::EditSum>, "EditSum", {124, 18, 36, 17}, 4, 1, kDisabled, kGroup},
    {Into<&F::ChBoxNak>, "ChBoxNak", {8, 35, 112, 17}, GS::Nak, 2, kCaption, kGroup},
    {Into<&F::EditNak>, "EditNak", {124, 35, 36, 17}, 4, 3, kDisabled, kGroup},
    {Into<&F::ChBoxMeldBuff>, "ChBoxMeldBuff", {8, 52, 112, 17}, GS::MeldBuff, 4, kCaption, kGroup},
    {Into<&F::EditMeldBuff>, "EditMeldBuff", {124, 52, 36, 17}, 4, 5, kDisabled, kGroup},
    {Into<&F::ChBoxWegUnKrit>, "ChBoxWegUnKrit", {8, 69, 112, 17}, GS::WegUnKrit, 6, kCaption, kGroup},
    {Into<&F::EditWegUnKrit>, "EditWegUnKrit", {124, 69, 36, 17}, 4, 7, kDisabled, kGroup},
    {Into<&F::ChBoxWegKrit>, "ChBoxWegKrit", {8, 86, 112, 17}, GS::WegKrit, 8, kCaption, kGroup},
    {Into<&F::EditWegKrit>, "EditWegKrit", {124, 86, 36, 17}, 4, 9, kDisabled, kGroup},
    {Into<&F::ChBoxNetz>, "ChBoxNetz", {8, 103, 112, 17}, GS::Netz, 10, kCaption, kGroup},
    {Into<&F::EditNetz>, "EditNetz", {124, 103, 36, 17}, 4, 11, kDisabled, kGroup},
    {Into<&F::ChBoxAkku>, "ChBoxAkku", {8, 120, 112, 17}, GS::Akku, 12, kCaption, kGroup},
    {Into<&F::EditAkku>, "EditAkku", {124, 120, 36, 17}, 4, 13, kDisabled, kGroup},
};

} // namespace

TFrameGMASts::TFrameGMASts(TCfgPage& host, TWinControl* parent, int recIdx, int left, int top)
    : TKitFrame(host, "FrameGMASts"), recIdx_(recIdx >= 0 && recIdx < kRecords ? recIdx : 0) {
    // Nothing in this constructor sets the flag back, so the page that makes the frame must set it
    // to 1 after its own fill.
    Doc().FramesReady = 0;
    SetName("FrameGMAStatus");
    SetParent(parent);
    SetBounds(left, top, 168, 142);
    kit::Build(*this, this, kStsLayout, &Texts(), &recIdx_);
    Texts().Apply(*this);
    // The order of this list fixes the numbers: EditSum gets 240, EditMeldBuff 242 and EditAkku
    // 246.
    int number = 240;
    for (TEdit* e : {EditSum, EditNak, EditMeldBuff, EditWegUnKrit, EditWegKrit, EditNetz, EditAkku})
        e->SetText(std::to_string(number++));
    EnablePowerChecks(false, 0);
}

void TFrameGMASts::LoadStore(int dir) {
    if (dir == 0) Bindings().Load();
    if (dir != 1 || Doc().CfgKunde.ViewOnly != 0) return;
    // Cleared before the bindings run, so that an error from an earlier store is not taken for one
    // of this store.
    Doc().StoreError = 0;
    Bindings().Store();
}

void TFrameGMASts::ClearChecks() {
    for (TCheckBox* b :
         {ChBoxSum, ChBoxNak, ChBoxMeldBuff, ChBoxWegUnKrit, ChBoxWegKrit, ChBoxNetz, ChBoxAkku})
        b->SetChecked(false);
}

// A mode just picked in a combo comes with useGiven, because the record holds the old one until
// the next store: given 2 enables both boxes, given 0 locks them. The constructor passes false and
// 0 and so takes the stored mode.
void TFrameGMASts::EnablePowerChecks(bool useGiven, int given) {
    bool enable = false;
    if (useGiven)
        enable = given != 0;
    else if (given == 0)
        enable = Doc().CfgData.SchnittstAllg.NetzTyp != 0;
    else
        return;
    ChBoxNetz->SetEnabled(enable);
    ChBoxAkku->SetEnabled(enable);
}
