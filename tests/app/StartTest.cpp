// The program's start in fresh folders: the user folder, the language file's refresh and
// checks, the oversized log, the layout and the cleared record.
#include "AppFixture.h"

#include "vcl/Button.h"
#include "vcl/Image.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace {

using apptest::AppTest;

// Compares raw bytes, padding included, so a block passes only if its whole memory is zero. A
// length of 0 counts as zero.
bool AllZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

// The smallest language file the start accepts when the version is 2.3: a version, a language
// number and the window title, with all other texts missing.
std::string LanguageFile(const std::string& version, const std::string& title = "Old title") {
    return "[Version]\r\nVers=" + version + "\r\nSprache=2\r\n[MainForm]\r\nMainFormName=" + title + "\r\n";
}

TEST_F(AppTest, FirstStartWithoutRegistryEntrySeedsTheDefaultUserFolder) {
    TMainForm& f = Start();
    ASSERT_FALSE(f.Exited);
    const std::string folder = tmp.Path() + "/xdgdata/OrvellExtHlpDsk/";
    EXPECT_EQ(rtl::ToFsPath(f.Ctx().UserPath), folder);
    // The other paths are built by appending to UserPath directly, so it must end with its
    // separator. It is kept with backslashes, and ToFsPath makes it comparable with the folder on
    // disk.
    EXPECT_EQ(f.Ctx().UserPath.back(), '\\');
    EXPECT_EQ(f.Ctx().BasePath, f.Ctx().UserPath + "OrvellExtHlpDsk");
    EXPECT_EQ(f.Ctx().DataPath, f.Ctx().UserPath + "Daten\\");
    EXPECT_EQ(f.Ctx().AnsagePath, f.Ctx().UserPath + "Ansagen\\");
    EXPECT_TRUE(rtl::FileExists(folder + "OrvellExtHlpDsk.txt"));
    EXPECT_TRUE(rtl::FileExists(folder + "OrvellExtHlpDsk.ini"));
    EXPECT_EQ(f.Caption(), "Orvell Configuration JQ III Version 7.62");
    EXPECT_EQ(f.Ctx().Language, 2u);
    EXPECT_EQ(f.AutoHlpDskStep, 1u);
    EXPECT_EQ(f.Ctx().TraceLevel, 1);
    EXPECT_EQ(f.Ctx().WriteDirect, 1);
    // The first 16 entries are ranges of 16 lines, the next 16 ranges of 8. Entry 15 starts at 15
    // * 16 + 1 = 241 and ends at 256; entry 31 is the sixteenth short range, 15 * 8 + 1 = 121 to
    // 128.
    EXPECT_EQ(f.Ctx().LineRangeText[0], "1-16");
    EXPECT_EQ(f.Ctx().LineRangeText[15], "241-256");
    EXPECT_EQ(f.Ctx().LineRangeText[16], "1-8");
    EXPECT_EQ(f.Ctx().LineRangeText[31], "121-128");
    EXPECT_EQ(f.Ctx().ModulLineCountAlt[2], 16u);
    EXPECT_EQ(f.Doc().ModulLineCount[2], 15u);
    EXPECT_EQ(f.Ctx().ModulPortCountAlt[2], 10u);
    f.Show(); // the seeded settings turn the log on
    EXPECT_EQ(f.Ctx().TraceLevel, 1);
}

// The positions hang together through the tree: the status bar starts where the tree ends, and the
// help desk button ends on the same line. A new tree height has to be changed in each of these
// checks.
TEST_F(AppTest, MainWindowLayout) {
    TMainForm& f = Start();
    // Wide enough for the widest page beside the tree.
    EXPECT_EQ(f.ClientWidth(), f.TreeView->Left() + f.TreeView->Width() + TMainForm::kWidestPageWidth + 10);
    // As high as the tree and the status bar below it: no band under the bar.
    EXPECT_EQ(f.ClientHeight(), f.TreeView->Top() + 630 + f.StatusBar->Height());
    EXPECT_EQ(f.TreeView->Height(), 630);
    EXPECT_EQ(f.TreeViewHlpdsk->Height(), 630);
    EXPECT_EQ(f.StatusBar->Top(), f.TreeView->Top() + 630);
    EXPECT_EQ(f.StatusBar->Width(), f.Width() - 10);
    EXPECT_EQ(f.ButtonChKndHlpDsk->Top() + f.ButtonChKndHlpDsk->Height(), f.TreeView->Top() + 630);
    EXPECT_EQ(f.ImageMain->Left(), 166);
    // The cast brings both pointers to the same base type for the comparison.
    EXPECT_EQ(f.TreeView->Parent(), static_cast<TWinControl*>(f.AdvSmoothPanelMain));
    EXPECT_EQ(f.AdvSmoothPanelMain->Width(), f.Width());
    EXPECT_EQ(f.Menu, f.MainMenu);
    EXPECT_EQ(f.Ctx().StyleIndex, 1u);
}

TEST_F(AppTest, EveryBlockOfTheRecordStartsZero) {
    TMainForm& f = Start();
    // sizeof takes in the whole block, so a field added to the record is covered without a change
    // here.
    EXPECT_TRUE(AllZero(&f.Doc().CfgData, sizeof f.Doc().CfgData));
    EXPECT_TRUE(AllZero(&f.Doc().CfgKunde, sizeof f.Doc().CfgKunde));
    EXPECT_TRUE(AllZero(&f.Doc().CfgSnapshot, sizeof f.Doc().CfgSnapshot));
    EXPECT_TRUE(AllZero(&f.Doc().CfgHlpDskSave, sizeof f.Doc().CfgHlpDskSave));
}

TEST_F(AppTest, ShippedCopyReplacesTheLanguageFileAndKeepsThePreviousAsBak) {
    const std::string user = UseRegistryFolder();
    // The old file already has the version the program needs, so it is its differing text that
    // gets it replaced, not a failed version check.
    const std::string old = LanguageFile("2.3");
    tmp.Write("user/OrvellExtHlpDsk.txt", old);
    TMainForm& f = Start();
    ASSERT_FALSE(f.Exited);
    EXPECT_EQ(rtl::ToFsPath(f.Ctx().UserPath), user);
    EXPECT_EQ(tmp.Read("user/OrvellExtHlpDsk.txt"), apptest::ShippedLanguageFile());
    EXPECT_EQ(tmp.Read("user/OrvellExtHlpDsk.txt.Bak"), old);
}

// Three starts on one user folder: the first fills it, the second finds an older German file, the
// third a language without a shipped file. The form is reset before each change, so that no
// running program holds the old state.
TEST_F(AppTest, AFreshUserFolderOffersBothLanguagesAndAChosenLanguageOutlivesTheNextStart) {
    ASSERT_FALSE(Start().Exited);
    EXPECT_EQ(tmp.Read("xdgdata/OrvellExtHlpDsk/Sprachen/OrvellExtHlpDsk_German.txt"),
              apptest::ShippedFile("OrvellExtHlpDsk_German.txt"));
    EXPECT_EQ(tmp.Read("xdgdata/OrvellExtHlpDsk/Sprachen/OrvellExtHlpDsk_English.txt"),
              apptest::ShippedLanguageFile());
    form.reset();
    // The language switch has put the German file in place, in an older edition of its texts.
    std::string older = apptest::ShippedFile("OrvellExtHlpDsk_German.txt");
    const std::string title = "MainFormName=Orvell Konfiguration";
    ASSERT_NE(older.find(title), std::string::npos);
    // Only the title changes, which is enough to make the file differ from the shipped one while
    // its language number still says German.
    older.replace(older.find(title), title.size(), "MainFormName=Alte Konfiguration");
    tmp.Write("xdgdata/OrvellExtHlpDsk/OrvellExtHlpDsk.txt", older);
    TMainForm& f = Start();
    ASSERT_FALSE(f.Exited);
    // Refreshed from the shipped German file, not from the English one.
    EXPECT_EQ(tmp.Read("xdgdata/OrvellExtHlpDsk/OrvellExtHlpDsk.txt"),
              apptest::ShippedFile("OrvellExtHlpDsk_German.txt"));
    EXPECT_EQ(f.Ctx().Language, 0u);
    EXPECT_EQ(f.Ctx().ProgramTitle, "Orvell Konfiguration JQ III");
    form.reset();
    // A language the program ships no file of stays as the user chose it.
    std::string french = apptest::ShippedLanguageFile();
    // Only the language number changes, from 2 to 1. If the entry were not found, replace would
    // throw and the test would fail instead of passing on an unchanged file.
    french.replace(french.find("Sprache=2"), 9, "Sprache=1");
    tmp.Write("xdgdata/OrvellExtHlpDsk/OrvellExtHlpDsk.txt", french);
    ASSERT_FALSE(Start().Exited);
    EXPECT_EQ(tmp.Read("xdgdata/OrvellExtHlpDsk/OrvellExtHlpDsk.txt"), french);
}

TEST_F(AppTest, AStartThatFindsEverythingInPlaceReplacesNoFile) {
    // Every write replaces a file whole, so a file that was not written keeps its inode.
    const std::string user = tmp.Path() + "/xdgdata/OrvellExtHlpDsk/";
    // Maps each regular file directly in the user folder to its inode; subfolders are not looked
    // into. Logs are left out because a start may write to them.
    auto inodes = [&user] {
        std::map<std::string, std::uintmax_t> out;
        for (const auto& e : std::filesystem::directory_iterator(user)) {
            const std::string name = e.path().filename().string();
            struct stat st {};
            if (e.is_regular_file() && name.find(".log") == std::string::npos &&
                ::stat(e.path().c_str(), &st) == 0)
                out[name] = st.st_ino;
        }
        return out;
    };
    // The first start includes the activation, so that the seeded settings are already written
    // when the inodes are taken.
    ASSERT_FALSE(Start({}, true).Exited);
    form.reset();
    const auto first = inodes();
    // Makes sure the three files are there, since two empty maps would also be equal. Comparing
    // the whole maps then finds added and vanished files too.
    EXPECT_TRUE(first.count("OrvellExtHlpDsk.txt") && first.count("OrvellExtHlpDsk.txt.Bak") &&
                first.count("OrvellExtHlpDsk.ini"));
    ASSERT_FALSE(Start({}, true).Exited);
    EXPECT_EQ(inodes(), first);
}

TEST_F(AppTest, WithoutAnyCopyTheLanguageFileStaysAsItIs) {
    UseRegistryFolder();
    std::filesystem::remove(tmp / "prog/data/OrvellExtHlpDsk.txt");
    tmp.Write("user/OrvellExtHlpDsk.txt", LanguageFile("2.3", "Mine"));
    TMainForm& f = Start();
    EXPECT_FALSE(f.Exited);
    // The program adds " JQ III" to the title from the file.
    EXPECT_EQ(f.Ctx().ProgramTitle, "Mine JQ III");
    EXPECT_FALSE(rtl::FileExists(tmp / "user/OrvellExtHlpDsk.txt.Bak"));
}

TEST_F(AppTest, MissingLanguageFileEndsTheProgram) {
    UseRegistryFolder();
    // With neither a user file nor a shipped copy there is nothing to restore, so the start names
    // the file in a box and ends with code 0.
    std::filesystem::remove(tmp / "prog/data/OrvellExtHlpDsk.txt");
    dialogs.ExpectBox("OrvellExtHlpDsk.txt was not found.");
    TMainForm& f = Start();
    EXPECT_TRUE(f.Exited);
    EXPECT_EQ(f.ExitCode, 0);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_NE(tmp.Read("user/OrvellExtHlpDsk.log").find("EXIT_SUCCESS"), std::string::npos);
}

TEST_F(AppTest, LanguageFileOfAnotherVersionEndsTheProgram) {
    // The version is compared as text and in full: 2.30 is refused although it equals 2.3 as a
    // number, and so is 2.3 with anything after it.
    for (const char* version : {"2.4", "2.30", "", "2.3 beta"}) {
        SCOPED_TRACE(version);
        UseRegistryFolder();
        // From the second round on the file is already gone; remove then only returns false.
        std::filesystem::remove(tmp / "prog/data/OrvellExtHlpDsk.txt");
        tmp.Write("user/OrvellExtHlpDsk.txt", LanguageFile(version));
        dialogs.ExpectBox("OrvellExtHlpDsk.txt is not of version 2.3, which this program needs.");
        TMainForm& f = Start();
        EXPECT_TRUE(f.Exited);
        EXPECT_EQ(f.ExitCode, 0);
        form.reset();
        // Application outlives the form, so its terminated state would otherwise carry over into
        // the next round.
        Application->ResetTerminated();
    }
}

TEST_F(AppTest, LogAboveThreeMillionBytesIsDeletedAtStart) {
    // Exactly the limit stays and rolls over to the backup with the first line; one byte more
    // is deleted before the start writes anything.
    for (std::size_t size : {std::size_t{3000000}, std::size_t{3000001}}) {
        SCOPED_TRACE(size);
        UseRegistryFolder();
        // A backup left by the round before would hide that the larger log was deleted rather than
        // rolled over.
        std::filesystem::remove(tmp / "user/OrvellExtHlpDsk.bak");
        tmp.Write("user/OrvellExtHlpDsk.log", std::string(size, 'x'));
        Start();
        const std::int64_t backup = rtl::FileSize(tmp / "user/OrvellExtHlpDsk.bak");
        // At the limit the backup holds the old 3000000 bytes plus the first new line, hence more
        // than the limit. With one byte more no backup is made, and FileSize gives -1 for a
        // missing file.
        if (size == 3000000)
            EXPECT_GT(backup, 3000000);
        else
            EXPECT_EQ(backup, -1);
        EXPECT_LT(rtl::FileSize(tmp / "user/OrvellExtHlpDsk.log"), 10000);
        form.reset();
    }
}

TEST_F(AppTest, LongAnnouncementNamesAreReportedAndLanguagePrefixesFound) {
    UseRegistryFolder();
    // The extension counts: 50 + 4 = 54 characters is too long and brings the one expected box, 49
    // + 4 = 53 is still accepted.
    tmp.Write("user/Ansagen/" + std::string(50, 'a') + ".wav", ""); // 54 characters
    tmp.Write("user/Ansagen/" + std::string(49, 'b') + ".wav", ""); // 53 characters
    tmp.Write("user/Ansagen/xG_Alarm.wav", "");
    tmp.Write("user/Ansagen/E_Alarm.WAV", "");
    dialogs.ExpectBox(std::string(50, 'a') + ".wav: the announcement file name is too long");
    TMainForm& f = Start();
    // xG_Alarm.wav sets entry 0 although a letter stands before its G_, and E_Alarm.WAV sets entry
    // 2 with its extension in upper case. The entries without a matching file stay 0.
    EXPECT_EQ(f.Ctx().AnsageLangPresent[0], 1u);
    EXPECT_EQ(f.Ctx().AnsageLangPresent[1], 0u);
    EXPECT_EQ(f.Ctx().AnsageLangPresent[2], 1u);
    EXPECT_EQ(f.Ctx().AnsageLangPresent[3], 0u);
}

TEST_F(AppTest, UpgradeCodeOfSetupIniNamesTheRegistryKey) {
    tmp.Write("prog/setup.ini", "[data]\r\nUpgradeCode={ABC}\r\n");
    rtl::ForceDirectories(tmp / "coded");
    rtl::TRegistry reg;
    reg.SetRootKey(rtl::HKEY_LOCAL_MACHINE);
    // The code from setup.ini is the last part of the key, braces included. The key must exist
    // before Start, which looks up the user folder there.
    reg.OpenKey("SOFTWARE\\QEV\\{ABC}", true);
    reg.WriteString("UserPath", tmp / "coded");
    TMainForm& f = Start();
    EXPECT_EQ(f.Ctx().UpgradeCode, "{ABC}");
    // The registry value has no separator at its end; the program adds it.
    EXPECT_EQ(rtl::ToFsPath(f.Ctx().UserPath), tmp / "coded/");
}

} // namespace
