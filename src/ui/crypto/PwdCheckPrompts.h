#pragma once
// The key routines' questions asked through the password, PIN and key prompt.
#include "crypto/KeyPrompts.h"

namespace cryptoforms {

class PwdCheckPrompts : public crypto::KeyPrompts {
public:
    bool ConfirmKeyNumber(std::uint16_t& keyNr) override;
    bool AskPin(const std::string& captionSuffix, const std::function<bool(const std::string&)>& verify,
                std::string& pin) override;
    /// The main window's "MsgSCCardKeyLost" with OK and Cancel.
    bool ConfirmWithoutKeyNumber() override;

    /// The PIN prompt was left without OK.
    bool PinCancelled = false;
    /// The key-number confirmation was left without OK and the user then refused to go on.
    bool KeyNumberDeclined = false;
};

} // namespace cryptoforms
