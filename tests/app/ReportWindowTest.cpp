// The report window from the main window's menus, headless: the Extra menu stores the page and
// asks to save first and makes the window 900 x 700, the Edit menu opens it at once in its own
// size; the window shows the core's report, saves it as text under the customer's name, prints
// it on the printer set up and sets the main window's help topic back when it closes. A new
// configuration's report against its golden file.
#include "AppFixture.h"

#include "core/Globalfkt.h"
#include "report/Report.h"
#include "report/fixtures/FullConfig.h"
#include "rtl/Cp1252.h"
#include "support/Golden.h"
#include "support/TextPattern.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/MainMenuTable.h"
#include "ui/report/FormReport.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Menus.h"
#include "vcl/Printer.h"
#include "vcl/RichEdit.h"

#include <functional>

namespace apptest {
namespace {

struct RecordingPrinter : TPrinterTarget {
    bool Print(const PrintJob& job) override {
        jobs.push_back(job);
        return true;
    }
    std::vector<PrintJob> jobs;
};

class ReportWindowTest : public AppTest {
protected:
    void SetUp() override {
        Start({}, true);
        ASSERT_FALSE(form->Exited);
        // A new configuration of type 2 as the new-customer dialog makes it.
        std::unique_ptr<TFormKundeNeu> dialog(new TFormKundeNeu(form.get()));
        dialog->CBoxType->UserSelect(2);
        dialog->ButtonKndOK->UserClick();
        loop.RunUntilIdle();
        const std::uint32_t devTyp = form->Doc().CfgData.Geraet.DevTyp;
        ASSERT_EQ(devTyp, 2u);
    }
    void TearDown() override {
        Application->OnModalBegin = nullptr;
        SetPrinter(nullptr);
        WidgetsetPrinter() = TWidgetsetPrinter{};
    }

    /// Chooses the menu item and works the report window while its modal run lasts; then
    /// closes it with its close button. False when no report window came.
    bool WithReport(TMenuItem* item, const std::function<void(TFormReport&)>& work) {
        bool shown = false;
        Application->OnModalBegin = [&](TCustomForm& f) {
            auto* report = dynamic_cast<TFormReport*>(&f);
            if (report == nullptr) return;
            shown = true;
            work(*report);
            report->ButtonAbb->UserClick();
        };
        item->Click();
        Application->OnModalBegin = nullptr;
        return shown;
    }

    /// The window's lines as the file holds them.
    static std::string FileBytes(const TFormReport& r) {
        return rtl::Utf8ToCp1252(r.RichEdit1->Lines().Text());
    }
};

TEST_F(ReportWindowTest, TheExtraMenuAsksToSaveFirstAndOpensTheCoreReportAt900By700) {
    ASSERT_EQ(form->Doc().CfgModified, 1);
    dialogs.ExpectBox("", rtl::IDCANCEL);
    EXPECT_FALSE(WithReport(form->MenuItem(TMenuId::MenuExtraReport), [](TFormReport&) {}));

    form->HelpContext = 7;
    dialogs.ExpectBox("", rtl::IDNO);
    const bool shown = WithReport(form->MenuItem(TMenuId::MenuExtraReport), [this](TFormReport& r) {
        EXPECT_EQ(r.Width(), 900);
        EXPECT_EQ(r.Height(), 700);
        EXPECT_EQ(r.Caption(),
                  "Configuration report: " + rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName));
        EXPECT_EQ(r.RichEdit1->Left(), 20);
        EXPECT_EQ(r.RichEdit1->Width(), 850);
        EXPECT_EQ(r.RichEdit1->Height(), 600);
        for (TButton* b : {r.ButtonPrntSetup, r.ButtonPrnt, r.ButtonSave, r.ButtonAbb}) {
            EXPECT_EQ(b->Top(), 620) << b->Name();
            EXPECT_EQ(b->Width(), 130);
        }
        EXPECT_EQ(r.ButtonPrnt->Caption(), "&Print");
        EXPECT_TRUE(r.RichEdit1->ReadOnly());
        // The text is the core's report of the record, the title's time aside.
        const report::TReportSource source{
            form->Doc(), form->Ctx().Texts(), *form->GlobalFkt, "", false, false, false, {}};
        std::vector<std::string> want = report::BuildReport(source);
        ASSERT_EQ(r.RichEdit1->Lines().Count(), static_cast<int>(want.size()));
        EXPECT_TRUE(testsupport::MatchesWhole(
            r.RichEdit1->Lines()[0],
            "Configuration report : \\d\\d\\.\\d\\d\\.\\d{4} / \\d\\d:\\d\\d:\\d\\d"));
        for (std::size_t i = 1; i < want.size(); ++i)
            ASSERT_EQ(r.RichEdit1->Lines()[static_cast<int>(i)], rtl::Cp1252ToUtf8(want[i])) << "line " << i;
        EXPECT_EQ(r.ReportLines().size(), want.size());
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->HelpContext, 1);
}

TEST_F(ReportWindowTest, TheEditMenuOpensAtOnceInItsOwnSizeWithEverythingInView) {
    ASSERT_EQ(form->Doc().CfgModified, 1);
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuBearbeitenReport)->Enabled());
    const bool shown = WithReport(form->MenuItem(TMenuId::MenuBearbeitenReport), [](TFormReport& r) {
        EXPECT_EQ(r.ClientWidth(), 778);
        EXPECT_EQ(r.ClientHeight(), 478);
        for (TControl* c : std::initializer_list<TControl*>{r.ButtonPrntSetup, r.ButtonPrnt, r.ButtonSave,
                                                            r.ButtonAbb, r.RichEdit1}) {
            EXPECT_LE(c->Left() + c->Width(), r.ClientWidth()) << c->Name();
            EXPECT_LE(c->Top() + c->Height(), r.ClientHeight()) << c->Name();
        }
        EXPECT_LT(r.RichEdit1->Top() + r.RichEdit1->Height(), r.ButtonAbb->Top());
    });
    EXPECT_TRUE(shown) << "no question before the Edit menu's report";
    // Without an open configuration neither item is offered.
    form->EnableCfgMenus(false);
    EXPECT_FALSE(form->MenuItem(TMenuId::MenuBearbeitenReport)->Enabled());
    EXPECT_FALSE(form->MenuItem(TMenuId::MenuExtraReport)->Enabled());
}

TEST_F(ReportWindowTest, SaveWritesTheLinesAsTextUnderTheCustomersName) {
    rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Müller");
    const std::string path = tmp / "report.txt";
    std::string saved, shownBytes;
    dialogs.ExpectSave(path);
    dialogs.ExpectSave(""); // cancelled: nothing written
    dialogs.ExpectSave(tmp / "no/such/folder/report.txt");
    dialogs.ExpectBox("could not be saved", rtl::IDOK);
    WithReport(form->MenuItem(TMenuId::MenuBearbeitenReport), [&](TFormReport& r) {
        r.ButtonSave->UserClick();
        rtl::ReadFileBytes(path, saved);
        shownBytes = FileBytes(r);
        std::string expected;
        for (const std::string& line : r.ReportLines())
            expected += line + "\r\n";
        EXPECT_EQ(saved, expected) << "code page 1252, CRLF after every line";
        EXPECT_EQ(dialogs.LastFileRequest().fileName, "Müller");
        EXPECT_EQ(dialogs.LastFileRequest().kind, rtl::FileDialogRequest::Kind::Save);
        EXPECT_EQ(dialogs.LastFileRequest().filter, "Text files|*.txt");
        EXPECT_EQ(dialogs.LastFileRequest().defaultExt, ".txt");
        rtl::DeleteFile(path);
        r.ButtonSave->UserClick();
        EXPECT_FALSE(rtl::FileExists(path));
        r.ButtonSave->UserClick();
    });
    EXPECT_NE(saved.find("M\xFCller"), std::string::npos);
    EXPECT_EQ(saved, shownBytes);
}

TEST_F(ReportWindowTest, PrintGoesToThePrinterSetUpWithTheCaptionAsTitle) {
    dialogs.ExpectPrint(tmp / "report.pdf");
    dialogs.ExpectPrint(""); // cancelled: the printer stays as set
    dialogs.ExpectPrint(""); // offered when nothing printed, cancelled
    dialogs.ExpectBox("could not be printed", rtl::IDOK);
    RecordingPrinter printer;
    WithReport(form->MenuItem(TMenuId::MenuBearbeitenReport), [&](TFormReport& r) {
        r.ButtonPrntSetup->UserClick();
        EXPECT_TRUE(dialogs.LastPrintRequest().setup);
        EXPECT_EQ(WidgetsetPrinter().OutputFile, tmp / "report.pdf");
        r.ButtonPrntSetup->UserClick();
        EXPECT_EQ(dialogs.LastPrintRequest().outputFile, tmp / "report.pdf")
            << "it starts from the printer set up";
        EXPECT_EQ(WidgetsetPrinter().OutputFile, tmp / "report.pdf");
        // Headless there is no widgetset to print with: the user is told.
        r.ButtonPrnt->UserClick();
        SetPrinter(&printer);
        r.ButtonPrnt->UserClick();
        ASSERT_EQ(printer.jobs.size(), 1u);
        EXPECT_EQ(printer.jobs[0].title, r.Caption());
        EXPECT_EQ(printer.jobs[0].lines, r.RichEdit1->Lines().ToVector());
        EXPECT_EQ(printer.jobs[0].fontName, "DejaVu Sans Mono");
        EXPECT_TRUE(printer.jobs[0].html.empty());
    });
}

TEST_F(ReportWindowTest, ANewConfigurationsReport) {
    std::string bytes;
    WithReport(form->MenuItem(TMenuId::MenuBearbeitenReport), [&bytes](TFormReport& r) {
        // The title line holds the time of day.
        for (std::size_t i = 1; i < r.ReportLines().size(); ++i)
            bytes += r.ReportLines()[i] + "\r\n";
    });
    testing_support::ExpectGolden(ORVELL_REPORT_GOLDEN_DIR, "new-type-2", bytes);
}

TEST_F(ReportWindowTest, AFullConfigurationsWholeReportFromTheExtraMenu) {
    reportfx::FillFullConfig(form->Doc(), 3);
    // As after loading a configuration: the page tree names the modules.
    ASSERT_TRUE(form->GlobalFkt->ComposePageTree());
    dialogs.ExpectBox("", rtl::IDNO);
    std::string bytes;
    const bool shown = WithReport(form->MenuItem(TMenuId::MenuExtraReport), [&bytes](TFormReport& r) {
        for (std::size_t i = 1; i < r.ReportLines().size(); ++i)
            bytes += r.ReportLines()[i] + "\r\n";
    });
    ASSERT_TRUE(shown);
    testing_support::ExpectGolden(ORVELL_REPORT_GOLDEN_DIR, "menu-full-type-3", bytes);
    for (const char* block :
         {"Destinations receiving centres", "Passwords", "Lines General", "Lines functions", "Lines e-mail"})
        EXPECT_NE(bytes.find(std::string(40, '-') + block), std::string::npos) << block;
}

} // namespace
} // namespace apptest
