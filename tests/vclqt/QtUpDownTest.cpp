// Up-down buttons on the real widget: a click on an arrow steps the position into the
// associate, with OnChanging first and OnClick last.
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/UpDown.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Clicks the two arrow buttons of an up-down control and compares its position, the associated
// edit and an event log. The handlers share the allow flag and the log with the test body, so the
// same handlers serve both the permitted and the refused clicks. A last step sets the position
// from code.
TEST(QtUpDown, ClickingTheArrowsStepsThePositionIntoTheAssociate) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 60, 22);
    auto* updown = new TUpDown(form.get());
    updown->SetParent(form.get());
    updown->SetBounds(70, 10, 17, 22);
    updown->SetMax(3);
    updown->SetAssociate(edit);
    std::vector<std::string> events;
    bool allow = true;
    updown->OnChanging = [&](TObject*, bool& allowChange) {
        events.push_back("changing");
        allowChange = allow;
    };
    updown->OnClick = [&](TObject*, TUDBtnType b) {
        // The edit's text is read inside the handler, so the entry shows that the new position was
        // already in the associate when OnClick came.
        events.push_back(b == TUDBtnType::btNext ? "next " + edit->Text() : "prev " + edit->Text());
    };
    form->Show();
    QApplication::processEvents();
    QWidget* w = vclqt::WidgetOf(*updown);
    ASSERT_NE(w, nullptr);
    auto* next = w->findChild<QToolButton*>("next");
    auto* prev = w->findChild<QToolButton*>("prev");
    ASSERT_TRUE(next && prev);
    EXPECT_EQ(next->arrowType(), Qt::UpArrow);
    EXPECT_LT(next->geometry().top(), prev->geometry().top());

    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(prev, Qt::LeftButton);
    // Up, up, down from the start at 0: 0 + 1 + 1 - 1 = 1.
    EXPECT_EQ(updown->Position(), 1);
    EXPECT_EQ(dynamic_cast<QLineEdit*>(vclqt::WidgetOf(*edit))->text().toStdString(), "1");
    EXPECT_EQ(events,
              (std::vector<std::string>{"changing", "next 1", "changing", "next 2", "changing", "prev 1"}));

    events.clear();
    allow = false;
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(updown->Position(), 1);
    // A refusal stops the step after OnChanging, so the position stays and no click is reported.
    EXPECT_EQ(events, (std::vector<std::string>{"changing"}));

    updown->SetPosition(3); // from code: nothing fires
    // The one entry left is from the refused click. The flag still forbids changes, yet the
    // position moves, since setting it from code does not ask.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(edit->Text(), "3");
}

} // namespace
