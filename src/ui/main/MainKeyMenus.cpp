// The main window's key commands: a key file, a manual AES or 160-bit key, the key smart card
// and the panel-interface key generator. Each obtains the key into the main window's key
// records; the transfer dialog then sends it.
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"

#include "core/Globalfkt.h"
#include "crypto/KeyRecord.h"
#include "crypto/Schluesselfkt.h"
#include "crypto/SecretSettings.h"
#include "crypto/SecureWipe.h"
#include "crypto/SmartCardKeyLoad.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/crypto/FormKeyGen.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/crypto/PwdCheckPrompts.h"
#include "vcl/MaskEdit.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"

#include <memory>
#include <vector>

namespace {

enum KeyXferWord { kStoreError = 0, kCancelled = 2, kKeyFileFailed = 3 };

/// Action codes of the transfer dialog's key actions.
constexpr int kActionKey = 12;
constexpr int kActionAesKey = 16;

crypto::KeyRecord40 ToKeyRecord40(const TKeyRecord& record) {
    crypto::KeyRecord40 out;
    out.Reserved = record.Word;
    out.KeyNr = record.KeyNo;
    for (int i = 0; i < 5; ++i)
        out.Key[i] = record.Key[i];
    return out;
}

void FromKeyRecord40(const crypto::KeyRecord40& record, TKeyRecord& out) {
    out.Word = record.Reserved;
    out.KeyNo = record.KeyNr;
    for (int i = 0; i < 5; ++i)
        out.Key[i] = record.Key[i];
}

/// The key-file names the command accepts: ".key" in one of its three spellings.
bool HasKeyFileExtension(const std::string& name) {
    for (const char* ext : {".key", ".Key", ".KEY"})
        if (name.find(ext) != std::string::npos) return true;
    return false;
}

} // namespace

namespace {

/// Clears the stop words, stores the pages and checks the configuration; false when a page
/// refused its values. `checkErrors` tells whether the check found errors, which keep the key
/// from being sent; the check's findings are not shown here.
bool KeyCommandStart(TMainForm& form, bool& checkErrors) {
    checkErrors = false;
    for (std::uint32_t& word : form.KeyXferState)
        word = 0;
    form.StoreFrames();
    form.KeyXferState[kStoreError] = form.Doc().StoreError;
    if (form.Doc().StoreError != 0) return false;
    if (form.DataCheck == nullptr)
        form.DataCheck = new TData_Check(&form, form.DataCheckHost());
    else
        form.DataCheck->CheckCfg();
    checkErrors = form.DataCheck->ErrorFound;
    return true;
}

/// Reads and resets the result word: true when the prompt was left without OK.
bool PromptCancelled(TMainForm& form) {
    const bool cancelled = form.DialogResult == cryptoforms::kResultCancelled;
    form.DialogResult = 0;
    if (cancelled) form.KeyXferState[kCancelled] = 5;
    return cancelled;
}

void KeyCommandEnd(TMainForm& form, int action, bool checkErrors, TObject* sender) {
    if (sender == nullptr || !form.OnKeyTransferReady) return;
    form.OnKeyTransferReady(action, !checkErrors);
}

} // namespace

void TMainMenuCommands::MenuExtraBSIDatei(TMainForm& w, TObject* Sender) {
    bool checkErrors = false;
    if (!KeyCommandStart(w, checkErrors)) return;
    if (Sender != nullptr && w.ReuseServerSession(2)) return;
    std::string passphrase;
    {
        auto prompt = std::make_unique<TFormPwd_Check>(&w, "12", "");
        prompt->ShowModal();
        passphrase = prompt->EditPwd->Text();
        prompt->EditPwd->SetText("");
    }
    struct Wipe {
        std::string& text;
        ~Wipe() { crypto::SecureWipe(text); }
    } wipe{passphrase};
    if (PromptCancelled(w)) return;

    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Open;
    request.filter = w.Ctx().Text("FileDialog", "KeyFiles") + "|*.key";
    std::vector<std::string> files;
    rtl::Dialogs().FileDialog(request, files);
    const std::string fileName = files.empty() ? std::string() : files.front();
    if (fileName.empty() || !rtl::FileExists(fileName)) {
        w.KeyXferState[kKeyFileFailed] = 1;
        return;
    }
    if (!HasKeyFileExtension(fileName)) {
        rtl::MsgBox(w.Ctx().Text("Allg", "MsgNoKeyFile"), "", rtl::MB_OK | rtl::MB_ICONQUESTION);
        w.KeyXferState[kKeyFileFailed] = 1;
        return;
    }
    std::vector<std::uint8_t> file;
    if (!rtl::ReadFileBytes(fileName, file)) {
        rtl::MsgBox(w.GlobalFkt != nullptr ? w.GlobalFkt->MsgText[Global_Fkt::MsgDateiError]
                                           : std::string("**"),
                    "", rtl::MB_OK | rtl::MB_ICONQUESTION);
        w.KeyXferState[kKeyFileFailed] = 1;
        return;
    }
    std::vector<std::uint8_t> output;
    crypto::KeyRecord40 record = ToKeyRecord40(w.Doc().KeyRecord);
    bool read = false;
    {
        // A key file without a passphrase is read with the key of the settings file; without a
        // usable one it is not read at all.
        std::string defaultKey;
        if (passphrase.empty()) {
            crypto::SecretValue secret =
                crypto::ReadSecretSetting(w.SettingsFileName(), crypto::Secret::KeyFileDefaultKey);
            if (!secret.ok) {
                rtl::MsgBox(secret.problem, "", rtl::MB_OK | rtl::MB_ICONERROR);
                crypto::SecureWipe(output.data(), output.size());
                crypto::SecureWipe(file.data(), file.size());
                crypto::SecureWipe(&record, sizeof record);
                w.KeyXferState[kKeyFileFailed] = 1;
                return;
            }
            defaultKey = std::move(secret.value);
        }
        crypto::Schluessel_Fkt reader(passphrase, defaultKey);
        crypto::SecureWipe(defaultKey);
        cryptoforms::PwdCheckPrompts prompts;
        read = reader.ReadKeyFile(file, output, record, prompts, w.Ctx().Text("Allg", "MsgKeyError"));
    }
    crypto::SecureWipe(output.data(), output.size());
    crypto::SecureWipe(file.data(), file.size());
    FromKeyRecord40(record, w.Doc().KeyRecord);
    crypto::SecureWipe(&record, sizeof record);
    if (!read) {
        w.KeyXferState[kKeyFileFailed] = 1;
        return;
    }
    KeyCommandEnd(w, kActionKey, checkErrors, Sender);
}

void TMainMenuCommands::MenuExtraAES(TMainForm& w, TObject* Sender) {
    TMainMenuCommands::KeyTransfer(w, 16, Sender);
}

void TMainMenuCommands::MenuExtraBSI(TMainForm& w, TObject* Sender) {
    TMainMenuCommands::KeyTransfer(w, 17, Sender);
}

void TMainMenuCommands::KeyTransfer(TMainForm& w, int keyMode, TObject* Sender) {
    bool checkErrors = false;
    if (!KeyCommandStart(w, checkErrors)) return;
    std::string entered;
    {
        auto prompt = std::make_unique<TFormPwd_Check>(&w, std::to_string(keyMode), "");
        prompt->ShowModal();
        entered = prompt->EditPwd->Text();
        prompt->EditPwd1->SetText("");
    }
    if (PromptCancelled(w)) return;
    if (entered.empty() || Sender == nullptr) return;
    // The device's answer to the key shows in the terminal window.
    w.Terminal();
    if (w.ReuseServerSession(keyMode == 17 ? 3 : 4)) return;
    KeyCommandEnd(w, keyMode == 17 ? kActionKey : kActionAesKey, checkErrors, Sender);
}

void TMainMenuCommands::MenuExtraBSICardReader(TMainForm& w, TObject* Sender) {
    bool checkErrors = false;
    if (!KeyCommandStart(w, checkErrors)) return;
    if (Sender != nullptr && w.ReuseServerSession(5)) return;
    crypto::SmartCardSetup setup;
    const cryptoforms::ServiceTexts texts(w.Ctx().Texts());
    setup.texts = &texts;
    setup.libraryPath =
        crypto::SmartCardLibraryPath(w.SettingsFileName(), rtl::ToFsPath(w.Ctx().ProgramPath));
    cryptoforms::PwdCheckPrompts prompts;
    crypto::KeyRecord40 record = ToKeyRecord40(w.Doc().KeyRecord);
    const bool loaded = crypto::LoadKeyFromSmartCard(setup, prompts, record);
    if (loaded || prompts.KeyNumberDeclined) FromKeyRecord40(record, w.Doc().KeyRecord);
    crypto::SecureWipe(&record, sizeof record);
    if (!loaded) {
        if (prompts.PinCancelled)
            w.KeyXferState[kCancelled] = 5;
        else if (!prompts.KeyNumberDeclined)
            w.KeyXferState[kStoreError] = 1;
        return;
    }
    KeyCommandEnd(w, kActionKey, checkErrors, Sender);
}

void TMainMenuCommands::MenuExtraKeyGen(TMainForm& w, TObject*) {
    auto dialog = std::make_unique<TFormKeyGen>(&w);
    dialog->ShowModal();
}
