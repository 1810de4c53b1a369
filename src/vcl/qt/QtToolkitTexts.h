#pragma once
// Private to the widgetset: Qt's own texts (its dialogs, standard buttons and context menus)
// answered from the program's language file.
#include <span>

namespace vclqt {

/// One text of Qt's: where Qt asks for it (its translation context and English source text)
/// and the language file's key that answers it.
struct ToolkitTextEntry {
    const char* context;
    const char* source;
    const char* key;
};

/// Every text of Qt's that the program's windows show; the others stay Qt's own.
std::span<const ToolkitTextEntry> ToolkitTextTable();

/// Installs the translator on the application (once for each application); a change of the
/// language's texts makes Qt's open widgets read theirs again.
void InstallToolkitTranslator();

} // namespace vclqt
