// Memos on the real plain text edit: typed lines and breaks go through the control, lines
// from code show as paragraphs, and the caret the user puts counts a break as CRLF.
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/Memo.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Types into the plain text edit behind a memo, changes its lines from code and compares the two
// texts. A line break is CRLF in the control and a single newline in the widget, so a caret behind
// a break has a different number on each side. The fixture places the memo and counts its changes;
// Show returns the widget that takes the keys.
class QtMemoTest : public ::testing::Test {
protected:
    QtMemoTest() {
        memo->SetParent(form.get());
        memo->SetBounds(10, 10, 200, 100);
        memo->OnChange = [this](TObject*) { ++changes; };
    }
    QPlainTextEdit* Show() {
        form->Show();
        QApplication::processEvents();
        auto* w = dynamic_cast<QPlainTextEdit*>(vclqt::WidgetOf(*memo));
        EXPECT_NE(w, nullptr);
        return w;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMemo* memo = new TMemo(form.get());
    int changes = 0;
};

TEST_F(QtMemoTest, TypedLinesAndBreaksGoThroughTheControl) {
    QPlainTextEdit* w = Show();
    int pressed = 0;
    memo->OnKeyPress = [&](TObject*, char&) { ++pressed; };
    QTest::keyClicks(w, "ab");
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClicks(w, "c");
    EXPECT_EQ(memo->Text(), "ab\r\nc");
    EXPECT_EQ(w->toPlainText().toStdString(), "ab\nc");
    EXPECT_EQ(memo->Lines().Count(), 2);
    // The a, the b, Return and the c each count once, as a key press and as a change.
    EXPECT_EQ(pressed, 4);
    EXPECT_EQ(changes, 4);
    // The caret stands behind the c, so Up puts it between a and b, and Backspace removes the a.
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_Backspace);
    EXPECT_EQ(memo->Text(), "b\r\nc");
    EXPECT_EQ(w->toPlainText().toStdString(), "b\nc");
    EXPECT_EQ(w->textCursor().position(), 0);
}

TEST_F(QtMemoTest, LinesFromCodeShowAndTheUsersCaretCountsBreaksAsTwo) {
    QPlainTextEdit* w = Show();
    memo->Lines().Add("first");
    memo->Lines().Add("second");
    memo->Lines().Insert(0, "zero");
    // Each line added from code ends with a break, so the text ends with one too.
    EXPECT_EQ(w->toPlainText().toStdString(), "zero\nfirst\nsecond\n");
    memo->Lines().Delete(1);
    EXPECT_EQ(w->toPlainText().toStdString(), "zero\nsecond\n");

    QTextCursor cursor = w->textCursor();
    cursor.setPosition(7); // "zero\nse|cond": the user clicked there
    w->setTextCursor(cursor);
    // One break lies before the caret, so the widget's 7 is 7 + 1 = 8 in the control.
    EXPECT_EQ(memo->SelStart(), 8);
    EXPECT_EQ(memo->CaretLine(), 1);
    QTest::keyClicks(w, "X");
    EXPECT_EQ(memo->Lines()[1], "seXcond");
    EXPECT_EQ(w->toPlainText().toStdString(), "zero\nseXcond\n");
}

TEST_F(QtMemoTest, WithoutWantReturnsReturnPressesTheDefaultButton) {
    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetBounds(10, 120, 75, 25);
    ok->Default = true;
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    memo->WantReturns = false;
    QPlainTextEdit* w = Show();
    QTest::keyClicks(w, "a");
    // Return goes to the default button instead of the memo, so it clicks once and adds no break.
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(memo->Text(), "a");
    EXPECT_EQ(w->toPlainText().toStdString(), "a");
}

} // namespace
