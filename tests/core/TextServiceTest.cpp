// The language file's texts: read once whole, found by section and key under the profile-file
// rules, "**" for what the file lacks, and texts merged over it.
#include "core/TextService.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>
#include <vector>

namespace {

class TextServiceTest : public ::testing::Test {
protected:
    void Load(const std::string& text) {
        tmp.Write("lang.txt", text);
        texts.Load(tmp / "lang.txt");
    }
    rtltest::TempFolder tmp;
    TTextService texts;
};

TEST_F(TextServiceTest, LookupFollowsTheProfileFileRules) {
    // Written in code page 1252, as the shipped file is: "Straße" reads back as UTF-8.
    Load("[Kunde]\r\nLabelStrasse=Stra\xdf"
         "e\r\n  LabelPlz = Postcode \r\nLabelPlz=second\r\n"
         "Quoted=\"  padded  \"\r\nEmpty=\r\n[Other]\r\nLabelPlz=other\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* want;
    } cases[] = {
        {"Kunde", "LabelStrasse", "Straße"},
        {"kunde", "labelstrasse", "Straße"},
        {" KUNDE ", "LabelPlz", "Postcode"},
        {"Kunde", "Quoted", "  padded  "},
        {"Kunde", "Empty", ""},
        {"Other", "LabelPlz", "other"},
        {"Kunde", "LabelOrt", "**"},
        {"Missing", "LabelPlz", "**"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts.Text(c.section, c.key), c.want) << c.section << "/" << c.key;
    EXPECT_EQ(texts.Text("Kunde", "LabelOrt", "fallback"), "fallback");
    EXPECT_TRUE(texts.Has("Kunde", "Empty")) << "an empty text is a text";
    EXPECT_TRUE(texts.HasSection("kunde"));
    EXPECT_FALSE(texts.HasSection("Kund"));
}

TEST_F(TextServiceTest, MergedTextsReplaceAndAMissingFileLeavesNone) {
    Load("[Kunde]\nLabelPlz=Postcode\nLabelOrt=City\n");
    texts.Merge(
        "; a test's own texts\n[kunde]\nlabelplz = ZIP\n[Sample]\nTitle=Sample page\nno equals sign\n");
    EXPECT_EQ(texts.Text("Kunde", "LabelPlz"), "ZIP");
    EXPECT_EQ(texts.Text("Kunde", "LabelOrt"), "City");
    EXPECT_EQ(texts.Text("Sample", "Title"), "Sample page");
    EXPECT_EQ(texts.Count(), 3u);

    texts.Load(tmp / "none.txt");
    EXPECT_TRUE(texts.Loaded());
    EXPECT_EQ(texts.Count(), 0u);
    EXPECT_EQ(texts.Text("Kunde", "LabelOrt"), std::string(TTextService::kMissing));
}

// A start asks for the same file several times and reads it once; what changed since is read.
TEST_F(TextServiceTest, ALoadAgainReadsWhatChangedSince) {
    Load("[Kunde]\nLabelPlz=Postcode\n");
    const std::string path = tmp / "lang.txt";
    struct stat first {};
    ASSERT_EQ(::stat(path.c_str(), &first), 0);

    // The same size and the same modification time, as a copy that keeps the time leaves it.
    tmp.Write("lang.txt", "[Kunde]\nLabelPlz=ZIP-code\n");
    const timespec times[2] = {first.st_atim, first.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    texts.Load(path);
    EXPECT_EQ(texts.Text("Kunde", "LabelPlz"), "ZIP-code");

    // A text set over the file's goes with the next load, though the file stayed as it was.
    texts.Set("Kunde", "LabelPlz", "set");
    texts.Load(path);
    EXPECT_EQ(texts.Text("Kunde", "LabelPlz"), "ZIP-code");

    // Another file, and the file gone.
    tmp.Write("other.txt", "[Kunde]\nLabelPlz=other\n");
    texts.Load(tmp / "other.txt");
    EXPECT_EQ(texts.Text("Kunde", "LabelPlz"), "other");
    ASSERT_EQ(::unlink((tmp / "other.txt").c_str()), 0);
    texts.Load(tmp / "other.txt");
    EXPECT_EQ(texts.Count(), 0u);
}

// A section's texts are taken in when first asked for: whatever is asked first, every text reads
// as a whole reading of the file gives it, also where a section or key is written twice, a section
// lies before the file's end without a line end, and texts were merged before their section was read.
TEST_F(TextServiceTest, ASectionReadWhenAskedForGivesWhatAWholeReadingGives) {
    Load("; comment\r\nStray=before any section\r\n[Kunde]\r\nA=1\r\na=second\r\n  [ other ] \r\nB=2\r\n"
         "[KUNDE]\r\nA=hidden\r\nC=hidden\r\n[Stra\xdf"
         "e]\r\nD=x\r\n[Empty]\r\n[Last]\r\nE=end");
    EXPECT_EQ(texts.Text("last", "E"), "end");
    EXPECT_EQ(texts.Text("Kunde", "C"), "**") << "the section written again is hidden";
    EXPECT_EQ(texts.Text("KUNDE", "a"), "1");
    EXPECT_EQ(texts.Text("Other", "B"), "2");
    EXPECT_EQ(texts.Text("straße", "D"), "x");
    EXPECT_EQ(texts.Text("", "Stray"), "**");
    EXPECT_FALSE(texts.HasSection("Empty"));
    EXPECT_EQ(texts.Count(), 4u);

    Load("[Kunde]\nA=file\nB=file\n[Other]\nA=file\n");
    texts.Merge("[Kunde]\nA=merged\n");
    texts.Set("Other", "A", "set");
    EXPECT_EQ(texts.Text("Kunde", "A"), "merged");
    EXPECT_EQ(texts.Text("Kunde", "B"), "file");
    EXPECT_EQ(texts.Text("Other", "A"), "set");
    EXPECT_EQ(texts.Count(), 3u);
}

TEST(TextServiceShippedTest, EveryTextOfTheShippedFilesReadsAsAWholeReadingGivesIt) {
    for (const char* name : {"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk_German.txt"}) {
        const std::string path = std::string(ORVELL_DATA_DIR) + "/" + name;
        std::string bytes;
        ASSERT_TRUE(rtl::ReadFileBytes(path, bytes)) << path;
        std::vector<std::tuple<std::string, std::string, std::string>> whole;
        rtl::TIniFile::ForEachValue(bytes, [&](const std::string& section, const std::string& key, std::string value) {
            whole.emplace_back(section, key, std::move(value));
        });
        ASSERT_GT(whole.size(), 1000u) << path;
        TTextService texts;
        texts.Load(path);
        // From the file's end backwards, so that most sections are first asked for a late key.
        for (auto it = whole.rbegin(); it != whole.rend(); ++it) {
            const auto& [section, key, value] = *it;
            const std::string* text = texts.Find(section, key);
            ASSERT_NE(text, nullptr) << name << " [" << section << "] " << key;
            EXPECT_EQ(*text, value) << name << " [" << section << "] " << key;
        }
        EXPECT_EQ(texts.Count(), whole.size()) << name;
    }
}

} // namespace
