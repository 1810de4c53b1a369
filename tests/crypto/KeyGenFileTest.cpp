/*
 * Reads back the files WriteKeyGenFile produces with OpenSSL's MD5 and AES-128, so that a mistake
 * shared by the program's writer and its checker cannot go unnoticed. A file holds the
 * 32-character key text followed by the zero-filled password, both under the MD5 of that password.
 * CheckKeyGenFile then answers with a text: empty for a match, "1" for a file that does not fit
 * the password, "2" for a missing or empty one. Further tests cover the file name extension, the
 * random key words and the conversion of key text to masked bytes.
 */
#include "crypto/KeyGenFile.h"
#include "CryptoTestUtil.h"
#include "crypto/KeyGenerator.h"
#include "crypto/KeyRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

using namespace crypto_test;

namespace {

// The first and last words are small on purpose: without padding to eight digits 0x0000ABCD would
// shrink to "ABCD" and shift the rest of the text.
const std::array<std::uint32_t, 4> kWords = {0x0000ABCD, 0x12345678, 0x9ABCDEF0, 0x00000001};

// Binary mode keeps the cipher bytes unchanged. A file that cannot be opened yields an empty
// result, which the size checks then report.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class KeyGenFileTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST(KeyTextTest, EightUpperCaseDigitsPerWordWithLeadingZeros) {
    EXPECT_EQ(crypto::KeyTextFromWords(kWords), "0000ABCD123456789ABCDEF000000001");
}

TEST_F(KeyGenFileTest, FileHoldsKeyTextAndPasswordEachEncipheredUnderTheMd5OfThePassword) {
    const std::string password = "Passwort1234567890"; // 18 characters: two password blocks
    const std::string path = dir.File("GMA.Key");
    EXPECT_EQ(crypto::WriteKeyGenFile(path, password, kWords), "0000ABCD123456789ABCDEF000000001");
    const Bytes file = ReadAll(path);
    // 32 bytes of key text plus 18 password characters raised to two 16-byte blocks: 32 + 32 = 64.
    ASSERT_EQ(file.size(), 64u);
    const Bytes key = OpenSslMd5(Bytes(password.begin(), password.end()));
    // The empty IV argument selects unchained blocks, so both parts can be deciphered in one go.
    const Bytes plain = OpenSslAes128(false, key, {}, file);
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 32), "0000ABCD123456789ABCDEF000000001");
    Bytes expectedPassword(password.begin(), password.end());
    expectedPassword.resize(32, 0);
    EXPECT_EQ(Bytes(plain.begin() + 32, plain.end()), expectedPassword);
}

TEST_F(KeyGenFileTest, FileSizeFollowsThePasswordLength) {
    // The size is 32 plus the password length raised to a multiple of 16. A password of exactly 16
    // characters gets no extra block (32 + 16 = 48), while 17 characters need a second one (32 +
    // 32 = 64).
    for (auto [password, size] : {std::pair{"12345678", 48u},
                                  {"1234567890123456", 48u},
                                  {"12345678901234567", 64u},
                                  {"12345678901234567890", 64u}}) {
        const std::string path = dir.File("size.Key");
        crypto::WriteKeyGenFile(path, password, kWords);
        EXPECT_EQ(ReadAll(path).size(), size) << password;
        EXPECT_EQ(crypto::CheckKeyGenFile(path, password), "") << password;
    }
}

TEST_F(KeyGenFileTest, CheckTellsRightWrongAndMissing) {
    const std::string path = dir.File("GMA.Key");
    crypto::WriteKeyGenFile(path, "Geheim123", kWords);
    EXPECT_EQ(crypto::CheckKeyGenFile(path, "Geheim123"), "");
    // The wrong passwords differ in the last character, in case and in length, so neither a prefix
    // match nor a comparison ignoring case would pass.
    EXPECT_EQ(crypto::CheckKeyGenFile(path, "Geheim124"), "1");
    EXPECT_EQ(crypto::CheckKeyGenFile(path, "geheim123"), "1");
    EXPECT_EQ(crypto::CheckKeyGenFile(path, "Geheim12"), "1");
    EXPECT_EQ(crypto::CheckKeyGenFile(dir.File("none.Key"), "Geheim123"), "2");
    dir.Write("empty.Key", "");
    EXPECT_EQ(crypto::CheckKeyGenFile(dir.File("empty.Key"), "Geheim123"), "2");
    // 48 bytes is the right size for a nine-character password, so the refusal must come from the
    // content and not from the length.
    dir.Write("junk.Key", std::string(48, 'x'));
    EXPECT_EQ(crypto::CheckKeyGenFile(dir.File("junk.Key"), "Geheim123"), "1");
}

TEST_F(KeyGenFileTest, PasswordIsStoredAndHashedAsCp1252) {
    const std::string path = dir.File("umlaut.Key");
    crypto::WriteKeyGenFile(path, "Schlüssel", kWords);
    const Bytes file = ReadAll(path);
    const std::string cp1252 = "Schl\xFCssel";
    const Bytes plain = OpenSslAes128(false, OpenSslMd5(Bytes(cp1252.begin(), cp1252.end())), {}, file);
    // The password starts after the 32 bytes of key text. Building the string from a pointer stops
    // at the first fill zero, which exists because nine characters leave seven zeros in the block.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.data()) + 32), cp1252);
    EXPECT_EQ(crypto::CheckKeyGenFile(path, "Schlüssel"), "");
}

TEST_F(KeyGenFileTest, BothModesThroughOneCall) {
    const std::string path = dir.File("GMA.Key");
    EXPECT_EQ(crypto::ReadWriteKeyFile(false, path, "Geheim123", kWords.data()),
              "0000ABCD123456789ABCDEF000000001");
    // Checking needs no key words, hence the null pointer; only the writing mode above passes
    // them.
    EXPECT_EQ(crypto::ReadWriteKeyFile(true, path, "Geheim123", nullptr), "");
    EXPECT_EQ(crypto::ReadWriteKeyFile(true, path, "Geheim999", nullptr), "1");
}

TEST_F(KeyGenFileTest, UnwritableFileGivesNoKeyAndKeepsTheOldFile) {
    const std::string path = dir.File("GMA.Key");
    crypto::WriteKeyGenFile(path, "Geheim123", kWords);
    std::string error;
    // The test never creates the directory "missing", so the file cannot be opened; the caller
    // sees an empty key text and a filled error.
    EXPECT_EQ(crypto::WriteKeyGenFile(dir.File("missing/GMA.Key"), "Geheim123", kWords, &error), "");
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(crypto::CheckKeyGenFile(path, "Geheim123"), "");
}

// The search is case-sensitive and accepts the extension anywhere in the name: "GMA.key" gets a
// second extension, "GMA.Key.bak" stays as it is.
TEST(KeyGenFileNameTest, KeyExtensionIsAppendedUnlessTheNameHoldsIt) {
    EXPECT_EQ(crypto::WithKeyGenExtension("GMA"), "GMA.Key");
    EXPECT_EQ(crypto::WithKeyGenExtension("GMA.key"), "GMA.key.Key");
    EXPECT_EQ(crypto::WithKeyGenExtension("GMA.Key"), "GMA.Key");
    EXPECT_EQ(crypto::WithKeyGenExtension("GMA.Key.bak"), "GMA.Key.bak");
}

TEST(KeyGeneratorTest, KeysComeFromTheRandomSourceAndDiffer) {
    // The set drops duplicates, so 20 entries after 20 rounds prove that no key came twice; with
    // 128 random bits a chance repeat is negligible.
    std::set<std::string> texts;
    for (int i = 0; i < 20; ++i) {
        const auto words = crypto::MakeKeyWords();
        ASSERT_TRUE(words.has_value());
        texts.insert(crypto::KeyTextFromWords(*words));
    }
    EXPECT_EQ(texts.size(), 20u);
}

TEST(KeyGeneratorTest, KeyTextBecomesMaskedBytesInWrittenOrder) {
    std::uint8_t masked[16] = {};
    ASSERT_TRUE(crypto::KeyTextToMaskedBytes("0000ABCD123456789abcdef000000001", masked));
    const Bytes expected = FromHex("0000abcd123456789abcdef000000001");
    // Two characters make one byte, the first being the high half: characters 8 and 9, "12",
    // become byte 4 = 0x12. XOR with the mask undoes the masking.
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(masked[n] ^ crypto::kKeyByteMask, expected[n]) << n;

    // The 7 is a marker: a refused text must leave the output alone. The bad digit G stands last,
    // so a converter that stored bytes while still parsing would already have overwritten it.
    std::uint8_t untouched[16] = {7};
    EXPECT_FALSE(crypto::KeyTextToMaskedBytes("", untouched));
    EXPECT_FALSE(crypto::KeyTextToMaskedBytes("0000ABCD123456789ABCDEF00000000G", untouched));
    EXPECT_FALSE(crypto::KeyTextToMaskedBytes("0000ABCD123456789ABCDEF0000000", untouched));
    EXPECT_EQ(untouched[0], 7);
}

} // namespace
