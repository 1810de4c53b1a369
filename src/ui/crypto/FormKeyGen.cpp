/*
 * Makes a transmission key, saves it in a password-protected file and puts it into the open
 * configuration. The constructor builds the controls and labels the four interface choices from
 * the configuration; choosing one of them enables the write button. ButtonWriteClick then runs in
 * a fixed order: check the password, ask for a file, draw the key, write the file, store the key
 * in the record, mark the configuration as modified. A step that fails before the storing ends the
 * run with the configuration unchanged. Passwords and key texts are held in local copies that are
 * wiped after use.
 */
#include "ui/crypto/FormKeyGen.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "crypto/KeyGenFile.h"
#include "crypto/KeyGenerator.h"
#include "crypto/SecureWipe.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/Utf8.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <vector>

namespace {

constexpr const char* kKeyGenSection = "FormKeyGen";
// Counted in characters, not bytes; EditPwd takes at most 20, so a usable password has 8 to 20
// characters.
constexpr std::size_t kMinPassword = 8;

} // namespace

TFormKeyGen::TFormKeyGen(TComponent* owner) : TForm(owner) {
    SetName("FormKeyGen");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(320, 230); // the designed client area
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 320, 230);

    LabelPwd = new TLabel(this);
    LabelPwd->SetName("LabelPwd");
    LabelPwd->SetParent(AdvSmoothPanel1);
    LabelPwd->SetBounds(12, 10, 200, 13);
    EditPwd = new TEdit(this);
    EditPwd->SetName("EditPwd");
    EditPwd->SetParent(AdvSmoothPanel1);
    EditPwd->SetBounds(12, 26, 180, 21);
    EditPwd->PasswordChar = '*';
    EditPwd->MaxLength = 20;
    LabelGma = new TLabel(this);
    LabelGma->SetName("LabelGma");
    LabelGma->SetParent(AdvSmoothPanel1);
    LabelGma->SetBounds(12, 58, 200, 13);
    // The tops are 76, 98, 120 and 142, so the last button ends at 161, above the command row at
    // 172. The shared parent makes the four exclude one another, and one click handler serves them
    // all.
    for (int i = 0; i < 4; ++i) {
        auto* button = new TRadioButton(this);
        button->SetName("RadioButtonGma" + std::to_string(i + 1));
        button->SetParent(AdvSmoothPanel1);
        button->SetBounds(12, 76 + 22 * i, 280, 19);
        button->OnClick = Bind(this, &TFormKeyGen::RadioButtonGma1Click);
        GmaButtons[i] = button;
    }
    auto button = [this](const char* name, int left) {
        auto* b = new TButton(this);
        b->SetName(name);
        b->SetParent(AdvSmoothPanel1);
        b->SetBounds(left, 172, 90, 25);
        return b;
    };
    ButtonWrite = button("ButtonWrite", 12);
    // Stays disabled until an interface is chosen, so a key can't be written without a target.
    ButtonWrite->SetEnabled(false);
    ButtonWrite->OnClick = Bind(this, &TFormKeyGen::ButtonWriteClick);
    ButtonRead = button("ButtonRead", 110);
    ButtonRead->SetVisible(false);
    ButtonRead->OnClick = Bind(this, &TFormKeyGen::ButtonReadClick);
    ButtonAbb = button("ButtonAbb", 208);
    ButtonAbb->Cancel = true;
    ButtonAbb->OnClick = Bind(this, &TFormKeyGen::ButtonAbbClick);
    // Bound only after the panel exists, because FormResize passes AdvSmoothPanel1 on; the
    // SetClientSize call above therefore can't reach it with a null panel.
    OnResize = Bind(this, &TFormKeyGen::FormResize);

    const TTextService& texts = cryptoforms::ProgramTexts();
    SetCaption(texts.Text(kKeyGenSection, "FormPwdName"));
    LabelPwd->SetCaption(texts.Text(kKeyGenSection, "LabelPwd"));
    LabelGma->SetCaption(texts.Text(kKeyGenSection, "LabelGma"));
    ButtonWrite->SetCaption(texts.Text(kKeyGenSection, "ButtonWrite"));
    ButtonRead->SetCaption(texts.Text(kKeyGenSection, "ButtonRead"));
    ButtonAbb->SetCaption(texts.Text(kKeyGenSection, "ButtonAbb"));
    MsgPwdError = texts.Text(kKeyGenSection, "MsgPwdError");
    MsgPwdEmpty = texts.Text(kKeyGenSection, "MsgPwdEmpty");
    MsgFileError = texts.Text(kKeyGenSection, "MsgFileError");
    MsgNoError = texts.Text(kKeyGenSection, "MsgNoError");
    MsgAllKeyOk = texts.Text(kKeyGenSection, "MsgAllKeyOk");
    MsgOnGma = texts.Text(kKeyGenSection, "MsgOnGma");

    const TCfgDocument* doc = cryptoforms::ProgramWindow().Doc;
    // An empty configuration name counts like no document: the four choices then get the default
    // label with 1 to 4 and all stay enabled. With a named configuration they carry the
    // interfaces' own names, and one without a name shows dashes and can't be chosen.
    const bool noName = doc == nullptr || doc->CfgData.Kopf.CfgName[0] == 0;
    for (int i = 0; i < 4; ++i) {
        if (noName) {
            GmaButtons[i]->SetCaption(texts.Text(kKeyGenSection, "GMADefault") + " " + std::to_string(i + 1));
            continue;
        }
        const std::string text = rtl::FromRecordText(doc->CfgData.GmaIpZiel[i].Name);
        GmaButtons[i]->SetCaption(text.empty() ? "-----" : text);
        GmaButtons[i]->SetEnabled(!text.empty());
    }
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1);
}

TFormKeyGen::~TFormKeyGen() = default;

// The folder name is appended to DataPath as it stands, so DataPath must end with a separator.
// Without a program context the folder is relative to the current directory. The result is already
// in file-system form, unlike the UTF-8 texts used elsewhere in the form, and must not be
// converted a second time.
std::string TFormKeyGen::KeyFolder() const {
    const TProgramContext* ctx = cryptoforms::ProgramWindow().Ctx;
    const std::string folder = (ctx != nullptr ? ctx->DataPath : std::string()) + "Schlüssel";
    rtl::ForceDirectories(rtl::ToFsPath(folder));
    return rtl::ToFsPath(folder);
}

void TFormKeyGen::StoreKey(int gma, const std::string& keyText) {
    TCfgDocument* doc = cryptoforms::ProgramWindow().Doc;
    // Without a document, with an index outside 0 to 3 or with an empty key text, the record stays
    // as it is and the caller is not told.
    if (doc == nullptr || gma < 0 || gma > 3 || keyText.empty()) return;
    std::uint8_t masked[16] = {};
    if (!crypto::KeyTextToMaskedBytes(keyText, masked)) return;
    TCfgGmaIpZiel& record = doc->CfgData.GmaIpZiel[gma];
    // The record receives the masked form of the key, never the plain bytes. The copy is 16 bytes
    // long, the 128 bits of one key, so record.Key must have room for that many.
    std::memcpy(record.Key, masked, sizeof masked);
    // Set only once the key bytes are in place, so a text that can't be converted leaves both the
    // old key and the old flag.
    record.KeyFlag = 1;
    crypto::SecureWipe(masked, sizeof masked);
}

void TFormKeyGen::ButtonWriteClick(TObject*) {
    std::string password = EditPwd->Text();
    // The destructor wipes the password on every way out, including the early returns below. It
    // holds a reference, so `password` must be declared before it and thus outlive it.
    struct Wipe {
        std::string& text;
        ~Wipe() { crypto::SecureWipe(text); }
    } wipe{password};
    // "Schlüss" takes 8 bytes in UTF-8 but has 7 characters, so it is refused.
    if (rtl::Utf8Length(password) < kMinPassword) {
        rtl::MsgBox(MsgPwdEmpty, "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
        return;
    }
    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Save;
    request.fileName = "GMA";
    request.initialDir = KeyFolder();
    request.filter = cryptoforms::ProgramTexts().Text("FileDialog", "KeyFiles") + "|*.Key";
    std::vector<std::string> files;
    // Cancelling the file dialog ends quietly; no key has been drawn yet and the password stays in
    // the field for another try.
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    const std::string fileName = crypto::WithKeyGenExtension(files.front());

    // The key comes from the system's random source, a fresh draw for every key.
    auto words = crypto::MakeKeyWords();
    if (!words) {
        rtl::MsgBox(MsgFileError, "", rtl::MB_OK | rtl::MB_ICONERROR);
        return;
    }
    std::string error;
    std::string keyText = crypto::WriteKeyGenFile(fileName, password, *words, &error);
    // Wiped before the result is looked at, so the raw words are cleared after a failed write too.
    // The size is given in bytes, hence the factor for the 32-bit words.
    crypto::SecureWipe(words->data(), sizeof(std::uint32_t) * words->size());
    // An empty key text is the sign of a failed write. Returning here keeps the configuration from
    // holding a key that no file contains.
    if (keyText.empty()) {
        rtl::MsgBox(fileName + ": " + error, "", rtl::MB_OK | rtl::MB_ICONERROR);
        return;
    }
    // The first checked button gives the index 0 to 3 that StoreKey expects.
    int gma = 0;
    for (int i = 0; i < 4; ++i) {
        if (!GmaButtons[i]->Checked()) continue;
        gma = i;
        break;
    }
    StoreKey(gma, keyText);
    crypto::SecureWipe(keyText);
    if (Global_Fkt* gf = cryptoforms::ProgramWindow().GlobalFkt) gf->SetCfgModified();
    // The field is emptied only after success; the failing ways out leave it filled so that the
    // user can try again.
    EditPwd->SetText("");
    rtl::MsgBox(MsgAllKeyOk, "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
}

void TFormKeyGen::ButtonReadClick(TObject*) {
    std::string password = EditPwd->Text();
    struct Wipe {
        std::string& text;
        ~Wipe() { crypto::SecureWipe(text); }
    } wipe{password};
    if (rtl::Utf8Length(password) < kMinPassword) {
        rtl::MsgBox(MsgPwdEmpty, "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
        return;
    }
    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Open;
    request.initialDir = KeyFolder();
    request.filter = cryptoforms::ProgramTexts().Text("FileDialog", "KeyFiles") + "|*.Key";
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    const std::string result = crypto::CheckKeyGenFile(files.front(), password);
    // Result "1" picks the password message and "2" the file message; anything else shows
    // MsgNoError. The password field is emptied whatever the result was.
    const std::string& text = result == "1" ? MsgPwdError : result == "2" ? MsgFileError : MsgNoError;
    rtl::MsgBox(text, "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
    EditPwd->SetText("");
}

void TFormKeyGen::ButtonAbbClick(TObject*) {
    // Written before Close, so the word is already in place when the close handling runs.
    cryptoforms::ResultWord() = cryptoforms::kResultCancelled;
    Close();
}

void TFormKeyGen::RadioButtonGma1Click(TObject*) {
    ButtonWrite->SetEnabled(true);
}

void TFormKeyGen::FormResize(TObject*) {
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1);
}
