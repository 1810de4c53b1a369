// Date and time pickers. The date-time edit does the section editing and the calendar; each
// value the user makes goes to the control, which fires OnChange; values from code come
// back into the widget without an event.
#include "vcl/DateTimePicker.h"
#include "vcl/qt/QtPeer.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>

namespace vclqt {

namespace {

// The pickers' codes are Qt's, except "t"/"tt" (AM/PM), which Qt writes "AP".
QString QtFormat(const std::string& format) {
    QString out;
    bool quoted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\'') quoted = !quoted;
        if (c == 't' && !quoted) {
            while (i + 1 < format.size() && format[i + 1] == 't')
                ++i;
            out += QStringLiteral("AP");
            continue;
        }
        out += QChar::fromLatin1(c);
    }
    return out;
}

// A click into a field selects the whole field, as the platform's picker does, so that the
// digits typed next replace it; Qt would insert them beside the field's digits and refuse the
// result.
class PickerEdit : public QDateTimeEdit {
public:
    explicit PickerEdit(QWidget* parent) : QDateTimeEdit(parent) { lineEdit()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The text's own release places the cursor first; the field is selected after it.
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (currentSection() != QDateTimeEdit::NoSection) setSelectedSection(currentSection());
                },
                Qt::QueuedConnection);
        return QDateTimeEdit::eventFilter(watched, event);
    }
};

class DateTimePickerPeer : public QtPeer {
public:
    // The wheel turns the value only while the control has the focus.
    WheelUse Wheel() const override { return WheelUse::WhenFocused; }
    explicit DateTimePickerPeer(TDateTimePicker& picker)
        : QtPeer(picker, new PickerEdit(ParentWidget(picker))), picker_(picker) {
        auto* w = Edit();
        // The control's fields have no time zone; UTC has no gaps or doubled hours.
        w->setTimeSpec(Qt::UTC);
        QObject::connect(w, &QDateTimeEdit::dateTimeChanged, [this](const QDateTime& value) {
            if (InUpdate()) return;
            // Fields the format does not show keep the control's value (Qt zeroes them).
            const QDateTimeEdit::Sections shown = Edit()->displayedSections();
            const QDate d = value.date();
            const QTime t = value.time();
            TDateTime v = picker_.DateTime();
            if (shown & QDateTimeEdit::YearSection) v.Year = d.year();
            if (shown & QDateTimeEdit::MonthSection) v.Month = d.month();
            if (shown & QDateTimeEdit::DaySection) v.Day = d.day();
            if (shown & QDateTimeEdit::HourSection) v.Hour = t.hour();
            if (shown & QDateTimeEdit::MinuteSection) v.Minute = t.minute();
            if (shown & QDateTimeEdit::SecondSection) v.Second = t.second();
            if (!v.IsValid()) v.Day = d.day(); // 31 January shown as a month only: Qt's day
            picker_.UserSetDateTime(v);
            Changed(Prop::State);
        });
        PushAll();
    }
    /// The edit's sections take the keys; Return and Escape stay the form's.
    bool RoutesKey(int qtKey, bool) const override {
        return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter || qtKey == Qt::Key_Escape;
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = Edit();
        switch (what) {
        case Prop::State: {
            const TDateTime& v = picker_.DateTime();
            const QDateTime value(QDate(v.Year, v.Month, v.Day), QTime(v.Hour, v.Minute, v.Second), Qt::UTC);
            if (w->dateTime() != value) w->setDateTime(value);
            break;
        }
        case Prop::Style:
            w->setDisplayFormat(QtFormat(picker_.ShownFormat()));
            w->setCalendarPopup(picker_.Kind() == TDateTimeKind::dtkDate &&
                                picker_.DateMode() == TDTDateMode::dmComboBox);
            break;
        default:
            break;
        }
    }

private:
    QDateTimeEdit* Edit() const { return static_cast<QDateTimeEdit*>(Widget()); }
    TDateTimePicker& picker_;
};
} // namespace

std::unique_ptr<TControlPeer> MakeDateTimePickerPeer(TControl& control) {
    auto* picker = dynamic_cast<TDateTimePicker*>(&control);
    if (!picker) return nullptr;
    return std::make_unique<DateTimePickerPeer>(*picker);
}

} // namespace vclqt
