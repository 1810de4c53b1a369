#include "vcl/ComboBox.h"

#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"

#include <algorithm>

namespace {
constexpr WORD kF4 = VK_F1 + 3;
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 145, 21);
    SetColor(clWindow);
    items_.OnChange = [this] { ItemsChanged(); };
}

TComboBox::~TComboBox() {
    // The peer reads the items while it goes; they must still be whole.
    DestroyPeers();
    items_.OnChange = nullptr;
}

int TComboBox::TextLength() const {
    return static_cast<int>(rtl::Utf8Length(text_));
}

std::string TComboBox::Text() const {
    if (HasEdit()) return text_;
    return itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
}

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count()) index = -1;
    const std::string shown = index >= 0 ? items_[index] : std::string();
    if (index == itemIndex_ && (!HasEdit() || text_ == shown)) return;
    itemIndex_ = index;
    if (HasEdit()) {
        text_ = shown;
        selStart_ = 0;
        selLength_ = TextLength();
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
    if (text == text_ && index == itemIndex_) return;
    text_ = text;
    itemIndex_ = index;
    selStart_ = 0;
    selLength_ = 0;
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
    Changed(Prop::Selection);
}

void TComboBox::Clear() {
    items_.Clear();
    SetText("");
}

void TComboBox::ItemsChanged() {
    if (tracker_.Busy()) return;
    const std::vector<int> map = tracker_.Update(sorted_);
    itemIndex_ = FollowIndex(map, itemIndex_);
    // An emptied list takes the edit's text with it, as the platform's reset of the contents does.
    if (items_.Count() == 0 && !text_.empty()) {
        text_.clear();
        selStart_ = selLength_ = 0;
    }
    Changed(Prop::Items);
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
}

void TComboBox::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (!sorted_) return;
    itemIndex_ = FollowIndex(tracker_.Sort(), itemIndex_);
    Changed(Prop::Items);
    Changed(Prop::ItemIndex);
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    if (style == style_) return;
    style_ = style;
    droppedDown_ = false;
    if (!HasEdit()) {
        if (itemIndex_ < 0) itemIndex_ = FindText(items_, text_);
        text_.clear();
    } else {
        text_ = itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
    }
    selStart_ = 0;
    selLength_ = 0;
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

void TComboBox::SetSelStart(int start) {
    selStart_ = std::clamp(start, 0, TextLength());
    selLength_ = 0;
    Changed(Prop::Selection);
}

void TComboBox::SetSelLength(int length) {
    selLength_ = std::clamp(length, 0, TextLength() - selStart_);
    Changed(Prop::Selection);
}

std::string TComboBox::SelText() const {
    return rtl::Utf8Mid(text_, static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void TComboBox::SelectAll() {
    selStart_ = 0;
    selLength_ = TextLength();
    Changed(Prop::Selection);
}

void TComboBox::SetDroppedDown(bool dropped) {
    if (style_ == TComboBoxStyle::csSimple) dropped = false; // its list is always open
    if (dropped == droppedDown_) return;
    droppedDown_ = dropped;
    Changed(Prop::State);
    if (dropped && OnDropDown) OnDropDown(this);
    if (!dropped && OnCloseUp) OnCloseUp(this);
}

void TComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TComboBox::UserSelect(int index) {
    if (!AcceptsInput() || index < 0 || index >= items_.Count()) return;
    itemIndex_ = index;
    if (HasEdit()) {
        text_ = items_[index];
        selStart_ = 0;
        selLength_ = TextLength();
    }
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
    Changed(Prop::Selection);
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

void TComboBox::UserCloseUp() {
    SetDroppedDown(false);
}

void TComboBox::EditChanged(std::string text, int caret) {
    text_ = std::move(text);
    itemIndex_ = FindText(items_, text_);
    selStart_ = std::clamp(caret, 0, TextLength());
    selLength_ = 0;
    Changed(Prop::ItemIndex);
    Changed(Prop::Text);
    Changed(Prop::Selection);
    Change();
}

void TComboBox::UserSetText(const std::string& utf8) {
    if (!AcceptsInput() || !HasEdit() || utf8 == text_) return;
    EditChanged(utf8, static_cast<int>(rtl::Utf8Length(utf8)));
}

void TComboBox::UserPaste(const std::string& utf8) {
    if (!AcceptsInput() || !HasEdit()) return;
    InsertText(utf8, true);
}

void TComboBox::UserSetSelection(int start, int length) {
    selStart_ = std::clamp(start, 0, TextLength());
    selLength_ = std::clamp(length, 0, TextLength() - selStart_);
}

void TComboBox::InsertText(const std::string& utf8, bool limited) {
    std::string insert = utf8;
    if (limited && MaxLength > 0) {
        const int room = MaxLength - (TextLength() - selLength_);
        if (room <= 0) return;
        insert = rtl::Utf8Mid(insert, 0, static_cast<std::size_t>(room));
    }
    const std::size_t from = rtl::Utf8Offset(text_, static_cast<std::size_t>(selStart_));
    const std::size_t to = rtl::Utf8Offset(text_, static_cast<std::size_t>(selStart_ + selLength_));
    std::string next = text_.substr(0, from) + insert + text_.substr(to);
    if (next == text_) return;
    EditChanged(std::move(next), selStart_ + static_cast<int>(rtl::Utf8Length(insert)));
}

void TComboBox::CharAction(char c) {
    if (HasEdit()) {
        if (c == '\b') {
            if (selLength_ == 0) {
                if (selStart_ == 0) return;
                --selStart_;
                selLength_ = 1;
            }
            InsertText("", false);
            return;
        }
        if (static_cast<unsigned char>(c) < 0x20) return;
        InsertText(rtl::Cp1252ToUtf8(std::string(1, c)), true);
        return;
    }
    // Without an edit a typed letter picks the next entry that starts with it.
    if (static_cast<unsigned char>(c) < 0x20 || items_.Count() == 0) return;
    const std::string typed = rtl::Cp1252ToUtf8(std::string(1, c));
    const int count = items_.Count();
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
        to = std::clamp(to, 0, items_.Count() - 1);
        if (items_.Count() > 0 && to != itemIndex_) UserSelect(to);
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
    if (!HasEdit()) {
        if (key == VK_HOME) move(0);
        if (key == VK_END) move(items_.Count() - 1);
        return;
    }
    switch (key) {
    case VK_DELETE:
        if (selLength_ == 0) {
            if (selStart_ >= TextLength()) return;
            selLength_ = 1;
        }
        InsertText("", false);
        return;
    case VK_LEFT:
        SetSelStart(selStart_ - 1);
        return;
    case VK_RIGHT:
        SetSelStart(selStart_ + 1);
        return;
    case VK_HOME:
        SetSelStart(0);
        return;
    case VK_END:
        SetSelStart(TextLength());
        return;
    default:
        return;
    }
}
