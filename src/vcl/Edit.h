#pragma once
// Single-line edits and the base of memos and masked edits.
#include "vcl/Control.h"

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* owner);
    const char* ClassName() const override { return "TEdit"; }

    std::string Text() const override { return text_; }
    /// Fires OnChange only when the text differs, also from inside OnChange.
    void SetText(const std::string& text) override;

    /// Limits typing and pasting only; text set from code is kept whole. 0 is no limit.
    int MaxLength = 0;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    /// Shown in place of each character when not 0.
    char PasswordChar = 0;
    TEditCharCase CharCase = TEditCharCase::ecNormal;

    /// Caret and selection, in characters.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelStart(int start);
    void SetSelLength(int length);
    std::string SelText() const;
    /// Replaces the selection as typing would (fires OnChange), but MaxLength does not apply.
    virtual void SetSelText(const std::string& text);
    void SelectAll();
    void Clear() { SetText(""); }

    TNotifyEvent OnChange;

    // User input beyond keys: the caret the user moved, and a paste.
    void UserSetSelection(int start, int length);
    /// Paste: no OnKeyPress; the text is cut at MaxLength; OnChange follows.
    virtual void UserPaste(const std::string& utf8);
    /// The user replaced the whole text by an edit the control cannot see key by key.
    void UserSetText(const std::string& utf8);

protected:
    void KeyAction(WORD key, TShiftState shift) override;
    void CharAction(char cp1252Char) override;
    /// Inserts at the selection, honouring MaxLength when `limited`.
    void InsertText(const std::string& utf8, bool limited);
    virtual void Change();
    int Length() const;

private:
    std::string text_;
    bool readOnly_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};
