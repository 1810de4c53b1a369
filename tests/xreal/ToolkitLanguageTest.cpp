// Qt's own texts after the switch to German on the real X server: the file dialog of File,
// Open labels its fields and buttons in German, and its German Cancel closes it; a file dialog
// the program gives no title of its own is titled in German too.
#include "Steps.h"

#include "ui/main/Main.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace xreal {

class ToolkitLanguage_ : public Steps {
protected:
    /// The main window up and switched to German, then the menu's item chosen: its file
    /// dialog runs; its X window, 0 (the failure noted) when it does not get there.
    XWindow OpenInGerman(User& u, const std::string& menu, const std::string& item, const std::string& what) {
        WaitForMainWindow(u);
        if (!SwitchToGerman(u)) return 0;
        ChooseMenu(u, menu, item);
        return WaitForQtDialog(u, what, "QFileDialog");
    }
};

TEST_F(ToolkitLanguage_, AfterTheSwitchToGermanTheOpenDialogSpeaksGermanAndItsCancelCloses) {
    OfferTheGermanLanguage();
    StartProgram();
    RunUser([&](User& u) {
        ASSERT_NE(OpenInGerman(u, "&Datei", "\xC3\x96&ffnen...", "the open dialog"), 0u);
        Shot(u, "open-dialog-german");
        const auto shown = [&u] {
            return u.Ask([] {
                std::vector<std::string> texts;
                QDialog* dialog = QtDialog();
                for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                    auto* label = dialog ? dialog->findChild<QLabel*>(name) : nullptr;
                    texts.push_back(label ? label->text().remove('&').toStdString() : std::string());
                }
                auto* box = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
                for (const auto which : {QDialogButtonBox::Open, QDialogButtonBox::Cancel}) {
                    QAbstractButton* button = box ? box->button(which) : nullptr;
                    texts.push_back(button ? button->text().remove('&').toStdString() : std::string());
                }
                return texts;
            });
        };
        EXPECT_EQ(shown(), (std::vector<std::string>{"Suchen in:", "Dateiname:", "Dateityp:", "\xC3\x96" "ffnen",
                                                     "Abbrechen"}));
        ClickDialogButton(u, "Abbrechen");
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

TEST_F(ToolkitLanguage_, AFileDialogWithoutATitleOfItsOwnIsTitledInGerman) {
    OfferTheGermanLanguage();
    StartProgram();
    RunUser([&](User& u) {
        // The language chooser names no title: the dialog's own stands.
        ASSERT_NE(OpenInGerman(u, "E&xtras", "&Sprache...", "the language file dialog"), 0u);
        Shot(u, "language-dialog-german");
        EXPECT_EQ(u.Ask([] {
            QDialog* dialog = QtDialog();
            return dialog ? dialog->windowTitle().toStdString() : std::string();
        }),
                  "\xC3\x96" "ffnen");
        ClickDialogButton(u, "Abbrechen");
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
