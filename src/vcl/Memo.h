#pragma once
// Multi-line edits: one text with CRLF line breaks, also seen as a list of lines.
#include "vcl/Edit.h"
#include "vcl/Label.h"

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* owner);
    const char* ClassName() const override { return "TMemo"; }

    /// Line breaks of any kind (CR, LF, CRLF) are kept as CRLF; fires OnChange only when the
    /// text differs, also from inside OnChange.
    void SetText(const std::string& text) override;
    /// The text's lines (a break at the very end starts no line). Changing them replaces
    /// the lines that changed in the text, each ended by CRLF unless it is the last line and
    /// the text had no break at its end; OnChange fires and the caret goes after them.
    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }

    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle style);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    /// How every line stands between the edges.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    /// Return inserts a line break; without it Return is the form's (its default button).
    bool WantReturns = true;

    /// The line the caret is in, and the caret's column in it.
    int CaretLine() const;
    int CaretColumn() const;

    /// Paste: as TCustomEdit's, with the pasted line breaks made CRLF.
    void UserPaste(const std::string& utf8) override;

protected:
    void KeyAction(WORD key, TShiftState shift) override;
    void CharAction(char cp1252Char) override;
    bool WantsKey(WORD key) const override { return key == VK_RETURN && WantReturns; }
    void Change() override;
    /// Runs when Lines() took a new content (from the text or from code), before OnChange.
    virtual void LinesChanged() {}

private:
    void LinesEdited();
    /// Character position of the start of line `line` (the text's length past the last).
    int LineStart(int line) const;
    int LineLength(int line) const;
    /// The lines Page Up and Page Down move: what the box shows of them, less one.
    int PageLines() const;
    void DeleteRange(int from, int to);

    TStrings lines_;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
    bool wordWrap_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool syncing_ = false;   // Lines() is being refilled from the text
    bool fromLines_ = false; // the text is being set from Lines()
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};
