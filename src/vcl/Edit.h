#pragma once
// Single-line edits and the base of memos and masked edits.
#include "vcl/BorderStyle.h"
#include "vcl/TextEntry.h"

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TTextEntry {
public:
    explicit TCustomEdit(TComponent* owner);
    const char* ClassName() const override { return "TEdit"; }

    std::string Text() const override { return EntryText(); }
    /// Fires OnChange only when the text differs, also from inside OnChange.
    void SetText(const std::string& text) override;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    /// bsNone draws no frame (small edits laid over a background that draws the separators).
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    /// Shown in place of each character when not 0.
    char PasswordChar = 0;
    TEditCharCase CharCase = TEditCharCase::ecNormal;

    /// Replaces the selection as typing would (fires OnChange), but MaxLength does not apply.
    virtual void SetSelText(const std::string& text);
    void Clear() { SetText(""); }
    /// The selection to the clipboard; a password field copies nothing.
    void CopyToClipboard() const;
    /// The clipboard's text as the user's paste (MaxLength and ReadOnly hold).
    void PasteFromClipboard();

    TNotifyEvent OnChange;

    /// The user replaced the whole text by an edit the control cannot see key by key.
    void UserSetText(const std::string& utf8);

protected:
    bool Editable() const override { return !readOnly_; }
    void TextEdited(std::string text, int caret) override;
    std::string Adjusted(const std::string& utf8) const override;
    virtual void Change();

private:
    bool readOnly_ = false;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};
