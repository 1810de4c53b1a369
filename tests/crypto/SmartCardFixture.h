#pragma once
// A key card in the stand-in reader: a card file with a key record made as the key-management
// tool makes it (with OpenSSL, independent of the program's AES and MD5), the card texts of
// the language file, and the stand-in's environment restored after each test.
#include "CryptoTestUtil.h"
#include "crypto/KeyRecord.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace crypto_test {

/// Key characters as the card holds them: each stands for its low four bits.
inline constexpr const char* kCardKeyText = "01234567"
                                            "89:;<=>?"
                                            "?>=<;:98"
                                            "00000001"
                                            "5:5:5:5:";
inline constexpr std::uint32_t kCardKeyWords[5] = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x00000001,
                                                   0x5A5A5A5A};
inline constexpr const char* kCardPin = "4711";
inline constexpr const char* kCardHeader = "Key card 0815";

/// The 48-byte plaintext record: key characters, 4 unused bytes, CRC-32 of bytes 0 to 19
/// most significant byte first.
Bytes CardPlainRecord(const std::string& keyText);
/// The record enciphered under the MD5 digest of the PIN.
Bytes CardCipherRecord(const Bytes& plain, const std::string& pin);

class SmartCardTest : public ::testing::Test {
protected:
    SmartCardTest();
    ~SmartCardTest() override;

    /// Writes the card file with these parts.
    void WriteCard(const std::string& header, const std::string& pin, const Bytes& cipherRecord);
    void WriteCard() {
        WriteCard(kCardHeader, kCardPin, CardCipherRecord(CardPlainRecord(kCardKeyText), kCardPin));
    }
    void SetFaults(const std::string& faults);
    const TextTable& Lang() const { return texts; }

    TempDir dir;
    /// The card texts of the language file.
    TextTable texts;
    testing_support::ScriptedDialogs dialogs;
    std::string library = ORVELL_SMARTCARD_LIBRARY;
};

} // namespace crypto_test
