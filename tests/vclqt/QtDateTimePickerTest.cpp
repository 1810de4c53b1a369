// Date and time pickers on the real date-time edit: the user's edit fires OnChange, a value
// from code shows without one, and Return stays the form's.
#include "vcl/Button.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Form.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QtDateTimePicker, TheUsersEditFiresOnChangeAndAValueFromCodeDoesNot) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* date = new TDateTimePicker(form.get());
    date->SetParent(form.get());
    date->SetBounds(10, 10, 120, 22);
    auto* time = new TDateTimePicker(form.get());
    time->SetParent(form.get());
    time->SetBounds(10, 40, 120, 22);
    time->SetKind(TDateTimeKind::dtkTime);
    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->SetBounds(10, 70, 75, 25);
    ok->Default = true;
    int dateChanges = 0, timeChanges = 0, okClicks = 0;
    date->OnChange = [&](TObject*) { ++dateChanges; };
    time->OnChange = [&](TObject*) { ++timeChanges; };
    ok->OnClick = [&](TObject*) { ++okClicks; };
    date->SetDateTime({2024, 3, 5, 14, 7, 9});
    time->SetDateTime({2024, 3, 5, 14, 7, 9});
    form->Show();
    QApplication::processEvents();
    auto* dateEdit = dynamic_cast<QDateTimeEdit*>(vclqt::WidgetOf(*date));
    auto* timeEdit = dynamic_cast<QDateTimeEdit*>(vclqt::WidgetOf(*time));
    ASSERT_TRUE(dateEdit && timeEdit);
    EXPECT_EQ(dateEdit->text().toStdString(), "05.03.2024");
    EXPECT_EQ(timeEdit->text().toStdString(), "14:07:09");

    // The running clock of the time dialog: set from code, no event.
    time->SetDateTime({2024, 3, 5, 14, 7, 10});
    EXPECT_EQ(timeEdit->text().toStdString(), "14:07:10");
    EXPECT_EQ(timeChanges, 0);

    QApplication::setActiveWindow(vclqt::WidgetOf(*form));
    dateEdit->setFocus();
    QApplication::processEvents();
    QTest::keyClick(dateEdit, Qt::Key_Up); // the day section
    EXPECT_EQ(date->DateTime(), (TDateTime{2024, 3, 6, 14, 7, 9}));
    EXPECT_EQ(dateChanges, 1);
    EXPECT_EQ(timeChanges, 0);

    timeEdit->setFocus();
    QApplication::processEvents();
    QTest::keyClick(timeEdit, Qt::Key_Down); // the hour section
    EXPECT_EQ(time->DateTime().Hour, 13);
    EXPECT_EQ(timeChanges, 1);

    QTest::keyClick(timeEdit, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
}

} // namespace
