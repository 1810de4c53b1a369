// Radio groups on the real widgets: a QGroupBox holding one QRadioButton per entry in
// columns; the user's click and ItemIndex from code.
#include "vcl/Form.h"
#include "vcl/RadioGroup.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class QtRadioGroupTest : public ::testing::Test {
protected:
    QtRadioGroupTest() {
        form->SetBounds(0, 0, 300, 200);
        group->SetParent(form.get());
        group->SetBounds(10, 10, 260, 100);
        group->SetCaption("Wählverfahren");
        group->SetColumns(2);
        group->Items().Assign(std::vector<std::string>{"ISDN", "GSM", "Analog", "IP"});
        group->OnClick = [this](TObject*) { clicks.push_back(group->ItemIndex()); };
        form->Show();
        QApplication::processEvents();
    }
    QRadioButton* Button(int i) const {
        return dynamic_cast<QRadioButton*>(vclqt::WidgetOf(*group->Buttons(i)));
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TRadioGroup* group = new TRadioGroup(form.get());
    std::vector<int> clicks;
};

TEST_F(QtRadioGroupTest, AGroupBoxShowsTheEntriesAsRadioButtonsInColumns) {
    auto* box = dynamic_cast<QGroupBox*>(vclqt::WidgetOf(*group));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title().toStdString(), "Wählverfahren");
    ASSERT_NE(Button(3), nullptr);
    EXPECT_EQ(Button(3)->parentWidget(), box);
    EXPECT_EQ(Button(2)->text().toStdString(), "Analog");
    EXPECT_GT(Button(2)->x(), Button(1)->x()); // two per column
    EXPECT_EQ(Button(2)->y(), Button(0)->y());
}

TEST_F(QtRadioGroupTest, UserClickOnAButtonFiresOnClickAndCodeMovesTheCheck) {
    QTest::mouseClick(Button(1), Qt::LeftButton, {}, QPoint(8, Button(1)->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(Button(1)->isChecked());
    QTest::mouseClick(Button(1), Qt::LeftButton, {}, QPoint(8, Button(1)->height() / 2)); // checked already
    group->SetItemIndex(3);
    EXPECT_TRUE(Button(3)->isChecked());
    EXPECT_FALSE(Button(1)->isChecked());
    group->Buttons(0)->SetEnabled(false);
    QTest::mouseClick(Button(0), Qt::LeftButton, {}, QPoint(8, Button(0)->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 3);
    EXPECT_EQ(clicks, (std::vector<int>{1, 3}));
}

} // namespace
