#pragma once
// The device clock dialog of the helpdesk view: a date and a time picker preset to the
// computer's clock (the time follows it until the technician edits it); its send button
// hands both to the service object's clock command.
#include "vcl/Form.h"

class TAdvSmoothPanel;
class TButton;
class TDateTimePicker;
class TLabel;
class TTimer;
class TProgramContext;
class Global_Fkt;

class TForm_Clock : public TForm {
public:
    TForm_Clock(TComponent* owner, const TProgramContext& ctx, Global_Fkt* gf);
    const char* ClassName() const override { return "TForm_Clock"; }

    void ButtonClockSendClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);
    /// The time picker follows the computer's clock.
    void Timer1Timer(TObject* Sender);
    /// An edited time stays as the technician set it.
    void TimePickerChange(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* Label1 = nullptr;
    TDateTimePicker* DatePicker = nullptr;
    TLabel* Label2 = nullptr;
    TDateTimePicker* TimePicker = nullptr;
    TButton* ButtonClockSend = nullptr;
    TButton* ButtonAbb = nullptr;
    TTimer* Timer1 = nullptr;

private:
    Global_Fkt* gf_;
};
