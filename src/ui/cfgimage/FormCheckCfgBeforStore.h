#pragma once
// The notice window a page shows when storing its values found remarks: the store goes on,
// the user only reads them. Closing it, in any way, tells its creator's window with
// WM_DIALOG_CLOSED; closing only hides it, the creator decides when it goes away.
#include "rtl/WinTypes.h"
#include "vcl/Form.h"

class TAdvSmoothPanel;
class TAdvFormStyler;
class TButton;
class TProgramContext;
class TRichEdit;

class TFormCheckCfgBeforStore : public TForm {
public:
    /// `notifyWindow` is the creator's window, receiver of WM_DIALOG_CLOSED (wParam 0). The
    /// caption and the colour style are the program context's.
    TFormCheckCfgBeforStore(TComponent* owner, HWND notifyWindow, const TProgramContext& ctx);
    ~TFormCheckCfgBeforStore() override;
    const char* ClassName() const override { return "TFormCheckCfgBeforStore"; }

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    /// Closes the window (the default button).
    TButton* Button1 = nullptr;
    /// The remark lines; the creator writes them.
    TRichEdit* RichEditMsg = nullptr;

    void Button1Click(TObject* Sender);
    /// Sends WM_DIALOG_CLOSED to the creator's window; the window is hidden and kept.
    void FormClose(TObject* Sender, TCloseAction& Action);
    /// A click into the text leaves no caret there: the focus goes to Button1.
    void RichEditMsgClick(TObject* Sender);

private:
    HWND notifyWindow_;
};
