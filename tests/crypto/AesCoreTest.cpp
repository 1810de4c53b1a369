/*
 * Checks the AES block cipher against published vectors and against OpenSSL. The suite runs twice,
 * and GetParam() hands AesCore's constructor the flag that picks the implementation. Each test
 * makes a fresh object and expands a key first, since the round count and both block calls rest on
 * that key.
 */
#include "crypto/AesCore.h"
#include "CryptoTestUtil.h"

#include <gtest/gtest.h>

using namespace crypto_test;

namespace {

struct Fips197Case {
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 Appendix B and Appendix C.1 to C.3.
const Fips197Case kFips197[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
     "8ea2b7ca516745bfeafc49904b496089"},
};

// The processor's AES instructions (where it has them) and the tables give the same.
class AesCoreTest : public ::testing::TestWithParam<bool> {};

TEST_P(AesCoreTest, Fips197KnownAnswersInBothDirectionsAndInPlace) {
    for (const auto& c : kFips197) {
        SCOPED_TRACE(c.key);
        const Bytes key = FromHex(c.key);
        crypto::AesCore aes(GetParam());
        aes.ExpandKey(key.data(), key.size());
        // The count is the key's 32-bit words plus 6: 16 bytes give 4 + 6 = 10 rounds, 24 give 12
        // and 32 give 14.
        EXPECT_EQ(aes.Rounds(), static_cast<int>(key.size() / 4 + 6));
        Bytes block = FromHex(c.plain);
        // Input and output are the same buffer, so a cipher that wrote output before it had read
        // the whole block would fail here.
        aes.EncryptBlock(block.data(), block.data());
        EXPECT_EQ(ToHex(block), c.cipher);
        aes.DecryptBlock(block.data(), block.data());
        EXPECT_EQ(ToHex(block), c.plain);
    }
}

TEST_P(AesCoreTest, KeyOfAnotherSizeGivesNoRounds) {
    // 20 bytes lie between the valid 16 and 24. The word formula would give 5 + 6 = 11 rounds, but
    // the expected answer is 0.
    const Bytes key(20, 0x11);
    crypto::AesCore aes(GetParam());
    aes.ExpandKey(key.data(), key.size());
    EXPECT_EQ(aes.Rounds(), 0);
}

TEST_P(AesCoreTest, MatchesOpenSslOnRandomKeysAndBlocks) {
    // The fixed seed repeats the same 200 pairs in each run, so a failure can be reproduced.
    std::mt19937 rng(1197);
    for (int i = 0; i < 200; ++i) {
        const Bytes key = RandomBytes(rng, 16), plain = RandomBytes(rng, 16);
        crypto::AesCore aes(GetParam());
        aes.ExpandKey(key.data(), key.size());
        Bytes out(16), back(16);
        aes.EncryptBlock(plain.data(), out.data());
        // The empty IV selects ECB, which for a single block is the bare block cipher.
        ASSERT_EQ(out, OpenSslAes128(true, key, {}, plain));
        aes.DecryptBlock(out.data(), back.data());
        ASSERT_EQ(back, plain);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, AesCoreTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Hardware" : "Tables";
                         });

} // namespace
