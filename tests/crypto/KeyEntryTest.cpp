/*
 * Pins down how a typed key number and key are checked and how the outcome is worded.
 * CheckKeyEntry returns the first error it meets, KeyEntryMessage turns that error into text
 * through a lookup by section and key, and FocusOnKeyField tells whether the key field is the one
 * to return to.
 */
#include "crypto/KeyEntry.h"
#include "CryptoTestUtil.h"

#include <gtest/gtest.h>

using namespace crypto_test;
using crypto::KeyEntryError;

namespace {

TEST(KeyEntryTest, ChecksRunInThePromptsOrder) {
    // 32 digits in both cases, so upper and lower case must be accepted alike.
    const std::string key32 = "0123456789abcdefABCDEF0123456789";
    struct Case {
        const char* number;
        std::string key;
        std::size_t digits;
        // Rows with two faults fix the order: bad digits win over a bad number, and a bad number
        // wins over a wrong length.
        KeyEntryError expected;
    } cases[] = {
        {"1", key32, 32, KeyEntryError::None},
        {"65534", key32 + "01234567", 40, KeyEntryError::None},
        {"1", key32.substr(0, 31) + " ", 32, KeyEntryError::KeyCode}, // an unfilled position
        {"0", key32.substr(0, 31) + "x", 32, KeyEntryError::KeyCode}, // the key is checked first
        {"0", key32, 32, KeyEntryError::KeyNumber},
        {"65535", key32, 32, KeyEntryError::KeyNumber},
        {"", key32, 32, KeyEntryError::KeyNumber},
        {"12a", key32, 32, KeyEntryError::KeyNumber},
        {"0", key32.substr(0, 30), 32, KeyEntryError::KeyNumber}, // the number before the length
        {"5", key32.substr(0, 30), 32, KeyEntryError::KeyLength},
        {"5", key32, 40, KeyEntryError::KeyLength},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crypto::CheckKeyEntry(c.number, c.key, c.digits), c.expected) << c.number << " / " << c.key;
}

TEST(KeyEntryTest, KeyNumberConfirmation) {
    EXPECT_EQ(crypto::CheckKeyNumberEntry("1"), KeyEntryError::None);
    EXPECT_EQ(crypto::CheckKeyNumberEntry("65534"), KeyEntryError::None);
    EXPECT_EQ(crypto::CheckKeyNumberEntry("0"), KeyEntryError::KeyNumber);
    // Too large for 32 bits. Its low 16 bits are 59391, which would pass as a valid number if the
    // value were merely cut off.
    EXPECT_EQ(crypto::CheckKeyNumberEntry("99999999999"), KeyEntryError::KeyNumber);
    EXPECT_EQ(crypto::KeyNumberFromText("007"), 7u);
    // Text that is no number gives 0, which lies outside the accepted range 1 to 65534 and so
    // cannot be mistaken for an entry.
    EXPECT_EQ(crypto::KeyNumberFromText("x"), 0u);
}

TEST(KeyEntryTest, MessagesComeFromTheProgramsTexts) {
    const TextTable lang("FormPwdCheck", {{"MsgKeyError", "Wrong key length"},
                                          {"MsgKeyNbError", "Wrong key number"},
                                          {"MsgKeyCodeError", "Only hexadecimal digits"}});
    // The digit message stands bare, while the other two get a suffix: the fixed range for the
    // number, the required digit count for the length.
    EXPECT_EQ(crypto::KeyEntryMessage(KeyEntryError::KeyCode, 32, lang), "Only hexadecimal digits");
    EXPECT_EQ(crypto::KeyEntryMessage(KeyEntryError::KeyNumber, 32, lang), "Wrong key number (1-65534)");
    EXPECT_EQ(crypto::KeyEntryMessage(KeyEntryError::KeyLength, 40, lang), "Wrong key length (40)");
    EXPECT_EQ(crypto::KeyEntryMessage(KeyEntryError::None, 32, lang), "");
    EXPECT_TRUE(crypto::FocusOnKeyField(KeyEntryError::KeyLength));
    EXPECT_FALSE(crypto::FocusOnKeyField(KeyEntryError::KeyNumber));
    // Texts of another section do not count.
    const TextTable other("SmartCard", {{"MsgKeyError", "Wrong key length"}});
    // A text that is not found becomes "**", and the count is still appended.
    EXPECT_EQ(crypto::KeyEntryMessage(KeyEntryError::KeyLength, 32, other), "** (32)");
}

} // namespace
