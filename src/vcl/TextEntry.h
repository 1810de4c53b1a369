#pragma once
// The text the user types into: edits, memos and the edit of combo boxes share one caret,
// selection and insert model, so typing, deleting, MaxLength and paste behave alike in all.
#include "vcl/Control.h"

#include <string>

class TTextEntry : public TWinControl {
public:
    /// Limits typing and pasting only; text set from code is kept whole. 0 is no limit.
    int MaxLength = 0;

    /// Caret and selection, in characters.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelStart(int start);
    void SetSelLength(int length);
    std::string SelText() const;
    void SelectAll();

    /// The caret the user moved.
    void UserSetSelection(int start, int length);
    /// Paste: no OnKeyPress; the text is cut at MaxLength; OnChange follows. A text with a
    /// character code page 1252 lacks is refused whole (TApplication::KeepsText), as typing
    /// and the user's other edits are.
    virtual void UserPaste(const std::string& utf8);

protected:
    explicit TTextEntry(TComponent* owner);

    /// Whether the user may change the text now.
    virtual bool Editable() const = 0;
    /// The user changed the text; the caret stands after the change. Stores it and raises
    /// the control's events.
    virtual void TextEdited(std::string text, int caret) = 0;
    /// What typing and pasting put in, before MaxLength cuts it.
    virtual std::string Adjusted(const std::string& utf8) const { return utf8; }

    /// Delete and the caret keys.
    void KeyAction(WORD key, TShiftState shift) override;
    /// Backspace and printable characters; other control characters do not edit.
    void CharAction(char cp1252Char) override;
    /// Replaces the selection, honouring MaxLength when `limited`; nothing when the text
    /// stays as it is.
    void InsertText(const std::string& utf8, bool limited);

    const std::string& EntryText() const { return text_; }
    int Length() const;
    /// Stores text and selection (kept inside the text) and fires nothing.
    void StoreEntry(std::string text, int selStart, int selLength);

private:
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
};
