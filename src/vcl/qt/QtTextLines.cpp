/*
 * Keeps a Qt text document equal to a list of styled lines and carries a memo's selection,
 * read-only state and scroll bars to its text widget. DocumentLines remembers the lines it last
 * showed, and Sync finds the run that differs and edits just those paragraphs. Selections cross in
 * both directions through one walk over the memo's text that counts in the control's and in Qt's
 * units at once. The document must therefore already show the memo's current text when a selection
 * is pushed or reported.
 */
#include "vcl/qt/QtTextLines.h"

#include "vcl/Memo.h"
#include "vcl/qt/QtPeer.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace vclqt {

namespace {

QTextCharFormat FormatOf(const ShownLine& line) {
    QTextCharFormat format;
    // Only what departs from the default is set; a property left out of the format follows the
    // document's own font and colour.
    if (line.color != clDefault) format.setForeground(ToQColor(line.color));
    if (line.bold) format.setFontWeight(QFont::Bold);
    if (line.italic) format.setFontItalic(true);
    return format;
}

QTextBlockFormat ParagraphFormat(int firstIndent) {
    QTextBlockFormat format;
    if (firstIndent != 0) format.setTextIndent(firstIndent);
    return format;
}

// Inserts the lines at the cursor, paragraph breaks between them.
void InsertLines(QTextCursor& cursor, const std::vector<ShownLine>& lines, std::size_t from, std::size_t to,
                 int firstIndent) {
    const QTextBlockFormat paragraph = ParagraphFormat(firstIndent);
    for (std::size_t i = from; i < to; ++i) {
        // The first line goes into the paragraph the cursor is already in, so n lines add n - 1
        // breaks. Sync adds or keeps the remaining break itself.
        if (i > from) cursor.insertBlock(paragraph, FormatOf(lines[i]));
        cursor.setBlockFormat(paragraph);
        cursor.setCharFormat(FormatOf(lines[i]));
        cursor.insertText(QString::fromStdString(lines[i].text), FormatOf(lines[i]));
    }
}

// Code points of one UTF-8 sequence starting at `i`, and its UTF-16 length.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
    // Continuation bytes have 10 as their top bits. The result is at least 1 even when `i` stands
    // on a stray one, so a walk moves on with every step: the bytes C3 A9 give 2, a plain letter
    // 1.
    std::size_t len = 1;
    while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
        ++len;
    return len;
}

// One place in a text as the control counts it and as Qt does.
struct Positions {
    int chars = 0;
    int qt = 0;
};

// Walks the text from its start until `reached` holds or the text ends.
template <class Reached> Positions WalkPositions(const std::string& text, Reached reached) {
    // The test runs only between characters, so a position inside a CRLF or a surrogate pair lands
    // behind it. In "a\r\nb" the control's position 2 becomes Qt's 2, the same as position 3 does.
    // Zero or less gives the start, and a position past the end gives the end.
    Positions at;
    for (std::size_t i = 0; i < text.size() && !reached(at);) {
        const std::size_t len = SequenceLength(text, i);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            at.chars += 2;
            at.qt += 1;
            i += 2;
            continue;
        }
        at.chars += 1;
        // Four UTF-8 bytes are a code point above U+FFFF, which UTF-16 writes as two units: an
        // emoji is one character to the control and two to Qt.
        at.qt += len == 4 ? 2 : 1;
        i += len;
    }
    return at;
}

} // namespace

// The result has one element at least: an empty text gives one empty paragraph, and "a\r\n\r\nb"
// gives "a", "" and "b". Only CRLF separates; a lone CR or LF stays within its paragraph.
std::vector<std::string> Paragraphs(const std::string& crlfText) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t brk = crlfText.find("\r\n", start);
        if (brk == std::string::npos) {
            out.push_back(crlfText.substr(start));
            return out;
        }
        out.push_back(crlfText.substr(start, brk - start));
        start = brk + 2;
    }
}

void DocumentLines::Sync(QTextDocument& document, const std::vector<ShownLine>& lines, int firstIndent) {
    if (lines.empty()) return;
    // The edits below find paragraphs by number, so shown_ and the document must match block for
    // block. A line holding a lone LF breaks that, because insertText makes a new block of it, and
    // each later Sync then rebuilds.
    if (!valid_ || firstIndent != firstIndent_ || static_cast<std::size_t>(document.blockCount()) != shown_.size()) {
        firstIndent_ = firstIndent;
        document.clear();
        QTextCursor cursor(&document);
        InsertLines(cursor, lines, 0, lines.size(), firstIndent_);
        shown_ = lines;
        valid_ = true;
        return;
    }
    const std::size_t oldCount = shown_.size(), newCount = lines.size();
    std::size_t head = 0;
    while (head < oldCount && head < newCount && shown_[head] == lines[head])
        ++head;
    // The tail stops where the head ended, so no line counts twice. From {a, a} to {a, a, a} the
    // head takes 2 and the tail 0, leaving the third line to insert.
    std::size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head &&
           shown_[oldCount - 1 - tail] == lines[newCount - 1 - tail])
        ++tail;
    const std::size_t oldEnd = oldCount - tail, newEnd = newCount - tail;
    if (head == oldEnd && head == newEnd) return;

    QTextCursor cursor(&document);
    // Groups the removal and the insertion, so the document lays itself out once and undo takes
    // them as one step.
    cursor.beginEditBlock();
    auto blockStart = [&](std::size_t i) {
        return document.findBlockByNumber(static_cast<int>(i)).position();
    };
    auto blockEnd = [&](std::size_t i) {
        const QTextBlock block = document.findBlockByNumber(static_cast<int>(i));
        // A block's length includes its break; without the 1 the position would be the start of
        // the next paragraph.
        return block.position() + block.length() - 1;
    };
    if (head == oldEnd) {
        // Only new paragraphs: before paragraph `head`, or after the last one.
        if (head < oldCount) {
            // The last new line lands in front of the old paragraph's text, and the closing break
            // parts them: b before c first reads "bc", then "b" and "c".
            cursor.setPosition(blockStart(head));
            InsertLines(cursor, lines, head, newEnd, firstIndent_);
            cursor.insertBlock();
        } else {
            cursor.setPosition(blockEnd(oldCount - 1));
            cursor.insertBlock(ParagraphFormat(firstIndent_), FormatOf(lines[head]));
            InsertLines(cursor, lines, head, newEnd, firstIndent_);
        }
    } else if (head == newEnd) {
        // Only paragraphs gone: with the break after them, or before them at the end.
        if (oldEnd < oldCount) {
            cursor.setPosition(blockStart(head));
            cursor.setPosition(blockStart(oldEnd), QTextCursor::KeepAnchor);
        } else {
            // Here the tail is 0, so head equals the count of new lines. That is at least 1, and
            // paragraph head - 1 exists.
            cursor.setPosition(blockEnd(head - 1));
            cursor.setPosition(blockEnd(oldEnd - 1), QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    } else {
        cursor.setPosition(blockStart(head));
        // The break after the last replaced paragraph stays outside the selection, and InsertLines
        // adds none at its end, so the unchanged tail remains a paragraph of its own.
        cursor.setPosition(blockEnd(oldEnd - 1), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        InsertLines(cursor, lines, head, newEnd, firstIndent_);
    }
    cursor.endEditBlock();
    shown_ = lines;
}

int ToQtPosition(const std::string& text, int position) {
    return WalkPositions(text, [position](const Positions& at) { return at.chars >= position; }).qt;
}

int FromQtPosition(const std::string& text, int qtPosition) {
    return WalkPositions(text, [qtPosition](const Positions& at) { return at.qt >= qtPosition; }).chars;
}

std::string FromQtPlainText(const QString& text) {
    QString crlf = text;
    crlf.replace(QChar(QChar::ParagraphSeparator), QChar('\n'));
    // CRLF is brought down to LF before every LF is widened; otherwise an existing CRLF would come
    // out as CR CR LF.
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QChar('\n'), QStringLiteral("\r\n"));
    return crlf.toStdString();
}

namespace {
// QPlainTextEdit and QTextEdit share the cursor interface but no base class that has it.
template <class Widget> void PushSelection(Widget& w, const TCustomMemo& memo) {
    const std::string text = memo.Text();
    QTextCursor cursor = w.textCursor();
    cursor.setPosition(ToQtPosition(text, memo.SelStart()));
    // The end is converted as a position of its own, since a length has no fixed ratio between the
    // two counts: it depends on the breaks and wide characters it spans.
    cursor.setPosition(ToQtPosition(text, memo.SelStart() + memo.SelLength()), QTextCursor::KeepAnchor);
    w.setTextCursor(cursor);
    w.ensureCursorVisible();
    // A caret at the start shows the text from its start, the document's margin included.
    if (memo.SelStart() == 0 && memo.SelLength() == 0) {
        w.verticalScrollBar()->setValue(0);
        w.horizontalScrollBar()->setValue(0);
    }
}
template <class Widget> void ReportSelection(const Widget& w, TCustomMemo& memo) {
    const QTextCursor cursor = w.textCursor();
    const std::string text = memo.Text();
    const int start = FromQtPosition(text, cursor.selectionStart());
    memo.UserSetSelection(start, FromQtPosition(text, cursor.selectionEnd()) - start);
}
template <class Widget> void PushReadOnly(Widget& w, const TCustomMemo& memo) {
    w.setReadOnly(memo.ReadOnly());
    // setReadOnly replaces the interaction flags, so the keyboard flag has to be added after it.
    if (memo.ReadOnly()) w.setTextInteractionFlags(w.textInteractionFlags() | Qt::TextSelectableByKeyboard);
}
} // namespace

// The templates stay private to this file; the header offers one overload for each of the two
// widget classes.
void PushMemoReadOnly(QPlainTextEdit& widget, const TCustomMemo& memo) {
    PushReadOnly(widget, memo);
}
void PushMemoReadOnly(QTextEdit& widget, const TCustomMemo& memo) {
    PushReadOnly(widget, memo);
}

void PushMemoSelection(QPlainTextEdit& widget, const TCustomMemo& memo) {
    PushSelection(widget, memo);
}
void PushMemoSelection(QTextEdit& widget, const TCustomMemo& memo) {
    PushSelection(widget, memo);
}
void ReportMemoSelection(const QPlainTextEdit& widget, TCustomMemo& memo) {
    ReportSelection(widget, memo);
}
void ReportMemoSelection(const QTextEdit& widget, TCustomMemo& memo) {
    ReportSelection(widget, memo);
}

void PushScrollBars(QAbstractScrollArea& widget, const TCustomMemo& memo) {
    const TScrollStyle bars = memo.ScrollBars();
    const bool h = bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth;
    const bool v = bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth;
    // A bar that is off only hides: the text still scrolls with the caret.
    widget.setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    widget.setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

} // namespace vclqt
