#pragma once
// Private to the widgetset: a text entry's caret and selection in a Qt line edit. The control
// counts characters and Qt UTF-16 units; they agree but beyond the Basic Multilingual Plane,
// where no cp1252 character lies.
class QLineEdit;
class TCustomEdit;
class TTextEntry;

namespace vclqt {

/// The entry's caret and selection into the line edit.
void PushEntrySelection(QLineEdit& line, const TTextEntry& entry);
/// Where the user put the caret or the selection, back to the entry.
void ReportEntrySelection(const QLineEdit& line, TTextEntry& entry);
/// Cut for an edit whose control does all the editing: the selection goes to the clipboard
/// and out of the text. False when the user could not cut.
bool CutSelection(TCustomEdit& edit);

} // namespace vclqt
