/*
 * Tests KZVAES_Fkt against the published AES-128 vectors and against OpenSSL, in ECB and in CBC
 * mode. The object carries state between calls: SetKey comes first, and the CBC chain starts at
 * zero and runs on from one call to the next. That is why several tests decrypt with a fresh peer
 * object, which begins with a zero chain of its own. Other tests pin down the zero fill of partial
 * blocks, the FirstBlock switch, the independence of objects and the log line of the destructor.
 */
#include "crypto/Kzvaesfkt.h"
#include "CryptoTestUtil.h"

#include <gtest/gtest.h>

using namespace crypto_test;

namespace {

// NIST SP 800-38A, F.1.1/F.1.2 (ECB) and F.2.1/F.2.2 (CBC) for AES-128.
const char* const kKey = "2b7e151628aed2a6abf7158809cf4f3c";
const char* const kIv = "000102030405060708090a0b0c0d0e0f";
const char* const kPlain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                           "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* const kEcb = "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                         "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4";
const char* const kCbc = "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";

// Gives each test an object that already has the vectors' key and a zero chain. The key bytes stay
// available so that tests can set up further objects with the same key.
class KzvaesfktTest : public ::testing::Test {
protected:
    void SetUp() override {
        key = FromHex(kKey);
        aes.SetKey(key.data());
    }
    Bytes key;
    crypto::KZVAES_Fkt aes;
};

TEST_F(KzvaesfktTest, EcbMatchesSp80038a) {
    const Bytes plain = FromHex(kPlain);
    Bytes out(64);
    std::uint32_t n = 0;
    aes.EncryptEcb(plain.data(), 64, out.data(), n);
    // Four full blocks stay 64 bytes; no padding block is added.
    EXPECT_EQ(n, 64u);
    EXPECT_EQ(ToHex(out), kEcb);
    Bytes back(64);
    aes.DecryptEcb(out.data(), 64, back.data());
    EXPECT_EQ(back, plain);
}

TEST_F(KzvaesfktTest, CbcMatchesSp80038aWithTheIvFoldedIntoTheFirstBlock) {
    // The chain starts at zero, so XORing the vector's IV into the first block gives its chain.
    Bytes plain = FromHex(kPlain);
    const Bytes iv = FromHex(kIv);
    for (int i = 0; i < 16; ++i)
        plain[i] ^= iv[i];
    Bytes out(64);
    std::uint32_t n = 0;
    aes.EncryptCbc(plain.data(), 64, out.data(), n);
    EXPECT_EQ(ToHex(out), kCbc);

    // A new object starts deciphering from a zero chain, as the encryption did.
    crypto::KZVAES_Fkt peer;
    peer.SetKey(key.data());
    Bytes back(64);
    peer.DecryptCbc(out.data(), 64, back.data());
    // The result is the text with the IV folded in, not kPlain itself, since plain was changed
    // above.
    EXPECT_EQ(back, plain);
}

TEST_F(KzvaesfktTest, ZeroFillGivesWholeBlocksAndNoExtraBlock) {
    const Bytes in(17, 0xAB);
    for (auto [len, expected] : {std::pair{0u, 0u}, {16u, 16u}, {17u, 32u}}) {
        // The buffer is longer than the largest result, 32 bytes, so the byte just behind the
        // output can be inspected in all three cases.
        Bytes out(40, 0xEE);
        // The 99 shows that the length is really set, even to 0 for empty input.
        std::uint32_t n = 99;
        aes.EncryptEcb(in.data(), len, out.data(), n);
        EXPECT_EQ(n, expected);
        EXPECT_EQ(out[expected], 0xEE) << "wrote past the filled length for " << len;
    }
    // The fill bytes are zeros: 17 bytes encrypt like 17 bytes followed by 15 zeros.
    Bytes padded(in);
    padded.resize(32, 0);
    Bytes a(32), b(32);
    std::uint32_t n = 0;
    aes.EncryptEcb(in.data(), 17, a.data(), n);
    aes.EncryptEcb(padded.data(), 32, b.data(), n);
    EXPECT_EQ(a, b);
}

TEST_F(KzvaesfktTest, ChainsRunOnFromCallToCall) {
    std::mt19937 rng(38);
    const Bytes msg = RandomBytes(rng, 48);
    Bytes split(48), joined(48);
    std::uint32_t n = 0;
    // The first call leaves its last cipher block as the chain for the second, so 32 + 16 bytes
    // must give the same cipher text as one call with 48.
    aes.EncryptCbc(msg.data(), 32, split.data(), n);
    aes.EncryptCbc(msg.data() + 32, 16, split.data() + 32, n);
    crypto::KZVAES_Fkt fresh;
    fresh.SetKey(key.data());
    fresh.EncryptCbc(msg.data(), 48, joined.data(), n);
    EXPECT_EQ(split, joined);

    crypto::KZVAES_Fkt peer;
    peer.SetKey(key.data());
    Bytes back(48);
    // Deciphering is cut after 16 bytes, encryption was cut after 32: the position of the cuts
    // must not matter as long as they fall between blocks.
    peer.DecryptCbc(joined.data(), 16, back.data());
    peer.DecryptCbc(joined.data() + 16, 32, back.data() + 16);
    EXPECT_EQ(back, msg);
}

TEST_F(KzvaesfktTest, FirstBlockTakesTheBlockWithoutTheOldChain) {
    std::mt19937 rng(5);
    const Bytes old = RandomBytes(rng, 16), two = RandomBytes(rng, 32);
    Bytes scratch(32);
    aes.DecryptCbc(old.data(), 16, scratch.data()); // leaves a chain behind
    // With the flag set, the next CBC decryption gives out its first block without XORing the
    // chain left by the call above, then resets the flag to 0.
    aes.FirstBlock = 1;
    Bytes out(32);
    aes.DecryptCbc(two.data(), 32, out.data());
    EXPECT_EQ(aes.FirstBlock, 0);
    // Deciphering without chaining gives the bare block values. The first is already the expected
    // result; the second still needs the XOR with the first cipher block.
    Bytes expected = OpenSslAes128(false, key, {}, two);
    for (int i = 0; i < 16; ++i)
        expected[16 + i] ^= two[i]; // the second block chains with the first
    EXPECT_EQ(out, expected);
}

TEST_F(KzvaesfktTest, EcbDecryptionRaisesTheLengthToWholeBlocks) {
    std::mt19937 rng(40);
    const Bytes cipher = RandomBytes(rng, 48);
    Bytes out(64, 0xEE);
    // A length of 40 is raised to 48, so the call reads and writes 48 bytes. Both buffers must
    // have room for that; the byte at 48 stays untouched.
    aes.DecryptEcb(cipher.data(), 40, out.data());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 48), OpenSslAes128(false, key, {}, cipher));
    EXPECT_EQ(out[48], 0xEE);
}

TEST_F(KzvaesfktTest, EachObjectKeepsItsOwnKey) {
    crypto::KZVAES_Fkt other;
    other.SetKey(key.data());
    const Bytes otherKey(16, 0x42);
    // Setting a different key here, after the other object got its own, would spoil the result
    // below if the round keys were shared between objects.
    aes.SetKey(otherKey.data());
    const Bytes plain = FromHex(kPlain);
    Bytes out(64);
    std::uint32_t n = 0;
    other.EncryptEcb(plain.data(), 64, out.data(), n);
    EXPECT_EQ(ToHex(out), kEcb);
}

TEST(KzvaesfktOracleTest, MatchesOpenSslOnRandomMessagesAcrossCalls) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 20; ++round) {
        const Bytes key = RandomBytes(rng, 16);
        crypto::KZVAES_Fkt enc, dec;
        enc.SetKey(key.data());
        dec.SetKey(key.data());
        Bytes all, allCipher;
        // Several whole-block calls: together they are one CBC message under a zero IV.
        for (int call = 0; call < 4; ++call) {
            // Between 1 and 94 blocks, so 16 to 1504 bytes. Whole blocks matter here: a
            // zero-filled block in the middle would make the joined message differ from what
            // OpenSSL enciphers.
            const Bytes msg = RandomBytes(rng, 16 * (1 + rng() % 94));
            Bytes out(msg.size());
            std::uint32_t n = 0;
            enc.EncryptCbc(msg.data(), static_cast<std::uint32_t>(msg.size()), out.data(), n);
            ASSERT_EQ(n, msg.size());
            Bytes back(msg.size());
            dec.DecryptCbc(out.data(), n, back.data());
            ASSERT_EQ(back, msg);
            all.insert(all.end(), msg.begin(), msg.end());
            allCipher.insert(allCipher.end(), out.begin(), out.end());
        }
        ASSERT_EQ(allCipher, OpenSslAes128(true, key, Bytes(16, 0), all));

        // ECB runs on the same object after the CBC calls, which shows that the chain left behind
        // does not leak into it.
        const Bytes msg = RandomBytes(rng, 16 * (1 + rng() % 94));
        Bytes out(msg.size());
        std::uint32_t n = 0;
        enc.EncryptEcb(msg.data(), static_cast<std::uint32_t>(msg.size()), out.data(), n);
        ASSERT_EQ(out, OpenSslAes128(true, key, {}, msg));
    }
}

TEST(KzvaesfktLogTest, DestructorWritesItsLogLineOnly) {
    std::vector<std::string> lines;
    {
        // The inner scope destroys the object before the lines are compared. The callback refers
        // to lines, which therefore has to be declared outside and outlive the object.
        crypto::KZVAES_Fkt aes([&lines](const std::string& line) { lines.push_back(line); });
        const Bytes key(16, 1);
        aes.SetKey(key.data());
        Bytes out(16);
        std::uint32_t n = 0;
        aes.EncryptCbc(key.data(), 16, out.data(), n);
    }
    // Exactly one entry: construction, SetKey and the encryption must not log anything.
    EXPECT_EQ(lines, std::vector<std::string>{"Destruktor KZVAESFkt"});
}

} // namespace
