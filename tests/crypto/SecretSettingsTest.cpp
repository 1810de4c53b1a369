/*
 * Checks how the [Crypto] settings are read, refused and seeded. ReadSecretSetting returns a value
 * with an ok flag and a problem text; on refusal the value is empty and the text names the setting
 * without revealing what was found. SeedSecretSettings copies absent settings from the shipped
 * file into a user's file, and the tests compare the outcome by reading both. The last test
 * searches the program's sources to make sure that the shipped values live in the settings file
 * alone.
 */
#include "crypto/SecretSettings.h"
#include "CryptoTestUtil.h"
#include "core/FormatMasks.h"
#include "crypto/KeyRecord.h"
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace crypto_test;
using crypto::Secret;

namespace {

// The record's masks are kept in two places so that this library links alone; they must agree.
static_assert(crypto::kKeyWordMask == core::kKeyWordMask);
static_assert(crypto::kKeyByteMask == core::kKeyByteMask);

// The directory comes from a macro set by the build, so the tests read the real shipped file and
// not a copy.
const std::string kShipped = std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini";

TEST(SecretSettingsTest, MissingFileKeyOrValueIsRefusedWithItsName) {
    TempDir dir;
    dir.Write("prog.ini", "[Crypto]\nUsrFileKey=00112233445566778899aabbccddeeff\n");
    dir.Write("empty.ini", "[Crypto]\nKeyFileDefaultKey=\n");
    // Four ways for a value to be absent: no file name, no such file, a file without this key, and
    // a key with nothing after the equals sign. They all have to end in the same kind of refusal.
    for (const std::string& file :
         {std::string(), dir.File("none.ini"), dir.File("prog.ini"), dir.File("empty.ini")}) {
        SCOPED_TRACE(file);
        const auto v = crypto::ReadSecretSetting(file, Secret::KeyFileDefaultKey);
        EXPECT_FALSE(v.ok);
        EXPECT_EQ(v.value, "");
        EXPECT_NE(v.problem.find("[Crypto] KeyFileDefaultKey"), std::string::npos) << v.problem;
        // The message also states the required form, so that a user can repair the file from the
        // text alone.
        EXPECT_NE(v.problem.find("20 ASCII characters"), std::string::npos) << v.problem;
    }
}

TEST(SecretSettingsTest, FileValueOfTheRightFormIsTaken) {
    TempDir dir;
    dir.Write("prog.ini", "[Crypto]\nUsrFileKey=00112233445566778899aabbccddeeff\n"
                          "KeyFileDefaultKey=ABCDEFGHIJKLMNOPQRST\nMakerServicePwd=Wartung\n");
    const std::string ini = dir.File("prog.ini");
    EXPECT_EQ(crypto::ReadSecretSetting(ini, Secret::UsrFileKey).value, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(crypto::ReadSecretSetting(ini, Secret::KeyFileDefaultKey).value, "ABCDEFGHIJKLMNOPQRST");
    const auto pwd = crypto::ReadSecretSetting(ini, Secret::MakerServicePwd);
    EXPECT_EQ(pwd.value, "Wartung");
    EXPECT_TRUE(pwd.ok);
    EXPECT_EQ(pwd.problem, "");
}

TEST(SecretSettingsTest, MalformedValueIsRefusedWithoutBeingShown) {
    TempDir dir;
    // Each value breaks its form by length: 4 characters for a 32-digit key, 8 for a 20-character
    // key, and 21 for a password, one more than allowed.
    dir.Write("prog.ini", "[Crypto]\nBuiltInServerKey=7b04\nKeyFileDefaultKey=SHORTKEY\n"
                          "MakerServicePwd=123456789012345678901\n");
    const std::string ini = dir.File("prog.ini");
    const std::pair<Secret, const char*> cases[] = {{Secret::BuiltInServerKey, "7b04"},
                                                    {Secret::KeyFileDefaultKey, "SHORTKEY"},
                                                    {Secret::MakerServicePwd, "123456789012345678901"}};
    for (const auto& [s, value] : cases) {
        const auto v = crypto::ReadSecretSetting(ini, s);
        const std::string key = "[Crypto] " + std::string(crypto::SecretInfo(s).key);
        EXPECT_FALSE(v.ok) << key;
        EXPECT_EQ(v.value, "") << key;
        EXPECT_NE(v.problem.find(key), std::string::npos) << v.problem;
        // The length found is reported in place of the value: "SHORTKEY" gives "8 characters".
        EXPECT_NE(v.problem.find(std::to_string(std::string(value).size()) + " characters"),
                  std::string::npos)
            << v.problem;
        EXPECT_EQ(v.problem.find(value), std::string::npos) << "the value itself is shown: " << v.problem;
    }
}

// The values that files already written, installed devices and the central server rely on: the
// shipped settings file carries them, each of its setting's form.
TEST(SecretSettingsTest, ShippedSettingsCarryTheValuesFilesAndDevicesRelyOn) {
    const std::pair<Secret, const char*> expected[] = {
        {Secret::BuiltInServerKey, "7b13cb973e162f5d4422a7330ca79876"},
        {Secret::UsrFileKey, "3c14173ca5239c2a26e4a3f279087d28"},
        {Secret::KeyFileDefaultKey, "QWPZKVNYUXCTRMOGAILE"},
        {Secret::MakerServicePwd, "QEV"},
        {Secret::NewCfgServicePwd, "XJW"},
    };
    // A failure names the setting through SecretInfo, since the enumerator itself would print as
    // nothing useful.
    for (const auto& [s, value] : expected) {
        const auto v = crypto::ReadSecretSetting(kShipped, s);
        EXPECT_TRUE(v.ok) << v.problem;
        EXPECT_EQ(v.value, value) << crypto::SecretInfo(s).key;
    }
}

TEST(SecretSettingsTest, SeedingTakesMissingValuesFromTheShippedFileAndKeepsTheUsers) {
    TempDir dir;
    dir.Write("user.ini", "[Crypto]\nMakerServicePwd=Eigen\nKeyFileDefaultKey=KAPUTT\n");
    const std::string ini = dir.File("user.ini");
    // Of the five settings the user's file already has two, so three are taken over. The malformed
    // default key counts as present: seeding fills gaps and does not repair or overwrite.
    EXPECT_EQ(crypto::SeedSecretSettings(ini, kShipped), 3);
    EXPECT_EQ(crypto::ReadSecretSetting(ini, Secret::MakerServicePwd).value, "Eigen");
    EXPECT_FALSE(crypto::ReadSecretSetting(ini, Secret::KeyFileDefaultKey).ok) << "a malformed value stays";
    EXPECT_EQ(crypto::ReadSecretSetting(ini, Secret::UsrFileKey).value,
              crypto::ReadSecretSetting(kShipped, Secret::UsrFileKey).value);
    // A second run finds no gaps, so seeding can be repeated without changing the file.
    EXPECT_EQ(crypto::SeedSecretSettings(ini, kShipped), 0) << "nothing left to take";
    EXPECT_EQ(crypto::SeedSecretSettings(ini, dir.File("none.ini")), 0);
}

// The program carries none of the values: no source file holds a shipped key or, as a text,
// a shipped password.
TEST(SecretSettingsTest, NoSourceFileHoldsAShippedValue) {
    std::vector<std::string> needles;
    for (const auto& info : crypto::kSecretSettings) {
        const auto v = crypto::ReadSecretSetting(kShipped, info.secret);
        // Stops the test here because a refused value is empty, and an empty search text would be
        // found in every file.
        ASSERT_TRUE(v.ok) << v.problem;
        // Passwords are short enough to turn up inside ordinary identifiers, so they are searched
        // for with their quotes, as a string literal. The long keys are searched for bare, which
        // also finds them inside a longer literal or a comment.
        needles.push_back(info.form == crypto::SecretForm::Password20 ? "\"" + v.value + "\"" : v.value);
    }
    int files = 0;
    // Only the src tree is searched; the tests, this one included, do contain the shipped values.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(ORVELL_SOURCE_DIR) + "/src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Reads the whole file at once, so a value is found wherever it stands.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ++files;
        for (const std::string& needle : needles)
            EXPECT_EQ(text.find(needle), std::string::npos) << entry.path() << " holds a shipped secret";
    }
    // Guards against an empty pass: if the path led to a nearly empty directory, the search would
    // find nothing and prove nothing.
    EXPECT_GT(files, 100);
}

} // namespace
