#pragma once
// The message window for texts the user must read: one close button that its creator may
// lock for a few seconds. Closing clears MainForm->ErrorMsgOpen and tells the creator's
// window with WM_DIALOG_CLOSED.
#include "rtl/WinTypes.h"
#include "vcl/Form.h"

#include <string>

class TAdvSmoothPanel;
class TAdvFormStyler;
class TRichEdit;
class TButton;
class TTimer;

class TFormErrorMsgTxt : public TForm {
public:
    /// `notifyWindow` receives WM_DIALOG_CLOSED (wParam 0) when the window closes.
    TFormErrorMsgTxt(TComponent* owner, HWND notifyWindow);
    ~TFormErrorMsgTxt() override;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    /// The message; the creator adds its lines.
    TRichEdit* RichEditMsg = nullptr;
    /// Closes the window; a creator locks the close by disabling it and enabling TimerSperre.
    TButton* Button1 = nullptr;
    /// One countdown step a second; the last step enables Button1.
    TTimer* TimerSperre = nullptr;

    void Button1Click(TObject* Sender);
    /// Refuses every way of closing while Button1 is disabled.
    void FormClose(TObject* Sender, TCloseAction& Action);
    void RichEditMsgClick(TObject* Sender);
    void TimerSperreTimer(TObject* Sender);
    void FormResize(TObject* Sender);

private:
    HWND notifyWindow_;
    int countdown_ = 5;
    std::string buttonText_;
};
