// Masked edits on the real line edit: it shows the edit text, and what the user types and
// pastes is placed by the control.
#include "vcl/Form.h"
#include "vcl/MaskEdit.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Types and pastes into a masked edit through its QLineEdit and checks where the characters land.
// A mask has three parts between semicolons: the places, then 1 or 0 for keeping the literals in
// Text or not, then the character that shows an empty place. Show comes before any key, since it
// hands out the widget, and the paste test sets the counters back to zero before the step it
// measures.
class QtMaskEditTest : public ::testing::Test {
protected:
    QtMaskEditTest() {
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 120, 22);
        edit->OnChange = [this](TObject*) { ++changes; };
        edit->OnKeyPress = [this](TObject*, char&) { ++pressed; };
    }
    QLineEdit* Show() {
        form->Show();
        QApplication::processEvents();
        auto* line = dynamic_cast<QLineEdit*>(vclqt::WidgetOf(*edit));
        EXPECT_NE(line, nullptr);
        return line;
    }
    std::string Shown(QLineEdit* line) const { return line->text().toStdString(); }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMaskEdit* edit = new TMaskEdit(form.get());
    int changes = 0, pressed = 0;
};

TEST_F(QtMaskEditTest, TypingFillsThePlacesTheMaskAccepts) {
    edit->SetEditMask("cc-cc-cc-cc-cc-cc;1;0");
    QLineEdit* line = Show();
    EXPECT_TRUE(line->inputMask().isEmpty()); // the control does the masking
    EXPECT_EQ(Shown(line), "00-00-00-00-00-00");
    edit->SetSelStart(0);
    QTest::keyClicks(line, "a1b2");
    EXPECT_EQ(Shown(line), "a1-b2-00-00-00-00");
    // Text keeps the dashes but gives the empty places as spaces, while the widget shows them as
    // 0.
    EXPECT_EQ(edit->Text(), "a1-b2-  -  -  -  ");
    // Four characters typed and two dashes skipped.
    EXPECT_EQ(line->cursorPosition(), 6);
    EXPECT_EQ(pressed, 4);
    // Steps back over the dash at 5 and empties the place at 4.
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(Shown(line), "a1-b0-00-00-00-00");

    edit->SetEditMask("99,99;1; ");
    edit->SetText("");
    edit->SetSelStart(0);
    // The 4 takes the first place, the x is refused, the comma jumps behind the literal and leaves
    // the second place empty, and the 5 follows it.
    QTest::keyClicks(line, "4x,5");
    EXPECT_EQ(Shown(line), "4 ,5 ");
    EXPECT_EQ(edit->Text(), "4 ,5 ");
}

TEST_F(QtMaskEditTest, PasteAndTextFromCodeKeepTheLayout) {
    edit->SetEditMask("90,0;0; ");
    QLineEdit* line = Show();
    edit->SetText("020");
    EXPECT_EQ(Shown(line), "02,0");
    edit->SetText("");
    edit->SetSelStart(0);
    changes = pressed = 0;
    QApplication::clipboard()->setText("7,5");
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(line), "7 ,5");
    // The 0 in the mask leaves the comma out of Text, but the empty place stays as a space.
    EXPECT_EQ(edit->Text(), "7 5");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pressed, 0);
}

} // namespace
