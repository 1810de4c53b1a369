/*
 * Puts the program's own language texts in place of those Qt's dialogs, menus and buttons bring
 * along. A fixed table pairs Qt's context and English source with a key; the translator indexes it
 * once when built, and answers each request by finding the key and asking ToolkitText for its
 * current text. Texts are not kept here, so a change of language needs no new translator, just an
 * event that makes the widgets ask again. InstallToolkitTranslator ties this together and has an
 * effect only once the application object exists.
 */
#include "vcl/qt/QtToolkitTexts.h"

#include "vcl/ToolkitTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <string>
#include <unordered_map>

namespace vclqt {

namespace {
// Qt asks with its class name as the context. Texts of the same meaning share one key: the
// line edit's and the memo's menus, the platform theme's buttons with and without their
// accelerator (the desktop's theme picks which).
constexpr std::array kTable = {
    // The message boxes' and dialogs' standard buttons.
    ToolkitTextEntry{"QPlatformTheme", "OK", "ButtonOK"},
    ToolkitTextEntry{"QGnomeTheme", "&OK", "ButtonOK"},
    ToolkitTextEntry{"QPlatformTheme", "Cancel", "ButtonCancel"},
    ToolkitTextEntry{"QGnomeTheme", "&Cancel", "ButtonCancel"},
    ToolkitTextEntry{"QPlatformTheme", "&Yes", "ButtonYes"},
    ToolkitTextEntry{"QPlatformTheme", "&No", "ButtonNo"},
    ToolkitTextEntry{"QPlatformTheme", "Abort", "ButtonAbort"},
    ToolkitTextEntry{"QPlatformTheme", "Retry", "ButtonRetry"},
    ToolkitTextEntry{"QPlatformTheme", "Ignore", "ButtonIgnore"},
    ToolkitTextEntry{"QPlatformTheme", "Open", "ButtonOpen"},
    ToolkitTextEntry{"QPlatformTheme", "Save", "ButtonSave"},
    ToolkitTextEntry{"QGnomeTheme", "&Save", "ButtonSave"},
    ToolkitTextEntry{"QPlatformTheme", "Close", "ButtonClose"},
    ToolkitTextEntry{"QGnomeTheme", "&Close", "ButtonClose"},
    // The file and folder dialogs.
    // The titles of a dialog the program gives none.
    ToolkitTextEntry{"QFileDialog", "Open", "FileOpenTitle"},
    ToolkitTextEntry{"QFileDialog", "Save As", "FileSaveAsTitle"},
    ToolkitTextEntry{"QFileDialog", "Find Directory", "FileFindFolderTitle"},
    ToolkitTextEntry{"QFileDialog", "Look in:", "FileLookIn"},
    ToolkitTextEntry{"QFileDialog", "File &name:", "FileName"},
    ToolkitTextEntry{"QFileDialog", "Files of type:", "FileTypes"},
    ToolkitTextEntry{"QFileDialog", "Directory:", "FileFolder"},
    ToolkitTextEntry{"QFileDialog", "&Open", "FileOpen"},
    ToolkitTextEntry{"QFileDialog", "&Save", "FileSave"},
    ToolkitTextEntry{"QFileDialog", "&Choose", "FileChoose"},
    ToolkitTextEntry{"QFileDialog", "Back", "FileBack"},
    ToolkitTextEntry{"QFileDialog", "Go back", "FileBackTip"},
    ToolkitTextEntry{"QFileDialog", "Forward", "FileForward"},
    ToolkitTextEntry{"QFileDialog", "Go forward", "FileForwardTip"},
    ToolkitTextEntry{"QFileDialog", "Parent Directory", "FileParent"},
    ToolkitTextEntry{"QFileDialog", "Go to the parent directory", "FileParentTip"},
    ToolkitTextEntry{"QFileDialog", "Create New Folder", "FileNewFolder"},
    ToolkitTextEntry{"QFileDialog", "Create a New Folder", "FileNewFolderTip"},
    ToolkitTextEntry{"QFileDialog", "List View", "FileListView"},
    ToolkitTextEntry{"QFileDialog", "Change to list view mode", "FileListViewTip"},
    ToolkitTextEntry{"QFileDialog", "Detail View", "FileDetailView"},
    ToolkitTextEntry{"QFileDialog", "Change to detail view mode", "FileDetailViewTip"},
    ToolkitTextEntry{"QFileDialog", "Sidebar", "FileSidebar"},
    ToolkitTextEntry{"QFileDialog", "List of places and bookmarks", "FileSidebarTip"},
    ToolkitTextEntry{"QFileDialog", "Files", "FileList"},
    ToolkitTextEntry{"QFileDialog", "All Files (*)", "FileAllFiles"},
    ToolkitTextEntry{"QFileDialog", "Directories", "FileFolders"},
    ToolkitTextEntry{"QFileDialog", "&Rename", "FileRename"},
    ToolkitTextEntry{"QFileDialog", "&Delete", "FileDelete"},
    ToolkitTextEntry{"QFileDialog", "Show &hidden files", "FileShowHidden"},
    ToolkitTextEntry{"QFileDialog", "&New Folder", "FileNewFolderMenu"},
    ToolkitTextEntry{"QFileDialog", "New Folder", "FileNewFolderName"},
    ToolkitTextEntry{"QFileDialog", "%1 already exists.\nDo you want to replace it?", "FileReplace"},
    ToolkitTextEntry{"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
                     "FileNotFound"},
    ToolkitTextEntry{"QFileDialog",
                     "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
                     "FileFolderNotFound"},
    ToolkitTextEntry{"QFileDialog", "Are you sure you want to delete '%1'?", "FileDeleteAsk"},
    ToolkitTextEntry{"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
                     "FileDeleteProtected"},
    ToolkitTextEntry{"QFileDialog", "Could not delete directory.", "FileFolderNotDeleted"},
    ToolkitTextEntry{"QFileSystemModel", "Name", "FileColumnName"},
    ToolkitTextEntry{"QFileSystemModel", "Size", "FileColumnSize"},
    ToolkitTextEntry{"QFileSystemModel", "Type", "FileColumnType"},
    ToolkitTextEntry{"QFileSystemModel", "Date Modified", "FileColumnDate"},
    ToolkitTextEntry{"QFileSystemModel", "Computer", "FileComputer"},
    ToolkitTextEntry{"QAbstractFileIconProvider", "Drive", "FileDrive"},
    ToolkitTextEntry{"QAbstractFileIconProvider", "Folder", "FileFolderType"},
    // Asked by the program's own names for file types, not by Qt.
    ToolkitTextEntry{"QAbstractFileIconProvider", "File", "FileKind"},
    ToolkitTextEntry{"QAbstractFileIconProvider", "%1 File", "FileKindOf"},
    // A text field's and a memo's context menu, a date field's.
    ToolkitTextEntry{"QLineEdit", "&Undo", "EditUndo"},
    ToolkitTextEntry{"QWidgetTextControl", "&Undo", "EditUndo"},
    ToolkitTextEntry{"QLineEdit", "&Redo", "EditRedo"},
    ToolkitTextEntry{"QWidgetTextControl", "&Redo", "EditRedo"},
    ToolkitTextEntry{"QLineEdit", "Cu&t", "EditCut"},
    ToolkitTextEntry{"QWidgetTextControl", "Cu&t", "EditCut"},
    ToolkitTextEntry{"QLineEdit", "&Copy", "EditCopy"},
    ToolkitTextEntry{"QWidgetTextControl", "&Copy", "EditCopy"},
    ToolkitTextEntry{"QLineEdit", "&Paste", "EditPaste"},
    ToolkitTextEntry{"QWidgetTextControl", "&Paste", "EditPaste"},
    ToolkitTextEntry{"QLineEdit", "Delete", "EditDelete"},
    ToolkitTextEntry{"QWidgetTextControl", "Delete", "EditDelete"},
    ToolkitTextEntry{"QLineEdit", "Select All", "EditSelectAll"},
    ToolkitTextEntry{"QWidgetTextControl", "Select All", "EditSelectAll"},
    ToolkitTextEntry{"QAbstractSpinBox", "&Select All", "SpinSelectAll"},
    ToolkitTextEntry{"QAbstractSpinBox", "&Step up", "SpinUp"},
    ToolkitTextEntry{"QAbstractSpinBox", "Step &down", "SpinDown"},
    // Key names as menus and context menus show them beside their commands.
    ToolkitTextEntry{"QShortcut", "Ctrl", "KeyCtrl"},
    ToolkitTextEntry{"QShortcut", "Shift", "KeyShift"},
    ToolkitTextEntry{"QShortcut", "Del", "KeyDel"},
    ToolkitTextEntry{"QShortcut", "Ins", "KeyIns"},
    ToolkitTextEntry{"QShortcut", "Home", "KeyHome"},
    ToolkitTextEntry{"QShortcut", "End", "KeyEnd"},
    ToolkitTextEntry{"QShortcut", "Left", "KeyLeft"},
    ToolkitTextEntry{"QShortcut", "Right", "KeyRight"},
    ToolkitTextEntry{"QShortcut", "Up", "KeyUp"},
    ToolkitTextEntry{"QShortcut", "Down", "KeyDown"},
    // The print dialog.
    ToolkitTextEntry{"QPrintDialog", "&Print", "PrintPrint"},
    ToolkitTextEntry{"QPrintDialog", "&Options >>", "PrintMoreOptions"},
    ToolkitTextEntry{"QPrintDialog", "&Options <<", "PrintFewerOptions"},
    ToolkitTextEntry{"QPrintDialog", "Print to File (PDF)", "PrintToPdf"},
    ToolkitTextEntry{"QPrintDialog", "Print To File ...", "PrintToFileTitle"},
    ToolkitTextEntry{"QPrintDialog", "Local file", "PrintLocalFile"},
    ToolkitTextEntry{"QPrintDialog", "Write PDF file", "PrintWritePdf"},
    ToolkitTextEntry{"QPrintDialog", "All Pages", "PrintAllPages"},
    ToolkitTextEntry{"QPrintDialog", "Odd Pages", "PrintOddPages"},
    ToolkitTextEntry{"QPrintDialog", "Even Pages", "PrintEvenPages"},
    ToolkitTextEntry{"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "PrintReplace"},
    ToolkitTextEntry{"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
                     "PrintNotWritable"},
    ToolkitTextEntry{"QPrintWidget", "Printer", "PrintPrinter"},
    ToolkitTextEntry{"QPrintWidget", "&Name:", "PrintName"},
    ToolkitTextEntry{"QPrintWidget", "P&roperties", "PrintProperties"},
    ToolkitTextEntry{"QPrintWidget", "Location:", "PrintLocation"},
    ToolkitTextEntry{"QPrintWidget", "Preview", "PrintPreview"},
    ToolkitTextEntry{"QPrintWidget", "Type:", "PrintType"},
    ToolkitTextEntry{"QPrintWidget", "Output &file:", "PrintOutputFile"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Print range", "PrintRange"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Print all", "PrintAll"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Pages from", "PrintPagesFrom"},
    ToolkitTextEntry{"QPrintSettingsOutput", "to", "PrintPagesTo"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Pages", "PrintPages"},
    ToolkitTextEntry{"QPrintSettingsOutput",
                     "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
                     "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
                     "PrintPagesTip"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Current Page", "PrintCurrentPage"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Selection", "PrintSelection"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Page Set:", "PrintPageSet"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Output Settings", "PrintOutputSettings"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Copies:", "PrintCopiesLabel"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Collate", "PrintCollate"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Reverse", "PrintReverse"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Copies", "PrintCopies"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Color Mode", "PrintColorMode"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Color", "PrintColor"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Grayscale", "PrintGrayscale"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Double Sided Printing", "PrintDuplex"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Off", "PrintDuplexOff"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Long side binding", "PrintDuplexLong"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Short side binding", "PrintDuplexShort"},
    ToolkitTextEntry{"QPrintSettingsOutput", "Options", "PrintOptions"},
};

// Builds the one string under which a pair is stored and sought, so the constructor and translate
// must both go through here. Neither argument may be null, as std::string can't be made from a
// null pointer; translate checks before it calls.
std::string PairOf(const char* context, const char* source) {
    std::string pair(context);
    // The separator is a control character that occurs in no context or source of the table.
    // Without it, different pairs could run together into the same string: "AB" with "C" and "A"
    // with "BC" would both be "ABC".
    pair += '\x1f';
    pair += source;
    return pair;
}

// A translator without a translation file: nothing is loaded into the QTranslator base, and the
// overrides below answer from the table alone.
class ToolkitTranslator final : public QTranslator {
public:
    explicit ToolkitTranslator(QObject* parent) : QTranslator(parent) {
        // The whole table is indexed up front, because Qt asks for texts often and a search
        // through the array each time would compare strings entry by entry. Were a pair entered
        // twice, emplace would keep the first one's key and ignore the later.
        for (const ToolkitTextEntry& entry : kTable)
            keys_.emplace(PairOf(entry.context, entry.source), entry.key);
    }

    // Never empty: Qt asks a translator only while it says it has texts.
    bool isEmpty() const override { return false; }

    // Qt calls this for every text it translates, the many that are not in the table included. For
    // example, "QGnomeTheme" with "&OK" and "QPlatformTheme" with "OK" both lead to ButtonOK and
    // so to one text. The disambiguation and the number are ignored, so a source has one text per
    // context and no plural forms. Placeholders such as %1 are passed on as they stand, for the
    // caller to fill in.
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || source == nullptr) return {};
        // The match is exact, down to the ampersand, case and punctuation: in "QFileDialog",
        // "Open" is the title FileOpenTitle while "&Open" is the button FileOpen. An entry whose
        // source differs from Qt's wording by one character is simply not found.
        const auto it = keys_.find(PairOf(context, source));
        // The null string, not an empty one, is what says "not mine": Qt then tries the
        // translators installed earlier and at last shows the source text. An empty string that is
        // not null would count as a translation and leave the button or label blank.
        if (it == keys_.end()) return {};
        // Looked up anew on each request, so the answer follows the language in force at that
        // moment.
        const std::string* text = ToolkitText(it->second);
        // A null answer leaves Qt's own text.
        if (text == nullptr || text->empty()) return {};
        // The language file writes a line break as '$'.
        QString out = QString::fromStdString(*text);
        // Every '$' is turned, so a text can't show a dollar sign itself. "%1 exists.$Replace it?"
        // becomes a question on two lines.
        out.replace(QLatin1Char('$'), QLatin1Char('\n'));
        return out;
    }

private:
    // From the joined context and source to the text's key. Filled in the constructor and only
    // read afterwards; the values point at the table's string literals, which last as long as the
    // program.
    std::unordered_map<std::string, const char*> keys_;
};

// The one place that remembers the current translator. The QPointer turns null by itself when the
// application deletes its translator, so the check in InstallToolkitTranslator never sees a
// dangling pointer. It is returned by reference because that function also assigns it.
QPointer<ToolkitTranslator>& Installed() {
    static QPointer<ToolkitTranslator> installed;
    return installed;
}
} // namespace

// A view of the same table the translator is built from, so whoever goes through it sees exactly
// the pairs that can be translated. The table has static storage, and the span stays valid for the
// whole run.
std::span<const ToolkitTextEntry> ToolkitTextTable() {
    return kTable;
}

// May be called repeatedly: while a translator lives, further calls do nothing. A call before the
// application exists does nothing either and leaves no trace, so a later one still installs.
void InstallToolkitTranslator() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || Installed()) return;
    // The application owns it: a later application gets a translator of its own.
    Installed() = new ToolkitTranslator(app);
    // Registering does not take ownership; the parent given above does that. Qt asks the newest
    // translator first, so this one comes before those installed earlier. Qt also announces a
    // language change here, but only for a translator that is not empty, which is another reason
    // for the isEmpty override.
    QCoreApplication::installTranslator(Installed());
    // The callback captures nothing and looks up the application whenever it runs. It may outlast
    // the application it was registered under, and with none there it has nobody to tell.
    SetToolkitTextsChanged([] {
        if (QCoreApplication::instance() == nullptr) return;
        // The same as installing a translator: Qt's widgets that show its texts take them anew.
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers before it returns, so the event can live on the stack; a posted one
        // would have to be on the heap. It goes to the application object, and QApplication passes
        // a language change on to its top-level widgets, which hand it to their children.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    });
}

} // namespace vclqt
