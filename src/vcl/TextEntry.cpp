/*
 * Keeps text, caret and selection for typed input, counting positions in characters although the
 * text is UTF-8. Typing, pasting and deleting meet in InsertText, which builds the new text and
 * hands it to TextEdited; the derived class stores it, for which StoreEntry is there.
 */
#include "vcl/TextEntry.h"

#include "rtl/Cp1252.h"
#include "rtl/Utf8.h"
#include "vcl/Application.h"

#include <algorithm>

TTextEntry::TTextEntry(TComponent* owner) : TWinControl(owner) {
    SetColor(clWindow);
}

int TTextEntry::Length() const {
    return static_cast<int>(rtl::Utf8Length(text_));
}

void TTextEntry::StoreEntry(std::string text, int selStart, int selLength) {
    text_ = std::move(text);
    selStart_ = std::clamp(selStart, 0, Length());
    // Uses the start just clamped: "abcde" with start 3 and length 9 selects 2 characters.
    selLength_ = std::clamp(selLength, 0, Length() - selStart_);
}

void TTextEntry::SetSelStart(int start) {
    selStart_ = std::clamp(start, 0, Length());
    selLength_ = 0;
    Changed(Prop::Selection);
}

void TTextEntry::SetSelLength(int length) {
    selLength_ = std::clamp(length, 0, Length() - selStart_);
    Changed(Prop::Selection);
}

std::string TTextEntry::SelText() const {
    return rtl::Utf8Mid(text_, static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void TTextEntry::SelectAll() {
    selStart_ = 0;
    selLength_ = Length();
    Changed(Prop::Selection);
}

// Raises no Changed, unlike the setters used from code.
void TTextEntry::UserSetSelection(int start, int length) {
    selStart_ = std::clamp(start, 0, Length());
    selLength_ = std::clamp(length, 0, Length() - selStart_);
}

void TTextEntry::UserPaste(const std::string& utf8) {
    if (!AcceptsInput() || !Editable() || !Application->KeepsText(utf8)) return;
    InsertText(utf8, true);
}

void TTextEntry::InsertText(const std::string& utf8, bool limited) {
    std::string insert = Adjusted(utf8);
    if (limited && MaxLength > 0) {
        // The selection is about to go, so it counts as room: MaxLength 10 with 10 characters, 3
        // of them selected, lets 3 in.
        const int room = MaxLength - (Length() - selLength_);
        if (room <= 0) return;
        insert = rtl::Utf8Mid(insert, 0, static_cast<std::size_t>(room));
    }
    // Character positions become byte offsets here, since substr counts bytes.
    const std::size_t from = rtl::Utf8Offset(text_, static_cast<std::size_t>(selStart_));
    const std::size_t to = rtl::Utf8Offset(text_, static_cast<std::size_t>(selStart_ + selLength_));
    std::string next = text_.substr(0, from) + insert + text_.substr(to);
    if (next == text_) return;
    TextEdited(std::move(next), selStart_ + static_cast<int>(rtl::Utf8Length(insert)));
}

void TTextEntry::CharAction(char c) {
    if (!Editable()) return;
    if (c == '\b') {
        if (selLength_ == 0) {
            if (selStart_ == 0) return;
            // Selects the character before the caret, so that replacing the selection with nothing
            // deletes it.
            --selStart_;
            selLength_ = 1;
        }
        // Not limited: text set from code may exceed MaxLength, and the limit would then refuse
        // the deletion.
        InsertText("", false);
        return;
    }
    if (static_cast<unsigned char>(c) < 0x20) return;
    InsertText(rtl::Cp1252ToUtf8(std::string(1, c)), true);
}

void TTextEntry::KeyAction(WORD key, TShiftState) {
    switch (key) {
    case VK_DELETE:
        if (!Editable()) return;
        if (selLength_ == 0) {
            if (selStart_ >= Length()) return;
            selLength_ = 1;
        }
        InsertText("", false);
        return;
    case VK_LEFT:
        // SetSelStart stops at the ends and drops the selection.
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
