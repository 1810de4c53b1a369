/*
 * Shows the port forwarding rules as a variable list of rows and keeps those rows in step with the
 * rule records. Each row carries the index of its record, which may differ from its place in the
 * list. A load spreads the used records over the rows, reusing existing ones; a store writes the
 * rows back packed from record 0. Deleting a rule is a store without its row followed by a load.
 * Surplus rows are first hidden and set aside, and freed at the next load or with the page.
 */
#include "ui/ipnet/FramePortForwarding.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/IpOctets.h"
#include "core/PortForwardRules.h"
#include "ui/ipnet/FramePortForwardingRecord.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"
#include "vcl/Widgetset.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

using kit::Into;
using kit::kCaption;
using kit::kHidden;
using kit::kTitle;
using P = TFramePortForW;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelAllg>, "LabelAllg", {16, 16, 300, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::PanelPortfwd>, "PanelPortfwd", {16, 56, 500, 195}},
    {Into<&P::LabelAktiv>, "LabelAktiv", {20, 12, 40, 13}, 0, -1, kCaption | kHidden, "PanelPortfwd"},
    {Into<&P::LabelPrtkl>, "LabelPrtkl", {29, 12, 60, 13}, 0, -1, kCaption, "PanelPortfwd"},
    {Into<&P::LabelPort1>, "LabelPort1", {94, 12, 40, 13}, 0, -1, kCaption, "PanelPortfwd"},
    {Into<&P::LabelIpAdr>, "LabelIpAdr", {165, 12, 80, 13}, 0, -1, kCaption, "PanelPortfwd"},
    {Into<&P::LabelPort2>, "LabelPort2", {295, 12, 40, 13}, 0, -1, kCaption, "PanelPortfwd"},
    {Into<&P::ButtonNewPort>, "ButtonNewPort", {24, 61, 75, 25}, 0, -1, kCaption, "PanelPortfwd"},
};
// clang-format on

constexpr int kRowLeft = 24;
constexpr int kRowTop = 30;
constexpr int kButtonGap = 10;
/// An entry without label has its octets this far right of its left edge.
constexpr int kOctetInset = 4;

// The control sits in the row's inner panel, so three offsets are added to get its position in the
// panel that also holds the headings.
int ControlLeft(const TFramePortFwdRec& row, const TControl& control) {
    return row.Left() + row.PanelGround->Left() + control.Left();
}

/// The row's rule as it stands in the record after the row stored.
ipnet::TPortRule StoredRule(const TCfgPortForward& r) {
    // Taken from the record, so that the rule check sees the stored numbers instead of the texts
    // in the row's fields.
    return {r.Protocol, r.ExtPort, r.IntPort, {r.IpAdr[0], r.IpAdr[1], r.IpAdr[2], r.IpAdr[3]}};
}

} // namespace

TFramePortForW::TFramePortForW(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(THostedPage::PortForward)) {
    const TFillGuard fill(Kit());
    SetName("FramePortForW");
    // Sized to the room its dialog gives it: the five rows and the button fit.
    SetBounds(0, 0, 530, 255);
    AdvGroupBox1->SetBounds(0, 0, 530, 255);
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    ApplyTexts();
    // A language's longer caption widens the button (the panel has the room).
    ButtonNewPort->SetWidth(std::max(ButtonNewPort->Width(), ShownTextWidth(*ButtonNewPort, ButtonNewPort->Caption())));
    ButtonNewPort->OnClick = Bind(this, &TFramePortForW::ButtonNewPortClick);
    // Has to precede AlignHeadings, which measures the first row. A load leaves at least one row,
    // even without any rule.
    LoadStore(0);
    AlignHeadings();
}

// The page deletes its rows itself. A row is in either rows_ or retired_, not in both, so none is
// deleted twice.
TFramePortForW::~TFramePortForW() {
    for (TFramePortFwdRec* row : rows_)
        delete row;
    DropRetired();
}

void TFramePortForW::DropRetired() {
    for (TFramePortFwdRec* row : retired_)
        delete row;
    retired_.clear();
}

// Takes the record's index, while the row's place on the page follows from the number of rows:
// with records 0 and 3 in use, record 3 is shown in slot 1.
TFramePortFwdRec* TFramePortForW::AddRow(int record) {
    const int slot = static_cast<int>(rows_.size());
    auto* row = new TFramePortFwdRec(*this, record);
    row->SetName("PortForWarding" + std::to_string(slot));
    row->SetParent(PanelPortfwd);
    row->SetLeft(kRowLeft);
    row->SetTop(kRowTop + slot * row->Height());
    row->TabOrder = slot;
    // The handler runs inside the row's own button, so nothing it calls may free this row before
    // the click has returned.
    row->ButtonDel->OnClick = [this, row](TObject*) { DeleteRow(row); };
    rows_.push_back(row);
    row->LoadStore(0);
    return row;
}

// Has to be called after every change in the number of rows. The button moves to 10 below the last
// row, or disappears when all rule places are taken.
void TFramePortForW::PlaceNewPortButton() {
    const bool full = static_cast<int>(rows_.size()) >= ipnet::kPortForwardRules;
    ButtonNewPort->SetVisible(!full);
    if (!full && !rows_.empty())
        ButtonNewPort->SetTop(rows_.back()->Top() + rows_.back()->Height() + kButtonGap);
}

// The columns are taken from the first row, as all rows share the same left edge.
void TFramePortForW::AlignHeadings() {
    if (rows_.empty()) return;
    const TFramePortFwdRec& first = *rows_.front();
    LabelAktiv->SetLeft(ControlLeft(first, *first.ChBoxAktiv) - 5);
    LabelPrtkl->SetLeft(ControlLeft(first, *first.CoBoxProtokoll));
    LabelPort1->SetLeft(ControlLeft(first, *first.EditPort1));
    LabelPort2->SetLeft(ControlLeft(first, *first.EditPort2));
    LabelIpAdr->SetLeft(ControlLeft(first, *first.AddrEntry) + kOctetInset);
}

void TFramePortForW::LoadStore(int dir) {
    if (dir == 0) {
        const TFillGuard fill(Kit());
        // Rows that went are deleted only now: a row goes from its own delete button's click.
        DropRetired();
        std::vector<int> used = ipnet::RulesInUse(Doc().CfgData.PortForward);
        // Without a rule the page offers one, untouched, in the first record.
        if (used.empty()) used.push_back(0);
        // Existing rows are given new records instead of being rebuilt. With three rows and
        // records 0 and 2 in use, the first two rows show 0 and 2 and the third is retired. AddRow
        // extends rows_, so its size keeps pace with i.
        for (std::size_t i = 0; i < used.size(); ++i) {
            if (i == rows_.size()) {
                AddRow(used[i]);
                continue;
            }
            // The index has to be set first, because the row loads from the record it names.
            rows_[i]->RecordIndex = used[i];
            rows_[i]->LoadStore(0);
        }
        // Only hides the row and sets it aside: this load may have been started by a click on that
        // row's delete button.
        while (rows_.size() > used.size()) {
            rows_.back()->SetVisible(false);
            retired_.push_back(rows_.back());
            rows_.pop_back();
        }
        PlaceNewPortButton();
        return;
    }
    if (dir != 1 || StoreLocked()) return;
    StoreRows(nullptr);
}

// Stores all rows except the skipped one and returns false at the first refusal. With rows on
// records 0, 2 and 3 and the first one skipped, the others go to records 0 and 1.
bool TFramePortForW::StoreRows(const TFramePortFwdRec* skipped) {
    TCfgDocument& doc = Doc();
    doc.StoreError = 0;
    // Needed before the loop: each row is written into its record before its rule is checked, so a
    // refusal can come after several writes.
    const ipnetui::TStoreGuard guard(doc, doc.CfgData.PortForward);
    std::span<TCfgPortForward> records(doc.CfgData.PortForward);
    std::vector<ipnet::TPortRule> rules;
    for (TFramePortFwdRec* row : rows_) {
        if (row == skipped) continue;
        // Counts the rules accepted so far, so a skipped row leaves no gap.
        const int place = static_cast<int>(rules.size());
        // The rows are written packed: the row at place n into record n.
        row->RecordIndex = place;
        if (!row->LoadStore(1)) return false;
        const ipnet::TPortRule rule = StoredRule(records[static_cast<std::size_t>(place)]);
        if (!ipnet::RuleAcceptable(rule)) {
            Refuse(ipnet::RuleRefusal(place, Ctx()));
            return false;
        }
        rules.push_back(rule);
    }
    // Reached only when every row was accepted; the whole record array is passed along with the
    // packed list, not just the records written above.
    ipnet::StoreRules(records, rules);
    return true;
}

void TFramePortForW::ButtonNewPortClick(TObject*) {
    if (rows_.empty() || static_cast<int>(rows_.size()) >= ipnet::kPortForwardRules) return;
    // A new rule only after the last one has an address and both ports.
    const TFramePortFwdRec& last = *rows_.back();
    // An incomplete last rule makes the click do nothing, without a message.
    if (ipnet::AllZero(ipnetui::OctetTexts(*last.AddrEntry)) || last.EditPort1->Text() == "0" ||
        last.EditPort2->Text() == "0")
        return;
    TCfgPortForward* records = Doc().CfgData.PortForward;
    int free = -1;
    // Looks for the lowest record that no row shows: with rows on records 0 and 2 it finds 1. The
    // rows decide, not the record's content, since a row can show a record that is still empty.
    for (int i = 0; i < ipnet::kPortForwardRules && free < 0; ++i)
        if (std::none_of(rows_.begin(), rows_.end(),
                         [i](const TFramePortFwdRec* r) { return r->RecordIndex == i; }))
            free = i;
    if (free < 0) return;
    Gf().SetCfgModified();
    // Clears what an earlier rule may have left in the record before the row loads from it. The
    // new rule starts active and enters the configuration at once, not only at the next store.
    records[free] = {};
    records[free].Active = 1;
    {
        const TFillGuard fill(Kit());
        AddRow(free);
    }
    PlaceNewPortButton();
}

// The row that disappears need not be the one clicked: after the first of three rules is deleted,
// the first two rows show the remaining rules and the third is retired. If another row's rule is
// refused, nothing is reloaded and the clicked row stays.
void TFramePortForW::DeleteRow(TFramePortFwdRec* row) {
    Gf().SetCfgModified();
    if (!StoreRows(row)) return;
    LoadStore(0);
}

TCfgPage* MakePortForwardPage(TComponent* owner, const TPageArgs& args) {
    return new TFramePortForW(owner, args);
}
