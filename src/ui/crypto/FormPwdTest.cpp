/*
 * Asks for a new password twice and leaves the result in its own fields: after OK the texts stay
 * there for the opener to read and clear, while cancelling empties them first. The constructor
 * builds the controls, reads the captions and keeps the start key, which activation later turns
 * into the first character. The outcome is reported in two places, the dialog's own flag and the
 * result word shared with the main window, so an opener can ask the dialog itself without relying
 * on the shared word.
 */
#include "ui/crypto/FormPwdTest.h"

#include "core/TextService.h"
#include "crypto/SecureWipe.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Utf8.h"
#include "ui/crypto/FormsCommon.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"

namespace {

constexpr const char* kPwdTestSection = "FormPwdTest";
// Both fields get the same limit; with different ones a long password could be cut in one field
// and never match its repetition.
constexpr int kMaxPasswordLength = 19;

} // namespace

TFormPwd_Test::TFormPwd_Test(TComponent* owner, const std::uint16_t* startKey) : TForm(owner) {
    SetName("FormPwd_Test");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(250, 150); // the designed client area
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 250, 150);

    auto label = [this](const char* name, int top) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(AdvSmoothPanel1);
        l->SetBounds(12, top, 220, 13);
        return l;
    };
    LabelPwdCheck = label("LabelPwdCheck", 8);
    LabelPwdCheck1 = label("LabelPwdCheck1", 52);

    EditPwd = new TEdit(this);
    EditPwd->SetName("EditPwd");
    EditPwd->SetParent(AdvSmoothPanel1);
    EditPwd->SetBounds(12, 24, 181, 21);
    EditPwd->PasswordChar = '*';
    EditPwd->MaxLength = kMaxPasswordLength;

    EditPwd1 = new TMaskEdit(this);
    EditPwd1->SetName("EditPwd1");
    EditPwd1->SetParent(AdvSmoothPanel1);
    EditPwd1->SetBounds(12, 68, 181, 21);
    EditPwd1->PasswordChar = '*';
    EditPwd1->MaxLength = kMaxPasswordLength;

    ButtonOk = new TButton(this);
    ButtonOk->SetName("ButtonOk");
    ButtonOk->SetParent(AdvSmoothPanel1);
    ButtonOk->SetBounds(12, 104, 90, 25);
    ButtonOk->Default = true;
    ButtonOk->OnClick = Bind(this, &TFormPwd_Test::ButtonOkClick);

    ButtonAbb = new TButton(this);
    ButtonAbb->SetName("ButtonAbb");
    ButtonAbb->SetParent(AdvSmoothPanel1);
    ButtonAbb->SetBounds(112, 104, 90, 25);
    ButtonAbb->Cancel = true;
    ButtonAbb->OnClick = Bind(this, &TFormPwd_Test::ButtonAbbClick);

    OnActivate = Bind(this, &TFormPwd_Test::FormActivate);
    OnResize = Bind(this, &TFormPwd_Test::FormResize);

    const TTextService& texts = cryptoforms::ProgramTexts();
    SetCaption(texts.Text(kPwdTestSection, "FormPwdName"));
    LabelPwdCheck->SetCaption(texts.Text(kPwdTestSection, "LabelPwdCheck"));
    LabelPwdCheck1->SetCaption(texts.Text(kPwdTestSection, "LabelPwdCheck1"));
    ButtonOk->SetCaption(texts.Text(kPwdTestSection, "ButtonOK"));
    ButtonAbb->SetCaption(texts.Text(kPwdTestSection, "ButtonAbb"));
    MsgPwdChkError = texts.Text(kPwdTestSection, "MsgPwdChkError");
    MsgPwdEmpty = texts.Text(kPwdTestSection, "MsgPwdEmpty");
    // The key is copied here, so the caller's variable need not outlive the constructor; with a
    // null pointer StartKey stays 0.
    if (startKey != nullptr) StartKey = *startKey;
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1);
}

TFormPwd_Test::~TFormPwd_Test() = default;

void TFormPwd_Test::FormActivate(TObject*) {
    // For 0, as for the three control keys, the first entry stays untouched, so an opener can
    // preset it before showing the dialog. Another key replaces the text: 0x61 gives "a" with the
    // caret behind it at 1.
    if (StartKey != 8 && StartKey != 13 && StartKey != 22 && StartKey != 0) {
        const char c = static_cast<char>(StartKey & 0xFF);
        EditPwd->SetText(rtl::Cp1252ToUtf8(std::string_view(&c, 1)));
    }
    if (EditPwd->CanFocus()) EditPwd->SetFocus();
    // The caret counts characters while the text is UTF-8: "ä" takes two bytes but one place, so
    // the byte length would be too large.
    EditPwd->SetSelStart(static_cast<int>(rtl::Utf8Length(EditPwd->Text())));
}

void TFormPwd_Test::ButtonOkClick(TObject*) {
    std::string first = EditPwd->Text();
    std::string second = EditPwd1->Text();
    // Only two empty fields count as empty; one filled and one empty field get the message for
    // different entries.
    const bool empty = first.empty() && second.empty();
    const bool differ = first != second;
    // The copies are wiped before a message box can hold this method open; the two flags are all
    // that is needed from here on.
    crypto::SecureWipe(first);
    crypto::SecureWipe(second);
    if (empty) {
        rtl::MsgBox(MsgPwdEmpty, "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
        EditPwd1->SetText("");
        return;
    }
    if (differ) {
        rtl::MsgBox(MsgPwdChkError, "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
        EditPwd1->SetText("");
        return;
    }
    Accepted = true;
    cryptoforms::ResultWord() = cryptoforms::kResultAccepted;
    Close();
}

void TFormPwd_Test::ButtonAbbClick(TObject*) {
    cryptoforms::ResultWord() = cryptoforms::kResultCancelled;
    EditPwd->SetText("");
    EditPwd1->SetText("");
    Close();
}

void TFormPwd_Test::FormResize(TObject*) {
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1);
}
