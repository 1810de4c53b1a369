#include "vcl/Edit.h"

#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"

#include <algorithm>

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 121, 21);
    SetColor(clWindow);
}

int TCustomEdit::Length() const {
    return static_cast<int>(rtl::Utf8Length(text_));
}

void TCustomEdit::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    selStart_ = std::min(selStart_, Length());
    selLength_ = std::min(selLength_, Length() - selStart_);
    Changed(Prop::Text);
    Change();
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomEdit::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    Changed(Prop::ReadOnly);
}

void TCustomEdit::SetSelStart(int start) {
    selStart_ = std::clamp(start, 0, Length());
    selLength_ = 0;
    Changed(Prop::Selection);
}

void TCustomEdit::SetSelLength(int length) {
    selLength_ = std::clamp(length, 0, Length() - selStart_);
    Changed(Prop::Selection);
}

std::string TCustomEdit::SelText() const {
    return rtl::Utf8Mid(text_, static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void TCustomEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = Length();
    Changed(Prop::Selection);
}

void TCustomEdit::SetSelText(const std::string& text) {
    InsertText(text, false);
}

void TCustomEdit::UserSetSelection(int start, int length) {
    selStart_ = std::clamp(start, 0, Length());
    selLength_ = std::clamp(length, 0, Length() - selStart_);
}

void TCustomEdit::InsertText(const std::string& utf8, bool limited) {
    std::string insert = utf8;
    if (CharCase == TEditCharCase::ecUpperCase) insert = rtl::UpperCase(insert);
    if (CharCase == TEditCharCase::ecLowerCase) insert = rtl::LowerCase(insert);
    if (limited && MaxLength > 0) {
        const int room = MaxLength - (Length() - selLength_);
        if (room <= 0) return;
        insert = rtl::Utf8Mid(insert, 0, static_cast<std::size_t>(room));
    }
    const std::size_t from = rtl::Utf8Offset(text_, static_cast<std::size_t>(selStart_));
    const std::size_t to = rtl::Utf8Offset(text_, static_cast<std::size_t>(selStart_ + selLength_));
    std::string next = text_.substr(0, from) + insert + text_.substr(to);
    const int caret = selStart_ + static_cast<int>(rtl::Utf8Length(insert));
    if (next == text_) return;
    text_ = std::move(next);
    selStart_ = caret;
    selLength_ = 0;
    Changed(Prop::Text);
    Changed(Prop::Selection);
    Change();
}

void TCustomEdit::CharAction(char c) {
    if (readOnly_) return;
    if (c == '\b') {
        if (selLength_ == 0) {
            if (selStart_ == 0) return;
            --selStart_;
            selLength_ = 1;
        }
        InsertText("", false);
        return;
    }
    if (static_cast<unsigned char>(c) < 0x20) return; // other control characters do not edit
    InsertText(rtl::Cp1252ToUtf8(std::string(1, c)), true);
}

void TCustomEdit::KeyAction(WORD key, TShiftState) {
    switch (key) {
    case VK_DELETE:
        if (readOnly_) return;
        if (selLength_ == 0) {
            if (selStart_ >= Length()) return;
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
        SetSelStart(Length());
        return;
    default:
        return;
    }
}

void TCustomEdit::UserPaste(const std::string& utf8) {
    if (!AcceptsInput() || readOnly_) return;
    InsertText(utf8, true);
}

void TCustomEdit::UserSetText(const std::string& utf8) {
    if (!AcceptsInput() || readOnly_) return;
    SetText(utf8);
}
