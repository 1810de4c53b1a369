// Edits on the real line edit: keys go through OnKeyPress, MaxLength limits typing, a
// paste fires OnChange without OnKeyPress, and the focus leaves with OnExit first.
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs real key, paste and Tab events against the line edit behind a TEdit and compares the
// control's text, the widget's text and the events that fired. A test adds its edits and sets
// their handlers first, then calls Show, which makes the form visible and hands back the QLineEdit
// to type into. The edits are made with the form as their owner, and no test deletes them.
class QtEditTest : public ::testing::Test {
protected:
    TEdit* Add(int top) {
        auto* edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, top, 150, 22);
        return edit;
    }
    QLineEdit* Show(TEdit* edit) {
        form->Show();
        QApplication::processEvents();
        auto* line = dynamic_cast<QLineEdit*>(vclqt::WidgetOf(*edit));
        EXPECT_NE(line, nullptr);
        return line;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(QtEditTest, TypedKeysGoThroughOnKeyPressAndMaxLengthLimitsThem) {
    TEdit* edit = Add(10);
    edit->MaxLength = 5;
    std::vector<char> pressed;
    edit->OnKeyPress = [&](TObject*, char& key) {
        pressed.push_back(key);
        // Setting the key to 0 drops it. Of "1a2-3b456" the a, the - and the b go, 1 to 5 fill the
        // five places, and the 6 passes this filter but finds the text full.
        if (key < '0' || key > '9') key = 0;
    };
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    QLineEdit* line = Show(edit);
    QTest::keyClicks(line, "1a2-3b456");
    EXPECT_EQ(edit->Text(), "12345");
    EXPECT_EQ(line->text().toStdString(), "12345");
    EXPECT_EQ(pressed.size(), 9u); // every key, dropped or not, and the one past MaxLength
    EXPECT_EQ(changes, 5);
}

TEST_F(QtEditTest, CtrlVPastesWithOnChangeAndWithoutOnKeyPress) {
    TEdit* edit = Add(10);
    edit->MaxLength = 6;
    int pressed = 0, changes = 0;
    edit->OnKeyPress = [&](TObject*, char&) { ++pressed; };
    edit->OnChange = [&](TObject*) { ++changes; };
    QLineEdit* line = Show(edit);
    // Eight characters against a limit of six, so the last two are cut. The paste is one change,
    // however many characters it brings in.
    QApplication::clipboard()->setText("ab12cd34");
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "ab12cd"); // no key filter, but the limit holds
    EXPECT_EQ(line->text().toStdString(), "ab12cd");
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(QtEditTest, TabMovesTheFocusWithOnExitBeforeOnEnter) {
    TEdit* a = Add(10);
    TEdit* b = Add(40);
    std::vector<std::string> order;
    a->OnExit = [&](TObject*) { order.push_back("exit a"); };
    b->OnEnter = [&](TObject*) { order.push_back("enter b"); };
    QLineEdit* lineA = Show(a);
    // Qt gives a widget the keyboard focus only in an active window, so the hasFocus checks below
    // depend on this.
    QApplication::setActiveWindow(vclqt::WidgetOf(*form));
    a->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(lineA->hasFocus());
    // Drops whatever moving the focus to the first edit has logged, so that only the Tab's events
    // are compared.
    order.clear();
    QTest::keyClick(lineA, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(form->ActiveControl(), b);
    EXPECT_TRUE(vclqt::WidgetOf(*b)->hasFocus());
    EXPECT_EQ(order, (std::vector<std::string>{"exit a", "enter b"}));
}

} // namespace
