/*
 * Asks a question in a small dialog and reports the answer as the form's modal result, mrYes or
 * mrNo. The constructor does all the work: no click handlers are needed because each button
 * carries its own result.
 */
#include "ui/helpdesk/FormHlpDskConfirm.h"

#include "core/ProgramContext.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

using transferdlg::Place;

TFormHlpDskConfirm::TFormHlpDskConfirm(TComponent* owner, const TProgramContext& ctx, const std::string& text,
                                       bool withNo)
    : TForm(owner) {
    SetName("FormHlpDskConfirm");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(320, 110);
    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, 0, 320, 110);
    AdvSmoothPanel1->SetCaption("");
    LabelText = Place<TLabel>(this, AdvSmoothPanel1, "LabelText", 12, 12, 296, 52);
    LabelText->WordWrap = true;
    LabelText->SetCaption(text);
    // Alone, the button is centred: 117 + 85 leaves 118 of the 320 wide panel. With both, they
    // span 72 to 248, leaving 72 on either side.
    ButtonYes = Place<TButton>(this, AdvSmoothPanel1, "ButtonYes", withNo ? 72 : 117, 74, 85, 25);
    ButtonYes->ModalResult = mrYes;
    ButtonYes->Default = true;
    ButtonNo = Place<TButton>(this, AdvSmoothPanel1, "ButtonNo", 163, 74, 85, 25);
    ButtonNo->ModalResult = mrNo;
    ButtonNo->Cancel = true;
    // The second button always exists, so its caption can be set below without a null check.
    ButtonNo->SetVisible(withNo);
    SetCaption(ctx.Text("FormHlpDskConfirm", "FormName"));
    ButtonYes->SetCaption(ctx.Text("FormHlpDskConfirm", "ButtonYes"));
    ButtonNo->SetCaption(ctx.Text("FormHlpDskConfirm", "ButtonNo"));
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, ctx);
}
