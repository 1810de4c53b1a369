// Combo boxes on the real QComboBox: the user opens the list and clicks an entry, types into
// the edit, and the widget follows what code sets (style included).
#include "vcl/ComboBox.h"
#include "vcl/Form.h"
#include "vcl/qt/QtPlatform.h"

#include "PopupMouse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class QtComboBoxTest : public ::testing::Test {
protected:
    QtComboBoxTest() {
        form->SetBounds(0, 0, 300, 200);
        combo->SetParent(form.get());
        combo->SetBounds(10, 10, 200, 24);
        combo->Items().Assign(std::vector<std::string>{"Berlin", "Hamburg", "München"});
        combo->OnClick = [this](TObject*) { log.push_back("click"); };
        combo->OnChange = [this](TObject*) { log.push_back("change:" + combo->Text()); };
        combo->OnDropDown = [this](TObject*) { log.push_back("dropdown"); };
        combo->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
    }
    void Show() {
        form->Show();
        QApplication::processEvents();
    }
    QComboBox* Box() const { return dynamic_cast<QComboBox*>(vclqt::WidgetOf(*combo)); }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TComboBox* combo = new TComboBox(form.get());
    std::vector<std::string> log;
};

TEST_F(QtComboBoxTest, ChoosingFromTheOpenedListFiresTheEventsAndShowsTheChoice) {
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    Show();
    QComboBox* box = Box();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(combo->DroppedDown());
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // The list ignores a release that comes too soon after it opened (the opening click's),
    // unless the mouse moved into the list first, as a hand does.
    vclqttest::MoveIntoTheList(*view);
    const QRect row = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(box->currentText().toStdString(), "München");
    EXPECT_EQ(log, (std::vector<std::string>{"dropdown", "closeup", "click", "change:München"}));
}

TEST_F(QtComboBoxTest, CodeChangesReachTheWidgetAndFireNothing) {
    Show();
    QComboBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    combo->SetItemIndex(1);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(box->lineEdit()->text().toStdString(), "Hamburg");
    combo->SetText("Paris");
    EXPECT_EQ(box->lineEdit()->text().toStdString(), "Paris");
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->currentIndex(), -1);
    combo->SetItemIndex(2);
    combo->Items().Add("Zwickau");
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentIndex(), 2);
    combo->SetStyle(TComboBoxStyle::csSimple);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->lineEdit()->text().toStdString(), "München");
    combo->Items().Clear();
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->lineEdit()->text().toStdString(), "");
    EXPECT_TRUE(log.empty());
}

TEST_F(QtComboBoxTest, TypingInTheEditGoesThroughTheControl) {
    combo->MaxLength = 5;
    combo->OnKeyPress = [](TObject*, char& key) {
        if (key == '!') key = 0;
    };
    Show();
    QLineEdit* edit = Box()->lineEdit();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "Ha!mburg");
    EXPECT_EQ(combo->Text(), "Hambu");
    EXPECT_EQ(edit->text().toStdString(), "Hambu");
    EXPECT_EQ(log.size(), 5u);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().toStdString(), "Hamb");
    // Return stays with the control: Qt must not add the text as an entry.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Box()->count(), 3);
}

TEST_F(QtComboBoxTest, TheControlsAnswerGoesBackIntoTheWidget) {
    // A handler that refuses the choice by setting the old entry again.
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->SetItemIndex(0);
    combo->OnChange = [this](TObject*) { combo->SetItemIndex(0); };
    Show();
    QComboBox* box = Box();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down); // the closed list chooses the next entry
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

} // namespace
