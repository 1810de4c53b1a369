#pragma once
// Memos whose lines carry a colour and bold or italic type: the program's coloured logs.
#include "vcl/Memo.h"

#include <string>
#include <vector>

struct PrintJob;

struct TLineStyle {
    TColor Color = clDefault; // clDefault: the font's colour
    bool Bold = false;
    bool Italic = false;
    bool operator==(const TLineStyle&) const = default;
};

class TRichEdit : public TCustomMemo {
public:
    explicit TRichEdit(TComponent* owner);
    const char* ClassName() const override { return "TRichEdit"; }

    /// Appends a line in that colour (fires OnChange, as Lines().Add does).
    void AddLine(const std::string& text, TColor color, bool bold = false, bool italic = false);
    /// Replaces the text of line `index`; it keeps its style, or takes the one given.
    void ReplaceLine(int index, const std::string& text);
    void ReplaceLine(int index, const std::string& text, TColor color, bool bold = false);
    /// Lines added or changed any other way (typing, Lines(), Text) take the default style;
    /// lines before and after the change keep theirs.
    TLineStyle LineStyle(int index) const;
    void SetLineStyle(int index, const TLineStyle& style);
    TColor LineColor(int index) const { return LineStyle(index).Color; }
    void SetLineColor(int index, TColor color);
    /// The colour a line shows in: its own, or the font's.
    TColor ShownColor(int index) const;

    /// Writes the lines as plain text, code page 1252 with CRLF after each line; false when
    /// the file could not be written (an existing file is then left as it was).
    bool SaveToFile(const std::string& path) const;
    /// Prints the lines with their colours through Printer() as a job of that title; false
    /// when nothing was printed (as with no printer attached). In plain-text mode the lines
    /// go as plain text in the control's font, so that a fixed-pitch text keeps its columns.
    bool Print(const std::string& title) const;
    /// As Print, on the printer or into the file, copies and orientation `where` names; with its
    /// `ownTarget` set (a print dialog's choice) instead of the printer set up.
    bool Print(const std::string& title, const PrintJob& where) const;
    /// Pixels by which the first line of every paragraph starts further in.
    int ParagraphFirstIndent() const { return firstIndent_; }
    void SetParagraphFirstIndent(int pixels);
    /// Plain-text mode: the text is printed without its colours and types.
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool plain) { plainText_ = plain; }
    /// The document Print sends: simple HTML, one paragraph per line.
    std::string ToHtml(const std::string& title) const;

protected:
    void LinesChanged() override;

private:
    std::vector<TLineStyle> styles_;
    std::vector<std::string> styledLines_; // the lines styles_ belongs to
    TLineStyle insertStyle_;               // what new lines take
    bool plainText_ = false;
    int firstIndent_ = 0;
};
