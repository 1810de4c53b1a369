#pragma once
// The password entry dialog: a new password typed twice, accepted only when both entries are
// equal and not empty. It starts with the key the user pressed in the caller's field, so that
// typing simply goes on here.
#include "vcl/Form.h"

#include <cstdint>
#include <string>

class TLabel;
class TButton;
class TEdit;
class TMaskEdit;
class TAdvSmoothPanel;

class TFormPwd_Test : public TForm {
public:
    /// `startKey` is the character the caller's field received (Backspace, Enter and Ctrl+V
    /// start with the first entry as the caller left it). Captions from section "FormPwdTest".
    TFormPwd_Test(TComponent* owner, const std::uint16_t* startKey);
    ~TFormPwd_Test() override;
    const char* ClassName() const override { return "TFormPwd_Test"; }

    void FormActivate(TObject* Sender);
    /// Refuses empty or different entries (message, repetition cleared); else the main
    /// window's result word becomes 2 and the dialog closes.
    void ButtonOkClick(TObject* Sender);
    /// Result word 5, both entries cleared, closed.
    void ButtonAbbClick(TObject* Sender);
    void FormResize(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelPwdCheck = nullptr;
    TLabel* LabelPwdCheck1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonAbb = nullptr;
    TEdit* EditPwd = nullptr;
    TMaskEdit* EditPwd1 = nullptr;

    std::string MsgPwdChkError;
    std::string MsgPwdEmpty;
    std::uint16_t StartKey = 0;
    /// Set when OK accepted the entries, whoever opened the dialog.
    bool Accepted = false;
};
