/*
 * Keeps three things in step: the list, the selected index and, in the styles that have an edit,
 * the edit's text. Code enters through the setters and the user through the User and key methods;
 * both end in Select or TextEdited, or store directly, and then tell the peer what changed. Only
 * the user paths go on to fire OnClick, OnSelect or OnChange. Changes made straight to the list
 * come back through ItemsChanged, which moves the index along with its entry.
 */
#include "vcl/ComboBox.h"

#include "rtl/Cp1252.h"
#include "vcl/Application.h"
#include "rtl/Utf8.h"
#include "vcl/Widgetset.h"

#include <algorithm>

namespace {
// Function key codes are consecutive, so F1 plus 3 is F4.
constexpr WORD kF4 = VK_F1 + 3;
}

int TComboBox::WidthForEntries() const {
    int width = Width();
    for (int i = 0; i < items_.Count(); ++i)
        width = std::max(width, ShownTextWidth(*this, items_[i]));
    return width;
}

TComboBox::TComboBox(TComponent* owner) : TTextEntry(owner) {
    StoreBounds(0, 0, 145, 21);
    items_.OnChange = [this] { ItemsChanged(); };
}

TComboBox::~TComboBox() {
    // The peer reads the items while it goes; they must still be whole.
    DestroyPeers();
    // From here on a change to the items must not call into a combo that is being destroyed.
    items_.OnChange = nullptr;
}

std::string TComboBox::Text() const {
    return HasEdit() ? EntryText() : ShownText(itemIndex_);
}

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count()) index = -1;
    // With an edit the same index can still need work: if "APPLE" was typed for the entry "Apple",
    // the index matches but the entry's spelling has to be put back.
    if (index == itemIndex_ && (!HasEdit() || EntryText() == ShownText(index))) return;
    Select(index);
}

std::string TComboBox::ShownText(int index) const {
    // A negative index means no entry; keeping below Count is up to the callers.
    return index >= 0 ? items_[index] : std::string();
}

void TComboBox::Select(int index) {
    itemIndex_ = index;
    if (HasEdit()) {
        std::string shown = ShownText(index);
        // The selection is counted in characters, not bytes: "né" gives 2 although it takes three
        // bytes.
        const int length = static_cast<int>(rtl::Utf8Length(shown));
        StoreEntry(std::move(shown), 0, length);
    }
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
    Changed(Prop::Selection);
}

void TComboBox::SetText(const std::string& text) {
    if (!HasEdit()) {
        SetItemIndex(FindText(items_, text));
        return;
    }
    const int index = FindText(items_, text);
    if (text == EntryText() && index == itemIndex_) return;
    itemIndex_ = index;
    StoreEntry(text, 0, 0);
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
    Changed(Prop::Selection);
}

void TComboBox::Clear() {
    items_.Clear();
    SetText("");
}

void TComboBox::ItemsChanged() {
    // Changes reported while the tracker is busy are dropped, so the index is not remapped in the
    // middle of its work.
    if (tracker_.Busy()) return;
    const std::vector<int> map = tracker_.Update(sorted_);
    itemIndex_ = FollowIndex(map, itemIndex_);
    // An emptied list takes the edit's text with it, as the platform's reset of the contents does.
    if (items_.Count() == 0 && !EntryText().empty()) StoreEntry("", 0, 0);
    Changed(Prop::Items);
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
}

void TComboBox::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    // Switching sorting off leaves the entries in their present order.
    if (!sorted_) return;
    itemIndex_ = FollowIndex(tracker_.Sort(), itemIndex_);
    Changed(Prop::Items);
    Changed(Prop::ItemIndex);
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    if (style == style_) return;
    style_ = style;
    droppedDown_ = false;
    // Has to come before StoreEntry below, which replaces the text searched for here.
    if (!HasEdit() && itemIndex_ < 0) itemIndex_ = FindText(items_, EntryText());
    StoreEntry(HasEdit() ? ShownText(itemIndex_) : std::string(), 0, 0);
    Changed(Prop::Style);
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
    Changed(Prop::Selection);
    Changed(Prop::State);
}

void TComboBox::SetDropDownCount(int count) {
    count = std::max(count, 1);
    if (count == dropDownCount_) return;
    dropDownCount_ = count;
    Changed(Prop::Layout);
}

void TComboBox::SetDroppedDown(bool dropped) {
    if (style_ == TComboBoxStyle::csSimple) dropped = false; // its list is always open
    if (dropped == droppedDown_) return;
    droppedDown_ = dropped;
    Changed(Prop::State);
    // The flag is already set, so a handler that reads DroppedDown sees the new state.
    if (dropped && OnDropDown) OnDropDown(this);
    if (!dropped && OnCloseUp) OnCloseUp(this);
}

void TComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TComboBox::UserSelect(int index) {
    if (!AcceptsInput() || index < 0 || index >= items_.Count()) return;
    Select(index);
    if (OnClick) OnClick(this);
    if (OnSelect) {
        OnSelect(this);
        return;
    }
    Change();
}

void TComboBox::UserDropDown() {
    if (!AcceptsInput()) return;
    SetDroppedDown(true);
}

// Has no input check, so an open list can still close after the combo was disabled.
void TComboBox::UserCloseUp() {
    SetDroppedDown(false);
}

void TComboBox::TextEdited(std::string text, int caret) {
    // Select is not used here because it would replace the typed text by the entry's spelling and
    // select all of it.
    itemIndex_ = FindText(items_, text);
    StoreEntry(std::move(text), caret, 0);
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
    Changed(Prop::Selection);
    Change();
}

void TComboBox::UserSetText(const std::string& utf8) {
    if (!AcceptsInput() || !HasEdit() || utf8 == EntryText() || !Application->KeepsText(utf8)) return;
    TextEdited(utf8, static_cast<int>(rtl::Utf8Length(utf8)));
}

void TComboBox::CharAction(char c) {
    if (HasEdit()) {
        TTextEntry::CharAction(c);
        return;
    }
    // Without an edit a typed letter picks the next entry that starts with it.
    if (static_cast<unsigned char>(c) < 0x20 || items_.Count() == 0) return;
    const std::string typed = rtl::Cp1252ToUtf8(std::string(1, c));
    const int count = items_.Count();
    // The search starts after the current entry and wraps round: with 4 entries and index 2 it
    // tries 3, 0, 1, 2. Repeating a letter thus walks through its entries, and a sole match that
    // is already selected fires nothing.
    for (int step = 1; step <= count; ++step) {
        const int i = (std::max(itemIndex_, -1) + step) % count;
        if (!rtl::SameText(rtl::Utf8Mid(items_[i], 0, 1), typed)) continue;
        if (i != itemIndex_) UserSelect(i);
        return;
    }
}

void TComboBox::KeyAction(WORD key, TShiftState shift) {
    if (key == kF4 || ((key == VK_DOWN || key == VK_UP) && (shift & ssAlt))) {
        if (droppedDown_)
            UserCloseUp();
        else
            UserDropDown();
        return;
    }
    if (droppedDown_ && (key == VK_RETURN || key == VK_ESCAPE)) {
        UserCloseUp();
        return;
    }
    auto move = [this](int to) {
        if (items_.Count() == 0) return; // std::clamp wants a range that is not empty
        to = std::clamp(to, 0, items_.Count() - 1);
        // At either end the clamp returns the current index, so the key fires nothing: with 3
        // entries and index 2, Down asks for 3 and gets 2.
        if (to != itemIndex_) UserSelect(to);
    };
    switch (key) {
    case VK_DOWN:
        move(itemIndex_ + 1);
        return;
    case VK_UP:
        move(itemIndex_ < 0 ? 0 : itemIndex_ - 1);
        return;
    default:
        break;
    }
    // With an edit, Home and End are left to the text entry.
    if (!HasEdit()) {
        if (key == VK_HOME) move(0);
        if (key == VK_END) move(items_.Count() - 1);
        return;
    }
    TTextEntry::KeyAction(key, shift);
}
