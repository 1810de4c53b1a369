/*
 * Holds a picker's value, kind and format, announcing a change only when something differs. Both
 * ways of setting the value refuse an invalid one, so dateTime_ is a real moment whenever Text
 * formats it.
 */
#include "vcl/DateTimePicker.h"

#include <stdexcept>

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner) {
    StoreBounds(0, 0, 186, 21);
    SetColor(clWindow);
}

void TDateTimePicker::SetKind(TDateTimeKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    Changed(Prop::Style);
}

void TDateTimePicker::SetDateMode(TDTDateMode mode) {
    if (mode == dateMode_) return;
    dateMode_ = mode;
    Changed(Prop::Style);
}

void TDateTimePicker::SetDateTime(const TDateTime& value) {
    // Code gets an exception and the old value stays; UserSetDateTime ignores the same input
    // silently.
    if (!value.IsValid()) throw std::invalid_argument("TDateTimePicker: no such date or time");
    if (value == dateTime_) return;
    dateTime_ = value;
    Changed(Prop::State);
}

void TDateTimePicker::SetFormat(const std::string& format) {
    if (format == format_) return;
    format_ = format;
    Changed(Prop::Style);
}

std::string TDateTimePicker::ShownFormat() const {
    if (!format_.empty()) return format_;
    return kind_ == TDateTimeKind::dtkDate ? "dd.MM.yyyy" : "HH:mm:ss";
}

void TDateTimePicker::UserSetDateTime(const TDateTime& value) {
    if (!AcceptsInput() || !value.IsValid() || value == dateTime_) return;
    dateTime_ = value;
    Changed(Prop::State);
    // Fired after the value is stored, so the handler reads the new one.
    if (OnChange) OnChange(this);
}
