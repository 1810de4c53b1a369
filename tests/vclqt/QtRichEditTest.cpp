// Rich edits on the real text edit: each line in its colour and type, read-only refusing the
// keys, and printing into a PDF file through the widgetset.
#include "rtl/Files.h"
#include "rtl/TempFolder.h"
#include "vcl/Form.h"
#include "vcl/Printer.h"
#include "vcl/RichEdit.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class QtRichEditTest : public ::testing::Test {
protected:
    QtRichEditTest() {
        rich->SetParent(form.get());
        rich->SetBounds(10, 10, 300, 120);
    }
    QTextEdit* Show() {
        form->Show();
        QApplication::processEvents();
        auto* w = dynamic_cast<QTextEdit*>(vclqt::WidgetOf(*rich));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The format of the text of paragraph `block`.
    static QTextCharFormat FormatOf(QTextEdit* w, int block) {
        QTextCursor cursor(w->document()->findBlockByNumber(block));
        cursor.movePosition(QTextCursor::NextCharacter);
        return cursor.charFormat();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TRichEdit* rich = new TRichEdit(form.get());
};

TEST_F(QtRichEditTest, LinesShowInTheirColoursAndTypeAndFollowChanges) {
    QTextEdit* w = Show();
    rich->AddLine("alarm", clRed, true);
    rich->AddLine("restore", clGreen);
    EXPECT_EQ(w->toPlainText().toStdString(), "alarm\nrestore\n");
    EXPECT_EQ(FormatOf(w, 0).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatOf(w, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(w, 1).foreground().color(), QColor(0, 128, 0));

    rich->SetLineColor(1, clBlue);
    rich->Lines().Delete(0);
    EXPECT_EQ(w->toPlainText().toStdString(), "restore\n");
    EXPECT_EQ(FormatOf(w, 0).foreground().color(), QColor(0, 0, 255));
    EXPECT_NE(FormatOf(w, 0).fontWeight(), QFont::Bold);
}

TEST_F(QtRichEditTest, TheFirstIndentStartsEveryParagraphFurtherInAsLinesComeAndGo) {
    QTextEdit* w = Show();
    rich->Lines().Assign(std::vector<std::string>{"one", "two", "three"});
    auto startX = [w](int block) { return w->cursorRect(QTextCursor(w->document()->findBlockByNumber(block))).left(); };
    const int plain = startX(1);
    rich->SetParagraphFirstIndent(25);
    auto expectIndented = [&](int indent) {
        const QTextDocument& doc = *w->document();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            EXPECT_EQ(b.blockFormat().textIndent(), indent) << b.text().toStdString();
    };
    expectIndented(25);
    EXPECT_EQ(startX(1), plain + 25);
    // Lines added, put in between and taken away keep it, in whichever part they change.
    rich->AddLine("four", clRed);
    rich->Lines().Insert(1, "between");
    rich->Lines().Delete(0);
    EXPECT_EQ(w->toPlainText().toStdString(), "between\ntwo\nthree\nfour\n");
    expectIndented(25);
    EXPECT_EQ(startX(3), plain + 25);
    rich->SetParagraphFirstIndent(0);
    expectIndented(0);
}

TEST_F(QtRichEditTest, ReadOnlyRefusesTypingAndTheUserCanStillMoveTheCaret) {
    rich->SetText("log line");
    rich->SetReadOnly(true);
    int changes = 0;
    rich->OnChange = [&](TObject*) { ++changes; };
    QTextEdit* w = Show();
    EXPECT_TRUE(w->isReadOnly());
    rich->SetSelStart(0);
    QTest::keyClicks(w, "xy");
    QTest::keyClick(w, Qt::Key_End);
    EXPECT_EQ(rich->Text(), "log line");
    EXPECT_EQ(w->toPlainText().toStdString(), "log line");
    EXPECT_EQ(rich->SelStart(), 8);
    EXPECT_EQ(changes, 0);
    rich->SetReadOnly(false);
    QTest::keyClicks(w, "!");
    EXPECT_EQ(w->toPlainText().toStdString(), "log line!");
}

TEST_F(QtRichEditTest, PrintWritesAPdfThroughTheWidgetset) {
    rtltest::TempFolder tmp;
    rich->AddLine("alarm", clRed, true);
    rich->AddLine("restore", clGreen);
    Show();
    WidgetsetPrinter().OutputFile = tmp / "log.pdf";
    const bool printed = rich->Print("Session log");
    WidgetsetPrinter().OutputFile.clear();
    ASSERT_TRUE(printed);
    std::string bytes;
    ASSERT_TRUE(rtl::ReadFileBytes(tmp / "log.pdf", bytes));
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");

    // A print dialog's own choice goes where the user chose, not to the printer set up.
    WidgetsetPrinter().OutputFile = tmp / "setup.pdf";
    PrintJob chosen;
    chosen.outputFile = tmp / "chosen.pdf";
    chosen.ownTarget = true;
    const bool printedChosen = rich->Print("Session log", chosen);
    WidgetsetPrinter().OutputFile.clear();
    ASSERT_TRUE(printedChosen);
    EXPECT_TRUE(rtl::FileExists(tmp / "chosen.pdf"));
    EXPECT_FALSE(rtl::FileExists(tmp / "setup.pdf"));
}

} // namespace
