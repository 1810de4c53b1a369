// The announcement directory: what a configuration uses, in which order, measured from the
// PCM files whatever the case of their extension; the folder list for the pages; the
// number-to-name table; and the file operations on announcement folders.
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

namespace core_tests {
namespace {

// Checks how Global_Fkt gathers the announcement names a configuration uses, converts and measures
// their files, and lists, copies or deletes files of the announcement folder. A test fills fields
// of doc.CfgData, puts files into the folder and then looks at g->AnsageDir, the return value and
// the disk. BuildAnsageDir works in a fixed order: check the names, look for the .wav files,
// convert, then measure the .pcm files. The converter set here writes no file, so a test supplies
// the PCM files itself. Its calls collect in converted and codes, across builds, until a test
// clears them.
class GlobalfktAnsageDir : public CoreTest {
protected:
    GlobalfktAnsageDir() {
        // Both messages are on disk before g is built, so they are found whenever g reads them. In
        // MsgWavFehlt %1 becomes the folder, $ a line break and %2 the missing names, joined by
        // commas.
        WriteFile(
            LanguageFile(),
            "[Allg]\r\nMsgDateiError=Datei fehlt\r\n[Ansage]\r\nMsgWavFehlt=Ohne Aufnahme in %1:$%2\r\n");
        g = std::make_unique<Global_Fkt>(doc, ctx);
        ans = dir + "Ansagen/";
        std::filesystem::create_directories(ans);
        // The same folder as ans, in the backslash form that the code under test is given; ans
        // keeps the slash form for the tests' own file access.
        ctx.AnsagePath = dir + "Ansagen\\";
        // Writes nothing: it notes the name and the last argument, and only the name held in
        // failConversion fails. While failConversion is empty each call succeeds.
        ctx.VoiceFileConverter = [this](const std::string& name, int, int, int code) {
            converted.push_back(name);
            codes.push_back(code);
            return failConversion.empty() || name != failConversion;
        };
    }
    TCfgData& D() { return doc.CfgData; }
    static void Set(char* field, std::size_t n, const std::string& v) { rtl::ToRecordText(field, n, v); }
    template <std::size_t N> static void Set(char (&field)[N], const std::string& v) { Set(field, N, v); }
    std::string Name(int i) const { return rtl::FromRecordText(g->AnsageDir.Entry[i].Name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        // An empty name ends the list, not Count, so the names can also be read after a folder
        // scan, where Count is 0. The bound stops the loop if no entry is empty.
        for (int i = 0; i < 1024 && g->AnsageDir.Entry[i].Name[0] != '\0'; ++i)
            out.push_back(Name(i));
        return out;
    }
    /// The recordings the converter reads (it is a stand-in here: their content is not read).
    void Wav(std::initializer_list<const char*> names) {
        for (const char* n : names)
            WriteFile(ans + n + ".wav", "RIFF");
    }
    void Pcm(const std::string& file, std::size_t size, std::uint8_t seed = 1) {
        std::string bytes(size, '\0');
        // The values wrap at 256, so the checksum test also meets bytes above 127: seed 1 gives 1,
        // 8, 15, and seed 255 gives 255, 6, 13.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(static_cast<std::uint8_t>(seed + i * 7));
        WriteFile(ans + file, bytes);
    }

    std::unique_ptr<Global_Fkt> g;
    std::string ans;
    std::vector<std::string> converted;
    std::vector<int> codes;
    std::string failConversion;
};

// With voice off the line texts are passed over and the remote access rows are taken in the order
// ISDN, GSM, PSTN. UMTS rows do not count, and the dashes mean no announcement. Linie and Umts
// have no recording, so taking up either would also make the build fail.
TEST_F(GlobalfktAnsageDir, WithoutVoiceOnlyRemoteAccessRowsCountAndDtmfAddsTheStandardSlots) {
    Set(D().AnsageName[0].Name, "Std");
    Set(D().LinieVoice[0].Ansage, "Linie");
    Set(D().WegPSTN.Fernzugang[0].Ansage, "Pstn");
    Set(D().WegGSM.Fernzugang[7].Ansage, "Gsm");
    Set(D().WegISDN.Fernzugang[3].Ansage, "Isdn");
    Set(D().WegUMTS.Fernzugang[0].Ansage, "Umts");
    Set(D().WegISDN.Fernzugang[4].Ansage, "-----");
    for (const char* n : {"Std", "Linie", "Pstn", "Gsm", "Isdn"})
        Pcm(std::string(n) + ".pcm", 10);
    Wav({"Std", "Pstn", "Gsm", "Isdn"});

    ASSERT_TRUE(g->BuildAnsageDir(1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Isdn", "Gsm", "Pstn"}));
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 1}));

    // One row with Dtmf set is enough to bring in the names of AnsageName, and they come before
    // the remote access names. The row itself has no announcement, so it adds none.
    D().WegGSM.Fernzugang[2].Dtmf = 1;
    // Without this the three names of the first build would still stand before the four of the
    // second.
    converted.clear();
    ASSERT_TRUE(g->BuildAnsageDir(0));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Std", "Isdn", "Gsm", "Pstn"}));
    EXPECT_EQ(converted, Names());
}

// With voice on the order is AnsageName, LinieVoice, RoutineVoice, then SysMeldVoice with row 0
// before row 1. Within row 1 column 7 is taken before column 6, so Seventh precedes Sixth and the
// columns do not simply run upwards.
TEST_F(GlobalfktAnsageDir, WithVoiceEveryFieldInOrderEachNameOnceAtItsFirstUse) {
    doc.CfgKunde.UseVoice = 1;
    Set(D().AnsageName[5].Name, "Shared");
    for (int l = 0; l < 30; ++l)
        Set(D().LinieVoice[l * 3].Ansage, "Shared");
    Set(D().LinieVoice[200].Ansage, "Line");
    Set(D().RoutineVoice[3].Ansage, "Routine");
    Set(D().SysMeldVoice[1].Ansage[7], "Seventh");
    Set(D().SysMeldVoice[1].Ansage[6], "Sixth");
    Set(D().SysMeldVoice[0].Ansage[9], "Ninth");
    Set(D().WegPSTN.Fernzugang[1].Ansage, "Line"); // already taken
    for (const char* n : {"Shared", "Line", "Routine", "Seventh", "Sixth", "Ninth"})
        Pcm(std::string(n) + ".pcm", 4);
    Wav({"Shared", "Line", "Routine", "Seventh", "Sixth", "Ninth"});

    ASSERT_TRUE(g->BuildAnsageDir(0));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Shared", "Line", "Routine", "Ninth", "Seventh", "Sixth"}));
    EXPECT_EQ(g->AnsageDir.Count, 6u);
    // The index counts from 1, which leaves 0 free to mean not found.
    EXPECT_EQ(g->FindAnsageIndex("Shared"), 1);
    EXPECT_EQ(g->FindAnsageIndex("Sixth"), 6);
    EXPECT_EQ(g->FindAnsageIndex("shared"), 0); // names are compared exactly
    EXPECT_EQ(g->FindAnsageIndex(""), 0);
}

// Each entry takes its file size plus 64 bytes, and End is the next multiple of four above that
// sum, a full four further when the sum already divides by four. 1500 + 64 = 1564 gives 1568,
// while 3 + 64 = 67 gives 68.
TEST_F(GlobalfktAnsageDir, MeasuresThePcmFilesWhateverTheCaseOfTheirExtension) {
    Set(D().WegISDN.Fernzugang[0].Ansage, "Erste");
    Set(D().WegISDN.Fernzugang[1].Ansage, "Zweite");
    Set(D().WegISDN.Fernzugang[2].Ansage, "Dritte");
    Set(D().WegISDN.Fernzugang[3].Ansage, "Block");
    Pcm("Erste.pcm", 1500, 3);   // as the converter writes it
    Pcm("Zweite.PCM", 5000, 9);  // as the directory names it
    Pcm("Dritte.Pcm", 3, 200);   // as the delete pattern names it
    Pcm("Block.pcm", 1024, 255); // a whole block: one empty block follows
    Wav({"Erste", "Zweite", "Dritte", "Block"});

    ASSERT_TRUE(g->BuildAnsageDir(0));
    const auto& e = g->AnsageDir.Entry;
    // The entries are packed: their fields are compared as values.
    auto u = [](std::uint32_t v) { return v; };
    EXPECT_EQ(u(e[0].Start), 0u);
    EXPECT_EQ(u(e[0].End), 1568u);
    // The second entry begins where the first one ends, padding included: 1568 + 5000 + 64 = 6632,
    // and the step to the next multiple of four gives 6636.
    EXPECT_EQ(u(e[1].Start), 1568u);
    EXPECT_EQ(u(e[1].End), 6636u);
    EXPECT_EQ(u(e[2].End), e[2].Start + 68);
    EXPECT_EQ(u(e[3].End), e[3].Start + 1024 + 68);
    // The total adds size plus 64 for the four files without the step up to a multiple of four,
    // 7783 bytes in all.
    EXPECT_EQ(g->AnsageDir.TotalSize, 1564u + 5064u + 67u + 1088u);
    const std::string files[4] = {"Erste.pcm", "Zweite.PCM", "Dritte.Pcm", "Block.pcm"};
    for (int i = 0; i < 4; ++i) {
        const std::string bytes = ReadFile(ans + files[i]);
        // Bytes are added as values from 0 to 255; as plain char those above 127 could count as
        // negative. Only the low 16 bits are compared below, so the upper half of Checksum is left
        // open.
        const std::uint32_t sum =
            std::accumulate(bytes.begin(), bytes.end(), 0u,
                            [](std::uint32_t s, char c) { return s + static_cast<std::uint8_t>(c); });
        const std::uint32_t checksum = e[i].Checksum;
        EXPECT_EQ(checksum & 0xFFFF, sum & 0xFFFF) << files[i];
        EXPECT_EQ(u(e[i].Number), static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(u(e[i].Size), bytes.size());
    }
}

// Goes through the stages at which a build can stop. ExpectBox has to come before the call that
// shows the box, and a call without one must stay silent.
TEST_F(GlobalfktAnsageDir, FailuresLeaveTheCountAtZeroAndSayWhy) {
    Set(D().WegISDN.Fernzugang[0].Ansage, "Da");
    Set(D().WegISDN.Fernzugang[1].Ansage, "Fehlt");
    Set(D().WegISDN.Fernzugang[2].Ansage, "Auch");
    Pcm("Da.pcm", 10);
    Wav({"Da"});

    // Recordings that are not there are named at once, and nothing is converted.
    dialogs.ExpectBox("Ohne Aufnahme in " + rtl::ToFsPath(ctx.AnsagePath) + ":\nFehlt, Auch");
    EXPECT_FALSE(g->BuildAnsageDir(0));
    EXPECT_TRUE(converted.empty());
    // Before a send only the log has it (the send says it cannot start).
    EXPECT_FALSE(g->BuildAnsageDir(1));
    EXPECT_TRUE(converted.empty());

    // Now the recordings exist and the conversion succeeds, but only Da.pcm is on disk. Measuring
    // stops at Fehlt, so the box does not name Auch, which lacks its file too.
    Wav({"Fehlt", "Auch"});
    dialogs.ExpectBox("Datei fehlt :Fehlt");
    EXPECT_FALSE(g->BuildAnsageDir(0));
    EXPECT_EQ(g->AnsageDir.Count, 0u);
    // The names gathered before the failure stay in the table, so a caller has to go by the return
    // value or by Count.
    EXPECT_EQ(Name(1), "Fehlt");

    // A failed conversion stops before any file is measured; the converter has spoken.
    failConversion = "Da";
    converted.clear();
    EXPECT_FALSE(g->BuildAnsageDir(0));
    EXPECT_EQ(converted, (std::vector<std::string>{"Da"}));
    // Da.pcm holds 10 bytes, so a size of 0 shows that it was not measured in this build.
    EXPECT_EQ(std::uint32_t{g->AnsageDir.Entry[0].Size}, 0u);
}

// Gut is a valid name but has no recording either, and still the box names the other entry. So the
// names are checked before the folder is searched, and one bad name stops the build before Gut is
// converted.
TEST_F(GlobalfktAnsageDir, NamesWithPathCharactersNeverReachTheConverterOrTheDisk) {
    for (const char* bad : {"..\\..\\boot", "a/b", "C:x", "..", "a*b"}) {
        std::memset(&D().WegISDN, 0, sizeof D().WegISDN);
        Set(D().WegISDN.Fernzugang[0].Ansage, "Gut");
        Set(D().WegISDN.Fernzugang[1].Ansage, bad);
        converted.clear();
        dialogs.ExpectBox(std::string("Datei fehlt :") + bad);
        EXPECT_FALSE(g->BuildAnsageDir(0)) << bad;
        EXPECT_TRUE(converted.empty()) << bad;
    }
}

// Left out are names beginning with G_, an underscore or a dot, other extensions, a folder ending
// in .wav and a name that is too long. The prefix is compared by case, so g_klein stays in.
TEST_F(GlobalfktAnsageDir, FolderListIgnoresLetterCaseOfTheExtensionAndLeavesStandardAnnouncementsOut) {
    for (const char* f : {"Alarm.wav", "Einbruch.WAV", "Feuer.Wav", "G_Standard.wav", "_intern.wav",
                          "g_klein.wav", "Notiz.txt", "Alarm.pcm", ".versteckt.wav"})
        WriteFile(ans + f, "x");
    std::filesystem::create_directories(ans + "Ordner.wav");
    WriteFile(ans + std::string(50, 'L') + ".wav", "x"); // 54 characters with the extension

    g->ScanAnsagenFolder();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alarm", "Einbruch", "Feuer", "g_klein"}));
    // Count stays 0 although four names are listed, and FindAnsageIndex still finds them.
    EXPECT_EQ(g->AnsageDir.Count, 0u);
    EXPECT_EQ(g->FindAnsageIndex("Feuer"), 3);
}

TEST_F(GlobalfktAnsageDir, DeletePcmFilesRemovesEveryCaseAndKeepsTheRecordings) {
    for (const char* f : {"a.pcm", "b.PCM", "c.Pcm", "a.wav"})
        WriteFile(ans + f, "x");
    gf.DeletePcmFiles();
    EXPECT_EQ(rtl::FindFiles(ans, "*.*"), (std::vector<std::string>{"a.wav"}));
}

// The target is the first argument and the source the second. Without UseVoice the call does not
// even create the target folder.
TEST_F(GlobalfktAnsageDir, CopyAnsagenFolderOnlyWithVoiceCreatesTheTargetAndOverwrites) {
    WriteFile(ans + "Eins.wav", "neu");
    WriteFile(ans + "Zwei.WAV", "zwei");
    WriteFile(ans + "Eins.pcm", "pcm");
    const std::string dest = dir + "Backup/Ansagen/";
    std::filesystem::create_directories(dir + "Backup");

    gf.CopyAnsagenFolder(dir + "Backup\\Ansagen\\", ctx.AnsagePath);
    EXPECT_FALSE(rtl::DirectoryExists(dest));

    doc.CfgKunde.UseVoice = 1;
    std::filesystem::create_directories(dest);
    // An older file of the same name shows whether the copy replaces it.
    WriteFile(dest + "Eins.wav", "alt");
    gf.CopyAnsagenFolder(dir + "Backup\\Ansagen\\", ctx.AnsagePath);
    EXPECT_EQ(ReadFile(dest + "Eins.wav"), "neu");
    EXPECT_EQ(ReadFile(dest + "Zwei.WAV"), "zwei");
    EXPECT_FALSE(rtl::FileExists(dest + "Eins.pcm"));
}

// Both tables are one flat block of 256 fields of fixed width, so name i starts at i * 50 or i *
// 21. The last field is filled to show that name 255 lands in entry 256.
TEST_F(GlobalfktAnsageDir, NameTablesAreTakenOverUnlessTheConfigurationComesFromTheDevice) {
    std::vector<char> names50(256 * 50, '\0'), names21(256 * 21, '\0');
    std::memcpy(&names50[0], "Erste", 5);
    std::memcpy(&names50[255 * 50], "Letzte", 6);
    std::memset(&names21[21], 'Z', 21); // a field without its terminator stays within the field
    g->CopyAnsageNames50(names50.data());
    // Name i of the table is announcement number i + 1; entry 0 stays empty.
    EXPECT_STREQ(g->LegacyAnsageNames.Entry[0], "");
    EXPECT_STREQ(g->LegacyAnsageNames.Entry[1], "Erste");
    EXPECT_STREQ(g->LegacyAnsageNames.Entry[256], "Letzte");

    doc.CfgFromDevice = 1;
    g->CopyAnsageNames21(names21.data());
    EXPECT_STREQ(g->LegacyAnsageNames.Entry[1], "Erste");
    doc.CfgFromDevice = 0;
    g->CopyAnsageNames21(names21.data());
    // The empty field 0 of the second table wipes out Erste: an empty name is copied like any
    // other.
    EXPECT_STREQ(g->LegacyAnsageNames.Entry[1], "");
    EXPECT_EQ(std::string(g->LegacyAnsageNames.Entry[2]), std::string(21, 'Z'));
}

// The three arguments belong to AnsageName[1] to AnsageName[3]. A slot takes the prefixed name
// without the extension, and an empty argument leaves its slot alone.
TEST_F(GlobalfktAnsageDir, LegacyAnnouncementsAreCopiedUnderTheLanguagePrefix) {
    ctx.Language = 0; // "G_"
    const std::string user = ctx.UserPath;
    std::filesystem::create_directories(rtl::ToFsPath(user + "Ansagen"));
    WriteFile(rtl::ToFsPath(user + "Ansagen/Geraet.wav"), "g");
    WriteFile(rtl::ToFsPath(user + "Ansagen/Rueck.wav"), "r");
    Set(D().AnsageName[2].Name, "bleibt");

    gf.ImportLegacyAnsagen("Geraet", "", "../Rueck");
    EXPECT_EQ(ReadFile(rtl::ToFsPath(user + "Ansagen/G_Geraet.wav")), "g");
    EXPECT_EQ(rtl::FromRecordText(D().AnsageName[1].Name), "G_Geraet");
    EXPECT_EQ(rtl::FromRecordText(D().AnsageName[2].Name), "bleibt");
    EXPECT_EQ(rtl::FromRecordText(D().AnsageName[3].Name), ""); // a path is no announcement name
}

} // namespace
} // namespace core_tests

namespace core_tests {
namespace {

// OfferAnsage tries the conversion with code 2, where BuildAnsageDir(1) gave 1, and its answer
// follows the converter's result.
TEST_F(GlobalfktAnsageDir, PageOffersOnlyAnnouncementsThatConvert) {
    failConversion = "Kaputt";
    EXPECT_TRUE(g->OfferAnsage("Gut"));
    EXPECT_FALSE(g->OfferAnsage("Kaputt"));
    EXPECT_EQ(codes, (std::vector<int>{2, 2}));
    // With no converter set there is nothing to try, so even the name that failed before is
    // offered.
    ctx.VoiceFileConverter = nullptr;
    EXPECT_TRUE(g->OfferAnsage("Kaputt"));
}

} // namespace
} // namespace core_tests
