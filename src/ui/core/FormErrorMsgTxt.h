#pragma once
// The message window for texts the user must read: one close button that its creator may
// lock for a few seconds. Closing tells the creator's window with WM_DIALOG_CLOSED.
#include "rtl/WinTypes.h"
#include "vcl/Form.h"

#include <functional>
#include <string>

class TAdvSmoothPanel;
class TAdvFormStyler;
class TRichEdit;
class TButton;
class TProgramContext;
class TTimer;

class TFormErrorMsgTxt : public TForm {
public:
    /// `notifyWindow` receives WM_DIALOG_CLOSED (wParam 0) when the window closes. The texts
    /// (section "MsgDlg") and the colour style are the program context's.
    TFormErrorMsgTxt(TComponent* owner, HWND notifyWindow, const TProgramContext& ctx);
    ~TFormErrorMsgTxt() override;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    /// The message; the creator adds its lines.
    TRichEdit* RichEditMsg = nullptr;
    /// Closes the window; a creator locks the close by disabling it and enabling TimerSperre.
    TButton* Button1 = nullptr;
    /// One countdown step a second; the last step enables Button1.
    TTimer* TimerSperre = nullptr;
    /// Runs as the window closes, before the message to the creator's window: the helpdesk
    /// view clears the main window's message flag here.
    std::function<void()> OnClosed;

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
