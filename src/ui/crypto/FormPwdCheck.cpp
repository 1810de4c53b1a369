/*
 * Asks for one secret or number in a prompt whose fields, limits and OK action depend on Mode. The
 * constructor builds all controls, parses the mode, lets SetUpMode shape the form, and then
 * installs the functions that check a PIN and send a command. ButtonOkClick checks the entry and,
 * by mode, stores a key, asks the card, sends the scrambled text or just leaves the entry in the
 * field; a refused entry keeps the prompt open. Finish sets OkDone before closing, and FormClose
 * reads it to tell an accepted prompt from an abandoned one, which in some modes is reported
 * through the shared result word.
 */
#include "ui/crypto/FormPwdCheck.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "crypto/KeyEntry.h"
#include "crypto/SecureWipe.h"
#include "crypto/SmartCardKeyLoad.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"

#include <algorithm>

namespace {

constexpr const char* kPwdCheckSection = "FormPwdCheck";
constexpr int kDesignedWidth = 300;
constexpr int kNarrowWidth = 206;

/// A decimal text as the platform's conversion reads it; `fallback` for anything else.
int NumberOr(const std::string& text, int fallback) {
    if (text.empty()) return fallback;
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used, 10);
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return fallback;
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return fallback;
    }
}

/// The modes whose ways out without OK leave "cancelled" in the main window's result word.
bool CancelReported(int mode, bool closeBox) {
    switch (mode) {
    case 5:
    case 6:
    case 7:
    case TFormPwd_Check::ModePassphrase:
    case TFormPwd_Check::ModeAesKey:
    case TFormPwd_Check::ModeChiasmusKey:
    case TFormPwd_Check::ModePin:
        return true;
    case TFormPwd_Check::ModeKeyNumber:
        return closeBox;
    default:
        return false;
    }
}

} // namespace

TFormPwd_Check::TFormPwd_Check(TComponent* owner, const std::string& mode, const std::string& number,
                               const std::string& s1, const std::string& s2, const std::string& s3,
                               const std::string&)
    : TForm(owner) {
    SetName("FormPwd_Check");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(kDesignedWidth, 150); // the designed client area
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, kDesignedWidth, 150);

    auto label = [this](const char* name, int top) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(AdvSmoothPanel1);
        l->SetBounds(12, top, 270, 13);
        return l;
    };
    auto edit = [this](const char* name, int top, int width) {
        auto* e = new TMaskEdit(this);
        e->SetName(name);
        e->SetParent(AdvSmoothPanel1);
        e->SetBounds(12, top, width, 21);
        return e;
    };
    LabelPwdCheck = label("LabelPwdCheck", 8);
    EditPwd = edit("EditPwd", 24, 181);
    EditPwd->PasswordChar = '*';
    LabelPwdCheck1 = label("LabelPwdCheck1", 52);
    LabelPwdCheck1->SetVisible(false);
    EditPwd1 = edit("EditPwd1", 68, 270);
    EditPwd1->SetVisible(false);
    LabelPwdCheck2 = label("LabelPwdCheck2", 96);
    LabelPwdCheck2->SetVisible(false);
    EditPwd2 = edit("EditPwd2", 112, 181);
    EditPwd2->SetVisible(false);

    ButtonOk = new TButton(this);
    ButtonOk->SetName("ButtonOk");
    ButtonOk->SetParent(AdvSmoothPanel1);
    ButtonOk->SetBounds(12, 100, 85, 25);
    ButtonOk->Default = true;
    ButtonOk->OnClick = Bind(this, &TFormPwd_Check::ButtonOkClick);
    ButtonAbb = new TButton(this);
    ButtonAbb->SetName("ButtonAbb");
    ButtonAbb->SetParent(AdvSmoothPanel1);
    ButtonAbb->SetBounds(104, 100, 85, 25);
    ButtonAbb->Cancel = true;
    ButtonAbb->OnClick = Bind(this, &TFormPwd_Check::ButtonAbbClick);

    EditPwd->OnKeyPress = Bind(this, &TFormPwd_Check::EditPwdTmpKeyPress);
    EditPwd->OnExit = Bind(this, &TFormPwd_Check::EditPwdExit);
    EditPwd1->OnKeyPress = Bind(this, &TFormPwd_Check::EditPwd1TmpKeyPress);
    EditPwd1->OnClick = Bind(this, &TFormPwd_Check::EditPwd1Click);
    OnShow = Bind(this, &TFormPwd_Check::FormShow);
    OnResize = Bind(this, &TFormPwd_Check::FormResize);
    OnClose = Bind(this, &TFormPwd_Check::FormClose);
    OnHelp = [this](WORD command, std::intptr_t data, bool& callHelp) {
        return FormHelp(command, data, callHelp);
    };

    const TTextService& texts = cryptoforms::ProgramTexts();
    MsgKeyError = texts.Text(kPwdCheckSection, "MsgKeyError");
    MsgKeyNbError = texts.Text(kPwdCheckSection, "MsgKeyNbError");
    MsgKeyCodeError = texts.Text(kPwdCheckSection, "MsgKeyCodeError");
    S1 = s1;
    S2 = s2;
    S3 = s3;
    // Must be set before SetUpMode, which reads Mode. A text that is no number gives 99.
    Mode = NumberOr(mode, 99);
    Number = NumberOr(number, 99);
    ButtonOk->SetCaption(texts.Text(kPwdCheckSection, "ButtonOK"));
    ButtonAbb->SetCaption(texts.Text(kPwdCheckSection, "ButtonAbb"));
    SetUpMode();
    // Takes the text as given, not the parsed Number, so "007" keeps its zeros and an unreadable
    // text doesn't turn into 99. It comes after SetUpMode, which sets up the field for plain
    // digits.
    if (Mode == ModeKeyNumber) EditPwd->SetText(number);

    // `setup` holds only the address of cardTexts, so that object has to live until
    // VerifyPinOnCard returns. Without a program context the library path keeps its default.
    PinCheck = [](const std::string& pin) {
        crypto::SmartCardSetup setup;
        const cryptoforms::ServiceTexts cardTexts(cryptoforms::ProgramTexts());
        setup.texts = &cardTexts;
        if (const TProgramContext* ctx = cryptoforms::ProgramWindow().Ctx)
            setup.libraryPath =
                crypto::SmartCardLibraryPath(ctx->SettingsFileName(), rtl::ToFsPath(ctx->ProgramPath));
        return crypto::VerifyPinOnCard(setup, pin);
    };
    // The host is looked up when the command is sent, not when the prompt is built, and without
    // one nothing is sent. The captured `this` supplies S1 to S3, so the function must not be
    // called after the form is gone.
    SendFunction = [this](std::uint8_t function, std::uint8_t numberByte, const std::string& scrambled) {
        if (TPageHost* host = cryptoforms::ProgramWindow().Host)
            host->HlpDskCommand(5, function, numberByte, scrambled, S1, S2, S3, std::string());
    };
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1);
}

TFormPwd_Check::~TFormPwd_Check() = default;

// Runs once from the constructor, after the controls exist and Mode is set. It starts from the
// full layout of 300 by 150 and shrinks it for modes that need less.
void TFormPwd_Check::SetUpMode() {
    const TTextService& texts = cryptoforms::ProgramTexts();
    // Key numbers are no secret and show in plain text. Five places are enough for 65535, the
    // largest value of the 16-bit number passed on when a key is stored.
    const auto number = [this] {
        EditPwd->PasswordChar = 0;
        EditPwd->MaxLength = 5;
        EditPwd->SetWidth(40);
    };
    switch (Mode) {
    case ModePassphrase:
        SetCaption(texts.Text(kPwdCheckSection, "FormPwdNameBSI"));
        LabelPwdCheck->SetCaption(texts.Text(kPwdCheckSection, "FormPwdNameBSI"));
        EditPwd->MaxLength = 19;
        break;
    case ModeAesKey:
    case ModeChiasmusKey:
        SetCaption(texts.Text(kPwdCheckSection, "FormKeyName"));
        LabelPwdCheck->SetCaption(texts.Text(kPwdCheckSection, "LabelKeyNb"));
        number();
        LabelPwdCheck1->SetCaption(texts.Text(kPwdCheckSection, "LabelKey"));
        LabelPwdCheck1->SetVisible(true);
        // The mask's places hold the 32 or 40 digits; a length limit on top would count its
        // separators too.
        EditPwd1->SetEditMask(KeyMask());
        EditPwd1->SetVisible(true);
        break;
    case ModeKeyNumber:
        SetCaption(texts.Text(kPwdCheckSection, "FormKeyName"));
        LabelPwdCheck->SetCaption(texts.Text(kPwdCheckSection, "LabelKeyNb"));
        number();
        ButtonAbb->SetVisible(false);
        break;
    case ModePin:
        SetCaption(texts.Text(kPwdCheckSection, "FormKeySmartCardName"));
        LabelPwdCheck->SetCaption(texts.Text(kPwdCheckSection, "LabelKeyPin"));
        EditPwd->MaxLength = 10;
        EditPwd->SetWidth(100);
        break;
    default:
        SetCaption(texts.Text(kPwdCheckSection, "FormPwdName"));
        LabelPwdCheck->SetCaption(texts.Text(kPwdCheckSection, "LabelPwdCheck"));
        EditPwd->MaxLength = 19;
        break;
    }
    const bool keyField = Mode == ModeAesKey || Mode == ModeChiasmusKey;
    // Without the key field the buttons move up under the first field.
    if (!keyField) {
        // The first field ends at 24 + 21 = 45, so a top of 56 puts the buttons just below it, and
        // a height of 110 still holds their 25 pixels.
        ButtonOk->SetTop(56);
        ButtonAbb->SetTop(56);
        SetHeight(110);
        AdvSmoothPanel1->SetHeight(110);
    }
    // The key field is 270 wide and needs the full width; the PIN prompt keeps it too.
    if (keyField || Mode == ModePin) return;
    // Narrow, as far as the title lets it be; a longer title widens the prompt.
    const int width = std::max(kNarrowWidth, TitleBarWidth());
    SetWidth(width);
    AdvSmoothPanel1->SetWidth(width);
    // The caption above the field stays inside the narrow prompt.
    const int room = ClientWidth() - LabelPwdCheck->Left() - 4;
    if (LabelPwdCheck->Width() > room) LabelPwdCheck->SetWidth(room);
}

// Meaningful only in the two key modes: every mode other than ModeAesKey gets the longer mask, but
// the key field is visible only in those two.
std::string TFormPwd_Check::KeyMask() const {
    return Mode == ModeAesKey ? cryptoforms::kKeyMask4 : cryptoforms::kKeyMask5;
}

void TFormPwd_Check::FormShow(TObject*) {
    // The test is needed because setting the focus to a control that can't take it raises an
    // error.
    if (EditPwd->CanFocus()) EditPwd->SetFocus();
}

void TFormPwd_Check::FormResize(TObject*) {
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1);
}

bool TFormPwd_Check::FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp) {
    if (TPageHost* host = cryptoforms::ProgramWindow().Host) host->FormHelp(Command, Data, CallHelp);
    // Overrides whatever the host left in CallHelp, so the form's default help doesn't open on top
    // of the host's, or when there is no host. Returning true reports the request as handled.
    CallHelp = false;
    return true;
}

// Filters typed characters only; pasted text doesn't come through here one by one, so
// ButtonOkClick checks the whole entry again. PINs and passwords are not restricted.
void TFormPwd_Check::EditPwdTmpKeyPress(TObject*, char& Key) {
    if (Mode == ModeAesKey || Mode == ModeChiasmusKey || Mode == ModeKeyNumber)
        Global_Fkt::KeyPressDigits(Key);
}

void TFormPwd_Check::EditPwd1TmpKeyPress(TObject*, char& Key) {
    if (Mode == ModeAesKey || Mode == ModeChiasmusKey) Global_Fkt::KeyPressHex(Key);
}

void TFormPwd_Check::EditPwd1Click(TObject*) {
    if (!EditPwd1->Text().empty()) return;
    // An empty key field starts typing at its first place, wherever it was clicked.
    EditPwd1->SetEditMask("");
    EditPwd1->SetEditMask(KeyMask());
    EditPwd1->SetSelStart(0);
}

void TFormPwd_Check::EditPwdExit(TObject*) {}

void TFormPwd_Check::Finish() {
    // Has to come before Close, which runs FormClose; with OkDone still 0 an accepted entry would
    // be reported as cancelled.
    OkDone = 1;
    Close();
}

void TFormPwd_Check::ButtonOkClick(TObject*) {
    switch (Mode) {
    case ModePin: {
        std::string pin = EditPwd->Text();
        // An empty PinCheck counts as a refusal. After a refusal the prompt stays open with the
        // PIN still in the field.
        const bool accepted = PinCheck && PinCheck(pin);
        crypto::SecureWipe(pin);
        if (accepted) Finish();
        return;
    }
    case ModeAesKey:
    case ModeChiasmusKey: {
        // The digit count makes one check serve both key types: 32 hex digits are 128 bits, 40 are
        // 160.
        const std::size_t digits = Mode == ModeAesKey ? crypto::kAesKeyDigits : crypto::kChiasmusKeyDigits;
        std::string key = EditPwd1->Text();
        const std::string numberText = EditPwd->Text();
        const crypto::KeyEntryError error = crypto::CheckKeyEntry(numberText, key, digits);
        if (error != crypto::KeyEntryError::None) {
            // The message box blocks until the user answers, so the local key copy is wiped first.
            // The field keeps its text for correction.
            crypto::SecureWipe(key);
            rtl::MsgBox(crypto::KeyEntryMessage(error, digits,
                                                cryptoforms::ServiceTexts(cryptoforms::ProgramTexts())),
                        "", rtl::MB_OK | rtl::MB_ICONWARNING);
            // The error decides which field gets the focus, so the user lands on the entry that
            // was refused.
            TMaskEdit* field = crypto::FocusOnKeyField(error) ? EditPwd1 : EditPwd;
            if (field->CanFocus()) field->SetFocus();
            return;
        }
        // Converted only after CheckKeyEntry has accepted the number, because the cast to 16 bits
        // would otherwise cut a larger one without notice.
        const auto keyNr = static_cast<std::uint16_t>(crypto::KeyNumberFromText(numberText));
        if (Global_Fkt* gf = cryptoforms::ProgramWindow().GlobalFkt) {
            if (Mode == ModeAesKey)
                gf->StoreKeyText(key, keyNr);
            else
                gf->StoreKeyText40(key, keyNr);
        }
        crypto::SecureWipe(key);
        Finish();
        return;
    }
    case ModeKeyNumber:
        if (crypto::CheckKeyNumberEntry(EditPwd->Text()) != crypto::KeyEntryError::None) {
            rtl::MsgBox(crypto::KeyEntryMessage(crypto::KeyEntryError::KeyNumber, 0,
                                                cryptoforms::ServiceTexts(cryptoforms::ProgramTexts())),
                        "", rtl::MB_OK | rtl::MB_ICONWARNING);
            if (EditPwd->CanFocus()) EditPwd->SetFocus();
            return;
        }
        Finish();
        return;
    case ModePassphrase:
        // Nothing is checked, stored or sent here; the passphrase stays in EditPwd after the
        // close, as the number does in ModeKeyNumber.
        Finish();
        return;
    default: {
        // Converted before scrambling, so that an umlaut counts as one byte instead of the two it
        // has in UTF-8. The plain copy is wiped as soon as the scrambled one exists.
        std::string password = rtl::Utf8ToCp1252(EditPwd->Text());
        std::string scrambled = Global_Fkt::ScrambleText(password);
        crypto::SecureWipe(password);
        if (SendFunction)
            SendFunction(static_cast<std::uint8_t>(Mode), static_cast<std::uint8_t>(Number), scrambled);
        crypto::SecureWipe(scrambled);
        Finish();
        return;
    }
    }
}

void TFormPwd_Check::ButtonAbbClick(TObject*) {
    if (CancelReported(Mode, false)) cryptoforms::ResultWord() = cryptoforms::kResultCancelled;
    // Emptied before Close, so the abandoned entry can't be read from this field afterwards.
    EditPwd->SetText("");
    Close();
}

void TFormPwd_Check::FormClose(TObject*, TCloseAction&) {
    cryptoforms::SetMainHelpContext(1);
    // Runs for every close, so after the cancel button it writes the same value again. For
    // ModeKeyNumber this is the place where a close without OK becomes "cancelled".
    if (OkDone == 0 && CancelReported(Mode, true)) cryptoforms::ResultWord() = cryptoforms::kResultCancelled;
}
