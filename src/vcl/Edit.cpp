/*
 * Keeps an edit's text and settings in step with its display and handlers. Changes by code
 * (SetText) and by the user (TextEdited) both store the text first, then report it with Changed
 * and fire OnChange last, so a handler reads the new text.
 */
#include "vcl/Edit.h"

#include "rtl/Cp1252.h"
#include "vcl/Application.h"
#include "vcl/Clipboard.h"

TCustomEdit::TCustomEdit(TComponent* owner) : TTextEntry(owner) {
    StoreBounds(0, 0, 121, 21);
}

void TCustomEdit::SetText(const std::string& text) {
    // Ends the recursion when an OnChange handler sets the text that is already there.
    if (text == EntryText()) return;
    StoreEntry(text, SelStart(), SelLength());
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

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    Changed(Prop::Style);
}

void TCustomEdit::SetSelText(const std::string& text) {
    InsertText(text, false);
}

std::string TCustomEdit::Adjusted(const std::string& utf8) const {
    if (CharCase == TEditCharCase::ecUpperCase) return rtl::UpperCase(utf8);
    if (CharCase == TEditCharCase::ecLowerCase) return rtl::LowerCase(utf8);
    return utf8;
}

// Compares nothing, unlike SetText, and leaves a bare caret without a selection.
void TCustomEdit::TextEdited(std::string text, int caret) {
    StoreEntry(std::move(text), caret, 0);
    Changed(Prop::Text);
    Changed(Prop::Selection);
    Change();
}

void TCustomEdit::UserSetText(const std::string& utf8) {
    // Text that KeepsText turns down is dropped whole, without OnChange.
    if (!AcceptsInput() || readOnly_ || !Application->KeepsText(utf8)) return;
    SetText(utf8);
}

void TCustomEdit::CopyToClipboard() const {
    // A hidden text never leaves its field.
    if (PasswordChar != 0 || SelLength() == 0) return;
    Clipboard().SetText(SelText());
}

void TCustomEdit::PasteFromClipboard() {
    UserPaste(Clipboard().Text());
}
