/*
 * Builds a page of one to four destination rows stacked in a scroll box and passes loading,
 * checking and storing on to them. The rows edit their own records; the page adds what no single
 * row can see, that two of them share a name or an address and port. A store has two halves:
 * CheckStore compares the rows and runs their checks, and AfterStore then lets them write. The
 * order matters because a row's store repeats none of those checks.
 */
#include "ui/dest/FrameIpGMA.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "ui/dest/FrameIpGMAZiel.h"
#include "ui/dest/ServerAddressEntry.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <memory>

namespace {

using kit::Into;
using GmaPage = TFrame_IpGMA;

// clang-format off
constexpr kit::TCtl<GmaPage> kIpGmaPage[] = {
    {Into<&GmaPage::LabelAllg>, "LabelAllg", {4, 4, 300, 13}, 0, -1, kit::kCaption | kit::kHidden},
    {Into<&GmaPage::ScrollBoxZiel>, "ScrollBoxZiel", {4, 4, TFrameIpGma_Ziel::kWidth + 4, TFrameIpGma_Ziel::kHeight + 4}},
};
// clang-format on

} // namespace

// A Module of 0 gives one row and a Module of 9 gives four.
TFrame_IpGMA::TFrame_IpGMA(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(THostedPage::IpGMA)), count_(std::clamp(args.Module, 1, kMaxRows)) {
    const TFillGuard fill(Kit());
    SetName("FrameIpGMA");
    kit::Build(*this, AdvGroupBox1, kIpGmaPage, &Texts());
    ApplyTexts();
    // The group type the interface page chose, which it wrote into the record at once.
    const std::uint32_t groupType = Doc().CfgData.Geraet.GrpTyp;
    // Slots from count_ upwards stay null, so a loop that calls into the rows must stop at count_.
    // The tops are multiples of the row height of 150: the third row starts at 300.
    for (int k = 0; k < count_; ++k) {
        auto* row = new TFrameIpGma_Ziel(*this, k, groupType);
        row->SetParent(ScrollBoxZiel);
        row->SetLeft(0);
        row->SetTop(TFrameIpGma_Ziel::kHeight * k);
        row->TabOrder = k;
        Rows[k] = row;
    }
    // Room for the box's frame, so that the rows need no scroll bars.
    ScrollBoxZiel->SetHeight(TFrameIpGma_Ziel::kHeight * count_ + 4);
    // With one row the scroll box is 560 wide and 154 high, which makes the page 568 by 162.
    const int width = ScrollBoxZiel->Left() + ScrollBoxZiel->Width() + 4;
    const int height = ScrollBoxZiel->Top() + ScrollBoxZiel->Height() + 4;
    SetBounds(0, 0, width, height);
    AdvGroupBox1->SetBounds(0, 0, width, height);
    if (Doc().CfgKunde.ViewOnly == 1) AdvGroupBox1->SetEnabled(false);
    LoadStore(0);
}

TFrame_IpGMA::~TFrame_IpGMA() {
    for (TFrameIpGma_Ziel*& row : Rows) {
        delete row;
        row = nullptr;
    }
}

void TFrame_IpGMA::AfterLoad() {
    for (int k = 0; k < count_; ++k)
        Rows[k]->LoadStore(0);
}

bool TFrame_IpGMA::CrossCheck() {
    // Unnamed rows may repeat. The first hit has the lower row as i, so equal names in rows 2 and
    // 4 give a message that starts with 2.
    for (int i = 0; i < count_; ++i) {
        const std::string& name = Rows[i]->EditName1->Text();
        if (name.empty()) continue;
        for (int j = 0; j < count_; ++j)
            if (j != i && Rows[j]->EditName1->Text() == name) {
                Refuse(std::to_string(i + 1) + Ctx().MsgAllgText("MsgDoppelteNamen"));
                return false;
            }
    }
    // One host may appear twice with ports 3000 and 3001. HasAddress is asked first because blank
    // octet fields join to three dots, not to an empty text.
    for (int i = 0; i < count_; ++i) {
        if (Rows[i]->EditName1->Text().empty() || !Rows[i]->Address().HasAddress()) continue;
        const std::string address = Rows[i]->AddressText();
        for (int j = 0; j < count_; ++j)
            if (j != i && Rows[j]->AddressText() == address &&
                Rows[j]->EditPort->Text() == Rows[i]->EditPort->Text()) {
                Refuse(Text("MsgSameAdrPort"));
                return false;
            }
    }
    return true;
}

bool TFrame_IpGMA::CheckStore() {
    if (!CrossCheck()) return false;
    // The rows' checks write the octets before they refuse; a refusal takes back all of it.
    const auto before = std::make_unique<TCfgData>(Doc().CfgData);
    for (int k = 0; k < count_; ++k)
        if (!Rows[k]->Check()) {
            Doc().CfgData = *before;
            return false;
        }
    return true;
}

void TFrame_IpGMA::AfterStore() {
    for (int k = 0; k < count_; ++k)
        Rows[k]->LoadStore(1);
}

// The entry is switched first and the row refilled after it, so that the record's address lands in
// the controls now in use.
void TFrame_IpGMA::UpdateLayout() {
    for (int k = 0; k < count_; ++k) {
        Rows[k]->UpdateAddressEntry();
        Rows[k]->LoadStore(0);
    }
}

void TFrame_IpGMA::EnableControls(bool enable) {
    AdvGroupBox1->SetEnabled(enable);
    for (int k = 0; k < count_; ++k)
        if (TFrameIP_Adr* f = Rows[k]->Address().OctetFrame()) f->EnableControls(enable ? 1 : 0);
}

TCfgPage* MakeIpGMAPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_IpGMA(owner, args);
}
