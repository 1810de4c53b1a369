// The file dialogs as a user opens them with the program's buttons and menus: each opens wide
// enough that its columns (name, size, type, date) show their titles and the folder's entries
// whole, with room for a usual customer's file name, and lies on the screen; its texts, the
// types of the files among them, come from the language file, in English and in German.
#include "FileDialogCheck.h"
#include "LanguageCheck.h"
#include "LayoutCheck.h"
#include "Steps.h"

#include "rtl/Files.h"
#include "ui/main/Main.h"
#include "ui/report/FormReport.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/Printer.h"
#include "vcl/StyledControls.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <filesystem>
#include <set>
#include <string>

namespace xreal {

namespace {

TFormReport* ReportWindow() {
    return dynamic_cast<TFormReport*>(Screen->ModalForm());
}

std::string ScreenSize() {
    const QRect r = QGuiApplication::primaryScreen()->geometry();
    return std::to_string(r.width()) + "x" + std::to_string(r.height());
}

} // namespace

class FileDialogs : public Steps {
protected:
    /// A data folder as a user's looks: a folder of older files, a customer's configuration
    /// under a usual long name, another of the device type with the longest extension.
    void FillTheDataFolder(User& u) {
        const std::string data = u.Ask([this] { return rtl::ToFsPath(form->Ctx().DataPath); });
        std::filesystem::create_directories(std::filesystem::path(data) / "Archive 2025");
        ASSERT_TRUE(rtl::WriteFileAtomic(data + "/Mustermann Hauptstrasse 12 Kiel.ISDN", std::string(150000, 'x')));
        ASSERT_TRUE(rtl::WriteFileAtomic(data + "/Harbour Works North Gate.UMTSGPRS", std::string(900, 'x')));
    }

    /// The file dialog the user opened runs and lists at least `entries` entries: its columns
    /// show whole, its texts are the language file's; Escape closes it.
    void LookAtTheDialog(User& u, const std::string& what, int entries, const std::set<std::string>& words) {
        ASSERT_NE(WaitForQtDialog(u, what, "QFileDialog"), 0u);
        ASSERT_TRUE(WaitForFileList(u, entries, what));
        std::string shot = what + "-" + ScreenSize();
        for (char& c : shot)
            if (c == ' ') c = '-';
        Shot(u, shot);
        const std::vector<std::string> findings = u.Ask([] { return FileDialogColumnFindings(); });
        EXPECT_TRUE(findings.empty()) << what << " at " << ScreenSize() << ":" << FindingLines(findings);
        const std::vector<std::string> foreign = u.Ask([&] { return FileDialogForeignTexts(words, what); });
        EXPECT_TRUE(foreign.empty()) << "words not in the language file:" << FindingLines(foreign);
        u.Key("Escape");
        ASSERT_TRUE(u.WaitFor([] { return qobject_cast<QFileDialog*>(QtDialog()) == nullptr; }, what + " closed"));
    }

    /// The report window's printer set-up, its output file's browse button clicked: Qt's own
    /// file dialog, which the program does not make.
    void OpenTheReportsPrintToFile(User& u) {
        ChooseMenu(u, "E&xtras", "&Report...");
        AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window"));
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonPrntSetup); }));
        ASSERT_NE(WaitForQtDialog(u, "the printer set-up", "QPrintDialog"), 0u);
        u.ClickOn([]() -> QWidget* {
            QDialog* d = QtDialog();
            return d ? d->findChild<QAbstractButton*>(QStringLiteral("fileBrowser")) : nullptr;
        });
    }

    void CloseThePrinterSetUpAndTheReport(User& u) {
        ASSERT_NE(WaitForQtDialog(u, "the printer set-up again", "QPrintDialog"), 0u);
        u.Key("Escape");
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window again"));
        u.Key("Escape");
        ExpectBackAtTheMainWindow(u, nullptr);
    }

    ~FileDialogs() override { WidgetsetPrinter() = TWidgetsetPrinter{}; }
};

TEST_F(FileDialogs, EveryOneOpensWithItsColumnsWholeInTheLanguageOfTheProgram) {
    OfferTheGermanLanguage();
    StartProgram();
    const std::set<std::string>& english = ShippedWords();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        FillTheDataFolder(u);
        u.Click(*form->AdvSmoothButtonOpen);
        LookAtTheDialog(u, "the open dialog", 3, english);
        ExpectBackAtTheMainWindow(u, nullptr);

        ChooseMenu(u, "E&xtras", "&Language...");
        LookAtTheDialog(u, "the language choice", 2, english);
        ExpectBackAtTheMainWindow(u, nullptr);

        NewConfiguration(u);
        u.Click(*form->AdvSmoothButtonSave);
        LookAtTheDialog(u, "the save dialog", 1, english);
        // A configuration not saved leaves the box that tells so, or nothing.
        if (u.Ask([] { return QtDialog() != nullptr; })) AnswerBox(u, QMessageBox::Ok);
        ExpectBackAtTheMainWindow(u, nullptr);

        u.Ask([this] { return PrintIntoAFile(); });
        OpenTheReportsPrintToFile(u);
        LookAtTheDialog(u, "the print-to-file dialog", 1, english);
        CloseThePrinterSetUpAndTheReport(u);
    });
}

TEST_F(FileDialogs, InGermanTheyOpenWithTheirLongerTitlesWholeAndSpeakGerman) {
    OfferTheGermanLanguage();
    StartProgram();
    const std::set<std::string> german = LanguageWords(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk_German.txt");
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        FillTheDataFolder(u);
        ASSERT_TRUE(SwitchToGerman(u));
        ChooseMenu(u, "&Datei", "\xC3\x96&ffnen...");
        LookAtTheDialog(u, "the German open dialog", 3, german);
        ExpectBackAtTheMainWindow(u, nullptr);

        u.Ask([this] { return PrintIntoAFile(); });
        NewConfiguration(u);
        ChooseMenu(u, "E&xtras", "&Bericht...");
        AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window"));
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonSave); }));
        LookAtTheDialog(u, "the German report's save dialog", 1, german);
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window again"));
        u.Key("Escape");
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
