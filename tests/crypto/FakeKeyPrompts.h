#pragma once
// Scripted answers of the key prompts, with a record of what was asked.
#include "crypto/KeyPrompts.h"

#include <string>
#include <vector>

namespace crypto_test {

class FakeKeyPrompts : public crypto::KeyPrompts {
public:
    // Key-number confirmation: OK with `keyNrAnswer` (0: keep the number shown).
    bool keyNrOk = true;
    std::uint16_t keyNrAnswer = 0;
    // PIN prompt: the PINs typed one after the other; OK is pressed after each, and the prompt
    // is left without OK when they are used up and none was accepted.
    std::vector<std::string> pins;
    // The confirmation after a refused key-number prompt.
    bool goOnWithoutKeyNr = false;

    std::vector<std::uint16_t> keyNrShown;
    std::vector<std::string> pinCaptions;
    int confirmations = 0;

    bool ConfirmKeyNumber(std::uint16_t& keyNr) override {
        keyNrShown.push_back(keyNr);
        if (!keyNrOk) return false;
        if (keyNrAnswer != 0) keyNr = keyNrAnswer;
        return true;
    }
    bool AskPin(const std::string& captionSuffix, const std::function<bool(const std::string&)>& verify,
                std::string& pin) override {
        pinCaptions.push_back(captionSuffix);
        for (const auto& typed : pins)
            if (verify(typed)) {
                pin = typed;
                return true;
            }
        return false;
    }
    bool ConfirmWithoutKeyNumber() override {
        ++confirmations;
        return goOnWithoutKeyNr;
    }
};

} // namespace crypto_test
