/*
 * Keeps one style per memo line and turns the styled text into HTML or plain lines for printing.
 * The memo's text knows nothing of styles, so LinesChanged compares the new lines with the copy in
 * styledLines_ and rebuilds styles_ to match; the two lists have the same length afterwards.
 * Methods that add or replace a line pass its style through insertStyle_, which LinesChanged gives
 * to the lines it takes as new. Print builds the job and hands it to the current printer target.
 */
#include "vcl/RichEdit.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "vcl/Printer.h"

#include <cstdio>

namespace {

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string CssColor(TColor color) {
    const std::uint32_t rgb = ColorToRGB(color);
    char buf[8];
    // The lowest byte is red, so 0x0000FF becomes #ff0000. The text takes seven characters and the
    // closing zero, which fills buf exactly.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return buf;
}

} // namespace

TRichEdit::TRichEdit(TComponent* owner) : TCustomMemo(owner) {}

void TRichEdit::LinesChanged() {
    // Lines before and after the change keep their styles; the lines between are new.
    std::vector<std::string> now = Lines().ToVector();
    const std::size_t oldCount = styledLines_.size(), newCount = now.size();
    std::size_t head = 0;
    // Counts the unchanged lines at the start. When a, b, c becomes a, x, b, c, head is 1 and the
    // tail below is 2, so x alone gets insertStyle_.
    while (head < oldCount && head < newCount && styledLines_[head] == now[head])
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head, or a line would be counted twice: when a, a becomes a,
    // head is 1 and no line is left for the tail. This also keeps the count of new lines from
    // going below zero.
    while (tail < oldCount - head && tail < newCount - head &&
           styledLines_[oldCount - 1 - tail] == now[newCount - 1 - tail])
        ++tail;
    std::vector<TLineStyle> styles(styles_.begin(), styles_.begin() + static_cast<std::ptrdiff_t>(head));
    styles.insert(styles.end(), newCount - head - tail, insertStyle_);
    styles.insert(styles.end(), styles_.end() - static_cast<std::ptrdiff_t>(tail), styles_.end());
    styles_ = std::move(styles);
    styledLines_ = std::move(now);
    Changed(Prop::Items);
}

void TRichEdit::AddLine(const std::string& text, TColor color, bool bold, bool italic) {
    // Must be set before the text changes, because LinesChanged reads it during that change. It is
    // reset afterwards so that later edits take the default style.
    insertStyle_ = {color, bold, italic};
    Lines().Add(text);
    insertStyle_ = {};
}

void TRichEdit::ReplaceLine(int index, const std::string& text) {
    // Read before the replacement, since LinesChanged treats the changed line as new and would
    // otherwise give it the default style.
    insertStyle_ = LineStyle(index);
    Lines().SetString(index, text);
    insertStyle_ = {};
}

void TRichEdit::ReplaceLine(int index, const std::string& text, TColor color, bool bold) {
    // Starts from the line's present style, so its italic setting survives; colour and bold are
    // then overwritten.
    TLineStyle style = LineStyle(index);
    style.Color = color;
    style.Bold = bold;
    insertStyle_ = style;
    Lines().SetString(index, text);
    insertStyle_ = {};
    SetLineStyle(index, style); // also when the text was the same
}

TLineStyle TRichEdit::LineStyle(int index) const {
    // An index out of range gives the default style, which lets ShownColor fall back to the font's
    // colour.
    if (index < 0 || index >= static_cast<int>(styles_.size())) return {};
    return styles_[static_cast<std::size_t>(index)];
}

void TRichEdit::SetLineStyle(int index, const TLineStyle& style) {
    if (index < 0 || index >= static_cast<int>(styles_.size())) return;
    auto& current = styles_[static_cast<std::size_t>(index)];
    if (current == style) return;
    current = style;
    Changed(Prop::Items);
}

void TRichEdit::SetLineColor(int index, TColor color) {
    TLineStyle style = LineStyle(index);
    style.Color = color;
    SetLineStyle(index, style);
}

TColor TRichEdit::ShownColor(int index) const {
    const TColor color = LineStyle(index).Color;
    return color == clDefault ? Font().Color : color;
}

bool TRichEdit::SaveToFile(const std::string& path) const {
    return rtl::WriteFileAtomic(path, rtl::Utf8ToCp1252(Lines().Text()));
}

void TRichEdit::SetParagraphFirstIndent(int pixels) {
    if (pixels == firstIndent_) return;
    firstIndent_ = pixels;
    Changed(Prop::Layout);
}

std::string TRichEdit::ToHtml(const std::string& title) const {
    // A font size of zero or less is written as 8pt, the same fallback as in plain-text printing.
    std::string html = "<html><head><meta charset=\"utf-8\"><title>" + HtmlEscaped(title) +
                       "</title></head><body style=\"font-family:'" + HtmlEscaped(Font().Name) +
                       "'; font-size:" + std::to_string(Font().Size > 0 ? Font().Size : 8) + "pt;\">\n";
    for (int i = 0; i < Lines().Count(); ++i) {
        const TLineStyle style = LineStyle(i);
        html += "<p style=\"margin:0; white-space:pre-wrap; color:" + CssColor(ShownColor(i));
        if (style.Bold) html += "; font-weight:bold";
        if (style.Italic) html += "; font-style:italic";
        html += "\">";
        // An empty paragraph would collapse to no height, so a blank line carries a non-breaking
        // space.
        html += Lines()[i].empty() ? "&nbsp;" : HtmlEscaped(Lines()[i]);
        html += "</p>\n";
    }
    html += "</body></html>\n";
    return html;
}

bool TRichEdit::Print(const std::string& title) const {
    PrintJob setUp;
    setUp.copies = 1;
    return Print(title, setUp);
}

bool TRichEdit::Print(const std::string& title, const PrintJob& where) const {
    PrintJob job;
    job.title = title;
    job.printerName = where.printerName;
    job.outputFile = where.outputFile;
    // A count of zero or less prints one copy.
    job.copies = where.copies > 0 ? where.copies : 1;
    job.landscape = where.landscape;
    job.ownTarget = where.ownTarget;
    // Plain mode fills lines and the font and leaves html unset; otherwise html alone carries the
    // text, with font and colours inside it.
    if (plainText_) {
        TStrings lines;
        lines.SetText(Lines().Text()); // a line holding a line break prints as the lines it shows
        job.lines = lines.ToVector();
        job.fontName = Font().Name;
        job.fontSize = Font().Size > 0 ? Font().Size : 8;
    } else {
        job.html = ToHtml(title);
    }
    return Printer().Print(job);
}
