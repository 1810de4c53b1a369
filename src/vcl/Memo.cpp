#include "vcl/Memo.h"

#include "rtl/Utf8.h"

#include <algorithm>

namespace {

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// A line of a CRLF text, by bytes, without its break.
struct Span {
    std::size_t start;
    std::size_t end;
};

// The lines as Lines() has them: a break at the very end starts no line.
std::vector<Span> SplitLines(const std::string& text) {
    std::vector<Span> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t brk = text.find("\r\n", start);
        if (brk == std::string::npos) {
            lines.push_back({start, text.size()});
            break;
        }
        lines.push_back({start, brk});
        start = brk + 2;
    }
    return lines;
}

std::string Slice(const std::string& text, Span span) {
    return text.substr(span.start, span.end - span.start);
}

// Character positions where the caret's lines start: after every CRLF, so a text that ends
// with a break has an empty last line for the caret.
std::vector<int> LineStarts(const std::string& text) {
    std::vector<int> starts{0};
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        ++chars;
        if (text[i] == '\n') starts.push_back(chars);
    }
    return starts;
}

} // namespace

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner) {
    StoreBounds(0, 0, 185, 89);
    lines_.OnChange = [this] { LinesEdited(); };
}

void TCustomMemo::SetText(const std::string& text) {
    TCustomEdit::SetText(WithCrLf(text));
}

void TCustomMemo::Change() {
    // A handler that sets the text again must see its lines follow.
    const bool fromLines = fromLines_;
    fromLines_ = false;
    if (!fromLines) {
        syncing_ = true;
        lines_.SetText(Text());
        syncing_ = false;
    }
    LinesChanged();
    TCustomEdit::Change();
}

void TCustomMemo::LinesEdited() {
    if (syncing_) return;
    // Only the lines that changed are replaced in the text, as the platform's memo edits
    // its text: a last line without a break keeps going without one.
    const std::string text = Text();
    const std::vector<Span> old = SplitLines(text);
    const std::vector<std::string> now = lines_.ToVector();
    const bool ended = text.empty() || text.back() == '\n';
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && Slice(text, old[head]) == now[head])
        ++head;
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           Slice(text, old[old.size() - 1 - tail]) == now[now.size() - 1 - tail])
        ++tail;
    std::string middle;
    for (std::size_t i = head; i < now.size() - tail; ++i) {
        const bool last = i + 1 == now.size() - tail;
        middle += now[i];
        if (!last || tail > 0 || ended) middle += "\r\n";
    }
    if (tail == 0 && !ended && head == old.size() && head < now.size()) middle = "\r\n" + middle;
    const std::size_t from = head < old.size() ? old[head].start : text.size();
    const std::size_t to = tail > 0 ? old[old.size() - tail].start : text.size();
    const std::string prefix = WithCrLf(text.substr(0, from) + middle);
    const std::string next = prefix + text.substr(to);
    if (next == text) {
        LinesChanged();
        return;
    }
    // Lines given with breaks inside (or an empty line after an open last line) read back
    // differently; then the lines follow the text.
    std::vector<std::string> readBack;
    for (const Span& span : SplitLines(next))
        readBack.push_back(Slice(next, span));
    fromLines_ = readBack == now;
    TCustomEdit::SetText(next);
    fromLines_ = false;
    SetSelStart(static_cast<int>(rtl::Utf8Length(prefix)));
}

void TCustomMemo::SetScrollBars(TScrollStyle style) {
    if (style == scrollBars_) return;
    scrollBars_ = style;
    Changed(Prop::Style);
}

void TCustomMemo::SetWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    Changed(Prop::Style);
}

void TCustomMemo::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(Prop::Style);
}

int TCustomMemo::CaretLine() const {
    const std::vector<int> starts = LineStarts(Text());
    const auto after = std::upper_bound(starts.begin(), starts.end(), SelStart());
    return static_cast<int>(after - starts.begin()) - 1;
}

int TCustomMemo::CaretColumn() const {
    return SelStart() - LineStart(CaretLine());
}

int TCustomMemo::LineStart(int line) const {
    const std::vector<int> starts = LineStarts(Text());
    if (line < 0) return 0;
    if (line >= static_cast<int>(starts.size())) return Length();
    return starts[static_cast<std::size_t>(line)];
}

int TCustomMemo::LineLength(int line) const {
    const std::vector<int> starts = LineStarts(Text());
    if (line < 0 || line >= static_cast<int>(starts.size())) return 0;
    const auto k = static_cast<std::size_t>(line);
    return (k + 1 < starts.size() ? starts[k + 1] - 2 : Length()) - starts[k];
}

int TCustomMemo::PageLines() const {
    // The font's line height at 96 dpi: its size in pixels and a fifth more between lines. A
    // page keeps one line of the one before in sight.
    const int em = (Font().Size * 96 + 36) / 72;
    const int lineHeight = std::max(em + (em + 2) / 5, 1);
    return std::max(ClientHeight() / lineHeight - 1, 1);
}

void TCustomMemo::DeleteRange(int from, int to) {
    SetSelStart(from);
    SetSelLength(to - from);
    InsertText("", false);
}

void TCustomMemo::KeyAction(WORD key, TShiftState shift) {
    const std::string text = Text();
    auto isBreakAt = [&](int pos) { // a CRLF starts at character `pos`
        const std::size_t at = rtl::Utf8Offset(text, static_cast<std::size_t>(std::max(pos, 0)));
        return pos >= 0 && at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n';
    };
    const int caret = SelStart();
    switch (key) {
    case VK_DELETE:
        if (ReadOnly()) return;
        if (SelLength() > 0) {
            DeleteRange(caret, caret + SelLength());
            return;
        }
        if (caret >= Length()) return;
        DeleteRange(caret, caret + (isBreakAt(caret) ? 2 : 1));
        return;
    case VK_LEFT:
        SetSelStart(isBreakAt(caret - 2) ? caret - 2 : caret - 1);
        return;
    case VK_RIGHT:
        SetSelStart(isBreakAt(caret) ? caret + 2 : caret + 1);
        return;
    case VK_HOME:
        // With Ctrl the start of the text, else of the line.
        SetSelStart((shift & ssCtrl) != 0 ? 0 : LineStart(CaretLine()));
        return;
    case VK_END:
        SetSelStart((shift & ssCtrl) != 0 ? Length() : LineStart(CaretLine()) + LineLength(CaretLine()));
        return;
    case VK_UP:
    case VK_DOWN: {
        const int line = CaretLine() + (key == VK_UP ? -1 : 1);
        if (line < 0 || line >= static_cast<int>(LineStarts(text).size())) return;
        SetSelStart(LineStart(line) + std::min(CaretColumn(), LineLength(line)));
        return;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        // A page up or down, as far as the first or the last line, in the caret's column.
        const int lines = static_cast<int>(LineStarts(text).size());
        const int line = std::clamp(CaretLine() + (key == VK_PRIOR ? -PageLines() : PageLines()), 0,
                                    std::max(lines - 1, 0));
        SetSelStart(LineStart(line) + std::min(CaretColumn(), LineLength(line)));
        return;
    }
    default:
        TCustomEdit::KeyAction(key, shift);
        return;
    }
}

void TCustomMemo::CharAction(char c) {
    if (ReadOnly()) return;
    if (c == '\r') {
        if (!WantReturns) return;
        // A line break is two characters; half of one would not be a break.
        if (MaxLength > 0 && MaxLength - (Length() - SelLength()) < 2) return;
        InsertText("\r\n", true);
        return;
    }
    if (c == '\b' && SelLength() == 0 && SelStart() >= 2) {
        const std::string text = Text();
        const std::size_t at = rtl::Utf8Offset(text, static_cast<std::size_t>(SelStart()));
        if (at >= 2 && text[at - 2] == '\r' && text[at - 1] == '\n') {
            DeleteRange(SelStart() - 2, SelStart());
            return;
        }
    }
    TCustomEdit::CharAction(c);
}

void TCustomMemo::UserPaste(const std::string& utf8) {
    TCustomEdit::UserPaste(WithCrLf(utf8));
}
