// Spin edits on the real spin box: typing goes through the control, the arrow buttons and
// keys step it, and the box never shows a value of its own.
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/SpinEdit.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class QtSpinEditTest : public ::testing::Test {
protected:
    QtSpinEditTest() {
        spin->SetParent(form.get());
        spin->SetBounds(10, 10, 80, 22);
        spin->SetMinValue(0);
        spin->SetMaxValue(50);
        spin->OnChange = [this](TObject*) { seen.push_back(spin->Text()); };
    }
    QSpinBox* Show() {
        form->Show();
        QApplication::processEvents();
        auto* w = dynamic_cast<QSpinBox*>(vclqt::WidgetOf(*spin));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static std::string Shown(QSpinBox* w) { return w->findChild<QLineEdit*>()->text().toStdString(); }
    static QPoint UpButton(QSpinBox* w) {
        QStyleOptionSpinBox option;
        option.initFrom(w);
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        option.frame = true;
        return w->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, w).center();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TSpinEdit* spin = new TSpinEdit(form.get());
    std::vector<std::string> seen;
};

TEST_F(QtSpinEditTest, TypingDigitsAndSteppingGoThroughTheControl) {
    QSpinBox* w = Show();
    spin->SelectAll();
    QTest::keyClicks(w, "4x2");
    EXPECT_EQ(spin->Text(), "42");
    EXPECT_EQ(Shown(w), "42");
    QTest::keyClick(w, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 43);
    spin->Increment = 5;
    QTest::mouseClick(w, Qt::LeftButton, {}, UpButton(w));
    EXPECT_EQ(spin->Value(), 48);
    QTest::mouseClick(w, Qt::LeftButton, {}, UpButton(w));
    EXPECT_EQ(spin->Value(), 50); // MaxValue
    EXPECT_EQ(Shown(w), "50");
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "42", "43", "48", "50"}));
}

TEST_F(QtSpinEditTest, TheBoxShowsTheControlsTextWhateverItHolds) {
    auto* other = new TEdit(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 40, 80, 22);
    QSpinBox* w = Show();
    spin->SetValue(7);
    EXPECT_EQ(Shown(w), "7");
    seen.clear();
    QApplication::setActiveWindow(vclqt::WidgetOf(*form));
    spin->SetFocus();
    QApplication::processEvents();
    spin->SelectAll();
    QTest::keyClick(w, Qt::Key_Backspace);
    EXPECT_EQ(Shown(w), ""); // no value Qt would put there
    QTest::keyClicks(w, "99");
    other->SetFocus(); // out of range: put back within the limits on leaving
    QApplication::processEvents();
    EXPECT_EQ(spin->Text(), "50");
    EXPECT_EQ(Shown(w), "50");
    EXPECT_EQ(seen, (std::vector<std::string>{"", "9", "99", "50"}));
}

} // namespace
