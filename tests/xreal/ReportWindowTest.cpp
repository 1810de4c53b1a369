// The configuration report on the real X server: opened from the Extras menu after the save
// question, the printer set up in Qt's print dialog (printing into a PDF file), printed, saved
// through the file dialog under the customer's name, and closed with its own button.
#include "Steps.h"

#include "rtl/Files.h"
#include "ui/main/Main.h"
#include "ui/report/FormReport.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Printer.h"

#include <QMessageBox>

namespace xreal {

namespace {
TFormReport* ReportWindow() {
    return dynamic_cast<TFormReport*>(Screen->ModalForm());
}
} // namespace

class ReportWindow_ : public Steps {
protected:
    ~ReportWindow_() override { WidgetsetPrinter() = TWidgetsetPrinter{}; }
};

TEST_F(ReportWindow_, PrinterSetUpPrintSaveAndClose) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        const std::string pdf = tmp / "report.pdf";
        u.Ask([&pdf] {
            // The print dialog starts from the printer set before: a PDF file.
            WidgetsetPrinter().OutputFile = pdf;
            return true;
        });
        ChooseMenu(u, "E&xtras", "&Report...");
        AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window"));
        Shot(u, "report");
        EXPECT_EQ(u.Ask([] { return ReportWindow()->Width(); }), 900);

        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonPrntSetup); }));
        ASSERT_NE(WaitForQtDialog(u, "the printer set-up", "QPrintDialog"), 0u);
        Shot(u, "report-printer-setup");
        ClickDialogButton(u, "OK");
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window again"));
        EXPECT_EQ(u.Ask([] { return WidgetsetPrinter().OutputFile; }), pdf);
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonPrnt); }));
        EXPECT_TRUE(u.WaitFor([&pdf] { return rtl::FileExists(pdf); }, "the printed PDF file"));

        // Save proposes the customer's name in the data folder; the file holds the lines.
        const std::string expected = u.Ask([] {
            std::string bytes;
            for (const std::string& line : ReportWindow()->ReportLines())
                bytes += line + "\r\n";
            return bytes;
        });
        const std::string file =
            u.Ask([this] { return rtl::ToFsPath(form->DataPath + "Unknown customer.txt"); });
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonSave); }));
        ASSERT_NE(WaitForQtDialog(u, "the save dialog", "QFileDialog"), 0u);
        Shot(u, "report-save");
        ClickDialogButton(u, "Save");
        ASSERT_TRUE(WaitForModal(u, ReportWindow, "the report window after saving"));
        std::string saved;
        EXPECT_TRUE(u.WaitFor([&] { return rtl::ReadFileBytes(file, saved) && saved == expected; },
                              "the saved report"));

        u.Ask([this] { return form->HelpContext = 9; });
        u.Click(*u.Ask([] { return static_cast<TControl*>(ReportWindow()->ButtonAbb); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(u.Ask([this] { return form->HelpContext; }), 1);
    });
}

} // namespace xreal
