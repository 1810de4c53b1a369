// Date and time pickers and the date-time value they hold.
#include "vcl/DateTimePicker.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>
#include <stdexcept>

namespace {

using testing_support::LoopTest;

TEST(DateTime, ConvertsToAndFromSystemSecondsAndChecksItsFields) {
    using namespace std::chrono;
    // Two seconds before midnight on a leap day, so a wrong month length or a time zone shift
    // would show in the count of seconds.
    const TDateTime leap{2024, 2, 29, 23, 59, 58};
    const sys_seconds moment = leap.ToSysSeconds();
    EXPECT_EQ(moment.time_since_epoch().count(), 1709251198);
    EXPECT_EQ(TDateTime::FromSysSeconds(moment), leap);
    // One second before the epoch must round down to the previous day, not toward zero.
    EXPECT_EQ(TDateTime::FromSysSeconds(sys_seconds{seconds{-1}}), (TDateTime{1969, 12, 31, 23, 59, 59}));
    // The earlier value has the larger day, hour, minute and second, so the comparison has to
    // start at the year and month.
    EXPECT_LT((TDateTime{2024, 2, 29, 23, 59, 58}), (TDateTime{2024, 3, 1, 0, 0, 0}));

    EXPECT_TRUE(leap.IsValid());
    EXPECT_TRUE(TDateTime{}.IsValid());
    EXPECT_FALSE((TDateTime{2023, 2, 29, 0, 0, 0}.IsValid()));
    EXPECT_FALSE((TDateTime{2024, 13, 1, 0, 0, 0}.IsValid()));
    EXPECT_FALSE((TDateTime{2024, 1, 1, 24, 0, 0}.IsValid()));
}

TEST(DateTime, FormatsWithThePickersCodes) {
    const TDateTime t{2024, 3, 5, 14, 7, 9};
    EXPECT_EQ(t.Format("dd.MM.yyyy"), "05.03.2024");
    EXPECT_EQ(t.Format("HH:mm:ss"), "14:07:09");
    // Single letters drop the leading zero, and h counts in twelve hours: 14 becomes 2, with tt
    // adding PM.
    EXPECT_EQ(t.Format("d.M.yy h:m tt"), "5.3.24 2:7 PM");
    // Quoted text is copied as it stands, so its letters are not read as codes; a doubled quote
    // inside it gives one quote.
    EXPECT_EQ(t.Format("'Day' d 'o''clock' H"), "Day 5 o'clock 14");
}

class DateTimePickerTest : public LoopTest {
protected:
    DateTimePickerTest() {
        picker->SetParent(form.get());
        picker->OnChange = [this](TObject*) { ++changes; };
    }
    // Must stay declared before the picker, whose initializer already uses the form as owner.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TDateTimePicker* picker = new TDateTimePicker(form.get());
    int changes = 0;
};

TEST_F(DateTimePickerTest, SetDateTimeFromCodeFiresNothingAndTheUsersChangeFiresOnChange) {
    const TDateTime first{2024, 3, 5, 14, 7, 9};
    picker->SetDateTime(first);
    EXPECT_EQ(picker->DateTime(), first);
    EXPECT_EQ(picker->Text(), "05.03.2024");
    EXPECT_EQ(changes, 0);
    // February 30 passes a simple range check on the day; it is the calendar that rejects it.
    EXPECT_THROW(picker->SetDateTime(TDateTime{2024, 2, 30, 0, 0, 0}), std::invalid_argument);

    TDateTime edited = first;
    edited.Day = 6;
    picker->UserSetDateTime(edited);
    // The same value again is no change, so the count stays at 1.
    picker->UserSetDateTime(edited);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker->DateTime(), edited);

    // The kind brings its own default format, which a format set afterwards replaces; the value
    // held is untouched.
    picker->SetKind(TDateTimeKind::dtkTime);
    EXPECT_EQ(picker->Text(), "14:07:09");
    picker->SetFormat("HH:mm");
    EXPECT_EQ(picker->Text(), "14:07");

    picker->SetEnabled(false);
    // A disabled picker ignores the user's change altogether: neither value nor count moves.
    picker->UserSetDateTime(first);
    EXPECT_EQ(picker->DateTime(), edited);
    EXPECT_EQ(changes, 1);
}

} // namespace
