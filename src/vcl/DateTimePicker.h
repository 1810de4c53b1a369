#pragma once
// Date and time pickers: setting the value from code fires nothing; OnChange is the user's.
#include "vcl/Control.h"
#include "vcl/DateTime.h"

enum class TDateTimeKind { dtkDate, dtkTime };
enum class TDTDateMode { dmComboBox, dmUpDown };

class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* owner);
    const char* ClassName() const override { return "TDateTimePicker"; }

    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind kind);
    /// A drop-down calendar, or up and down buttons.
    TDTDateMode DateMode() const { return dateMode_; }
    void SetDateMode(TDTDateMode mode);

    /// Both parts are kept whatever the kind shows.
    const TDateTime& DateTime() const { return dateTime_; }
    /// Fires nothing. Throws std::invalid_argument for a value that is no real moment.
    void SetDateTime(const TDateTime& value);

    /// The format codes of TDateTime::Format; "" shows the kind's default ("dd.MM.yyyy" or
    /// "HH:mm:ss").
    const std::string& Format() const { return format_; }
    void SetFormat(const std::string& format);
    /// The format in use.
    std::string ShownFormat() const;
    /// The value as shown.
    std::string Text() const override { return dateTime_.Format(ShownFormat()); }

    TNotifyEvent OnChange;

    /// The user picked or edited a value; OnChange fires when it differs.
    void UserSetDateTime(const TDateTime& value);

private:
    TDateTimeKind kind_ = TDateTimeKind::dtkDate;
    TDTDateMode dateMode_ = TDTDateMode::dmComboBox;
    TDateTime dateTime_;
    std::string format_;
};
