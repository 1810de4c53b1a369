#pragma once
// Private to the widgetset: a memo's CRLF text in a Qt text document, one paragraph per
// line, kept in step by replacing only the paragraphs that changed (a log that grows by a
// line at a time stays cheap and keeps its scroll position).
#include "vcl/Graphics.h"

#include <string>
#include <vector>

class QAbstractScrollArea;
class QString;
class QTextDocument;
class QPlainTextEdit;
class QTextEdit;
class TCustomMemo;

namespace vclqt {

struct ShownLine {
    std::string text;
    TColor color = clDefault; // clDefault: the widget's text colour
    bool bold = false;
    bool italic = false;
    bool operator==(const ShownLine&) const = default;
};

/// The paragraphs of a CRLF text: one per line and an empty one after a final break, as
/// the caret sees them.
std::vector<std::string> Paragraphs(const std::string& crlfText);

class DocumentLines {
public:
    /// Brings the document to `lines` (at least one), each paragraph's first line
    /// `firstIndent` pixels in.
    void Sync(QTextDocument& document, const std::vector<ShownLine>& lines, int firstIndent = 0);
    /// Qt changed the document itself; the next Sync rebuilds it whole.
    void Invalidate() { valid_ = false; }

private:
    std::vector<ShownLine> shown_;
    int firstIndent_ = 0;
    bool valid_ = false;
};

/// Caret positions: the control counts a CRLF as two characters and characters as code
/// points; Qt counts a paragraph break as one and characters in UTF-16.
int ToQtPosition(const std::string& crlfText, int position);
int FromQtPosition(const std::string& crlfText, int qtPosition);
/// Qt's plain text with its breaks as CRLF.
std::string FromQtPlainText(const QString& text);

/// The memo's caret and selection into the text widget, and back from the user's.
void PushMemoSelection(QPlainTextEdit& widget, const TCustomMemo& memo);
void PushMemoSelection(QTextEdit& widget, const TCustomMemo& memo);
void ReportMemoSelection(const QPlainTextEdit& widget, TCustomMemo& memo);
void ReportMemoSelection(const QTextEdit& widget, TCustomMemo& memo);
/// The memo's ScrollBars, always shown or never.
void PushScrollBars(QAbstractScrollArea& widget, const TCustomMemo& memo);
/// Read-only as the memo is; a read-only memo still shows its caret, which the keys move.
void PushMemoReadOnly(QPlainTextEdit& widget, const TCustomMemo& memo);
void PushMemoReadOnly(QTextEdit& widget, const TCustomMemo& memo);

} // namespace vclqt
