#pragma once
// What the key routines ask the user through the program's prompts. The program implements it
// with its password, PIN and key prompt; tests script it.
#include <cstdint>
#include <functional>
#include <string>

namespace crypto {

class KeyPrompts {
public:
    virtual ~KeyPrompts() = default;

    /// The key-number confirmation, showing `keyNr`; on OK `keyNr` takes the number entered
    /// (0 when it is none). False when the prompt was left without OK.
    virtual bool ConfirmKeyNumber(std::uint16_t& keyNr) = 0;

    /// The PIN prompt of the key smart card, its caption extended by `captionSuffix`. Its OK
    /// button calls `verify` with the entered PIN and stays open while that returns false.
    /// On OK `pin` holds the accepted PIN; false when the prompt was left without OK.
    virtual bool AskPin(const std::string& captionSuffix,
                        const std::function<bool(const std::string&)>& verify, std::string& pin) = 0;

    /// After the key-number confirmation was left without OK during a card load: the main
    /// window's OK/Cancel question whether to go on. True for OK.
    virtual bool ConfirmWithoutKeyNumber() = 0;
};

} // namespace crypto
