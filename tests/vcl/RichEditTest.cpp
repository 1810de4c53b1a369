// Rich edits: line styles that stay with their lines, saving as plain text and printing
// through the printer interface; the printer set-up.
#include "vcl/RichEdit.h"
#include "rtl/TempFolder.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"
#include "vcl/Printer.h"
#include "vcl/PrinterSetupDialog.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

class RichEditTest : public LoopTest {
protected:
    RichEditTest() {
        rich->SetParent(form.get());
        rich->OnChange = [this](TObject*) { ++changes; };
    }
    std::vector<TColor> Colors() const {
        std::vector<TColor> out;
        for (int i = 0; i < rich->Lines().Count(); ++i)
            out.push_back(rich->LineColor(i));
        return out;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TRichEdit* rich = new TRichEdit(form.get());
    int changes = 0;
};

struct RecordingPrinter : TPrinterTarget {
    bool Print(const PrintJob& job) override {
        jobs.push_back(job);
        return true;
    }
    std::vector<PrintJob> jobs;
};

TEST_F(RichEditTest, LineStylesStayWithTheirLinesWhateverChangesAroundThem) {
    rich->AddLine("alarm", clRed, true);
    rich->AddLine("restore", clGreen);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(rich->LineStyle(0).Bold);
    EXPECT_EQ(rich->ShownColor(1), clGreen);

    rich->Lines().Insert(0, "header");
    EXPECT_EQ(Colors(), (std::vector<TColor>{clDefault, clRed, clGreen}));
    EXPECT_EQ(rich->ShownColor(0), rich->Font().Color);
    rich->Lines().Delete(0);
    EXPECT_EQ(Colors(), (std::vector<TColor>{clRed, clGreen}));

    rich->ReplaceLine(0, "alarm 2"); // keeps its style
    EXPECT_EQ(rich->Lines()[0], "alarm 2");
    EXPECT_EQ(rich->LineStyle(0), (TLineStyle{clRed, true, false}));
    rich->ReplaceLine(1, "restore", clBlue); // same text, new colour
    EXPECT_EQ(Colors(), (std::vector<TColor>{clRed, clBlue}));

    changes = 0;
    rich->SetLineColor(0, clNavy); // a colour is no change of the text
    EXPECT_EQ(rich->LineColor(0), clNavy);
    EXPECT_EQ(changes, 0);

    // Typing into a line makes it a line of the default style; the others keep theirs.
    rich->SetSelStart(static_cast<int>(rich->Lines()[0].size()));
    rich->UserType("!");
    EXPECT_EQ(rich->Lines()[0], "alarm 2!");
    EXPECT_EQ(Colors(), (std::vector<TColor>{clDefault, clBlue}));
}

TEST_F(RichEditTest, SaveToFileWritesTheLinesAsCodePage1252WithCrLf) {
    rtltest::TempFolder tmp;
    rich->AddLine("Grüße", clRed);
    rich->AddLine("", clRed);
    rich->AddLine("end", clBlue);
    ASSERT_TRUE(rich->SaveToFile(tmp / "log.txt"));
    EXPECT_EQ(tmp.Read("log.txt"), "Gr\xFC\xDF"
                                   "e\r\n\r\nend\r\n");
    EXPECT_FALSE(rich->SaveToFile(tmp / "missing/log.txt"));
}

TEST_F(RichEditTest, PrintSendsTheColouredLinesToThePrinterAsHtml) {
    rich->AddLine("<alarm> & more", clRed, true);
    rich->AddLine("plain", clDefault);
    RecordingPrinter printer;
    SetPrinter(&printer);
    EXPECT_TRUE(rich->Print("Session log"));
    SetPrinter(nullptr);
    ASSERT_EQ(printer.jobs.size(), 1u);
    const PrintJob& job = printer.jobs[0];
    EXPECT_EQ(job.title, "Session log");
    EXPECT_NE(job.html.find("color:#ff0000; font-weight:bold\">&lt;alarm&gt; &amp; more</p>"),
              std::string::npos)
        << job.html;
    EXPECT_NE(job.html.find("color:#000000\">plain</p>"), std::string::npos) << job.html;

    // Without a widgetset the default printer prints nothing.
    EXPECT_FALSE(rich->Print("Session log"));
}

TEST_F(RichEditTest, PlainTextPrintsItsLinesInItsFontOnThePrinterSetUp) {
    rich->SetPlainText(true);
    TFont font = rich->Font();
    font.Name = "DejaVu Sans Mono";
    font.Size = 8;
    rich->SetFont(font);
    rich->AddLine("Name      : <x>", clRed);
    rich->Lines().Add("first\r\nsecond"); // a line holding a break prints as the two it shows
    RecordingPrinter printer;
    SetPrinter(&printer);
    EXPECT_TRUE(rich->Print("Report"));
    SetPrinter(nullptr);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_TRUE(printer.jobs[0].html.empty());
    EXPECT_EQ(printer.jobs[0].lines, (std::vector<std::string>{"Name      : <x>", "first", "second"}));
    EXPECT_EQ(printer.jobs[0].fontName, "DejaVu Sans Mono");
    EXPECT_EQ(printer.jobs[0].fontSize, 8);

    // The set-up starts from the printer's settings and keeps what the user chose; cancelling
    // keeps them as they were.
    TWidgetsetPrinter& target = WidgetsetPrinter();
    target.PrinterName = "office";
    target.Copies = 2;
    TPrinterSetupDialog setup(form.get());
    dialogs.ExpectPrint("/tmp/out.pdf").ExpectPrint("");
    EXPECT_TRUE(setup.Execute());
    EXPECT_TRUE(dialogs.LastPrintRequest().setup);
    EXPECT_EQ(dialogs.LastPrintRequest().printerName, "office");
    EXPECT_EQ(dialogs.LastPrintRequest().copies, 2);
    EXPECT_EQ(target.OutputFile, "/tmp/out.pdf");
    EXPECT_EQ(target.PrinterName, "");
    EXPECT_FALSE(setup.Execute());
    EXPECT_EQ(target.OutputFile, "/tmp/out.pdf");
    target = TWidgetsetPrinter{};
}

} // namespace
