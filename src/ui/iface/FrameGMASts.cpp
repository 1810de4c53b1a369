#include "ui/iface/FrameGMASts.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Layout.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"

#include <cstdint>
#include <cstring>

namespace {

using F = TFrameGMASts;
using kit::Into;

constexpr const char* kStsSection = "FrameGMASts";
// Records lie 32 bytes apart from the start of the area; each holds seven words.
constexpr std::size_t kStsStride = 32;

constexpr kit::TCtl<F> kStsLayout[] = {
    {Into<&F::GroupBoxGMASts>, "GroupBoxGMASts", {0, 0, 168, 142}},
    {Into<&F::LabelVirtNr>, "LabelVirtNr", {124, 4, 40, 13}, 0, -1, kit::kHidden, "GroupBoxGMASts"},
    {Into<&F::ChBoxSum>, "ChBoxSum", {8, 18, 112, 17}, 0, 0, 0, "GroupBoxGMASts"},
    {Into<&F::EditSum>, "EditSum", {124, 18, 36, 17}, 4, 1, kit::kDisabled, "GroupBoxGMASts"},
    {Into<&F::ChBoxNak>, "ChBoxNak", {8, 35, 112, 17}, 0, 2, 0, "GroupBoxGMASts"},
    {Into<&F::EditNak>, "EditNak", {124, 35, 36, 17}, 4, 3, kit::kDisabled, "GroupBoxGMASts"},
    {Into<&F::ChBoxMeldBuff>, "ChBoxMeldBuff", {8, 52, 112, 17}, 0, 4, 0, "GroupBoxGMASts"},
    {Into<&F::EditMeldBuff>, "EditMeldBuff", {124, 52, 36, 17}, 4, 5, kit::kDisabled, "GroupBoxGMASts"},
    {Into<&F::ChBoxWegUnKrit>, "ChBoxWegUnKrit", {8, 69, 112, 17}, 0, 6, 0, "GroupBoxGMASts"},
    {Into<&F::EditWegUnKrit>, "EditWegUnKrit", {124, 69, 36, 17}, 4, 7, kit::kDisabled, "GroupBoxGMASts"},
    {Into<&F::ChBoxWegKrit>, "ChBoxWegKrit", {8, 86, 112, 17}, 0, 8, 0, "GroupBoxGMASts"},
    {Into<&F::EditWegKrit>, "EditWegKrit", {124, 86, 36, 17}, 4, 9, kit::kDisabled, "GroupBoxGMASts"},
    {Into<&F::ChBoxNetz>, "ChBoxNetz", {8, 103, 112, 17}, 0, 10, 0, "GroupBoxGMASts"},
    {Into<&F::EditNetz>, "EditNetz", {124, 103, 36, 17}, 4, 11, kit::kDisabled, "GroupBoxGMASts"},
    {Into<&F::ChBoxAkku>, "ChBoxAkku", {8, 120, 112, 17}, 0, 12, 0, "GroupBoxGMASts"},
    {Into<&F::EditAkku>, "EditAkku", {124, 120, 36, 17}, 4, 13, kit::kDisabled, "GroupBoxGMASts"},
};

std::uint8_t* Record(TCfgData& d, int idx) {
    return reinterpret_cast<std::uint8_t*>(&d.GmaStatus) + kStsStride * static_cast<std::size_t>(idx);
}

} // namespace

TFrameGMASts::TFrameGMASts(TCfgPage& host, TWinControl* parent, int recIdx, int left, int top)
    : TFrame(&host), host_(host), recIdx_(recIdx >= 0 && recIdx < kRecords ? recIdx : 0) {
    host.Doc().FramesReady = 0;
    SetName("FrameGMAStatus");
    SetParent(parent);
    SetBounds(left, top, 168, 142);
    kit::Build(*this, this, kStsLayout);
    TProgramContext& ctx = host.Ctx();
    GroupBoxGMASts->SetCaption(ctx.Text(kStsSection, "GroupBoxGMASts"));
    LabelVirtNr->SetCaption(ctx.Text(kStsSection, "LabelVirtNr"));
    TEdit* edits[] = {EditSum, EditNak, EditMeldBuff, EditWegUnKrit, EditWegKrit, EditNetz, EditAkku};
    for (int i = 0; i < kFlags; ++i) {
        TCheckBox* box = Box(i);
        box->SetCaption(ctx.Text(kStsSection, box->Name()));
        box->OnClick = [this](TObject*) { host_.Gf().SetCfgModified(); };
        edits[i]->SetText(std::to_string(240 + i));
    }
    EnablePowerChecks(false, 0);
}

TCheckBox* TFrameGMASts::Box(int flag) const {
    TCheckBox* const boxes[] = {ChBoxSum,     ChBoxNak,  ChBoxMeldBuff, ChBoxWegUnKrit,
                                ChBoxWegKrit, ChBoxNetz, ChBoxAkku};
    return boxes[flag];
}

void TFrameGMASts::LoadStore(int dir) {
    TCfgDocument& doc = host_.Doc();
    std::uint8_t* rec = Record(doc.CfgData, recIdx_);
    std::uint32_t flags[kFlags];
    if (dir == 0) {
        std::memcpy(flags, rec, sizeof flags);
        for (int i = 0; i < kFlags; ++i)
            Box(i)->SetChecked(flags[i] != 0);
    } else if (dir == 1) {
        if (doc.CfgKunde.ViewOnly != 0) return;
        doc.StoreError = 0;
        for (int i = 0; i < kFlags; ++i)
            flags[i] = Box(i)->Checked() ? 1 : 0;
        // Seven words only: the word after them is no part of the record.
        std::memcpy(rec, flags, sizeof flags);
    }
}

void TFrameGMASts::ClearChecks() {
    for (int i = 0; i < kFlags; ++i)
        Box(i)->SetChecked(false);
}

void TFrameGMASts::EnablePowerChecks(bool useGiven, int given) {
    bool enable = false;
    if (useGiven)
        enable = given != 0;
    else if (given == 0)
        enable = host_.Doc().CfgData.SchnittstAllg.NetzTyp != 0;
    else
        return;
    ChBoxNetz->SetEnabled(enable);
    ChBoxAkku->SetEnabled(enable);
}
