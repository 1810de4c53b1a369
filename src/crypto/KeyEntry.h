#pragma once
// The checks of a manually entered key and key number, in the order the key prompt runs them,
// and the message it shows for each refusal. The prompt itself only adds the fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace crypto {

/// Key lengths in hexadecimal digits: an AES key, a 160-bit key.
inline constexpr std::size_t kAesKeyDigits = 32;
inline constexpr std::size_t kChiasmusKeyDigits = 40;

enum class KeyEntryError {
    None,
    /// A character that is not a hexadecimal digit (an unfilled position included).
    KeyCode,
    /// The key number is not 1 to 65534.
    KeyNumber,
    /// The key does not have exactly the key length.
    KeyLength,
};

/// The number the text spells in decimal digits, 0 when it is none (empty, other characters,
/// or too large for the field).
std::uint32_t KeyNumberFromText(std::string_view text);
bool IsValidKeyNumber(std::uint32_t number);

/// The key-number confirmation: KeyNumber or None.
KeyEntryError CheckKeyNumberEntry(std::string_view numberText);
/// A manual key of `digits` hexadecimal digits with its key number.
KeyEntryError CheckKeyEntry(std::string_view numberText, std::string_view keyText, std::size_t digits);
/// True when the prompt puts the focus back into the key field (else the number field).
inline bool FocusOnKeyField(KeyEntryError error) {
    return error == KeyEntryError::KeyCode || error == KeyEntryError::KeyLength;
}

class TextSource;

/// The message of a refusal from section "FormPwdCheck" of the texts: MsgKeyCodeError;
/// MsgKeyNbError and " (1-65534)"; MsgKeyError, " (", the length and ")". Empty for None.
std::string KeyEntryMessage(KeyEntryError error, std::size_t digits, const TextSource& texts);

} // namespace crypto
