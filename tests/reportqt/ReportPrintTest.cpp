// The report printed through the Qt widgetset into a PDF file and read back with an independent
// tool (pdftotext): the report's lines, page after page, a line wider than the page going on in
// the next printed line.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/fixtures/FullConfig.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/TempFolder.h"
#include "support/ScriptedDialogs.h"
#include "ui/report/FormReport.h"
#include "ui/report/ReportHost.h"
#include "vcl/Button.h"
#include "vcl/Printer.h"
#include "vcl/RichEdit.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct NoHost final : TReportHost {
    void SetHelpContext(int) override {}
    std::string KyzTypCaption() const override { return {}; }
};

/// The standard output of a poppler tool run on the file.
std::string Run(const char* tool, const std::string& options, const std::string& pdf) {
    std::string text;
    const std::string command = std::string(tool) + " " + options + " '" + pdf + "' " +
                                (std::string(tool) == ORVELL_PDFTOTEXT ? "-" : "");
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            text.append(buffer, n);
        ::pclose(p);
    }
    return text;
}

/// What pdftotext reads from the file as fixed-pitch text of the report's font (8 points of
/// 0.602 em a character), page by page: the lines without the page's left margin and without
/// trailing blanks; a page's empty lines at its top and bottom cannot be told from its margins
/// and are left out.
std::vector<std::vector<std::string>> PdfPages(const std::string& pdf) {
    std::istringstream in(Run(ORVELL_PDFTOTEXT, "-layout -fixed 4.8164 -enc UTF-8", pdf));
    std::vector<std::vector<std::string>> pages(1);
    std::size_t margin = std::string::npos;
    for (std::string line; std::getline(in, line);) {
        for (; !line.empty() && line[0] == '\f'; line.erase(0, 1))
            pages.emplace_back();
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) margin = std::min(margin, line.find_first_not_of(' '));
        pages.back().push_back(line);
    }
    for (auto& page : pages) {
        for (std::string& line : page)
            line.erase(0, std::min(margin, line.size()));
        while (!page.empty() && page.back().empty())
            page.pop_back();
        while (!page.empty() && page.front().empty())
            page.erase(page.begin());
    }
    std::erase_if(pages, [](const std::vector<std::string>& page) { return page.empty(); });
    return pages;
}

/// The document's title as pdfinfo reads it.
std::string PdfTitle(const std::string& pdf) {
    std::istringstream in(Run(ORVELL_PDFINFO, "-enc UTF-8", pdf));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Title:", 0) == 0) return line.substr(line.find_first_not_of(' ', 6));
    return {};
}

/// The lines without their trailing blanks, which the PDF does not show.
std::vector<std::string> Trimmed(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (std::string l : lines) {
        l.erase(l.find_last_not_of(' ') + 1);
        out.push_back(l);
    }
    return out;
}

class ReportPrint : public ::testing::Test {
protected:
    ReportPrint() {
        ctx.Texts().Load(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.txt");
        reportfx::FillFullConfig(doc, 2);
    }
    ~ReportPrint() override { WidgetsetPrinter() = TWidgetsetPrinter{}; }

    std::unique_ptr<TFormReport> Window() {
        auto form = std::make_unique<TFormReport>(nullptr, doc, ctx, gf, host);
        form->SetBounds(0, 0, 900, 700);
        form->Show();
        return form;
    }

    rtltest::TempFolder tmp;
    testing_support::ScriptedDialogs dialogs;
    TCfgDocument doc;
    TProgramContext ctx;
    Global_Fkt gf{doc, ctx};
    NoHost host;
};

TEST_F(ReportPrint, TheBoxIndentsEveryLineAndTheWindowOffersNoMaximize) {
    auto form = Window();
    auto* edit = dynamic_cast<QTextEdit*>(vclqt::WidgetOf(*form->RichEdit1));
    ASSERT_NE(edit, nullptr);
    const QTextDocument& doc = *edit->document();
    // One paragraph a line, and the empty one after the last line's break.
    ASSERT_EQ(doc.blockCount(), form->RichEdit1->Lines().Count() + 1);
    int indented = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        indented += b.blockFormat().textIndent() == 25 ? 1 : 0;
    EXPECT_EQ(indented, doc.blockCount());
    const Qt::WindowFlags flags = vclqt::WidgetOf(*form)->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // Maximized all the same (a window manager may offer it), it comes back at its size.
    QWidget* window = vclqt::WidgetOf(*form);
    window->setWindowState(Qt::WindowMaximized);
    for (int i = 0; i < 100 && window->isMaximized(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(ReportPrint, ThePdfHoldsTheReportsLines) {
    const std::string pdf = tmp / "report.pdf";
    dialogs.ExpectPrint(pdf);
    auto form = Window();
    form->ButtonPrntSetup->UserClick();
    // Printed into a file, the report says where the file went.
    dialogs.ExpectBox(Global_Fkt::ReplacePlaceholder(ctx.Text("Report", "MsgPrintedToFile"), "%1", pdf));
    form->ButtonPrnt->UserClick();
    ASSERT_TRUE(rtl::FileExists(pdf));
    const std::vector<std::string> shown = form->RichEdit1->Lines().ToVector();
    const std::vector<std::string> want = Trimmed(shown);
    // Page after page, each page's lines stand in the report, one page on from the last, and
    // together they are all of its lines that are not empty.
    const auto pages = PdfPages(pdf);
    ASSERT_GT(pages.size(), 2u);
    auto at = want.begin();
    std::size_t printedText = 0;
    for (const auto& page : pages) {
        const auto found = std::search(at, want.end(), page.begin(), page.end());
        ASSERT_NE(found, want.end()) << "a page the report does not hold, from: " << page.front();
        EXPECT_TRUE(std::all_of(at, found, [](const std::string& l) { return l.empty(); }))
            << "lines left out before: " << page.front();
        at = found + static_cast<std::ptrdiff_t>(page.size());
        printedText += static_cast<std::size_t>(
            std::count_if(page.begin(), page.end(), [](const std::string& l) { return !l.empty(); }));
    }
    EXPECT_TRUE(std::all_of(at, want.end(), [](const std::string& l) { return l.empty(); }));
    EXPECT_EQ(printedText, static_cast<std::size_t>(std::count_if(
                               want.begin(), want.end(), [](const std::string& l) { return !l.empty(); })));
    // The job's title is the window's caption.
    EXPECT_EQ(PdfTitle(pdf), form->Caption());
}

TEST_F(ReportPrint, ALineWiderThanThePageGoesOnInTheNextPrintedLine) {
    rtl::ToRecordText(doc.CfgKunde.Memo, std::string(70, 'a') + std::string(70, 'b'));
    const std::string pdf = tmp / "wide.pdf";
    WidgetsetPrinter().OutputFile = pdf;
    auto form = Window();
    dialogs.ExpectBox(pdf);
    form->ButtonPrnt->UserClick();
    std::vector<std::string> printed;
    for (const auto& page : PdfPages(pdf))
        printed.insert(printed.end(), page.begin(), page.end());
    const std::string memo =
        "Notes" + std::string(20, ' ') + " : " + std::string(70, 'a') + std::string(70, 'b');
    bool found = false;
    for (std::size_t i = 0; i + 1 < printed.size() && !found; ++i)
        if (printed[i].rfind("Notes ", 0) == 0) {
            found = true;
            EXPECT_LT(printed[i].size(), memo.size());
            EXPECT_EQ(printed[i] + printed[i + 1], memo);
        }
    EXPECT_TRUE(found);
}

TEST_F(ReportPrint, WithoutAPrinterThePrintOffersTheSetUpAndPrintsWhereItSays) {
    // A computer with a printer of its own prints there: nothing to offer.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this computer has a printer";
    const std::string pdf = tmp / "chosen.pdf";
    dialogs.ExpectPrint(pdf);
    auto form = Window();
    // The file chosen in the set-up is named once printed.
    dialogs.ExpectBox(pdf);
    form->ButtonPrnt->UserClick();
    EXPECT_TRUE(dialogs.LastPrintRequest().setup);
    ASSERT_TRUE(rtl::FileExists(pdf));
    EXPECT_FALSE(PdfPages(pdf).empty());
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_NE(dialogs.Shown()[0].text.find(pdf), std::string::npos) << dialogs.Shown()[0].text;
    // Cancelled, the set-up leaves the user with what to set up.
    WidgetsetPrinter() = TWidgetsetPrinter{};
    dialogs.ExpectPrint("");
    dialogs.ExpectBox("Printer setup", rtl::IDOK);
    form->ButtonPrnt->UserClick();
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[1].text.rfind(ctx.Text("Report", "MsgPrintError"), 0), 0u) << dialogs.Shown()[1].text;
}

} // namespace
