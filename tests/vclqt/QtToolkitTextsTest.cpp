// Qt's own texts in the program's language: the language file's section answers Qt's message
// boxes, file dialogs and text fields' menus; the English file gives back Qt's own English.
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "vcl/ToolkitTexts.h"
#include "vcl/qt/QtDialogs.h"
#include "vcl/qt/QtToolkitTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// Reads the toolkit section of one language file in the data folder into a map. If a key occurs
// twice, emplace keeps the first value. The map's transparent comparison lets the lookup below
// search by string_view without building a string.
Texts ToolkitSection(const std::string& file) {
    Texts texts;
    const rtl::TIniFile ini(std::string(ORVELL_DATA_DIR) + "/" + file);
    for (auto& [key, value] : ini.ReadSectionValues(kToolkitTextSection))
        texts.emplace(key, value);
    return texts;
}

// Use() loads a file's texts and installs a lookup into them, which Qt's own widgets then draw on.
// Tests compare what the widgets show with the same map, read through German().
class QtToolkitTextsTest : public ::testing::Test {
protected:
    void Use(const std::string& file) {
        texts = ToolkitSection(file);
        // A failed ASSERT leaves only this function, so with an empty section no new lookup is
        // installed.
        ASSERT_FALSE(texts.empty()) << file;
        // The lookup hands out pointers into the texts member, so they hold only until the next
        // Use() replaces the map. The last argument marks whose lookup it is, and
        // ClearToolkitTexts takes the same pointer.
        SetToolkitTexts(
            [this](std::string_view key) -> const std::string* {
                const auto it = texts.find(key);
                return it == texts.end() ? nullptr : &it->second;
            },
            this);
    }
    // The lookup captures the fixture, so it must be gone before the fixture and its map are
    // destroyed.
    void TearDown() override { ClearToolkitTexts(this); }

    /// Runs `open` (a modal run of the dialog service) and hands the dialog it shows to `look`,
    /// then closes it: the timer checks once per pass of the loop until the dialog is up.
    template <class Dialog>
    void WhileOpen(const std::function<void()>& open, const std::function<void(Dialog&)>& look) {
        bool seen = false;
        QTimer timer;
        // open() blocks in the dialog's own event loop, so the inspection has to come from a timer
        // that is started beforehand and fires inside that loop.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            // Stopped before look() runs, so that a look() that processes events cannot be entered
            // a second time.
            timer.stop();
            seen = true;
            look(*dialog);
            // Rejecting the dialog ends its modal loop, which lets open() return.
            dialog->reject();
        });
        timer.start(0);
        open();
        // Without this, a dialog that never came up would pass, because none of the checks in
        // look() would have run.
        EXPECT_TRUE(seen);
    }

    // Reads whichever file Use() loaded last. A key that is not there gives a marker such as
    // "(missing ButtonYes)", so a failed comparison names the key.
    std::string German(const char* key) const {
        const auto it = texts.find(key);
        return it == texts.end() ? std::string("(missing ") + key + ")" : it->second;
    }

    Texts texts;
    vclqt::QtDialogs dialogs;
};

TEST_F(QtToolkitTextsTest, EnglishFileGivesQtsOwnTextsForEveryKeyOfTheTable) {
    Use("OrvellExtHlpDsk.txt");
    for (const vclqt::ToolkitTextEntry& entry : vclqt::ToolkitTextTable()) {
        EXPECT_TRUE(texts.contains(entry.key)) << entry.key;
        // Keys shared by a text with and without its accelerator answer without it.
        QString own = QString::fromUtf8(entry.source);
        // The table's source keeps its accelerator mark, while the expected answer has none:
        // "&Save" is compared as "Save".
        if (std::string(entry.context) == "QGnomeTheme") own.remove('&');
        EXPECT_EQ(QCoreApplication::translate(entry.context, entry.source).toStdString(), own.toStdString())
            << entry.context << " / " << entry.key;
    }
}

TEST_F(QtToolkitTextsTest, GermanFileNamesTheMessageBoxesButtonsOfEveryButtonSet) {
    Use("OrvellExtHlpDsk_German.txt");
    // A fixed word from the file itself. The other checks compare the boxes with the loaded map,
    // so they would also hold if the map had texts of another language.
    ASSERT_EQ(German("ButtonYes"), "&Ja");
    // Each case pairs the flags of one button set with the buttons expected for it and the key of
    // each label.
    const struct {
        unsigned flags;
        std::vector<std::pair<QMessageBox::StandardButton, const char*>> buttons;
    } cases[] = {
        {rtl::MB_OK, {{QMessageBox::Ok, "ButtonOK"}}},
        {rtl::MB_OKCANCEL, {{QMessageBox::Ok, "ButtonOK"}, {QMessageBox::Cancel, "ButtonCancel"}}},
        {rtl::MB_YESNOCANCEL,
         {{QMessageBox::Yes, "ButtonYes"}, {QMessageBox::No, "ButtonNo"}, {QMessageBox::Cancel, "ButtonCancel"}}},
        {rtl::MB_YESNO, {{QMessageBox::Yes, "ButtonYes"}, {QMessageBox::No, "ButtonNo"}}},
        {rtl::MB_ABORTRETRYIGNORE,
         {{QMessageBox::Abort, "ButtonAbort"}, {QMessageBox::Retry, "ButtonRetry"}, {QMessageBox::Ignore, "ButtonIgnore"}}},
        {rtl::MB_RETRYCANCEL, {{QMessageBox::Retry, "ButtonRetry"}, {QMessageBox::Cancel, "ButtonCancel"}}},
    };
    for (const auto& c : cases) {
        WhileOpen<QMessageBox>([&] { dialogs.MessageBox("Text", "Title", c.flags); },
                               [&](QMessageBox& box) {
                                   for (const auto& [button, key] : c.buttons) {
                                       QAbstractButton* shown = box.button(button);
                                       // This leaves only the lambda; WhileOpen still rejects the
                                       // box, and the loop goes on to the next button set.
                                       ASSERT_NE(shown, nullptr) << key;
                                       EXPECT_EQ(shown->text().toStdString(), German(key)) << key;
                                   }
                               });
    }
}

TEST_F(QtToolkitTextsTest, GermanFileLabelsTheOpenAndSaveDialogs) {
    Use("OrvellExtHlpDsk_German.txt");
    for (const auto kind : {rtl::FileDialogRequest::Kind::Open, rtl::FileDialogRequest::Kind::Save}) {
        rtl::FileDialogRequest request;
        request.kind = kind;
        request.title = "Datei";
        request.filter = "Text (*.txt)|*.txt";
        request.initialDir = ORVELL_DATA_DIR;
        std::vector<std::string> files;
        WhileOpen<QFileDialog>([&] { dialogs.FileDialog(request, files); }, [&](QFileDialog& dialog) {
            // The checks below look for child widgets by the object names of Qt's own dialog,
            // which a native dialog does not have.
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            // A label that is not found gives "(none)", so the comparison fails with a readable
            // text instead of following a null pointer.
            auto label = [&dialog](const char* name) {
                auto* shown = dialog.findChild<QLabel*>(name);
                return shown != nullptr ? shown->text().toStdString() : std::string("(none)");
            };
            EXPECT_EQ(label("lookInLabel"), German("FileLookIn"));
            EXPECT_EQ(label("fileNameLabel"), German("FileName"));
            EXPECT_EQ(label("fileTypeLabel"), German("FileTypes"));
            auto* box = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(box, nullptr);
            // The accepting button has a different standard role in each kind of dialog, and
            // asking for the wrong one gives null.
            const bool open = kind == rtl::FileDialogRequest::Kind::Open;
            QPushButton* accept = box->button(open ? QDialogButtonBox::Open : QDialogButtonBox::Save);
            ASSERT_NE(accept, nullptr);
            EXPECT_EQ(accept->text().toStdString(), German(open ? "FileOpen" : "FileSave"));
            EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text().toStdString(), German("ButtonCancel"));
            auto* back = dialog.findChild<QToolButton*>("backButton");
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->toolTip().toStdString(), German("FileBack"));
            auto* list = dialog.findChild<QTreeView*>("treeView");
            ASSERT_NE(list, nullptr);
            // In the order of the columns of Qt's file list, since the index is also the column
            // number asked for below.
            const char* columns[] = {"FileColumnName", "FileColumnSize", "FileColumnType", "FileColumnDate"};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(list->model()->headerData(i, Qt::Horizontal).toString().toStdString(), German(columns[i]));
        });
    }
}

TEST_F(QtToolkitTextsTest, GermanFileNamesATextFieldsMenuWithItsKeys) {
    Use("OrvellExtHlpDsk_German.txt");
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    // Each item as "label\tkeys"; which keys redo takes depends on the desktop's theme.
    std::vector<std::string> labels;
    const std::string ctrl = German("KeyCtrl") + "+";
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QStringList parts = action->text().split('\t');
        labels.push_back(parts.front().toStdString());
        // An item without keys splits into one part only, so there is no second part to read.
        if (parts.size() > 1) {
            // rfind from position 0 can match only at the start, so this tests that the keys begin
            // with the translated Ctrl name.
            EXPECT_EQ(parts[1].toStdString().rfind(ctrl, 0), 0u) << parts[1].toStdString();
        }
    }
    const std::vector<std::string> expected = {German("EditUndo"),  German("EditRedo"),   German("EditCut"),
                                               German("EditCopy"),  German("EditPaste"),  German("EditDelete"),
                                               German("EditSelectAll")};
    EXPECT_EQ(labels, expected);
    // Undo is the one item whose whole text is checked, with the label, the tab and the keys
    // together.
    EXPECT_EQ(menu->actions().front()->text().toStdString(), German("EditUndo") + "\t" + ctrl + "Z");
}

TEST_F(QtToolkitTextsTest, AChangeOfLanguageRelabelsAnOpenDialog) {
    Use("OrvellExtHlpDsk.txt");
    QFileDialog dialog(nullptr, "Datei");
    // Set before the dialog is shown, so that Qt builds its own widgets and the label can be
    // found.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text().toStdString(), "Look in:");
    // The change comes to the dialog as an event posted to its window.
    Use("OrvellExtHlpDsk_German.txt");
    // Until the posted event is handled, the label still has its old text.
    QApplication::processEvents();
    EXPECT_EQ(lookIn->text().toStdString(), German("FileLookIn"));
    // With no lookup installed Qt falls back to its source texts. TearDown clears once more with
    // the same pointer, so a second clear has to do no harm.
    ClearToolkitTexts(this);
    QApplication::processEvents();
    EXPECT_EQ(lookIn->text().toStdString(), "Look in:");
}

} // namespace
