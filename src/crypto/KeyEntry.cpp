/*
 * Checks a typed key number and key, and turns the first refusal found into its message text.
 */
#include "crypto/KeyEntry.h"

#include "crypto/TextSource.h"

#include <algorithm>

namespace crypto {
namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

std::uint32_t KeyNumberFromText(std::string_view text) {
    // Nine digits reach at most 999999999, so the sum below cannot overflow 32 bits. Leading zeros
    // count towards the nine.
    if (text.empty() || text.size() > 9) return 0;
    std::uint32_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return n;
}

bool IsValidKeyNumber(std::uint32_t number) {
    // 0, which also stands for unreadable text, and 65535 are both refused.
    return number >= 1 && number <= 65534;
}

KeyEntryError CheckKeyNumberEntry(std::string_view numberText) {
    return IsValidKeyNumber(KeyNumberFromText(numberText)) ? KeyEntryError::None : KeyEntryError::KeyNumber;
}

KeyEntryError CheckKeyEntry(std::string_view numberText, std::string_view keyText, std::size_t digits) {
    // The order decides which refusal is reported when several apply. An empty key passes this
    // test, having no wrong character, and is caught by the length check.
    if (!std::all_of(keyText.begin(), keyText.end(), IsHexDigit)) return KeyEntryError::KeyCode;
    if (CheckKeyNumberEntry(numberText) != KeyEntryError::None) return KeyEntryError::KeyNumber;
    if (keyText.size() != digits) return KeyEntryError::KeyLength;
    return KeyEntryError::None;
}

std::string KeyEntryMessage(KeyEntryError error, std::size_t digits, const TextSource& texts) {
    switch (error) {
    case KeyEntryError::None:
        return {};
    case KeyEntryError::KeyCode:
        return texts.Text("FormPwdCheck", "MsgKeyCodeError");
    case KeyEntryError::KeyNumber:
        return texts.Text("FormPwdCheck", "MsgKeyNbError") + " (1-65534)";
    case KeyEntryError::KeyLength:
        return texts.Text("FormPwdCheck", "MsgKeyError") + " (" + std::to_string(digits) + ")";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace crypto
