#pragma once
// Private to the widgetset: the type column of Qt's file dialogs in the program's language. Qt
// names a file's type by the desktop's MIME database, in the desktop's language and with
// texts of any length; here a folder is a folder and a file is named by its extension, with
// the language file's words.
#include <string>
#include <vector>

class QFileDialog;

namespace vclqt {

/// The dialog names its files' types with the language's texts of now (once for each dialog,
/// before its model lists a folder).
void GiveFileTypes(QFileDialog& dialog);

/// The type texts a dialog usually shows: a folder's, and a file's with the program's longest
/// extension.
std::vector<std::string> UsualFileTypes();

} // namespace vclqt
