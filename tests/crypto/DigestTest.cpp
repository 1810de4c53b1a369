// Known answers of MD5 (RFC 1321), RIPEMD-160 (its authors' test set) and CRC-32, and MD5
// against OpenSSL.
#include "CryptoTestUtil.h"
#include "crypto/Aesfkt.h"
#include "crypto/Crc32.h"
#include "crypto/HmacMd5.h"
#include "crypto/Md5.h"
#include "crypto/Ripemd160.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace crypto_test;

namespace {

std::string Repeat(const std::string& unit, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

// One row serves both the MD5 and the RIPEMD-160 test.
struct DigestCase {
    std::string text;
    const char* md5;
    const char* ripemd160;
};

// The lengths matter as well as the texts: the 56-byte row is the shortest whose padding no longer
// fits in its 64-byte block (56 + 1 + 8 = 65), and the last row runs through thousands of blocks.
const DigestCase kCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e", "9c1185a5c5e9fc54612808977ee8f548b2258d31"},
    {"a", "0cc175b9c0f1b6a831c399e269772661", "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "5d0689ef49d2fae572b881b123a85ffa21595f36"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b",
     "f71c27109c692c1b56bbdceb5b9d2865b3708dbc"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
     "12a053384a9c0c88e405a06c27dcf49ada62eb2b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f",
     "b0e20b6e3116640286ed3a87a5713079b21f5189"},
    {Repeat("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a", "9b752e45573d4b39f4dbd3323cab82bf63326bfb"},
    {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
     "52783243c1697bdbe16d37f97f68f08325dc1528"},
};

TEST(Md5Test, Rfc1321SuiteInHexDigestAndRawDigest) {
    for (const auto& c : kCases) {
        // Cut to 20 characters so that the row of a million letters does not flood a failure
        // message.
        SCOPED_TRACE(c.text.substr(0, 20));
        crypto::CMD5 md5;
        // Only a C string is passed, without a length. No text in the table contains a zero byte,
        // so the whole of it is hashed.
        EXPECT_TRUE(md5.Calc(c.text.c_str()));
        EXPECT_STREQ(md5.HexDigest, c.md5);
        // Stops the test on null, because the next line reads 16 bytes through this pointer.
        ASSERT_NE(md5.GetDigest(), nullptr);
        EXPECT_EQ(ToHex(md5.GetDigest(), 16), c.md5);
    }
}

TEST(Md5Test, FreshObjectHasNoDigest) {
    crypto::CMD5 md5;
    // Null tells callers that nothing has been calculated yet; the hexadecimal form is then an
    // empty string.
    EXPECT_EQ(md5.GetDigest(), nullptr);
    EXPECT_STREQ(md5.HexDigest, "");
}

TEST(Md5Test, Cp1252CharacterIsHashedAsItsSingleByte) {
    crypto::CMD5 md5;
    // Converted to UTF-8, the character would be the two bytes C3 A4 and give another digest.
    md5.Calc("\xE4"); // 'ä' in code page 1252
    EXPECT_STREQ(md5.HexDigest, "c15bcc5577f9fade4b4a3256190a59b0");
}

TEST(Md5Test, MatchesOpenSslOnRandomInputsAroundTheBlockEdges) {
    std::mt19937 rng(1321);
    // MD5 appends one marker byte and eight length bytes, so 55 bytes still fit in one block (55 +
    // 9 = 64) and 56 need a second. Sizes 0 to 299 cross this edge and the full-block edge several
    // times.
    for (std::size_t size = 0; size < 300; ++size) {
        const Bytes in = RandomBytes(rng, size);
        const auto digest = crypto::Md5(in.data(), in.size());
        ASSERT_EQ(Bytes(digest.begin(), digest.end()), OpenSslMd5(in)) << "size " << size;
    }
}

TEST(Ripemd160Test, AuthorsTestSet) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const auto digest = crypto::Ripemd160(c.text.data(), c.text.size());
        EXPECT_EQ(ToHex(digest.data(), digest.size()), c.ripemd160);
    }
}

TEST(Crc32Test, CheckValueAndContinuation) {
    const char* digits = "123456789";
    const auto* p = reinterpret_cast<const std::uint8_t*>(digits);
    EXPECT_EQ(crypto::AES_Fkt::Crc32(0, p, 9), 0xCBF43926u);
    // The checksum of the first four digits is the starting value for the other five, and the
    // result equals that of one pass over all nine. A caller can thus feed data in pieces,
    // starting from 0.
    EXPECT_EQ(crypto::Crc32(crypto::Crc32(0, p, 4), p + 4, 5), 0xCBF43926u);
    // Zero bytes leave the starting value as it is.
    EXPECT_EQ(crypto::Crc32(0, p, 0), 0u);
}

} // namespace

// RFC 2202's cases for HMAC-MD5 (a key longer than a block among them), then OpenSSL on keys
// and messages of every length around the block size.
TEST(HmacMd5Test, Rfc2202CasesAndOpenSsl) {
    struct Case {
        Bytes key;
        Bytes data;
        const char* mac;
    };
    // Takes the characters without a terminating zero, which would change the MAC.
    auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    const Case cases[] = {
        {Bytes(16, 0x0b), text("Hi There"), "9294727a3638bb1c13f48ef8158bfc9d"},
        {text("Jefe"), text("what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738"},
        {Bytes(16, 0xaa), Bytes(50, 0xdd), "56be34521d144c88dbb8c733f0e8b3f6"},
        {Bytes(80, 0xaa), text("Test Using Larger Than Block-Size Key - Hash Key First"),
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHex(crypto::HmacMd5(c.key, c.data).data(), 16), c.mac);
    std::mt19937 rng(17);
    // A 64-byte key fills the block exactly, while one of 65 bytes is first hashed down to 16. The
    // pairs of lengths make 6 x 4 = 24 combinations, with an empty key and an empty message among
    // them.
    for (std::size_t keyLen : {0u, 1u, 63u, 64u, 65u, 200u})
        for (std::size_t dataLen : {0u, 24u, 64u, 129u}) {
            const Bytes key = RandomBytes(rng, keyLen), data = RandomBytes(rng, dataLen);
            const auto mac = crypto::HmacMd5(key, data);
            // EXPECT lets the remaining lengths run after a mismatch, and the two printed numbers
            // tell which pair failed.
            EXPECT_EQ(Bytes(mac.begin(), mac.end()), OpenSslHmacMd5(key, data)) << keyLen << " " << dataLen;
        }
}
