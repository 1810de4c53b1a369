// The address file: its bytes against OpenSSL, the round trip, the replacement rules, and
// damaged or foreign files refused instead of read as empty.
#include "crypto/UsrFile.h"
#include "CryptoTestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace crypto_test;

namespace usrfiletest {

// A key of the tests' own; the shipped one stays in the settings file.
const Bytes kKey = FromHex("00112233445566778899aabbccddeeff");
// Any key other than the first would do: it stands for a file written under another setting.
const Bytes kOtherKey = FromHex("ffeeddccbbaa99887766554433221100");

// A file that cannot be opened gives an empty result, just like an empty file, so callers first
// assert that the write succeeded.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// For a one-digit number the text has 51 characters: 4 + 8 + 4 + 32 and three separators. With its
// end byte it takes four cipher blocks, 64 bytes.
std::string Entry(int n) {
    return "pwd" + std::to_string(n) + ";10.0.0." + std::to_string(n) +
           ";4712;0123456789ABCDEF0123456789ABCDEF";
}

/// An entry of the greatest length: 19 + 24 + 5 + 32 characters and three ";".
std::string LongEntry(int n) {
    std::string pwd = "P" + std::to_string(n);
    pwd.resize(19, 'x');
    std::string addr(24, 'a');
    return pwd + ";" + addr + ";65535;" + std::string(32, 'F');
}

class UsrFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("OrvellExtHlpDsk.usr");
};

TEST_F(UsrFileTest, EachEntryIsItsTextWithAnEndByteZeroFilledAndEcbEnciphered) {
    crypto::UsrEntries entries;
    entries[0] = "abc;srv.example;4711;00FF";    // 25 + 1 bytes: two blocks
    entries[1] = "p;h;1;" + std::string(9, 'A'); // 15 + 1 bytes: exactly one block
    ASSERT_TRUE(crypto::WriteUsrFile(path, kKey.data(), entries));
    const Bytes file = ReadAll(path);
    ASSERT_EQ(file.size(), 48u);
    // OpenSSL deciphers the file here, so a mistake that the tested code makes alike in both
    // directions cannot hide behind a successful round trip.
    const Bytes plain = OpenSslAes128(false, kKey, {}, file);
    Bytes expected(48, 0);
    std::copy(entries[0].begin(), entries[0].end(), expected.begin());
    // The first entry fills bytes 0 to 31, so the second starts at 32. An entry begins on a block
    // boundary, which is how the list can be taken apart again.
    std::copy(entries[1].begin(), entries[1].end(), expected.begin() + 32);
    EXPECT_EQ(plain, expected);

    const crypto::UsrFileContent back = crypto::ReadUsrFile(path, kKey.data());
    EXPECT_EQ(back.state, crypto::UsrFileState::Read);
    EXPECT_EQ(back.entries, entries);
}

TEST_F(UsrFileTest, TenLongestEntriesMake960BytesAndReadBackWhole) {
    crypto::UsrEntries entries;
    for (int i = 0; i < 10; ++i)
        entries[static_cast<std::size_t>(i)] = LongEntry(i);
    ASSERT_EQ(entries[0].size(), 83u);
    ASSERT_TRUE(crypto::WriteUsrFile(path, kKey.data(), entries));
    // 83 characters and the end byte make 84, rounded up to six blocks or 96 bytes, times ten
    // entries.
    EXPECT_EQ(ReadAll(path).size(), 960u);
    EXPECT_EQ(crypto::ReadUsrFile(path, kKey.data()).entries, entries);
}

TEST_F(UsrFileTest, NoEntriesWriteAnEmptyFileAndAMissingOrEmptyFileReadsAsNoFile) {
    // A missing file and an empty one share a state that differs from Damaged, so a caller can
    // start with an empty list in both cases.
    EXPECT_EQ(crypto::ReadUsrFile(path, kKey.data()).state, crypto::UsrFileState::NoFile);
    ASSERT_TRUE(crypto::WriteUsrFile(path, kKey.data(), {}));
    EXPECT_EQ(ReadAll(path).size(), 0u);
    EXPECT_EQ(crypto::ReadUsrFile(path, kKey.data()).state, crypto::UsrFileState::NoFile);
}

// An empty first entry is a block of zeros; the entries after it are read and written back.
TEST_F(UsrFileTest, AnEmptyFirstEntryIsABlockOfZerosAndKeepsTheEntriesAfterIt) {
    crypto::UsrEntries entries;
    entries[1] = Entry(2);
    ASSERT_TRUE(crypto::WriteUsrFile(path, kKey.data(), entries));
    const Bytes file = ReadAll(path);
    // The empty first entry costs one block and the second four. The eight empty places after them
    // write nothing.
    ASSERT_EQ(file.size(), 16u + 64u);
    const Bytes plain = OpenSslAes128(false, kKey, {}, file);
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 16), Bytes(16, 0));
    const crypto::UsrFileContent back = crypto::ReadUsrFile(path, kKey.data());
    EXPECT_EQ(back.state, crypto::UsrFileState::Read);
    EXPECT_EQ(back.entries, entries);
    EXPECT_EQ(crypto::FindUsrEntry(back.entries, "pwd2", "10.0.0.2", "4712"), -1) << "the list ends at its empty entry";
}

TEST_F(UsrFileTest, FilesOfAnotherKeyOrDamagedAreRefusedNotReadAsEmpty) {
    crypto::UsrEntries entries;
    entries[0] = Entry(1);
    entries[1] = Entry(2);
    const std::string good = crypto::EncipherUsrEntries(entries, kKey.data());
    ASSERT_EQ(good.size(), 128u); // two entries of 51 characters
    std::string flipped = good;
    // Byte 20 lies in the second block, inside the first entry. Under ECB the change garbles that
    // whole block and leaves the others intact, so the damage has to be noticed from the text
    // itself.
    flipped[20] = static_cast<char>(flipped[20] ^ 0x01);
    // A fill byte that is not zero, enciphered under the right key.
    Bytes badFill(64, 0);
    const std::string e = Entry(1);
    std::copy(e.begin(), e.end(), badFill.begin());
    // The text ends at byte 50 and its end byte is 51, so byte 63 is the last of the fill.
    badFill[63] = 'x';
    const Bytes badFillFile = OpenSslAes128(true, kKey, {}, badFill);
    // Fields past their limits, enciphered under the right key.
    auto cipherOf = [](const std::string& text) {
        Bytes plain(text.begin(), text.end());
        // Always leaves room for at least one zero: 15 characters give 16 bytes, but 16 characters
        // give 32.
        plain.resize((plain.size() / 16 + 1) * 16, 0);
        const Bytes c = OpenSslAes128(true, kKey, {}, plain);
        return std::string(c.begin(), c.end());
    };
    // The eleven entries are well formed one by one, so the refusal can come only from their
    // number, one above the ten places of the list.
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += cipherOf(Entry(i));

    // Apart from the first case the right key is used, so those files decipher as intended and
    // fail on their contents or length. The cut at 120 leaves seven whole blocks and half of an
    // eighth.
    const struct {
        const char* what;
        std::string bytes;
        const Bytes* key;
    } cases[] = {
        {"another key", good, &kOtherKey},
        {"a changed byte", flipped, &kKey},
        {"cut inside a block", good.substr(0, 120), &kKey},
        {"a fill byte not zero", std::string(badFillFile.begin(), badFillFile.end()), &kKey},
        {"password of 20 characters", cipherOf(std::string(20, 'p') + ";h;1;AB"), &kKey},
        {"address of 25 characters", cipherOf("p;" + std::string(25, 'h') + ";1;AB"), &kKey},
        {"port not digits", cipherOf("p;h;47a1;AB"), &kKey},
        {"key of 33 digits", cipherOf("p;h;1;" + std::string(33, 'A')), &kKey},
        {"key not hexadecimal", cipherOf("p;h;1;XYZ"), &kKey},
        {"three fields", cipherOf("p;h;1"), &kKey},
        {"eleven entries", eleven, &kKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("OrvellExtHlpDsk.usr", c.bytes);
        const crypto::UsrFileContent read = crypto::ReadUsrFile(path, c.key->data());
        EXPECT_EQ(read.state, crypto::UsrFileState::Damaged);
        EXPECT_NE(read.problem.find("OrvellExtHlpDsk.usr"), std::string::npos);
        // The cut file and the one with eleven entries begin with a good entry, and still nothing
        // of it is handed out.
        EXPECT_TRUE(read.entries[0].empty());
    }
}

TEST(UsrEntryTest, SplitTakesEverythingAfterTheThirdSemicolonAsTheKey) {
    const crypto::UsrFields f = crypto::SplitUsrEntry("pw;addr;123;AB;CD");
    EXPECT_EQ(f.password, "pw");
    EXPECT_EQ(f.address, "addr");
    EXPECT_EQ(f.port, "123");
    EXPECT_EQ(f.key, "AB;CD");
    EXPECT_EQ(crypto::JoinUsrEntry({"a", "b", "1", "FF"}), "a;b;1;FF");
    // A text without separators is not an error for the split; it becomes the password. Checking
    // the number of fields is left to the reading of the file.
    EXPECT_EQ(crypto::SplitUsrEntry("only").password, "only");
}

TEST(UsrEntryTest, StoreReplacesTheSamePasswordFillsFreePlacesThenWrapsAtCntPos) {
    crypto::UsrEntries entries;
    int cnt = 0;
    EXPECT_EQ(crypto::StoreUsrEntry(entries, "a;h1;1;AA", cnt), 0);
    EXPECT_EQ(crypto::StoreUsrEntry(entries, "b;h1;1;BB", cnt), 1);
    // The same password with a new address replaces its entry.
    EXPECT_EQ(crypto::StoreUsrEntry(entries, "a;h2;1;CC", cnt), 0);
    EXPECT_EQ(entries[0], "a;h2;1;CC");
    EXPECT_TRUE(entries[2].empty());
    for (int i = 2; i < 10; ++i)
        crypto::StoreUsrEntry(entries, "p" + std::to_string(i) + ";h;1;AA", cnt);
    // Filling free places and replacing an entry of the same password both leave the position
    // alone. It moves on only when a full list forces an entry out.
    EXPECT_EQ(cnt, 0);
    // The eleventh, twelfth ... password replace entry CntPos + 1 and the ones after it.
    cnt = 8;
    // Position 8 is used first and then advanced to 9. After place 9 it wraps to 0, so the three
    // new passwords land in places 8, 9 and 0.
    EXPECT_EQ(crypto::StoreUsrEntry(entries, "x;h;1;AA", cnt), 8);
    EXPECT_EQ(cnt, 9);
    EXPECT_EQ(crypto::StoreUsrEntry(entries, "y;h;1;AA", cnt), 9);
    EXPECT_EQ(cnt, 0);
    EXPECT_EQ(crypto::StoreUsrEntry(entries, "z;h;1;AA", cnt), 0);
    EXPECT_EQ(cnt, 1);
    // A stored position outside 0 to 9 counts as 0.
    cnt = 42;
    EXPECT_EQ(crypto::StoreUsrEntry(entries, "w;h;1;AA", cnt), 0);
    EXPECT_EQ(cnt, 1);
}

TEST(UsrEntryTest, FindNeedsPasswordAddressAndPortExactlyAndStopsAtTheFirstFree) {
    crypto::UsrEntries entries;
    entries[0] = "a;h;1;AA";
    entries[2] = "c;h;1;CC"; // behind a free place: never found
    EXPECT_EQ(crypto::FindUsrEntry(entries, "a", "h", "1"), 0);
    EXPECT_EQ(crypto::FindUsrEntry(entries, "a", "h", "2"), -1);
    // The comparison is case sensitive: a capital A does not find the entry stored with a small
    // one.
    EXPECT_EQ(crypto::FindUsrEntry(entries, "A", "h", "1"), -1);
    EXPECT_EQ(crypto::FindUsrEntry(entries, "c", "h", "1"), -1);
}

TEST_F(UsrFileTest, WriteRefusesAFieldPastItsLimitAndLeavesTheFileAsItWas) {
    crypto::UsrEntries entries;
    entries[0] = Entry(1);
    ASSERT_TRUE(crypto::WriteUsrFile(path, kKey.data(), entries));
    const Bytes before = ReadAll(path);
    // An address of 30 characters exceeds the limit of 24. The first entry is still valid, so a
    // writer that checked while writing would already have changed the file.
    entries[1] = "p;" + std::string(30, 'h') + ";1;AA";
    std::string error;
    EXPECT_FALSE(crypto::WriteUsrFile(path, kKey.data(), entries, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(UsrFileTest, KeyComesFromTheCryptoSettingAndAMissingOrMalformedOneIsRefused) {
    std::uint8_t key[16] = {};
    std::string problem;
    dir.Write("a.ini", "[Crypto]\nUsrFileKey=00112233445566778899AABBCCDDEEFF\n");
    ASSERT_TRUE(crypto::ReadUsrFileKey(dir.File("a.ini"), key, problem));
    // The setting has capital hexadecimal digits and the expected key was given in small ones, so
    // both must read alike.
    EXPECT_EQ(Bytes(key, key + 16), kKey);
    dir.Write("b.ini", "[Crypto]\nUsrFileKey=0011\n");
    // Two bytes are too few for a key of 16, and the message has to name the setting so that the
    // user can find it.
    EXPECT_FALSE(crypto::ReadUsrFileKey(dir.File("b.ini"), key, problem));
    EXPECT_NE(problem.find("UsrFileKey"), std::string::npos);
    EXPECT_FALSE(crypto::ReadUsrFileKey(dir.File("none.ini"), key, problem));
}

} // namespace usrfiletest
