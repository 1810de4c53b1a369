/*
 * Checks the reading and writing of INI files, comparing the exact bytes on disk as well as the
 * values returned. Text goes in and out as UTF-8, while the file stays in cp1252 unless it starts
 * with a byte order mark. Three ways of reading, through an object, for one key and as a walk over
 * the whole content, have to agree even on damaged input. Writes may touch only the lines they
 * concern, and a refused or failed write must change neither the file nor what the object reads.
 * The last tests share one file between several objects and threads.
 */
#include "rtl/IniFile.h"
#include "rtl/Cp1252.h"

#include "rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

using namespace rtl;
using rtltest::TempFolder;

namespace {

// cp1252 on disk, CRLF, with the habits of hand-edited settings files.
const std::string kSettings = "; Settings of the program\r\n"
                              "[system]\r\n"
                              "SoAktiv =1\r\n"
                              "  Name = \"Zentrale Nord\" \r\n"
                              "Gr\xFCn=ja\r\n"
                              "Leer=\r\n"
                              "Hex=0x1F\r\n"
                              "Dollar=$ff\r\n"
                              "Neg=-12\r\n"
                              "Bad=12abc\r\n"
                              "Big=99999999999\r\n"
                              "\r\n"
                              "; the link\r\n"
                              "[Other]\r\n"
                              "SoAktiv=2\r\n";

// Google Test builds a new fixture for each test, so every test starts with its own folder and an
// unchanged copy of the settings. Bytes() returns the raw file, which lets a test see line ends,
// blanks and cp1252 bytes that the reader would hide.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { tmp.Write("settings.ini", kSettings); }
    std::string Path() const { return tmp / "settings.ini"; }
    std::string Bytes() const { return tmp.Read("settings.ini"); }

    TempFolder tmp;
};

TEST_F(IniFileTest, KeysAndSectionsMatchWithoutBlanksAndCase) {
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("System", "SoAktiv", "-"), "1");
    EXPECT_EQ(ini.ReadString(" SYSTEM\t", "soaktiv ", "-"), "1");
    // The key is passed as UTF-8 and in capitals, while the file has the single byte 0xFC for "ü".
    // The match needs the conversion first and then a comparison without case that also covers
    // umlauts.
    EXPECT_EQ(ini.ReadString("System", "GRÜN", "-"), "ja");
    // The line has blanks before the key, around the equals sign and after the closing quote. They
    // all go, together with the quotes, but the blank inside the value stays.
    EXPECT_EQ(ini.ReadString("System", "Name", "-"), "Zentrale Nord");
    EXPECT_EQ(ini.ReadString("other", "SoAktiv", "-"), "2");
    EXPECT_EQ(ini.FileName(), Path());
}

// ReadOneString gets by without an object, so it could drift away from ReadString. The list covers
// an empty value, a key that only another section has and a section that does not exist.
TEST_F(IniFileTest, OneKeyReadsAsTheWholeFileReadsIt) {
    const TIniFile ini(Path());
    for (const auto& [section, key] : std::vector<std::pair<std::string, std::string>>{
             {"system", "SoAktiv"}, {" OTHER ", "soaktiv"}, {"System", "name"}, {"system", "GRÜN"},
             {"system", "Leer"}, {"system", "Hex"}, {"Other", "Name"}, {"None", "SoAktiv"}})
        EXPECT_EQ(TIniFile::ReadOneString(Path(), section, key, "<default>"), ini.ReadString(section, key, "<default>"))
            << section << " " << key;
    EXPECT_EQ(TIniFile::ReadOneString(tmp / "missing.ini", "system", "SoAktiv", "<default>"), "<default>");
}

TEST_F(IniFileTest, TheWholeFileWalkSeesWhatTheListsShow) {
    // Hidden copies of a section and of a key besides the settings.
    tmp.Write("settings.ini", kSettings + "[SYSTEM]\r\nExtra=1\r\n[Other]\r\nsoaktiv=hidden\r\nMore=3\r\n");
    const TIniFile ini(Path());
    std::vector<std::tuple<std::string, std::string, std::string>> listed, walked;
    for (const std::string& section : ini.ReadSections())
        for (const auto& [key, value] : ini.ReadSectionValues(section))
            listed.emplace_back(section, key, value);
    // The walk takes the content of the file, not its path.
    TIniFile::ForEachValue(Bytes(), [&](const std::string& section, const std::string& key, std::string value) {
        walked.emplace_back(section, key, std::move(value));
    });
    EXPECT_EQ(walked, listed);
    // Nine keys from [system] and one from [Other] make ten. Extra, the second soaktiv and More
    // stand in repeated sections, which are hidden from the walk and the lists alike. The fixed
    // count keeps the comparison above from passing on two empty lists.
    EXPECT_EQ(walked.size(), 10u);
}

TEST_F(IniFileTest, MissingKeysGiveTheDefaultButEmptyValuesDoNot) {
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("System", "Nothing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("NoSection", "SoAktiv", "dflt"), "dflt");
    // "Leer=" is present with an empty value, so the default must not replace it.
    EXPECT_EQ(ini.ReadString("System", "Leer", "dflt"), "");
    EXPECT_EQ(ini.ReadInteger("System", "Nothing", 42), 42);
    EXPECT_TRUE(ini.ReadBool("System", "Nothing", true));
}

// The default -7 appears nowhere in the file, so it shows clearly when a value was refused. 0x1F
// gives 16 + 15 = 31 and $ff gives 255. "12abc" is refused as a whole instead of being read as 12,
// and 99999999999 does not fit into an int.
TEST_F(IniFileTest, IntegersAreDecimalOrHexElseTheDefault) {
    TIniFile ini(Path());
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"SoAktiv", 1}, {"Hex", 31}, {"Dollar", 255}, {"Neg", -12},
                 {"Bad", -7},    {"Big", -7}, {"Name", -7},    {"Leer", -7}};
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadInteger("System", c.key, -7), c.expected) << c.key;
    EXPECT_TRUE(ini.ReadBool("System", "SoAktiv", false));
    EXPECT_FALSE(ini.ReadBool("System", "Bad", false));
}

TEST_F(IniFileTest, ListsKeysAndSectionsInFileOrder) {
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"system", "Other"}));
    const auto keys = ini.ReadSection("SYSTEM");
    // The names come back as the file spells them, converted to UTF-8, whatever case the section
    // was asked for in.
    EXPECT_EQ(keys, (std::vector<std::string>{"SoAktiv", "Name", "Grün", "Leer", "Hex", "Dollar", "Neg",
                                              "Bad", "Big"}));
    const auto values = ini.ReadSectionValues("Other");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"SoAktiv", "2"}));
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    EXPECT_FALSE(ini.SectionExists("Missing"));
    EXPECT_TRUE(ini.ValueExists("system", "leer"));
    EXPECT_FALSE(ini.ValueExists("system", "Missing"));
}

TEST_F(IniFileTest, HiddenDuplicatesAreNotListed) {
    // K repeats k, and [a] repeats [A], so K=2 and x=1 cannot be reached by a read. The lists must
    // leave them out too, or they would show entries whose values no read returns.
    tmp.Write("dup.ini", "[A]\nk=1\nK=2\nj=3\n[a]\nx=1\n[B]\n");
    TIniFile ini(tmp / "dup.ini");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string>{"k", "j"}));
    EXPECT_EQ(ini.ReadSectionValues("A"),
              (std::vector<std::pair<std::string, std::string>>{{"k", "1"}, {"j", "3"}}));
    EXPECT_FALSE(ini.SectionExists("B")); // no keys, as the VCL counts it
}

TEST_F(IniFileTest, FileWithByteOrderMarkStaysUtf8) {
    tmp.Write("bom.ini", "\xEF\xBB\xBF[A]\nk=1\n");
    ASSERT_TRUE(TIniFile(tmp / "bom.ini").WriteString("A", "k", "Grün"));
    // Because of the mark the "ü" is written as the two bytes C3 BC. Without a mark it would be
    // the single byte FC, and the mark itself has to survive the rewrite.
    EXPECT_EQ(tmp.Read("bom.ini"), "\xEF\xBB\xBF[A]\nk=Gr\xC3\xBCn\n");
}

TEST_F(IniFileTest, ChangingAKeyRewritesOnlyItsValue) {
    TIniFile ini(Path());
    // The key is found in any case, but its spelling in the file and the blank before the equals
    // sign stay. Only the 1 becomes a 0.
    ASSERT_TRUE(ini.WriteString("SYSTEM", "soaktiv", "0"));
    ASSERT_TRUE(ini.WriteString("System", "Name", "Süd"));
    std::string expected = kSettings;
    expected.replace(expected.find("SoAktiv =1"), 10, "SoAktiv =0");
    // The 23 characters run from the N to the blank after the closing quote. The two blanks before
    // the key are not part of them and stay, while the old quotes and the last blank go with the
    // old value. The new text is split into two literals because the d would otherwise be read as
    // a further digit of the \xFC escape.
    expected.replace(expected.find("Name = \"Zentrale Nord\" "), 23,
                     "Name = S\xFC"
                     "d");
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(ini.ReadString("System", "Name", ""), "Süd");
}

TEST_F(IniFileTest, NewKeyGoesAfterTheLastKeyOfItsSectionAndNewSectionAtTheEnd) {
    TIniFile ini(Path());
    ASSERT_TRUE(ini.WriteInteger("System", "Neu", 5));
    ASSERT_TRUE(ini.WriteBool("Ände", "An", true));
    std::string expected = kSettings;
    // The + 2 steps over the line end of "Big=..." and lands before the empty line. The new key
    // thus joins its section instead of standing below the gap, next to the comment of the
    // following one.
    expected.insert(expected.find("\r\n\r\n; the link") + 2, "Neu=5\r\n");
    expected += "\r\n[\xC4nde]\r\nAn=1\r\n";
    EXPECT_EQ(Bytes(), expected);
    // A fresh object reads the new section back in another case, which shows that the byte C4 was
    // written as a proper "Ä".
    EXPECT_EQ(TIniFile(Path()).ReadInteger("ände", "an", 0), 1);
}

TEST_F(IniFileTest, LfFileWithoutFinalLineFeedKeepsItsStyle) {
    tmp.Write("lf.ini", "[A]\nk=1\n\n[B]\nx=1");
    TIniFile ini(tmp / "lf.ini");
    ASSERT_TRUE(ini.WriteString("B", "y", "2"));
    ASSERT_TRUE(ini.WriteString("A", "j", "3"));
    // The new lines end in LF like the rest. The last line had no line end, so one is put before
    // y=2 and none after it, and the file still ends without one.
    EXPECT_EQ(tmp.Read("lf.ini"), "[A]\nk=1\nj=3\n\n[B]\nx=1\ny=2");
}

// Erasing "a" takes [A] and the repeated [a]; otherwise the hidden second one would come to light.
// DeleteKey removes e=5 and e=6 for the same reason and leaves the header. The comment ";keep"
// goes because a key of its section follows it, while "; next" stands after the last key and stays
// for [C]. Deleting a key that does not exist counts as success.
TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveOnlyTheirLines) {
    tmp.Write(
        "e.ini",
        "[A]\r\na=1\r\n;keep\r\nb=2\r\n\r\n[B]\r\nc=3\r\n\r\n[a]\r\nd=4\r\n; next\r\n[C]\r\ne=5\r\ne=6\r\n");
    TIniFile ini(tmp / "e.ini");
    ASSERT_TRUE(ini.EraseSection("a"));
    ASSERT_TRUE(ini.DeleteKey("C", "E"));
    ASSERT_TRUE(ini.DeleteKey("C", "missing"));
    EXPECT_EQ(tmp.Read("e.ini"), "[B]\r\nc=3\r\n\r\n; next\r\n[C]\r\n");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(IniFileTest, WritesThatCouldNotBeReadBackAreRefused) {
    TIniFile ini(Path());
    // The first equals sign ends a key, so "a=b" would be read back as key "a". A blank key is
    // empty once trimmed, "]" would close the header early, and a line break would split the line.
    EXPECT_FALSE(ini.WriteString("System", "a=b", "x"));
    EXPECT_FALSE(ini.WriteString("System", " ", "x"));
    EXPECT_FALSE(ini.WriteString("Sys]tem", "k", "x"));
    EXPECT_FALSE(ini.WriteString("System", "k\nj", "x"));
    EXPECT_EQ(Bytes(), kSettings);
    // A line break in a value would start a new line in the file.
    ASSERT_TRUE(ini.WriteString("Other", "SoAktiv", "a\r\n[Evil]"));
    // CR and LF each become one blank, hence the two blanks in the expected value.
    EXPECT_EQ(ini.ReadString("Other", "SoAktiv", ""), "a  [Evil]");
    EXPECT_FALSE(ini.SectionExists("Evil"));
}

TEST_F(IniFileTest, SeveralKeysGoInOneWriteOrNotAtAll) {
    TIniFile ini(Path());
    // RudoHost is given twice. The last value wins, but the key keeps the place where it first
    // appeared.
    ASSERT_TRUE(ini.WriteStrings("Rudo", {{"RudoHost", "dial.local"}, {"Amt", "0"}, {"RudoHost", "h2"}}));
    EXPECT_EQ(Bytes(), kSettings + std::string("\r\n[Rudo]\r\nRudoHost=h2\r\nAmt=0\r\n"));
    // One key that cannot be written leaves the file, and what the object reads, as it was.
    const std::string before = Bytes();
    // The valid key comes first on purpose: Amt must not become 9 in the file or in memory before
    // "a=b" is refused.
    EXPECT_FALSE(ini.WriteStrings("Rudo", {{"Amt", "9"}, {"a=b", "x"}}));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(ini.ReadString("Rudo", "Amt", ""), "0");
    TIniFile missingFolder(tmp / "no-such-folder/settings.ini");
    EXPECT_FALSE(missingFolder.WriteStrings("A", {{"k", "v"}}));
    // The object must not go on reading a value that never reached the disk.
    EXPECT_EQ(missingFolder.ReadString("A", "k", "dflt"), "dflt");

    // Keys of several sections, an existing one among them.
    ASSERT_TRUE(ini.WriteStrings({{"GSM", "Rot", "30"}, {"Other", "SoAktiv", "3"}, {"GSM", "Gelb", "38"}}));
    std::string expected = before + "\r\n[GSM]\r\nRot=30\r\nGelb=38\r\n";
    // This text occurs once only, since the key in [system] has a blank before its equals sign.
    expected.replace(expected.find("SoAktiv=2"), 9, "SoAktiv=3");
    EXPECT_EQ(Bytes(), expected);
    EXPECT_FALSE(ini.WriteStrings({{"GSM", "Rot", "31"}, {"Bad]", "k", "v"}}));
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(ini.ReadString("GSM", "Rot", ""), "30");
}

TEST_F(IniFileTest, AWriteThatChangesNoLineLeavesTheFileAlone) {
    // Every write replaces the file, so an untouched file keeps its inode.
    auto inode = [this] {
        struct stat st {};
        return ::stat(Path().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const ino_t original = inode();
    TIniFile ini(Path());
    EXPECT_TRUE(ini.WriteString("system", "SoAktiv", "1"));
    EXPECT_TRUE(ini.WriteStrings({{"Other", "SoAktiv", "2"}, {"System", "Leer", ""}}));
    // The second entry takes back the first, so the final content equals the file. The decision to
    // write has to look at the result and not at the single steps.
    EXPECT_TRUE(ini.WriteStrings({{"Other", "SoAktiv", "5"}, {"Other", "SoAktiv", "2"}}));
    EXPECT_EQ(inode(), original);
    EXPECT_EQ(Bytes(), kSettings);
    ASSERT_TRUE(ini.WriteString("Other", "SoAktiv", "4"));
    EXPECT_NE(inode(), original);
}

TEST_F(IniFileTest, FailedWriteReturnsFalseAndChangesNothing) {
    TIniFile ini(tmp / "no-such-folder/settings.ini");
    EXPECT_FALSE(ini.WriteString("A", "k", "v"));
    EXPECT_EQ(ini.ReadString("A", "k", "dflt"), "dflt");
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsCreatedWithCrLf) {
    TIniFile ini(tmp / "new.ini");
    EXPECT_EQ(ini.ReadString("A", "k", "dflt"), "dflt");
    EXPECT_TRUE(ini.ReadSections().empty());
    ASSERT_TRUE(ini.WriteString("A", "k", "v"));
    // The first section of a new file gets no empty line before it, unlike a section added to
    // existing content.
    EXPECT_EQ(tmp.Read("new.ini"), "[A]\r\nk=v\r\n");
}

TEST_F(IniFileTest, ObjectsOnOnePathSeeEachOthersWritesAndOutsideChanges) {
    TIniFile a(Path());
    TIniFile b(tmp / "SETTINGS.INI"); // another letter case finds the same file
    EXPECT_EQ(b.ReadString("System", "SoAktiv", ""), "1");
    ASSERT_TRUE(a.WriteString("System", "SoAktiv", "7"));
    EXPECT_EQ(b.ReadString("System", "SoAktiv", ""), "7");

    // This write goes past both objects. They have already read the file, so they must notice the
    // change on disk instead of answering from what they read before.
    tmp.Write("settings.ini", "[System]\r\nSoAktiv=8\r\n");
    EXPECT_EQ(a.ReadString("System", "SoAktiv", ""), "8");
    EXPECT_EQ(b.ReadString("System", "Name", "gone"), "gone");
}

struct Damaged {
    // The name also becomes part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    // A std::string is needed here because some cases contain NUL bytes, at which a plain C string
    // would end.
    std::string bytes;
    const char* section;
    const char* key;
    const char* expected;
};

// Failure messages name the case, not the struct's bytes.
void PrintTo(const Damaged& d, std::ostream* os) {
    *os << d.name;
}

class DamagedIniFile : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedIniFile, ReadsWhatCanBeRead) {
    TempFolder tmp;
    tmp.Write("d.ini", GetParam().bytes);
    TIniFile ini(tmp / "d.ini");
    std::string value;
    EXPECT_NO_THROW(value = ini.ReadString(GetParam().section, GetParam().key, "<default>"));
    EXPECT_EQ(value, GetParam().expected);
    // The one-key reader and the whole-file walk go by the same rules.
    EXPECT_EQ(TIniFile::ReadOneString(tmp / "d.ini", GetParam().section, GetParam().key, "<default>"),
              GetParam().expected);
    // The walk may report nothing for the key, and then this start value stands for the default.
    // Each match overwrites the last one, so a walk that reported hidden duplicates would end with
    // "second" instead of "first".
    std::string walked = "<default>";
    TIniFile::ForEachValue(GetParam().bytes, [&](const std::string& section, const std::string& key, std::string v) {
        if (LowerCase(section) == LowerCase(GetParam().section) && LowerCase(key) == LowerCase(GetParam().key))
            walked = std::move(v);
    });
    EXPECT_EQ(walked, GetParam().expected);
    EXPECT_NO_THROW(ini.ReadSections());
    EXPECT_NO_THROW(ini.ReadSectionValues(GetParam().section));
}

using namespace std::string_literals;

// A NUL ends only its own line, so m=2 on the next line is still found. The s suffix keeps the
// bytes behind the NUL in the literal. A header without "]" opens no section: after "[A" the key k
// belongs to none, while j after "[B]" and "[A" still belongs to B. Quotes are removed only as a
// matching pair, and the byte FF reads as "ÿ" in cp1252.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedIniFile,
    ::testing::Values(Damaged{"CrLfWithoutFinalLineFeed", "[A]\r\nk=v", "A", "k", "v"},
                      Damaged{"LfOnly", "[A]\nk=v\n", "A", "k", "v"},
                      Damaged{"MixedLineEnds", "[A]\r\nk=1\nj=2\r\r\n", "A", "j", "2"},
                      Damaged{"NulEndsTheLine", "[A]\nk=v\0junk\nm=2\n"s, "A", "k", "v"},
                      Damaged{"NulDoesNotHideLaterLines", "[A]\nk=v\0junk\nm=2\n"s, "A", "m", "2"},
                      Damaged{"StrayFF", "[A]\n\xFF\xFF\xFF\nk=\xFFx\n", "A", "k", "ÿx"},
                      Damaged{"BrokenHeader", "[A\nk=1\n[B]\nk=2\n", "A", "k", "<default>"},
                      Damaged{"KeysAfterBrokenHeader", "[B]\nk=2\n[A\nj=1\n", "B", "j", "1"},
                      Damaged{"LineWithoutEquals", "[A]\njunk line\nk=3\n", "A", "k", "3"},
                      Damaged{"FirstOfDuplicateKeys", "[A]\nk=first\nK=second\n", "A", "k", "first"},
                      Damaged{"FirstOfDuplicateSections", "[A]\nk=1\n[a]\nj=3\n", "a", "j", "<default>"},
                      Damaged{"CommentIsNoKey", "[A]\n;k=9\n", "A", ";k", "<default>"},
                      Damaged{"KeyBeforeAnySection", "k=0\n[A]\nk=1", "A", "k", "1"},
                      Damaged{"SingleQuotes", "[A]\nk='x y'\n", "A", "k", "x y"},
                      Damaged{"MismatchedQuotesStay", "[A]\nk=\"x'\n", "A", "k", "\"x'"},
                      Damaged{"OnlyBinaryJunk", "\0\0\xFF\xFE\x01\x02"s, "A", "k", "<default>"},
                      Damaged{"Empty", "", "A", "k", "<default>"},
                      Damaged{"Utf8ByteOrderMark", "\xEF\xBB\xBF[A]\nk=Gr\xC3\xBCn\n", "A", "k", "Grün"}),
    [](const auto& p) { return std::string(p.param.name); });

// Four readers, each with its own object, read a key that never changes while the file is replaced
// again and again. The default 0 differs from the stored 1, so one read of a missing or
// half-written file is enough to set the flag.
TEST(IniFileThreads, ReadersAndAWriterShareOneFile) {
    TempFolder tmp;
    tmp.Write("t.ini", "[A]\nfixed=1\n");
    // The flag is atomic because all the readers may set it at the same time.
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            TIniFile ini(tmp / "t.ini");
            for (int i = 0; i < 500; ++i)
                if (ini.ReadInteger("A", "fixed", 0) != 1) wrong = true;
        });
    TIniFile writer(tmp / "t.ini");
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(writer.WriteInteger("A", "counter", i));
    for (auto& r : readers)
        r.join();
    EXPECT_FALSE(wrong);
    // The loop ends with i = 49, so the last write must be the one that remains.
    EXPECT_EQ(writer.ReadInteger("A", "counter", -1), 49);
}

} // namespace
