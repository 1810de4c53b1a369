#include "ui/kit/FrameZieleRec.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"
#include "vcl/Widgetset.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "FrameZieleRec";
constexpr int kVoice = 2;
constexpr int kNsl = 0;
/// The column left of the slots: the all-destinations box, the row captions.
constexpr int kLeftColumn = 48;
constexpr int kComboTop = 14;
constexpr int kAckTop = 38;
/// A row of the compact arrangement: its slots and their boxes on one line.
constexpr int kCompactRow = 24;
/// A slot's number stands a space clear of its list.
constexpr int kAfterNumber = 3;
/// The primary and secondary pairs of receiving centres.
constexpr int kPairs = 3;
/// A list's width that shows "----------" whole.
constexpr int kMinSlotWidth = 66;

int RowHeight(bool ack) {
    return ack ? 58 : 40;
}

} // namespace

TFrameZieleRec::TFrameZieleRec(TComponent* owner, kit::TPageKit& kit, int channel, bool withAck, int width,
                               int slots, bool header)
    : TFrame(owner), kit_(kit), channel_(channel), ack_(withAck || channel == kVoice),
      shown_(channel == kVoice ? kSlots : std::clamp(slots, 1, kSlots)), top_(header ? 30 : 14),
      noneText_(kit.Ctx().Text(kSection, "TxtKeinZiel")) {
    const auto text = [&kit](const char* key) { return kit.Ctx().Text(kSection, key); };
    AdvGroupBox1 = new TAdvGroupBox(this);
    AdvGroupBox1->SetName("AdvGroupBox1");
    AdvGroupBox1->SetParent(this);

    perRow_ = shown_ > 8 ? 6 : shown_;
    // A list too narrow for the "no destination" line goes to two rows.
    if ((width - kLeftColumn - 8) / perRow_ - 6 < kMinSlotWidth) perRow_ = (shown_ + 1) / 2;
    const int rows = (shown_ + perRow_ - 1) / perRow_;
    slotWidth_ = std::min(90, (width - kLeftColumn - 8) / perRow_ - 6);
    // Receiving centres keep room for the pairs' second row.
    const int rowsShown = channel == kNsl ? std::max(rows, 2) : rows;
    const int height = top_ + rowsShown * RowHeight(ack_) + 4;
    SetBounds(0, 0, width, height);
    AdvGroupBox1->SetBounds(0, 0, width, height);

    const auto label = [this](const char* name, const std::string& caption, int left, int top) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(AdvGroupBox1);
        l->SetBounds(left, top, 40, 13);
        l->SetCaption(caption);
        return l;
    };
    LabelZiele = label("LabelZiele", text("LabelZiele"), kLeftColumn, 12);
    LabelZiele->SetWidth(200);
    LabelZiele->SetVisible(header);
    LabelAlle = label("LabelAlle", text("LabelAlle"), 8, top_);
    LabelAlle->SetVisible(false);
    CBoxAlleZiele = new TCheckBox(this);
    CBoxAlleZiele->SetName("CBoxAlleZiele");
    CBoxAlleZiele->SetParent(AdvGroupBox1);
    CBoxAlleZiele->SetBounds(12, top_ + kComboTop + 2, 17, 17);
    CBoxAlleZiele->SetVisible(false);
    LabelQuitt = label("LabelQuitt", text("LabelQuitt"), 8, top_ + kAckTop + 2);
    LabelQuitt->SetVisible(ack_);
    LabelPrim = label("LabelPrim", text("LabelPrim"), kLeftColumn, top_ + kComboTop + 4);
    LabelSek = label("LabelSek", text("LabelSek"), kLeftColumn, top_ + RowHeight(ack_) + kComboTop + 4);
    LabelPrim->SetVisible(false);
    LabelSek->SetVisible(false);

    // Only the slots shown are made; the others stay null.
    for (int i = 0; i < shown_; ++i) {
        const std::string n = std::to_string(i + 1);
        LabelNr[i] = new TLabel(this);
        LabelNr[i]->SetName("LabelNr" + n);
        LabelNr[i]->SetParent(AdvGroupBox1);
        LabelNr[i]->SetCaption(n);
        CBoxNSLL1Z[i] = new TComboBox(this);
        CBoxNSLL1Z[i]->SetName("CBoxNSLL1Z" + n);
        CBoxNSLL1Z[i]->SetParent(AdvGroupBox1);
        CBoxNSLL1Z[i]->SetStyle(TComboBoxStyle::csDropDownList);
        ChBoxQuitt[i] = new TCheckBox(this);
        ChBoxQuitt[i]->SetName("ChBoxQuitt" + n);
        ChBoxQuitt[i]->SetParent(AdvGroupBox1);
        ChBoxQuitt[i]->SetVisible(ack_);
    }
    (void)rows;
    Arrange(false);
}

TFrameZieleRec::~TFrameZieleRec() = default;

void TFrameZieleRec::ArrangeInColumns(int columns, int slotWidth) {
    columns_ = std::clamp(columns, 1, shown_);
    slotWidth_ = slotWidth;
    const int rows = (shown_ + columns_ - 1) / columns_;
    // Room for the pairs' labels left of the slots.
    const int width = kLeftColumn + 40 + columns_ * (slotWidth_ + 6) + 8;
    const int height = top_ + rows * RowHeight(ack_) + 4;
    SetBounds(Left(), Top(), width, height);
    AdvGroupBox1->SetBounds(0, 0, width, height);
    Arrange(pairs_);
}

void TFrameZieleRec::UseCompactRows() {
    compact_ = true;
    const int rows = (shown_ + perRow_ - 1) / perRow_;
    const int height = top_ + rows * kCompactRow + 4;
    SetHeight(height);
    AdvGroupBox1->SetHeight(height);
    LabelQuitt->SetVisible(false);
    Arrange(false);
}

void TFrameZieleRec::Arrange(bool pairs) {
    pairs_ = pairs;
    const int perRow = perRow_;
    const int step = slotWidth_ + 6;
    const int rowHeight = compact_ ? kCompactRow : RowHeight(ack_);
    const int rows = columns_ > 0 ? (shown_ + columns_ - 1) / columns_ : 0;
    for (int i = 0; i < shown_; ++i) {
        int left = kLeftColumn + (i % perRow) * step;
        int top = top_ + (i / perRow) * rowHeight;
        if (columns_ > 0) {
            left = kLeftColumn + (pairs ? 40 : 0) + (i / rows) * step;
            top = top_ + (i % rows) * rowHeight;
        } else if (pairs) {
            // Slot 2c is the primary, slot 2c + 1 the secondary destination of pair c.
            left = kLeftColumn + 40 + (i / 2) * step;
            top = top_ + (i % 2) * rowHeight;
        }
        LabelNr[i]->SetCaption(std::to_string(pairs ? i / 2 + 1 : i + 1));
        if (compact_) {
            // A cell per slot: its number, its list, its box, one line per row. The numbers
            // and the "no destination" line are measured: where they need more than the
            // cells hold, the cells grow to the left, into the column of the captions.
            const int box = ack_ ? 17 + 2 : 0;
            int cell = (Width() - kLeftColumn - 8) / perRow;
            int number = 12;
            for (int k = 0; k < shown_; ++k)
                number = std::max(number, ShownTextWidth(*LabelNr[k], std::to_string(k + 1)));
            int list = std::max(cell - 13 - box - 4, ShownTextWidth(*CBoxNSLL1Z[0], noneText_));
            // Never wider than the frame holds.
            cell = std::min(std::max(cell, number + kAfterNumber + list + box + 2), (Width() - 16) / perRow);
            list = std::min(list, cell - number - kAfterNumber - box - 2);
            const int first = std::max(8, std::min(kLeftColumn, Width() - 8 - perRow * cell));
            left = first + (i % perRow) * cell;
            LabelNr[i]->SetBounds(left, top + 3, number, 13);
            CBoxNSLL1Z[i]->SetBounds(left + number + kAfterNumber, top, list, 21);
            ChBoxQuitt[i]->SetBounds(left + number + kAfterNumber + list + 2, top + 2, 17, 17);
        } else {
            LabelNr[i]->SetBounds(left, top, 20, 13);
            CBoxNSLL1Z[i]->SetBounds(left, top + kComboTop, slotWidth_, 21);
            ChBoxQuitt[i]->SetBounds(left, top + kAckTop, 17, 17);
        }
        const bool visible = !pairs || i < 2 * kPairs;
        LabelNr[i]->SetVisible(visible);
        CBoxNSLL1Z[i]->SetVisible(visible);
        ChBoxQuitt[i]->SetVisible(visible && ack_);
    }
    LabelPrim->SetVisible(pairs);
    LabelSek->SetVisible(pairs);
}

void TFrameZieleRec::Bind(fields::TFieldId ziel, fields::TFieldId mask, int record, const int* window) {
    kit::TBindings& b = kit_.Bindings();
    // Declared before the slots, so that the lists hold the destinations before they select.
    b.Custom(
        nullptr, [this] { Refill(); }, nullptr);
    for (int i = 0; i < shown_; ++i) {
        kit::detail::PlaceField(*CBoxNSLL1Z[i], kit::Entry(ziel).At(record).Elem(i), 0, 0, nullptr, kit_,
                                window);
        slotBinding_[i] = b.Find(CBoxNSLL1Z[i]);
        slotBinding_[i]->OnChange([this, i] { EnableAck(i); });
        if (offered_) slotBinding_[i]->When([this] { return Offered(); });
    }
    // After the slots loaded: a number that names no defined destination shows none, and the
    // next store writes 0 for it.
    b.Custom(
        nullptr,
        [this] {
            for (int i = 0; i < shown_; ++i)
                if (CBoxNSLL1Z[i]->ItemIndex() < 0 && CBoxNSLL1Z[i]->Items().Count() > 0)
                    CBoxNSLL1Z[i]->SetItemIndex(0);
        },
        nullptr);
    if (!ack_) return;
    TCfgDocument& doc = kit_.Doc();
    const fields::TArea& area = fields::Area(mask.Area);
    const kit::TFieldAt at{fields::Locate(doc.CfgData, doc.CfgKunde, mask, record, 0), window,
                           static_cast<std::ptrdiff_t>(area.Size), record, area.Count};
    const kit::TNumberRef word(at, fields::Field(mask).Size, false);
    for (int i = 0; i < shown_; ++i)
        b.Bit(ChBoxQuitt[i], word, 1u << i);
    // After the boxes loaded: a box is offered where its slot has a destination. The mask
    // holds the bits of the slots shown, no others.
    const std::uint32_t shownBits = shown_ >= 32 ? 0xFFFFFFFFu : (1u << shown_) - 1;
    b.Custom(
        nullptr,
        [this] {
            for (int i = 0; i < shown_; ++i)
                EnableAck(i);
        },
        [word, shownBits](std::string&) {
            word.Set(static_cast<long long>(static_cast<std::uint32_t>(word.Get()) & shownBits));
            return true;
        });
}

void TFrameZieleRec::Refill() {
    if (!Offered()) {
        for (int i = 0; i < shown_; ++i) {
            TStrings& items = CBoxNSLL1Z[i]->Items();
            items.Clear();
            items.Add(std::string(25, '-'));
            CBoxNSLL1Z[i]->SetItemIndex(0);
            CBoxNSLL1Z[i]->SetEnabled(false);
        }
        return;
    }
    Global_Fkt& gf = kit_.Gf();
    gf.BuildZielIndex();
    const std::vector<std::string> names = gf.ZielNames(channel_);
    // Greyed lists of none alone look broken: the header and each list say where the
    // destinations come from.
    const std::string none = names.empty() ? kit_.Ctx().Text(kSection, "LabelKeineZiele") : std::string();
    LabelZiele->SetCaption(names.empty() ? none : kit_.Ctx().Text(kSection, "LabelZiele"));
    LabelZiele->SetWidth(names.empty() ? std::max(200, AdvGroupBox1->Width() - LabelZiele->Left() - 8) : 200);
    std::vector<long long> values{0};
    for (int pos = 1; pos <= static_cast<int>(names.size()); ++pos)
        values.push_back(gf.ZielNr(channel_, pos));
    for (int i = 0; i < shown_; ++i) {
        TStrings& items = CBoxNSLL1Z[i]->Items();
        items.BeginUpdate();
        items.Clear();
        items.Add(noneText_);
        for (const std::string& name : names)
            items.Add(name);
        items.EndUpdate();
        if (slotBinding_[i] != nullptr) slotBinding_[i]->SetChoices(values);
        // A list of none alone offers nothing to choose.
        CBoxNSLL1Z[i]->SetEnabled(!names.empty());
        CBoxNSLL1Z[i]->ShowHint = names.empty();
        CBoxNSLL1Z[i]->SetHint(none);
    }
}

void TFrameZieleRec::EnableAck(int slot) {
    if (!ack_) return;
    const bool chosen = CBoxNSLL1Z[slot]->ItemIndex() > 0;
    ChBoxQuitt[slot]->SetEnabled(chosen);
    // No destination, nothing to acknowledge: the next store clears the bit.
    if (!chosen) ChBoxQuitt[slot]->SetChecked(false);
}

void TFrameZieleRec::UpdateLayout() {
    if (channel_ != kNsl) return;
    const bool pairs = (kit_.Doc().CfgKunde.OptFlags & kCfgOptPrimAlter) != 0;
    Arrange(pairs);
    if (!pairs) return;
    // The hidden slots store no destination.
    for (int i = 2 * kPairs; i < shown_; ++i)
        CBoxNSLL1Z[i]->SetItemIndex(CBoxNSLL1Z[i]->Items().Count() > 0 ? 0 : -1);
}

void TFrameZieleRec::ClearSlots() {
    const kit::TPageKit::TFillGuard quiet(kit_);
    for (int i = 0; i < shown_; ++i) {
        CBoxNSLL1Z[i]->SetItemIndex(CBoxNSLL1Z[i]->Items().Count() > 0 ? 0 : -1);
        ChBoxQuitt[i]->SetChecked(false);
        ChBoxQuitt[i]->SetEnabled(false);
    }
}

int TFrameZieleRec::DestinationCount() const {
    return std::max(0, CBoxNSLL1Z[0]->Items().Count() - 1);
}

bool TFrameZieleRec::AnyChosen() const {
    for (int i = 0; i < shown_; ++i)
        if (CBoxNSLL1Z[i]->Visible() && CBoxNSLL1Z[i]->ItemIndex() > 0) return true;
    return false;
}
