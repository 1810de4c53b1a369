/*
 * Keeps the entries, the selection and the scroll position of a list box in step. Edits to the
 * entries arrive through their OnChange, and the tracker's map then carries selection, focus and
 * anchor to the new indexes. Setters called from code announce a change with Changed but do not
 * fire OnClick; mouse and keyboard input goes through UserSelect, which does. In single selection
 * itemIndex_ alone tells what is selected, while with MultiSelect selected_ holds one flag per
 * entry and itemIndex_ is only the focus.
 */
#include "vcl/ListBox.h"

#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"

#include <algorithm>

TListBox::TListBox(TComponent* owner) : TWinControl(owner), TDragDropControl(static_cast<TControl&>(*this)) {
    StoreBounds(0, 0, 121, 97);
    SetColor(clWindow);
    items_.OnChange = [this] { ItemsChanged(); };
}

TListBox::~TListBox() {
    DestroyPeers(); // the peer reads the items while it goes
    // The handler captures this. Members declared after items_, such as selected_ and tracker_,
    // are destroyed before it, so a late change must not reach ItemsChanged.
    items_.OnChange = nullptr;
}

// Carries the state over by an old-to-new map. With entries 1 and 2 selected, the map [0, -1, 1]
// leaves only entry 1 selected, and a focus on old entry 1 becomes -1. The top index does not
// follow its entry; it is only kept in range.
void TListBox::Remap(const std::vector<int>& map) {
    std::vector<bool> selected(static_cast<std::size_t>(items_.Count()), false);
    for (std::size_t i = 0; i < selected_.size() && i < map.size(); ++i)
        if (selected_[i] && map[i] >= 0) selected[static_cast<std::size_t>(map[i])] = true;
    selected_ = std::move(selected);
    itemIndex_ = FollowIndex(map, itemIndex_);
    anchor_ = FollowIndex(map, anchor_);
    topIndex_ = std::clamp(topIndex_, 0, std::max(items_.Count() - 1, 0));
}

void TListBox::ItemsChanged() {
    // The tracker's exchanges while sorting raise this same event; the call that started the sort
    // remaps once at the end.
    if (tracker_.Busy()) return;
    Remap(tracker_.Update(sorted_));
    Changed(Prop::Items);
    Changed(Prop::ItemIndex);
}

void TListBox::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (!sorted_) return;
    // Switching on changes the order but not the entries, so the map from Sort is enough and no
    // comparison is needed.
    Remap(tracker_.Sort());
    Changed(Prop::Items);
    Changed(Prop::ItemIndex);
}

void TListBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count()) index = -1;
    // An unchanged index does not end the call here, because other entries may still have to be
    // deselected.
    if (multiSelect_) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (index >= 0) selected_[static_cast<std::size_t>(index)] = true;
    } else if (index == itemIndex_) {
        return;
    }
    itemIndex_ = index;
    anchor_ = index;
    Changed(Prop::ItemIndex);
}

void TListBox::SetMultiSelect(bool multiSelect) {
    if (multiSelect == multiSelect_) return;
    multiSelect_ = multiSelect;
    selected_.assign(static_cast<std::size_t>(items_.Count()), false);
    if (multiSelect_ && itemIndex_ >= 0) selected_[static_cast<std::size_t>(itemIndex_)] = true;
    Changed(Prop::Style);
    Changed(Prop::ItemIndex);
}

bool TListBox::Selected(int index) const {
    if (index < 0 || index >= items_.Count()) return false;
    if (!multiSelect_) return index == itemIndex_;
    return selected_[static_cast<std::size_t>(index)];
}

void TListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= items_.Count()) return;
    if (!multiSelect_) {
        if (selected) SetItemIndex(index);
        if (!selected && index == itemIndex_) SetItemIndex(-1);
        return;
    }
    if (selected_[static_cast<std::size_t>(index)] == selected) return;
    selected_[static_cast<std::size_t>(index)] = selected;
    Changed(Prop::ItemIndex);
}

int TListBox::SelCount() const {
    if (!multiSelect_) return -1;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void TListBox::ClearSelection() {
    if (!multiSelect_) {
        SetItemIndex(-1);
        return;
    }
    // The focus and the anchor stay where they are; only the flags go.
    std::fill(selected_.begin(), selected_.end(), false);
    Changed(Prop::ItemIndex);
}

void TListBox::SelectAll() {
    if (!multiSelect_) return;
    std::fill(selected_.begin(), selected_.end(), true);
    Changed(Prop::ItemIndex);
}

void TListBox::SetTopIndex(int index) {
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs a lower
    // bound that does not exceed the upper.
    index = std::clamp(index, 0, std::max(items_.Count() - 1, 0));
    if (index == topIndex_) return;
    topIndex_ = index;
    Changed(Prop::Layout);
}

void TListBox::SetItemHeight(int height) {
    height = std::max(height, 1);
    if (height == itemHeight_) return;
    itemHeight_ = height;
    Changed(Prop::Layout);
}

int TListBox::ItemAtPos(int x, int y, bool existing) const {
    const int none = existing ? -1 : items_.Count();
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return none;
    // With top entry 3 and 13 pixels per entry, y = 30 gives 3 + 30 / 13 = 5. SetItemHeight keeps
    // the divisor at least 1.
    const int index = topIndex_ + y / itemHeight_;
    return index < items_.Count() ? index : none;
}

void TListBox::Click() {
    if (OnClick) OnClick(this);
}

void TListBox::SelectRange(int from, int to, bool keepOthers) {
    if (!keepOthers) std::fill(selected_.begin(), selected_.end(), false);
    // Without an anchor the range is the target entry alone.
    if (from < 0) from = to;
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        selected_[static_cast<std::size_t>(i)] = true;
}

void TListBox::UserSelect(int index, TShiftState shift) {
    if (!AcceptsInput() || index < 0 || index >= items_.Count()) return;
    if (!multiSelect_) {
        itemIndex_ = index;
        anchor_ = index;
    } else if (!ExtendedSelect) {
        selected_[static_cast<std::size_t>(index)] = !selected_[static_cast<std::size_t>(index)];
        itemIndex_ = index;
    } else if (shift & ssShift) {
        // The anchor stays, so a further Shift click spans from the same entry: with anchor 2, a
        // click on 5 selects 2 to 5 and one on 1 then selects 1 to 2.
        SelectRange(anchor_, index, (shift & ssCtrl) != 0);
        itemIndex_ = index;
    } else if (shift & ssCtrl) {
        selected_[static_cast<std::size_t>(index)] = !selected_[static_cast<std::size_t>(index)];
        itemIndex_ = anchor_ = index;
    } else {
        SelectRange(index, index, false);
        itemIndex_ = anchor_ = index;
    }
    Changed(Prop::ItemIndex);
    Click();
}

void TListBox::UserScroll(int topIndex) {
    topIndex_ = std::clamp(topIndex, 0, std::max(items_.Count() - 1, 0));
}

void TListBox::MoveFocus(int to, TShiftState shift) {
    if (items_.Count() == 0) return;
    to = std::clamp(to, 0, items_.Count() - 1);
    if (multiSelect_ && !ExtendedSelect) {
        itemIndex_ = to; // the focus moves alone; Space toggles
        Changed(Prop::ItemIndex);
        return;
    }
    if (to == itemIndex_ && !multiSelect_) return;
    // Only Shift is passed on; with Ctrl, UserSelect would toggle the entry instead of selecting
    // it.
    UserSelect(to, shift & ssShift);
    const int rows = std::max(ClientHeight() / itemHeight_, 1);
    if (to < topIndex_) SetTopIndex(to);
    // Scrolls just far enough to make the entry the last full row: with 7 rows, entry 9 gives top
    // entry 3.
    if (to >= topIndex_ + rows) SetTopIndex(to - rows + 1);
}

void TListBox::KeyAction(WORD key, TShiftState shift) {
    // A page is one row less than fits, so one entry stays in view, but it is at least 1 so that
    // the key still moves.
    const int page = std::max(ClientHeight() / itemHeight_ - 1, 1);
    switch (key) {
    case VK_DOWN:
        MoveFocus(itemIndex_ + 1, shift);
        return;
    case VK_UP:
        MoveFocus(itemIndex_ < 0 ? 0 : itemIndex_ - 1, shift);
        return;
    case VK_NEXT:
        MoveFocus(itemIndex_ + page, shift);
        return;
    case VK_PRIOR:
        MoveFocus(itemIndex_ - page, shift);
        return;
    case VK_HOME:
        MoveFocus(0, shift);
        return;
    case VK_END:
        MoveFocus(items_.Count() - 1, shift);
        return;
    case VK_ESCAPE:
        if (Dragging()) UserCancelDrag();
        return;
    case VK_SPACE:
        // Extended selection toggles only with Ctrl, so Space passes it; otherwise a plain
        // selection toggles already.
        if (multiSelect_ && itemIndex_ >= 0)
            UserSelect(itemIndex_, ExtendedSelect ? TShiftState{ssCtrl} : TShiftState{0});
        return;
    default:
        return;
    }
}

void TListBox::CharAction(char c) {
    // A typed letter moves to the next entry that starts with it.
    if (static_cast<unsigned char>(c) <= 0x20 || items_.Count() == 0) return;
    const std::string typed = rtl::Cp1252ToUtf8(std::string(1, c));
    const int count = items_.Count();
    for (int step = 1; step <= count; ++step) {
        // Starts after the focused entry, wraps round and tries that entry last: with 5 entries
        // and focus 3 the order is 4, 0, 1, 2, 3. Without a focus it starts at 0.
        const int i = (std::max(itemIndex_, -1) + step) % count;
        if (!rtl::SameText(rtl::Utf8Mid(items_[i], 0, 1), typed)) continue;
        if (i != itemIndex_) MoveFocus(i, 0);
        return;
    }
}
