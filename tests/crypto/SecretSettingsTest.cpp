#include "crypto/SecretSettings.h"
#include "CryptoTestUtil.h"
#include "core/FormatMasks.h"
#include "crypto/KeyRecord.h"

#include <gtest/gtest.h>

using namespace crypto_test;
using crypto::Secret;

namespace {

// The record's masks are kept in two places so that this library links alone; they must agree.
static_assert(crypto::kKeyWordMask == core::kKeyWordMask);
static_assert(crypto::kKeyByteMask == core::kKeyByteMask);

TEST(SecretSettingsTest, DefaultsWhenTheFileOrTheKeyIsMissing) {
    TempDir dir;
    dir.Write("prog.ini", "[Crypto]\nUsrFileKey=00112233445566778899aabbccddeeff\n");
    for (const std::string& file : {std::string(), dir.File("none.ini"), dir.File("prog.ini")}) {
        const auto v = crypto::ReadSecretSetting(file, Secret::KeyFileDefaultKey);
        EXPECT_EQ(v.value, "QWPZKVNYUXCTRMOGAILE");
        EXPECT_FALSE(v.fromFile);
    }
    EXPECT_EQ(crypto::ReadSecretSetting("", Secret::BuiltInServerKey).value,
              "7b04c6e2a95d1f80c3b7e64a02d9815c");
    EXPECT_EQ(crypto::ReadSecretSetting("", Secret::UsrFileKey).value, "3c915e0b7d2468fa1e9c05b7d3a86241");
    EXPECT_EQ(crypto::ReadSecretSetting("", Secret::MakerServicePwd).value, "QEV");
}

TEST(SecretSettingsTest, FileOverridesAValueOfTheRightForm) {
    TempDir dir;
    dir.Write("prog.ini", "[Crypto]\nUsrFileKey=00112233445566778899aabbccddeeff\n"
                          "KeyFileDefaultKey=ABCDEFGHIJKLMNOPQRST\nMakerServicePwd=Wartung\n");
    const std::string ini = dir.File("prog.ini");
    EXPECT_EQ(crypto::ReadSecretSetting(ini, Secret::UsrFileKey).value, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(crypto::ReadSecretSetting(ini, Secret::KeyFileDefaultKey).value, "ABCDEFGHIJKLMNOPQRST");
    const auto pwd = crypto::ReadSecretSetting(ini, Secret::MakerServicePwd);
    EXPECT_EQ(pwd.value, "Wartung");
    EXPECT_TRUE(pwd.fromFile);
}

TEST(SecretSettingsTest, MalformedValueFallsBackToTheDefaultAndSaysSo) {
    TempDir dir;
    dir.Write("prog.ini", "[Crypto]\nBuiltInServerKey=7b04\nKeyFileDefaultKey=SHORT\n"
                          "MakerServicePwd=123456789012345678901\n");
    const std::string ini = dir.File("prog.ini");
    for (Secret s : {Secret::BuiltInServerKey, Secret::KeyFileDefaultKey, Secret::MakerServicePwd}) {
        const auto v = crypto::ReadSecretSetting(ini, s);
        EXPECT_TRUE(v.fromFile);
        EXPECT_TRUE(v.malformed);
        EXPECT_EQ(v.value, crypto::SecretInfo(s).defaultValue);
    }
}

} // namespace
