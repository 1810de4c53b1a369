/*
 * Puts the key routines' questions to the user through modal prompts and returns true only when
 * the user agreed. The prompt form leaves its outcome in a result word shared with the main
 * window, so that word is reset after each question and one answer cannot leak into the next.
 */
#include "ui/crypto/PwdCheckPrompts.h"

#include "core/TextService.h"

#include "crypto/KeyEntry.h"
#include "crypto/SecureWipe.h"
#include "rtl/Dialogs.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/MaskEdit.h"

#include <memory>

namespace cryptoforms {

namespace {

/// Reads and resets the window's result word: true when the prompt was left without OK.
bool TakeCancelled() {
    // Without a host the result word is not consulted and the prompt counts as not cancelled.
    if (ProgramWindow().Host == nullptr) return false;
    const bool cancelled = ResultWord() == kResultCancelled;
    ResultWord() = 0;
    return cancelled;
}

} // namespace

bool PwdCheckPrompts::ConfirmKeyNumber(std::uint16_t& keyNr) {
    auto prompt = std::make_unique<TFormPwd_Check>(nullptr, "18", std::to_string(keyNr));
    prompt->ShowModal();
    const std::uint32_t entered = crypto::KeyNumberFromText(prompt->EditPwd->Text());
    if (TakeCancelled()) return false;
    // The caller's number changes only after OK; a cancelled prompt leaves it as it was.
    keyNr = static_cast<std::uint16_t>(entered);
    return true;
}

bool PwdCheckPrompts::AskPin(const std::string& captionSuffix,
                             const std::function<bool(const std::string&)>& verify, std::string& pin) {
    TPageHost* host = ProgramWindow().Host;
    auto prompt = std::make_unique<TFormPwd_Check>(host != nullptr ? host->DialogOwner() : nullptr, "26", "");
    prompt->SetCaption(prompt->Caption() + captionSuffix);
    prompt->PinCheck = verify;
    prompt->ShowModal();
    const bool cancelled = TakeCancelled();
    if (!cancelled && prompt->OkDone) pin = prompt->EditPwd->Text();
    // Clears the PIN from the edit, so this must follow the copy into pin.
    prompt->EditPwd->SetText("");
    // OkDone must be set as well, so a prompt that closed without a result still counts as
    // cancelled.
    PinCancelled = cancelled || !prompt->OkDone;
    return !PinCancelled;
}

bool PwdCheckPrompts::ConfirmWithoutKeyNumber() {
    const bool goOn = rtl::MsgBox(ProgramTexts().Text("Allg", "MsgSCCardKeyLost"), "",
                                  rtl::MB_OKCANCEL | rtl::MB_ICONQUESTION) == rtl::IDOK;
    ResultWord() = 0;
    KeyNumberDeclined = !goOn;
    return goOn;
}

} // namespace cryptoforms
