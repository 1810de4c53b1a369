/*
 * Builds a list of PPP destination rows and arranges it as a scrolling page or as one row inside
 * another page. The constructor lays out the headings, spaces them by the measured width of their
 * texts, asks ppp::ListRows how many rows to make and which one an embedded list shows, and then
 * has PlaceRows position them. Loading, storing and enabling go through the rows in index order,
 * whether or not they are visible. SetCompactLayout shifts the headings from where they stand, so
 * it belongs after construction and may run only once per list.
 */
#include "ui/paths/FramePPP.h"

#include "core/CfgDocument.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/paths/FramePPPZiel.h"
#include "ui/paths/SubFrameArgs.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"
#include "vcl/Widgetset.h"

#include <algorithm>

namespace {

using kit::Into;
using kit::kCaption;
using kit::kHidden;
using kit::kTitle;
using P = TFrame_PPP;

// The pitch of the rows on the tree page: row n starts at 99 * n + 1, so row 2 starts at 199.
constexpr int kRowHeight = 99;
constexpr int kCompactShift = 202;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelPPP>, "LabelPPP", {12, 8, 500, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::LabelZielName>, "LabelZielName", {12, 45, 120, 13}, 0, -1, kCaption},
    {Into<&P::LabelVbDir>, "LabelVbDir", {136, 45, 70, 13}, 0, -1, kCaption},
    {Into<&P::LabelProtok>, "LabelProtok", {209, 45, 80, 13}, 0, -1, kCaption},
    {Into<&P::LabelAuth>, "LabelAuth", {290, 45, 90, 13}, 0, -1, kCaption},
    {Into<&P::LabelVbTime>, "LabelVbTime", {391, 45, 90, 13}, 0, -1, kCaption},
    {Into<&P::LabelEinwKnt>, "LabelEinwKnt", {487, 45, 95, 13}, 0, -1, kCaption},
    {Into<&P::LabelDns>, "LabelDns", {589, 45, 130, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::LabelIP>, "LabelIP", {734, 45, 120, 13}, 0, -1, kCaption},
    {Into<&P::ScrollBoxPPPZiel>, "ScrollBoxPPPZiel", {1, 64, 880, 545}},
};
// clang-format on

} // namespace

TFrame_PPP::TFrame_PPP(TComponent* owner, ppp::TListKind kind, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::PPP)), kind_(kind) {
    // Stays 0 while the headings and rows are made; the last line sets it to 1 whatever it was
    // before.
    Doc().FramesReady = 0;
    SetName("Frame_PPP");
    SetBounds(0, 0, 890, 615);
    AdvGroupBox1->SetBounds(0, 0, 882, 615);
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    ApplyTexts();
    // A wide space after a heading's text, three spaces, or two headings read as one.
    const int gap = ShownTextWidth(*LabelProtok, "x   x") - ShownTextWidth(*LabelProtok, "xx");
    const int protocol = ShownTextWidth(*LabelProtok, LabelProtok->Caption());
    if (protocol > 0) LabelProtok->SetWidth(protocol + gap);
    // With a protocol text 60 wide and a gap of 9, a heading at 209 puts this one at 278. If the
    // text measures 0, the heading's set width plus 3 is used instead.
    LabelAuth->SetLeft(LabelProtok->Left() + (protocol > 0 ? protocol + gap : LabelProtok->Width() + 3));
    // Moves only to the right: the heading keeps its place unless the text before it, with its
    // gap, reaches further.
    LabelVbTime->SetLeft(
        std::max(LabelVbTime->Left(), LabelAuth->Left() + ShownTextWidth(*LabelAuth, LabelAuth->Caption()) + gap));

    const std::uint32_t dev = Doc().CfgData.Geraet.DevTyp;
    const std::uint32_t sub = Doc().CfgData.Geraet.DevSubTyp;
    const ppp::TListRows layout = ppp::ListRows(dev, sub, kind_);
    shown_ = layout.Shown;
    TFramePPP_Ziel::TSpec spec;
    // The captions are read after ApplyTexts, so the rows get the same wording as the headings.
    spec.Kind = kind_;
    spec.IpCaption = LabelIP->Caption();
    spec.DnsCaption = LabelDns->Caption();
    for (int i = 0; i < layout.Count; ++i) {
        spec.Row = i;
        rows_.push_back(new TFramePPP_Ziel(this, spec, SubFrameArgs(*this)));
    }
    PlaceRows();
    // An empty key means the row gets no default name from here.
    for (int i = 0; i < layout.Count; ++i)
        if (const std::string key = ppp::DefaultNameKey(dev, sub, kind_, i, layout.Count); !key.empty())
            rows_[static_cast<std::size_t>(i)]->SetDefaultName(Text(key));
    LabelDns->SetVisible(ppp::ShowsDnsColumn(dev, sub));
    Doc().FramesReady = 1;
}

// The rows are deleted here, while this frame's members and base classes still exist.
TFrame_PPP::~TFrame_PPP() {
    for (TFramePPP_Ziel* row : rows_)
        delete row;
}

// A negative shown_ means no row is shown. Otherwise it indexes rows_ unchecked, so it must be
// below the number of rows made.
TFramePPP_Ziel* TFrame_PPP::ShownRow() const {
    return shown_ >= 0 ? rows_[static_cast<std::size_t>(shown_)] : nullptr;
}

void TFrame_PPP::PlaceRows() {
    const std::uint32_t dev = Doc().CfgData.Geraet.DevTyp;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        TFramePPP_Ziel* row = rows_[i];
        const int n = static_cast<int>(i);
        if (kind_ == ppp::TListKind::TreePage) {
            row->SetParent(ScrollBoxPPPZiel);
            row->SetBounds(1, kRowHeight * n + 1, row->Width(), row->Height());
            // A hidden row still takes up its slot, because the position comes from the index
            // alone.
            row->SetVisible(!ppp::TreePageHidesRow(dev, n));
            continue;
        }
        // An embedded list shows its one row where the rows begin, the others hidden.
        row->SetParent(AdvGroupBox1);
        row->SetBounds(ScrollBoxPPPZiel->Left(), ScrollBoxPPPZiel->Top(), row->Width(), row->Height());
        // With shown_ at -1 no index matches and every row stays hidden.
        row->SetVisible(n == shown_);
    }
    if (kind_ != ppp::TListKind::TreePage) ScrollBoxPPPZiel->SetVisible(false);
}

void TFrame_PPP::LoadStore(int dir) {
    if (dir == 0) {
        for (TFramePPP_Ziel* row : rows_)
            row->LoadStore(0);
        return;
    }
    if (StoreLocked()) return;
    // Cleared first, so that an error left by an earlier store does not stop this one after its
    // first row.
    Doc().StoreError = 0;
    for (TFramePPP_Ziel* row : rows_) {
        row->LoadStore(1);
        // The rows before the refusing one have already run their store; nothing here takes that
        // back.
        if (Doc().StoreError != 0) return;
    }
}

void TFrame_PPP::SetCompactLayout(int mode) {
    LabelPPP->SetLeft(6);
    TFont font = LabelPPP->Font();
    font.Size = 10;
    LabelPPP->SetFont(font);
    LabelZielName->SetVisible(false);
    LabelVbDir->SetVisible(false);
    LabelEinwKnt->SetVisible(mode == 3);
    const bool ipPage = mode == 3;
    // The offsets are subtracted from the current positions: LabelIP at 734 goes to 617 in mode 3
    // and to 602 otherwise.
    const struct {
        TLabel* label;
        int by;
    } moves[] = {{LabelProtok, kCompactShift}, {LabelAuth, kCompactShift},     {LabelVbTime, 187},
                 {LabelEinwKnt, 172},          {LabelDns, ipPage ? 157 : 172}, {LabelIP, ipPage ? 117 : 132}};
    for (const auto& m : moves)
        m.label->SetLeft(m.label->Left() - m.by);
    if (TFramePPP_Ziel* row = ShownRow()) row->SetCompactLayout(kCompactShift, mode);
}

void TFrame_PPP::EnableRows(bool enable) {
    for (TFramePPP_Ziel* row : rows_)
        row->EnableControls(enable);
}

TCfgPage* MakePPPPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_PPP(owner, ppp::TListKind::TreePage, args);
}
