/*
 * Checks ECB decryption of a whole buffer with OpenSSL as the reference, looking at the plaintext,
 * the rest of the output buffer and the length that the call changes.
 */
#include "crypto/Aesfkt.h"
#include "CryptoTestUtil.h"

#include <gtest/gtest.h>

using namespace crypto_test;

namespace {

TEST(AesfktTest, DecryptEcbClearsTheOutputAndKeepsTheLowLengthBits) {
    std::mt19937 rng(48);
    const Bytes key = RandomBytes(rng, 16), cipher = RandomBytes(rng, 48);
    crypto::AES_Fkt aes;
    aes.SetKey(key.data());
    Bytes out(256, 0xEE);
    // This is 65584, that is 48 with bit 16 set on top; the call must hand back 48.
    std::uint32_t length = 0x10000 | 48;
    aes.DecryptEcb(cipher.data(), length, out.data());
    EXPECT_EQ(length, 48u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 48), OpenSslAes128(false, key, {}, cipher));
    // 48 + 206 = 254, so bytes 48 to 253 must be zero while byte 254 still holds the 0xEE fill.
    EXPECT_EQ(Bytes(out.begin() + 48, out.begin() + 254), Bytes(206, 0));
    EXPECT_EQ(out[254], 0xEE);
}

TEST(AesfktTest, PartialLastBlockIsReadAsZeroFilled) {
    std::mt19937 rng(40);
    const Bytes key = RandomBytes(rng, 16);
    Bytes cipher = RandomBytes(rng, 48);
    crypto::AES_Fkt aes;
    aes.SetKey(key.data());
    Bytes out(256);
    std::uint32_t length = 40;
    aes.DecryptEcb(cipher.data(), length, out.data());
    // The call above saw random bytes at 40 to 47. Zeroing them only now, for the reference, shows
    // that it did not use them.
    std::fill(cipher.begin() + 40, cipher.end(), 0);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 48), OpenSslAes128(false, key, {}, cipher));
}

} // namespace
