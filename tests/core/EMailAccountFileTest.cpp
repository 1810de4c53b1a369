// The e-mail account file: entries written per named record and read back into the free
// records, the rest of the file kept, and damaged files refused whole.
#include "CoreFixture.h"

#include "core/EMailAccountFile.h"
#include "record/CfgEMailKonto.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A stand-in protection: "P:" and the password reversed; "P:" with "!" in it never decodes.
class TReverseCodec : public mailfile::TPasswordCodec {
public:
    // The result is predictable, so tests can look for it in the file: "s3cret" becomes
    // "P:terc3s". With failProtect set no value comes back, which the save has to treat as an
    // error.
    std::optional<std::string> Protect(std::string_view password) const override {
        if (failProtect) return std::nullopt;
        return "P:" + std::string(password.rbegin(), password.rend());
    }
    // A value shorter than two characters compares unequal and counts as plain text.
    bool IsProtected(std::string_view value) const override { return value.substr(0, 2) == "P:"; }
    // Only for values IsProtected accepts: remove_prefix(2) needs at least two characters. "P:dlo"
    // gives "old", and a "!" stands for a value that is marked as protected but cannot be decoded.
    std::optional<std::string> Reveal(std::string_view value) const override {
        if (value.find('!') != std::string_view::npos) return std::nullopt;
        value.remove_prefix(2);
        return std::string(value.rbegin(), value.rend());
    }
    // Tests switch this between calls to make the next save fail or succeed.
    bool failProtect = false;
};

class EMailAccountFileTest : public core_tests::CoreTest {
protected:
    // Fills record n as an account in use. Name and address derive from the name, so records stay
    // distinguishable after a load.
    void Account(int n, const char* name, const char* pwd = "geheim") {
        TCfgEMailKonto& k = rec[n];
        k.Aktiv = 1;
        rtl::ToRecordText(k.Bez, name);
        rtl::ToRecordText(k.Adr, std::string(name) + "@example.org");
        rtl::ToRecordText(k.Abs, "smtp.example.org");
        rtl::ToRecordText(k.AbsPort, "587");
        rtl::ToRecordText(k.User, "user" + std::to_string(n));
        rtl::ToRecordText(k.Pwd, pwd);
    }
    // Builds the six file lines of entry n. The default password is "geheim" in the codec's form.
    // Server, port and user differ from those Account writes, so the two sources are not alike.
    static std::string Entry(int n, const char* name, const char* pwd = "P:miehteg") {
        const std::string i = std::to_string(n);
        return "EditBez" + i + "=" + name + "\r\nEditAdr" + i + "=" + name + "@example.org\r\nEditAbs" + i +
               "=mail.example.org\r\nEditAbsPort" + i + "=25\r\nEditUser" + i + "=u" + i + "\r\nEditPwd" + i +
               "=" + pwd + "\r\n";
    }
    std::string File() const { return dir + mailfile::kFileName; }
    std::string Bez(int n) const { return rtl::FromRecordText(rec[n].Bez); }

    // Zeroed records are free ones: Aktiv is 0 and the name is empty.
    TCfgEMailKonto rec[8] = {};
    TReverseCodec codec;
};

TEST_F(EMailAccountFileTest, SavedAccountsReadBackIntoAFreshConfiguration) {
    Account(0, "Office", "s3cret");
    Account(3, "Störung", "pw");
    // Entry 5 belongs to record 5, which has no name in this test. It and the foreign section must
    // survive the save, and the entry is loaded later with its password revealed.
    WriteFile(mailfile::kFileName, "[Other]\r\nKeep=1\r\n[E_Mail]\r\nEditBez5=Old\r\nEditPwd5=P:dlo\r\n");
    const auto saved = mailfile::SaveAccounts(File(), rec, codec);
    ASSERT_TRUE(saved.ok) << saved.problem;
    const std::string text = ReadFile(File());
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << "no password in the clear";
    EXPECT_NE(text.find("EditPwd0=P:terc3s"), std::string::npos) << text;
    EXPECT_NE(text.find("Keep=1"), std::string::npos) << "other sections stay";
    EXPECT_NE(text.find("EditBez5=Old"), std::string::npos) << "an entry of a record without a name stays";
    EXPECT_NE(text.find(rtl::Utf8ToCp1252("EditBez3=Störung")), std::string::npos) << "8-bit text";
    // No file with the added ".new" ending may be left beside the account file once the save has
    // succeeded.
    EXPECT_FALSE(rtl::FileExists(File() + ".new"));

    TCfgEMailKonto fresh[8] = {};
    const auto loaded = mailfile::LoadAccounts(File(), fresh, codec);
    ASSERT_TRUE(loaded.ok) << loaded.problem;
    EXPECT_EQ(loaded.loaded, 3);
    // Entries 0, 3 and 5 into records 0, 1 and 2: each into the lowest free one.
    EXPECT_EQ(rtl::FromRecordText(fresh[0].Pwd), "s3cret");
    // The comparison covers every byte, also those behind the text ends. It holds because both
    // records started zeroed, so a load that left stray bytes or missed a field would fail here.
    EXPECT_EQ(std::memcmp(&fresh[0], &rec[0], sizeof rec[0]), 0);
    EXPECT_EQ(rtl::FromRecordText(fresh[1].Bez), "Störung");
    EXPECT_EQ(rtl::FromRecordText(fresh[2].Bez), "Old");
    EXPECT_EQ(rtl::FromRecordText(fresh[2].Pwd), "old");
    EXPECT_EQ(fresh[2].AbsPort[0], '\0') << "a missing key reads as empty";
    EXPECT_EQ(std::uint32_t{fresh[3].Aktiv}, 0u);
}

// Records already in use keep their contents, and entries go to the lowest free record rather than
// to the one of their own number.
TEST_F(EMailAccountFileTest, LoadingFillsOnlyFreeRecords) {
    struct Case {
        std::vector<int> defined;
        std::vector<int> entries;
        std::vector<std::pair<int, std::string>> expected; // record, name
    };
    // In the first case File0 and File1 share their numbers with records in use and turn up
    // nowhere: File2 and File3 take records 2 and 3, and record 4 stays empty. In the last case
    // entry 2 lands in record 0, so record 2 stays empty.
    const Case cases[] = {
        {{0, 1}, {0, 1, 2, 3}, {{0, "Mine0"}, {1, "Mine1"}, {2, "File2"}, {3, "File3"}, {4, ""}}},
        {{0, 2}, {1, 3}, {{0, "Mine0"}, {1, "File1"}, {2, "Mine2"}, {3, "File3"}}},
        {{1}, {2}, {{0, "File2"}, {1, "Mine1"}, {2, ""}}},
    };
    for (const Case& c : cases) {
        // The fixture's records live through the whole loop, so accounts of the case before would
        // otherwise occupy them.
        for (auto& k : rec)
            k = TCfgEMailKonto{};
        std::string file = "[E_Mail]\r\n";
        for (int n : c.defined)
            Account(n, ("Mine" + std::to_string(n)).c_str());
        for (int n : c.entries)
            file += Entry(n, ("File" + std::to_string(n)).c_str());
        WriteFile(mailfile::kFileName, file);
        const auto r = mailfile::LoadAccounts(File(), rec, codec);
        ASSERT_TRUE(r.ok) << r.problem;
        for (const auto& [n, name] : c.expected) {
            EXPECT_EQ(Bez(n), name) << "record " << n;
            EXPECT_EQ(std::uint32_t{rec[n].Aktiv}, name.empty() ? 0u : 1u) << "record " << n;
        }
    }
}

TEST_F(EMailAccountFileTest, PlainPasswordsOfOlderFilesLoadAsTheyAre) {
    // "klartext" lacks the "P:" mark and is taken as it stands. Entry 1 has an address but no
    // name, so it neither fails the load nor counts.
    WriteFile(mailfile::kFileName, "[E_Mail]\r\n" + Entry(0, "Plain", "klartext") + "EditAdr1=x@y.z\r\n");
    const auto r = mailfile::LoadAccounts(File(), rec, codec);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_EQ(r.loaded, 1) << "an entry without a name is skipped";
    EXPECT_EQ(rtl::FromRecordText(rec[0].Pwd), "klartext");
}

TEST_F(EMailAccountFileTest, DamagedFilesAreRefusedWholeAndChangeNoRecord) {
    const std::string good = Entry(0, "Good");
    // Each body starts with a valid entry 0, so a loader that stored entries while still checking
    // would leave a trace in record 0. The bad values lie just past a limit where there is one: 31
    // characters for a name of 30, 21 for a password of 20. The NUL is added as a counted string
    // because a literal would end at it.
    const std::pair<std::string, const char*> cases[] = {
        {good + Entry(1, "Bad", "P:xx!yy"), "does not decode"},
        {good + "EditBez1=" + std::string(31, 'n') + "\r\n", "longer than 30"},
        {good + Entry(1, "Long", ("P:" + std::string(21, 'p')).c_str()), "EditPwd1 is longer than 20"},
        {good + "EditBez1=Port\r\nEditAbsPort1=70000\r\n", "port"},
        {good + "EditBez1=Port\r\nEditAbsPort1=**\r\n", "port"},
        {good + "EditBez1=Bin\r\nEditUser1=a" + std::string(1, '\0') + "b\r\n", "no text file"},
    };
    for (const auto& [body, problem] : cases) {
        WriteFile(mailfile::kFileName, "[E_Mail]\r\n" + body);
        for (auto& k : rec)
            k = TCfgEMailKonto{};
        // The refusal has to name the problem and the file, leave record 0 unused and not repeat
        // the undecodable password text in its message.
        const auto r = mailfile::LoadAccounts(File(), rec, codec);
        EXPECT_FALSE(r.ok) << problem;
        EXPECT_NE(r.problem.find(problem), std::string::npos) << r.problem;
        EXPECT_NE(r.problem.find(mailfile::kFileName), std::string::npos) << r.problem;
        EXPECT_EQ(std::uint32_t{rec[0].Aktiv}, 0u) << "nothing loaded: " << problem;
        EXPECT_EQ(r.problem.find("xx!yy"), std::string::npos) << "the value itself is not shown";
    }
}

TEST_F(EMailAccountFileTest, MissingFileLoadsNothingAndIsCreatedBySaving) {
    // A file that does not exist is no error: the load succeeds with a count of zero.
    auto r = mailfile::LoadAccounts(File(), rec, codec);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.loaded, 0);
    Account(2, "Neu");
    r = mailfile::SaveAccounts(File(), rec, codec);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_NE(ReadFile(File()).find("EditBez2=Neu"), std::string::npos);
}

// Protection that fails must leave the existing file byte for byte as it was, not with a
// half-written or emptied entry.
TEST_F(EMailAccountFileTest, APasswordThatCannotBeProtectedWritesNothing) {
    WriteFile(mailfile::kFileName, "[E_Mail]\r\nEditBez0=Before\r\n");
    Account(0, "After");
    codec.failProtect = true;
    const auto r = mailfile::SaveAccounts(File(), rec, codec);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ReadFile(File()), "[E_Mail]\r\nEditBez0=Before\r\n");
    // An unwritable place is told, not taken for success.
    codec.failProtect = false;
    // The codec works again here, so the refusal can only come from the folder that does not
    // exist.
    EXPECT_FALSE(mailfile::SaveAccounts(dir + "missing/folder/" + mailfile::kFileName, rec, codec).ok);
}

} // namespace
