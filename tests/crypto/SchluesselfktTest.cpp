/*
 * Feeds files made by the independent EncipherKeyFile to Schluessel_Fkt and checks the deciphered
 * bytes, the key record and the dialogs. A passphrase selects the chained form, an empty one the
 * default-key form, whose word sum must also fit. After a successful check the key number is put
 * to the user through the prompts, and only a confirmed number leads to a stored key. A failure or
 * a cancel leaves the record cleared, whatever it held before.
 */
#include "crypto/Schluesselfkt.h"
#include "CryptoTestUtil.h"
#include "FakeKeyPrompts.h"
#include "KeyFileWriter.h"
#include "crypto/Crc16.h"
#include "crypto/KeyRecord.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace crypto_test;

namespace {

const std::uint32_t kKeyWords[5] = {0x01234567, 0x89ABCDEF, 0xDEADBEEF, 0x00C0FFEE, 0xFEDCBA98};
const char* const kDefaultKey = "QWPZKVNYUXCTRMOGAILE";
const char* const kErrorText = "Key file damaged or wrong passphrase";

class SchluesselfktTest : public ::testing::Test {
protected:
    // Each call builds a new reader, so no state passes from one read to the next; output, record
    // and prompts belong to the fixture and can be examined afterwards.
    bool Read(const std::string& passphrase, const Bytes& file) {
        crypto::Schluessel_Fkt reader(passphrase, kDefaultKey);
        return reader.ReadKeyFile(file, output, record, prompts, kErrorText);
    }
    // The record holds its key words masked, so each is XORed with the mask before it is compared
    // with the plain word.
    void ExpectKey(std::uint16_t keyNr) {
        EXPECT_EQ(record.KeyNr, keyNr);
        EXPECT_EQ(record.Reserved, 0);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(record.Key[i] ^ crypto::kKeyWordMask, kKeyWords[i]) << "word " << i;
    }
    void ExpectCleared() {
        EXPECT_EQ(record.KeyNr, 0);
        for (std::uint32_t w : record.Key)
            EXPECT_EQ(w, 0u);
    }
    // A record left over from an earlier read: every read starts from a cleared one.
    crypto::KeyRecord40 record{0, 7, {1, 2, 3, 4, 5}};
    std::vector<std::uint8_t> output;
    FakeKeyPrompts prompts;
    testing_support::ScriptedDialogs dialogs;
};

TEST(KeyFileCrc16Test, CheckValueAndTableAgreeWithTheBitwiseForm) {
    const Bytes digits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(crypto::KeyFileCrc16(digits.data(), digits.size()), 0xE395);
    EXPECT_EQ(crypto::KeyFileCrc16(nullptr, 0), 0x596A); // the complemented initial value
    std::mt19937 rng(16);
    for (int i = 0; i < 50; ++i) {
        // Lengths run from 0 to 63, so the empty input is among those compared.
        const Bytes data = RandomBytes(rng, rng() % 64);
        ASSERT_EQ(crypto::KeyFileCrc16(data.data(), data.size()), BitwiseCrc16(data, data.size()));
    }
}

TEST_F(SchluesselfktTest, PassphraseFileOfThreeBlocksGivesTheKey) {
    const Bytes plain = KeyPlaintext(4711, kKeyWords);
    EXPECT_TRUE(Read("Geheim", EncipherKeyFile("Geheim", "", plain)));
    EXPECT_EQ(output, plain);
    EXPECT_EQ(prompts.keyNrShown, std::vector<std::uint16_t>{4711});
    ExpectKey(4711);
}

TEST_F(SchluesselfktTest, ConfirmedNumberReplacesTheFilesNumber) {
    // The file's CRC was formed over 4711. The read still succeeds with 12, so the check uses the
    // number from the file and the replacement comes afterwards.
    prompts.keyNrAnswer = 12;
    EXPECT_TRUE(Read("Geheim", EncipherKeyFile("Geheim", "", KeyPlaintext(4711, kKeyWords))));
    ExpectKey(12);
}

TEST_F(SchluesselfktTest, PassphraseIsHashedAsCp1252) {
    const Bytes file = EncipherKeyFile("Schl\xFC"
                                       "ssel",
                                       "", KeyPlaintext(3, kKeyWords));
    EXPECT_TRUE(Read("Schlüssel", file));
    ExpectKey(3);
}

TEST_F(SchluesselfktTest, WrongPassphraseFailsTheCrcWithTheErrorBox) {
    const Bytes file = EncipherKeyFile("Geheim", "", KeyPlaintext(4711, kKeyWords));
    // The expected box is announced before the call that brings it up.
    dialogs.ExpectBox(kErrorText);
    EXPECT_FALSE(Read("geheim", file));
    ExpectCleared();
    // The number prompt must not appear for a file that failed its check.
    EXPECT_TRUE(prompts.keyNrShown.empty());
}

TEST_F(SchluesselfktTest, CipherBlockChangeSpoilsOnlyItsOwnAndTheNextPlaintextBlock) {
    const Bytes plain = KeyPlaintext(4711, kKeyWords);
    Bytes file = EncipherKeyFile("Geheim", "", plain);
    // Byte 3 lies in the first 8-byte block. That block deciphers wrongly and the second is
    // spoiled through the chain, while the third depends on cipher blocks two and three alone.
    file[3] ^= 0x40;
    dialogs.ExpectBox(kErrorText);
    EXPECT_FALSE(Read("Geheim", file));
    // The output is filled even when the read fails; only the record is cleared.
    ASSERT_EQ(output.size(), 24u);
    EXPECT_NE(Bytes(output.begin(), output.begin() + 8), Bytes(plain.begin(), plain.begin() + 8));
    EXPECT_NE(Bytes(output.begin() + 8, output.begin() + 16), Bytes(plain.begin() + 8, plain.begin() + 16));
    EXPECT_EQ(Bytes(output.begin() + 16, output.end()), Bytes(plain.begin() + 16, plain.end()));
    ExpectCleared();
}

TEST_F(SchluesselfktTest, TooShortOrCutFilesFail) {
    const Bytes file = EncipherKeyFile("Geheim", "", KeyPlaintext(4711, kKeyWords));
    // All sizes are below the 24 bytes a key needs: nothing, less than one block, two whole
    // blocks, and two blocks with a cut third.
    for (std::size_t size : {0, 7, 16, 23}) {
        SCOPED_TRACE(size);
        dialogs.ExpectBox(kErrorText);
        EXPECT_FALSE(Read("Geheim", Bytes(file.begin(), file.begin() + static_cast<long>(size))));
        ExpectCleared();
    }
}

TEST_F(SchluesselfktTest, FurtherBlocksAreDecipheredAndIgnored) {
    Bytes plain = KeyPlaintext(9, kKeyWords);
    // 24 + 16 bytes make five blocks, and the byte appended below makes the file 41 long. The
    // output holds 40 bytes, and the key still comes from the first three blocks.
    plain.insert(plain.end(), 16, 0x55);
    Bytes file = EncipherKeyFile("Geheim", "", plain);
    file.push_back(0x01); // a cut block at the end is no block
    EXPECT_TRUE(Read("Geheim", file));
    EXPECT_EQ(output, plain);
    ExpectKey(9);
}

TEST_F(SchluesselfktTest, CancelledKeyNumberStoresNothingAndShowsNothing) {
    // A cancel is no error: the read returns false, but no error box is announced here.
    prompts.keyNrOk = false;
    EXPECT_FALSE(Read("Geheim", EncipherKeyFile("Geheim", "", KeyPlaintext(4711, kKeyWords))));
    ExpectCleared();
}

TEST_F(SchluesselfktTest, DefaultKeyFormChecksTheSumAndThenReadsTheKey) {
    const Bytes plain = KeyPlaintext(21, kKeyWords);
    EXPECT_TRUE(Read("", EncipherKeyFile("", kDefaultKey, plain)));
    EXPECT_EQ(output, plain);
    ExpectKey(21);

    Bytes wrongSum = EncipherKeyFile("", kDefaultKey, plain);
    // The last byte belongs to the trailer. The key blocks still decipher correctly, so the
    // refusal can come only from the sum.
    wrongSum.back() ^= 1;
    dialogs.ExpectBox(kErrorText);
    EXPECT_FALSE(Read("", wrongSum));
    ExpectCleared();
}

TEST_F(SchluesselfktTest, DefaultKeyFileWithoutTrailerNeedsAWordSumOfZero) {
    Bytes plain = KeyPlaintext(21, kKeyWords);
    // Adds the plaintext as little-endian 32-bit words, wrapping at 2^32. With a sum of 5, for
    // example, the fill word is 0xFFFFFFFB, and the two add up to 0.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < plain.size(); i += 4)
        sum += std::uint32_t{plain[i]} | (std::uint32_t{plain[i + 1]} << 8) |
               (std::uint32_t{plain[i + 2]} << 16) | (std::uint32_t{plain[i + 3]} << 24);
    const std::uint32_t fill = 0u - sum; // a fourth block whose words bring the sum to 0
    for (std::uint32_t w : {fill, 0u})
        for (int i = 0; i < 4; ++i)
            plain.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    EXPECT_TRUE(Read("", EncipherKeyFile("", kDefaultKey, plain, false)));
    ExpectKey(21);

    // The same key without the balancing block: its CRC is right, but the word sum is not 0 and
    // there is no trailer to account for it.
    dialogs.ExpectBox(kErrorText);
    EXPECT_FALSE(Read("", EncipherKeyFile("", kDefaultKey, KeyPlaintext(21, kKeyWords), false)));
}

TEST_F(SchluesselfktTest, DefaultKeyComesFromTheConstructor) {
    const Bytes file = EncipherKeyFile("", "ABCDEFGHIJKLMNOPQRST", KeyPlaintext(21, kKeyWords));
    dialogs.ExpectBox(kErrorText);
    // Read uses kDefaultKey, which does not fit this file; the reader built below with the
    // matching key accepts the same bytes.
    EXPECT_FALSE(Read("", file));
    crypto::Schluessel_Fkt reader("", "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(reader.ReadKeyFile(file, output, record, prompts, kErrorText));
    ExpectKey(21);
}

} // namespace
