#include "ui/helpdesk/FormClock.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Timer.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"
#include "vcl/Widgetset.h"

#include <algorithm>
#include <ctime>

using transferdlg::Place;

namespace {

constexpr const char* kClockSection = "FormDatumZeit";

/// The computer's local date and time.
TDateTime LocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    return {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec};
}

} // namespace

TForm_Clock::TForm_Clock(TComponent* owner, const TProgramContext& ctx, Global_Fkt* gf)
    : TForm(owner), gf_(gf) {
    SetName("Form_Clock");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(161, 161);
    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, 0, 167, 189);
    AdvSmoothPanel1->SetCaption("");
    Label1 = Place<TLabel>(this, AdvSmoothPanel1, "Label1", 33, 12, 88, 13);
    DatePicker = Place<TDateTimePicker>(this, AdvSmoothPanel1, "DatePicker", 33, 28, 88, 21);
    DatePicker->SetKind(TDateTimeKind::dtkDate);
    DatePicker->SetDateMode(TDTDateMode::dmUpDown);
    Label2 = Place<TLabel>(this, AdvSmoothPanel1, "Label2", 33, 68, 88, 13);
    TimePicker = Place<TDateTimePicker>(this, AdvSmoothPanel1, "TimePicker", 32, 88, 89, 21);
    TimePicker->SetKind(TDateTimeKind::dtkTime);
    TimePicker->SetDateMode(TDTDateMode::dmUpDown);
    TimePicker->OnChange = Bind(this, &TForm_Clock::TimePickerChange);
    // The running clock stops as soon as the user goes into the time: a digit typed into one of
    // its fields is a value only once the field is whole, and a tick meanwhile would undo it.
    TimePicker->OnEnter = Bind(this, &TForm_Clock::TimePickerChange);
    ButtonClockSend = Place<TButton>(this, AdvSmoothPanel1, "ButtonClockSend", 8, 128, 70, 25);
    ButtonClockSend->OnClick = Bind(this, &TForm_Clock::ButtonClockSendClick);
    ButtonAbb = Place<TButton>(this, AdvSmoothPanel1, "ButtonAbb", 80, 128, 70, 25);
    ButtonAbb->Cancel = true;
    ButtonAbb->OnClick = Bind(this, &TForm_Clock::ButtonAbbClick);
    Timer1 = new TTimer(this);
    Timer1->SetInterval(1000);
    Timer1->OnTimer = Bind(this, &TForm_Clock::Timer1Timer);
    Timer1->SetEnabled(true);
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, ctx);

    const TDateTime now = LocalNow();
    DatePicker->SetDateTime(now);
    TimePicker->SetDateTime(now);
    SetCaption(ctx.Text(kClockSection, "FormName"));
    Label1->SetCaption(ctx.Text(kClockSection, "LabelDatum"));
    Label2->SetCaption(ctx.Text(kClockSection, "LabelZeit"));
    ButtonClockSend->SetCaption(ctx.Text(kClockSection, "ButtonSenden"));
    ButtonAbb->SetCaption(ctx.Text(kClockSection, "ButtonAbbruch"));
    // Each button as wide as its caption needs, side by side, and the window as wide as the
    // buttons and the title need, the controls kept in the middle.
    const auto widen = [this](int grow) {
        if (grow <= 0) return;
        SetClientSize(ClientWidth() + grow, ClientHeight());
        AdvSmoothPanel1->SetWidth(AdvSmoothPanel1->Width() + grow);
        for (int i = 0; i < AdvSmoothPanel1->ControlCount(); ++i) {
            TControl* c = AdvSmoothPanel1->Controls(i);
            c->SetLeft(c->Left() + grow / 2);
        }
    };
    const int gap = ButtonAbb->Left() - ButtonClockSend->Left() - ButtonClockSend->Width();
    const int buttonsEnd = ButtonAbb->Left() + ButtonAbb->Width();
    for (TButton* b : {ButtonClockSend, ButtonAbb})
        b->SetWidth(std::max(b->Width(), ShownTextWidth(*b, b->Caption())));
    ButtonAbb->SetLeft(ButtonClockSend->Left() + ButtonClockSend->Width() + gap);
    widen(ButtonAbb->Left() + ButtonAbb->Width() - buttonsEnd);
    widen(TitleBarWidth() - Width());
}

void TForm_Clock::Timer1Timer(TObject*) {
    TDateTime t = TimePicker->DateTime();
    const TDateTime now = LocalNow();
    t.Hour = now.Hour;
    t.Minute = now.Minute;
    t.Second = now.Second;
    TimePicker->SetDateTime(t);
}

void TForm_Clock::TimePickerChange(TObject*) {
    Timer1->SetEnabled(false);
}

void TForm_Clock::ButtonClockSendClick(TObject*) {
    // The date of the date picker and the time of the time picker, in the forms the device's
    // clock command takes.
    if (gf_ != nullptr)
        gf_->SendClock(DatePicker->DateTime().Format("dd.MM.yyyy"),
                       TimePicker->DateTime().Format("HH:mm:ss"));
    SetModalResult(mrOk);
}

void TForm_Clock::ButtonAbbClick(TObject*) {
    SetModalResult(mrCancel);
}
