/*
 * Builds a small notice window with a read-only text and one button, and reports its closing to
 * the window given at construction. The creator fills RichEditMsg itself; the constructor sets
 * only the captions, fonts and style. Button1Click merely calls Close, and the message goes out
 * from FormClose, the handler bound to OnClose.
 */
#include "ui/cfgimage/FormCheckCfgBeforStore.h"

#include "core/ProgramContext.h"
#include "rtl/Messages.h"
#include "vcl/Button.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

TFormCheckCfgBeforStore::TFormCheckCfgBeforStore(TComponent* owner, HWND notifyWindow,
                                                 const TProgramContext& ctx)
    : TForm(owner), notifyWindow_(notifyWindow) {
    SetName("FormCheckCfgBeforStore");
    BorderStyle = TFormBorderStyle::bsDialog;
    FormStyle = TFormStyle::fsStayOnTop;
    Position = TPosition::poMainFormCenter;
    SetClientSize(524, 192); // the designed client area
    SetColor(clWindow);
    Hide();
    OnClose = Bind(this, &TFormCheckCfgBeforStore::FormClose);

    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 527, 196);

    AdvFormStyler1 = new TAdvFormStyler(this);
    AdvFormStyler1->SetName("AdvFormStyler1");

    RichEditMsg = new TRichEdit(this);
    RichEditMsg->SetName("RichEditMsg");
    RichEditMsg->SetParent(AdvSmoothPanel1);
    RichEditMsg->SetBounds(6, 24, 510, 121);
    TFont font = RichEditMsg->Font();
    font.Name = "Tahoma";
    font.Size = 8;
    font.Bold = true;
    RichEditMsg->SetFont(font);
    RichEditMsg->SetReadOnly(true);
    RichEditMsg->SetScrollBars(TScrollStyle::ssVertical);
    RichEditMsg->SetColor(AdvSmoothPanel1->Color());
    // Together with RichEditMsgClick this keeps the focus off the text: the Tab key skips it and a
    // click hands the focus on.
    RichEditMsg->TabStop = false;
    RichEditMsg->OnClick = Bind(this, &TFormCheckCfgBeforStore::RichEditMsgClick);

    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(AdvSmoothPanel1);
    Button1->SetBounds(190, 159, 150, 25);
    Button1->Default = true;
    Button1->SetCaption(ctx.Text("MsgDlg", "Button"));
    Button1->OnClick = Bind(this, &TFormCheckCfgBeforStore::Button1Click);

    AdvFormStyler1->SetStyle(static_cast<int>(ctx.StyleIndex));
    SetCaption(ctx.Text("MsgDlg", "FormName"));
    DoCreate();
}

TFormCheckCfgBeforStore::~TFormCheckCfgBeforStore() = default;

// Sends nothing itself, since Close leads to FormClose; a message from here as well would reach
// the creator twice.
void TFormCheckCfgBeforStore::Button1Click(TObject*) {
    Close();
}

// The close action is left untouched, so the form's default applies.
void TFormCheckCfgBeforStore::FormClose(TObject*, TCloseAction&) {
    // The receiver gets the length and the address of an empty text, as the message defines.
    static const char kEmpty[] = "";
    // The text is static, so its address stays valid even if the receiver reads it after this
    // handler has returned.
    rtl::SendMessage(notifyWindow_, WM_DIALOG_CLOSED, 0, reinterpret_cast<LPARAM>(kEmpty));
}

void TFormCheckCfgBeforStore::RichEditMsgClick(TObject*) {
    // A hidden or disabled button cannot take the focus, hence the question first.
    if (Button1->CanFocus()) Button1->SetFocus();
}
