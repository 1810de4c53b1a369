// Protected passwords: sealed and opened with the installation's key, refused when damaged or
// sealed with another key, and the key made once and kept in the settings file.
#include "CryptoTestUtil.h"

#include "crypto/SecretSeal.h"
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

namespace {

using crypto::SealKey;

constexpr SealKey kSealTestKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST(SecretSealTest, SealedSecretsOpenWithTheirKeyOnly) {
    for (std::string secret : {std::string(), std::string("q"), std::string("geheim#1"), std::string(20, 'x'),
                               std::string(31, 'y'), std::string(32, 'z')}) {
        const auto sealed = crypto::Seal(kSealTestKey, secret);
        ASSERT_TRUE(sealed);
        EXPECT_TRUE(crypto::IsSealed(*sealed));
        if (!secret.empty()) {
            EXPECT_EQ(sealed->find(secret), std::string::npos);
        }
        EXPECT_EQ(crypto::Unseal(kSealTestKey, *sealed), secret);
        SealKey other = kSealTestKey;
        other[0] ^= 1;
        EXPECT_FALSE(crypto::Unseal(other, *sealed)) << "another computer's key";
    }
    // Two seals of the same secret differ (a fresh IV each time); the length shows only in steps.
    EXPECT_NE(crypto::Seal(kSealTestKey, "pw"), crypto::Seal(kSealTestKey, "pw"));
    EXPECT_EQ(crypto::Seal(kSealTestKey, "a")->size(),
              crypto::Seal(kSealTestKey, std::string(31, 'b'))->size());
}

TEST(SecretSealTest, DamagedValuesAreRefused) {
    const std::string good = *crypto::Seal(kSealTestKey, "geheim");
    std::string flipped = good;
    flipped[10] = flipped[10] == '0' ? '1' : '0';
    const std::string cases[] = {
        "geheim",                             // clear text
        crypto::kSealPrefix.data(),           // prefix only
        good.substr(0, good.size() - 2),      // cut
        good.substr(0, good.size() - 32),     // digest missing
        flipped,                              // a changed digit
        good + "00",                          // grown
        std::string(good).replace(8, 1, "g"), // no hexadecimal digit
    };
    for (const std::string& c : cases)
        EXPECT_FALSE(crypto::Unseal(kSealTestKey, c)) << c;
}

TEST(SecretSealTest, KeyIsMadeOnceAndKeptAndAMalformedOneIsRefused) {
    crypto_test::TempDir dir;
    const std::string ini = dir.File("user.ini");
    const auto first = crypto::ReadOrMakeSealKey(ini, "MailAccountKey");
    ASSERT_TRUE(first.ok) << first.problem;
    const std::string stored = rtl::TIniFile(ini).ReadString("Crypto", "MailAccountKey", "");
    EXPECT_EQ(stored.size(), 32u);
    const auto again = crypto::ReadOrMakeSealKey(ini, "MailAccountKey");
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.key, first.key);

    dir.Write("bad.ini", "[Crypto]\nMailAccountKey=12345\n");
    const auto bad = crypto::ReadOrMakeSealKey(dir.File("bad.ini"), "MailAccountKey");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.problem.find("MailAccountKey"), std::string::npos);
    EXPECT_NE(bad.problem.find("5 characters"), std::string::npos);
    EXPECT_EQ(bad.problem.find("12345"), std::string::npos) << "the value is not shown";
    EXPECT_EQ(rtl::TIniFile(dir.File("bad.ini")).ReadString("Crypto", "MailAccountKey", ""), "12345");
}

} // namespace
