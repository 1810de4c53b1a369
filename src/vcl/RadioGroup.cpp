/*
 * Turns a list of captions into child radio buttons and keeps one selected index in step with
 * them. A change to the list runs ItemsChanged, which adjusts the buttons, their captions and
 * checks, and then the layout. Selecting an entry checks its button, whose OnClick leads to
 * ButtonClicked; there the index is stored and the group's OnClick fires. updating_ mutes that
 * path while the group sets checks itself.
 */
#include "vcl/RadioGroup.h"

#include <algorithm>

namespace {
// Room the frame and its caption take in the group's client area.
constexpr int kCaptionHeight = 16;
constexpr int kSideMargin = 8;
constexpr int kBottomMargin = 4;
} // namespace

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) {
    items_.OnChange = [this] { ItemsChanged(); };
}

TRadioGroup::~TRadioGroup() {
    DestroyPeers();
    items_.OnChange = nullptr;
    updating_ = true; // the buttons go with the group; nothing of theirs is a click
}

TRadioButton* TRadioGroup::Buttons(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

void TRadioGroup::ItemsChanged() {
    updating_ = true;
    const int count = items_.Count();
    // Buttons come and go at the end of the list, so the index captured by each click handler
    // stays that of its entry.
    while (static_cast<int>(buttons_.size()) > count) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (static_cast<int>(buttons_.size()) < count) {
        auto* button = new TRadioButton(this);
        const int index = static_cast<int>(buttons_.size());
        button->OnClick = [this, index](TObject*) { ButtonClicked(index); };
        buttons_.push_back(button);
        button->SetParent(this);
    }
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->SetCaption(items_[i]);
    // An index past the end falls back to the last entry: 4 with three entries left becomes 2, and
    // an empty list gives -1.
    if (itemIndex_ >= count) itemIndex_ = count - 1;
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->SetChecked(i == itemIndex_);
    updating_ = false;
    ArrangeButtons();
    Changed(Prop::Items);
}

void TRadioGroup::ButtonClicked(int index) {
    if (updating_) return;
    itemIndex_ = index;
    Changed(Prop::ItemIndex);
    if (OnClick) OnClick(this);
}

void TRadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, items_.Count() - 1);
    if (index == itemIndex_) return;
    if (index >= 0) {
        // The button's click comes back through ButtonClicked, as the platform's does.
        buttons_[static_cast<std::size_t>(index)]->SetChecked(true);
        return;
    }
    // Unchecking is muted and the index is reset by hand, so clearing the selection does not reach
    // the group's OnClick.
    updating_ = true;
    if (TRadioButton* old = Buttons(itemIndex_)) old->SetChecked(false);
    updating_ = false;
    itemIndex_ = -1;
    Changed(Prop::ItemIndex);
}

void TRadioGroup::SetColumns(int columns) {
    columns = std::clamp(columns, 1, 16);
    if (columns == columns_) return;
    columns_ = columns;
    ArrangeButtons();
}

void TRadioGroup::UserSelect(int index) {
    if (TRadioButton* button = Buttons(index)) button->UserClick();
}

void TRadioGroup::DoResize() {
    ArrangeButtons();
    TGroupBox::DoResize();
}

void TRadioGroup::ArrangeButtons() {
    const int count = static_cast<int>(buttons_.size());
    if (count == 0) return;
    // Rounds up: 5 buttons in 2 columns give 3 per column. With a height of 106 the room is 86, so
    // each button is 28 high and half of the 2 pixels left over moves the top from 16 to 17.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int width = std::max((Width() - 2 * kSideMargin) / columns_, 0);
    const int room = std::max(Height() - kCaptionHeight - kBottomMargin, 0);
    const int height = room / perColumn;
    const int top = kCaptionHeight + (room % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->SetBounds(kSideMargin + (i / perColumn) * width,
                                                         top + (i % perColumn) * height, width, height);
}
