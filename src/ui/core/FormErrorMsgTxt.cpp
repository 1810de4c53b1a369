/*
 * Shows a read-only text with one button in a dialog that stays on top, and can hold the user
 * there for a while. A close, by the button or by the title bar, ends in FormClose, which refuses
 * it while the button is disabled and otherwise runs OnClosed and then messages the creator's
 * window. The timer starts disabled; once the creator has disabled the button and enabled the
 * timer, its ticks count down in the button's caption and finally release it.
 */
#include "ui/core/FormErrorMsgTxt.h"

#include "core/ProgramContext.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "vcl/Button.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

TFormErrorMsgTxt::TFormErrorMsgTxt(TComponent* owner, HWND notifyWindow, const TProgramContext& ctx)
    : TForm(owner), notifyWindow_(notifyWindow) {
    BorderStyle = TFormBorderStyle::bsDialog;
    FormStyle = TFormStyle::fsStayOnTop;
    Position = TPosition::poMainFormCenter;
    SetClientSize(478, 160); // the designed client area
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = [this](TObject* s) { FormResize(s); };

    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 484, 161);

    AdvFormStyler1 = new TAdvFormStyler(this);

    RichEditMsg = new TRichEdit(this);
    RichEditMsg->SetParent(AdvSmoothPanel1);
    RichEditMsg->SetBounds(16, 12, 449, 102);
    TFont font = RichEditMsg->Font();
    font.Name = "Tahoma";
    font.Size = 8;
    font.Bold = true;
    RichEditMsg->SetFont(font);
    RichEditMsg->SetReadOnly(true);
    RichEditMsg->SetScrollBars(TScrollStyle::ssVertical);
    RichEditMsg->TabStop = false;
    RichEditMsg->OnClick = [this](TObject* s) { RichEditMsgClick(s); };

    Button1 = new TButton(this);
    Button1->SetParent(AdvSmoothPanel1);
    Button1->SetBounds(164, 123, 146, 25);
    Button1->Default = true;
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };

    TimerSperre = new TTimer(this);
    TimerSperre->SetEnabled(false);
    TimerSperre->SetInterval(1000);
    TimerSperre->OnTimer = [this](TObject* s) { TimerSperreTimer(s); };

    AdvFormStyler1->SetStyle(static_cast<int>(ctx.StyleIndex));
    buttonText_ = ctx.Text("MsgDlg", "Button");
    SetCaption(ctx.Text("MsgDlg", "FormName"));
    Button1->SetCaption(buttonText_);
    DoCreate();
}

TFormErrorMsgTxt::~TFormErrorMsgTxt() = default;

void TFormErrorMsgTxt::Button1Click(TObject*) {
    Close();
}

void TFormErrorMsgTxt::FormClose(TObject*, TCloseAction& Action) {
    if (!Button1->Enabled()) {
        Action = TCloseAction::caNone;
        return;
    }
    if (OnClosed) OnClosed();
    // The receiver gets the length and the address of an empty text, as the message defines.
    static const char kEmpty[] = "";
    // SendMessage returns only after the receiver has handled the message, so OnClosed must have
    // done its work before this call.
    rtl::SendMessage(notifyWindow_, WM_DIALOG_CLOSED, 0, reinterpret_cast<LPARAM>(kEmpty));
}

void TFormErrorMsgTxt::RichEditMsgClick(TObject*) {
    // A disabled control can't take the focus, so a click during the lock does nothing.
    if (Button1->Enabled()) Button1->SetFocus();
}

// With countdown_ at 5, five ticks show (5) down to (1) and the sixth restores the plain caption
// and enables the button, so at 1000 ms a tick the lock lasts about six seconds. countdown_ is not
// set back, so enabling the timer again later releases the button on its first tick.
void TFormErrorMsgTxt::TimerSperreTimer(TObject*) {
    if (countdown_ > 0) {
        Button1->SetCaption(buttonText_ + " (" + std::to_string(countdown_) + ")");
        --countdown_;
        return;
    }
    Button1->SetCaption(buttonText_);
    Button1->SetEnabled(true);
    TimerSperre->SetEnabled(false);
}

void TFormErrorMsgTxt::FormResize(TObject*) {}
