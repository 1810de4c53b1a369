/*
 * Carries caret and selection both ways between a text entry and a QLineEdit, and cuts through the
 * control, not the widget.
 */
#include "vcl/qt/QtLineEdit.h"

#include "vcl/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace vclqt {

void PushEntrySelection(QLineEdit& line, const TTextEntry& entry) {
    if (entry.SelLength() > 0)
        line.setSelection(entry.SelStart(), entry.SelLength());
    else
        line.setCursorPosition(entry.SelStart());
}

void ReportEntrySelection(const QLineEdit& line, TTextEntry& entry) {
    if (line.hasSelectedText())
        entry.UserSetSelection(line.selectionStart(), static_cast<int>(line.selectedText().size()));
    else
        entry.UserSetSelection(line.cursorPosition(), 0);
}

bool CutSelection(TCustomEdit& edit) {
    // With nothing selected, going on would replace the clipboard's content with an empty string.
    if (!edit.AcceptsInput() || edit.ReadOnly() || edit.SelLength() == 0) return false;
    QApplication::clipboard()->setText(QString::fromStdString(edit.SelText()));
    // Comes after the copy, since it removes the text that SelText reads.
    edit.SetSelText("");
    return true;
}

} // namespace vclqt
