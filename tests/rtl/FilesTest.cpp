/*
 * Checks the file and path helpers against real files, mostly inside a temporary folder that each
 * test makes for itself. The tests write files in one letter case and reach them through another,
 * or with backslashes, so they need a file system that tells the cases apart. Results are then
 * read back by exact name, with the standard library or POSIX calls where the helper itself could
 * hide a mistake. Changes that fail must return false and leave the earlier content in place. The
 * tests for path parts, wildcards and environment variables touch no files.
 */
#include "rtl/Files.h"

#include "rtl/ScopedEnv.h"
#include "rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

using namespace rtl;
using rtltest::ScopedEnv;
using rtltest::TempFolder;

namespace {

TEST(Files, ToFsPathTurnsBackslashes) {
    EXPECT_EQ(ToFsPath("C:\\a\\b/c.txt"), "C:/a/b/c.txt");
}

TEST(Files, ResolveCaseFindsEachComponentInAnyCase) {
    TempFolder tmp;
    tmp.Write("Daten/Kunde.CFG", "x");
    // This is the spelling on disk, and it uses forward slashes only. A match therefore shows that
    // the backslashes were turned and that both the folder and the file took their stored case.
    const std::string exact = tmp / "Daten/Kunde.CFG";
    EXPECT_EQ(ResolveCase(tmp.Path() + "\\daten\\KUNDE.cfg"), exact);
    EXPECT_EQ(ResolveCase(exact), exact);
    // The existing folder is found; the name that does not exist stays as written.
    EXPECT_EQ(ResolveCase(tmp / "DATEN/Neu.txt"), tmp / "Daten/Neu.txt");
    // When not even the first part exists, the whole rest of the path comes back as written.
    EXPECT_EQ(ResolveCase(tmp / "nothing/here"), tmp / "nothing/here");
    // A trailing delimiter survives the lookup, while the folder in front of it still gets its
    // stored case.
    EXPECT_EQ(ResolveCase(tmp / "daten/"), tmp / "Daten/");
}

TEST(Files, ExistsAndReadFindNamesInAnotherCase) {
    TempFolder tmp;
    tmp.Write("Ansagen/Gruß.wav", "RIFF");
    EXPECT_FALSE(FileExists(tmp.Path() + "\\ANSAGEN\\GRUSS.wav")); // ß is no "SS"
    EXPECT_TRUE(FileExists(tmp.Path() + "\\ANSAGEN\\gruß.WAV"));
    // The two checks exclude each other: a folder is no file here, and two lines down a file is no
    // folder.
    EXPECT_FALSE(FileExists(tmp / "ansagen"));
    EXPECT_TRUE(DirectoryExists(tmp / "ansagen"));
    EXPECT_FALSE(DirectoryExists(tmp / "ansagen/gruß.wav"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(tmp / "ANSAGEN/GRUß.WAV", bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}));
    // The size is counted in bytes, and "RIFF" has four. A missing file gives -1, which keeps it
    // apart from an empty file of size 0.
    EXPECT_EQ(FileSize(tmp / "ansagen/GRUß.wav"), 4);
    EXPECT_GT(FileAge(tmp / "ansagen/GRUß.wav"), 0);
    EXPECT_EQ(FileSize(tmp / "missing"), -1);
    EXPECT_EQ(FileAge(tmp / "missing"), -1);
    EXPECT_FALSE(ReadFileBytes(tmp / "missing", bytes));
    // The vector still held the four bytes of the earlier read. A failed read has to empty it, so
    // that a caller cannot take old data for new.
    EXPECT_TRUE(bytes.empty());
}

TEST(Files, FindFilesMatchesWithoutCaseInAStableOrder) {
    TempFolder tmp;
    for (const char* name : {"b.cfg", "A.CFG", "a.cfg", "c.txt", "ä.cfg", "x.cfg.bak"})
        tmp.Write(name, "");
    // The name of this folder fits both "*.Cfg" and "*.*", yet it appears in no result, because
    // only files are listed.
    std::filesystem::create_directory(tmp / "dir.cfg");
    // The expected order is that of the raw bytes: 'A' is 0x41, 'a' 0x61, 'b' 0x62, and "ä" begins
    // with 0xC3 in UTF-8. The name x.cfg.bak is left out because the pattern must reach the end of
    // the name.
    EXPECT_EQ(FindFiles(tmp.Path(), "*.Cfg"), (std::vector<std::string>{"A.CFG", "a.cfg", "b.cfg", "ä.cfg"}));
    // "ä" takes two bytes in UTF-8 but must count as one character for the question mark. The
    // folder may also end in a delimiter.
    EXPECT_EQ(FindFiles(tmp.Path() + "\\", "?.CFG"),
              (std::vector<std::string>{"A.CFG", "a.cfg", "b.cfg", "ä.cfg"}));
    EXPECT_EQ(FindFiles(tmp.Path(), "*.*").size(), 6u);
    EXPECT_TRUE(FindFiles(tmp / "missing", "*").empty());
}

// The pattern has to cover the whole name. "*.*" also takes names without a dot, and "?" needs
// exactly one character, so "ac" fails against "a?c". For "abcb" and "*b" the star must reach past
// the first b to the last one. "*a*a*a*" needs three letters a, so "aaa" fits and "aa" does not.
TEST(Files, WildcardTable) {
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Kunde01.cfg", "kunde??.CFG", true},
        {"Kunde1.cfg", "kunde??.cfg", false},
        {"noext", "*.*", true},
        {"abc", "a*c", true},
        {"ac", "a?c", false},
        {"aXbXc", "a*b*c", true},
        {"abcb", "*b", true},
        {"abcbx", "*b", false},
        {"", "*", true},
        {"x", "", false},
        {"Grüße.txt", "GRÜ?E.TXT", true},
        {"a.cfg.bak", "*.cfg", false},
        {"aaa", "*a*a*a*", true},
        {"aa", "*a*a*a*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(Files, WriteFileAtomicReplacesAndKeepsPermissions) {
    TempFolder tmp;
    tmp.Write("f.dat", "old");
    ASSERT_EQ(::chmod((tmp / "f.dat").c_str(), 0640), 0);
    // The length 9 is given because the text holds a NUL: 3 + 1 + 5 bytes. Without it the view
    // would end after "new".
    ASSERT_TRUE(WriteFileAtomic(tmp / "F.DAT", std::string_view("new\0bytes", 9)));
    EXPECT_EQ(tmp.Read("f.dat"), std::string("new\0bytes", 9));
    struct stat st;
    ASSERT_EQ(::stat((tmp / "f.dat").c_str(), &st), 0);
    // The mask drops the file type bits from st_mode, so that only the permission bits are
    // compared.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A single entry proves two things: no temporary file stayed behind, and F.DAT replaced f.dat
    // instead of becoming a second file beside it.
    EXPECT_EQ(FindFiles(tmp.Path(), "*").size(), 1u);
    // A work file is replaced the same way, only without the flush.
    ASSERT_TRUE(ReplaceWorkFile(tmp / "F.dat", std::vector<std::uint8_t>{'w', 0, 'k'}));
    EXPECT_EQ(tmp.Read("f.dat"), std::string("w\0k", 3));
    ASSERT_EQ(::stat((tmp / "f.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FindFiles(tmp.Path(), "*").size(), 1u);
}

TEST(Files, FailedAtomicWriteLeavesTheOldStateAndNoTemporaryFile) {
    TempFolder tmp;
    tmp.Write("target/inner.txt", "keep");
    // A folder cannot be replaced by a file, root or not.
    EXPECT_FALSE(WriteFileAtomic(tmp / "target", std::string_view("data")));
    EXPECT_EQ(tmp.Read("target/inner.txt"), "keep");
    EXPECT_FALSE(WriteFileAtomic(tmp / "missing/x.txt", std::vector<std::uint8_t>{1, 2}));
    EXPECT_FALSE(ReplaceWorkFile(tmp / "target", std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(tmp.Read("target/inner.txt"), "keep");
    // The directory iterator also counts folders, which FindFiles leaves out. The one entry is
    // "target", so neither a temporary file nor the folder "missing" was created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 1);
}

TEST(Files, CopyFileOverwritesUnlessAskedNotToAndKeepsTheTime) {
    TempFolder tmp;
    tmp.Write("src.cfg", "source");
    tmp.Write("Backup/dst.cfg", "old");
    // The first entry is the access time and the second the modification time, in seconds since
    // 1970. A time far in the past cannot be mistaken for the moment of the copy.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (tmp / "src.cfg").c_str(), times, 0), 0);

    // With true as the last argument an existing target refuses the copy, even if its name is
    // given in another case. The same argument allows the copy to new.cfg below, because nothing
    // is there yet.
    EXPECT_FALSE(CopyFile(tmp / "SRC.cfg", tmp / "backup/DST.CFG", true));
    EXPECT_EQ(tmp.Read("Backup/dst.cfg"), "old");
    ASSERT_TRUE(CopyFile(tmp / "SRC.cfg", tmp / "backup/DST.CFG", false));
    EXPECT_EQ(tmp.Read("Backup/dst.cfg"), "source");
    EXPECT_EQ(FileAge(tmp / "Backup/dst.cfg"), 1000000000);
    ASSERT_TRUE(CopyFile(tmp / "src.cfg", tmp / "backup/new.cfg", true));
    EXPECT_EQ(tmp.Read("Backup/new.cfg"), "source");
    EXPECT_FALSE(CopyFile(tmp / "missing", tmp / "x", false));
    // The failed copy must not leave an empty target behind.
    EXPECT_FALSE(FileExists(tmp / "x"));
}

TEST(Files, RenameAndDelete) {
    TempFolder tmp;
    tmp.Write("a.txt", "a");
    tmp.Write("b.txt", "b");
    EXPECT_FALSE(RenameFile(tmp / "a.txt", tmp / "B.TXT")); // exists: kept, as on the platform
    EXPECT_EQ(tmp.Read("b.txt"), "b");
    ASSERT_TRUE(RenameFile(tmp / "A.TXT", tmp / "c.txt"));
    EXPECT_EQ(tmp.Read("c.txt"), "a");
    // A search for the target in any case finds the source itself. That must not count as an
    // existing target, or a change of case alone would be refused like the rename to B.TXT above.
    ASSERT_TRUE(RenameFile(tmp / "c.txt", tmp / "C.txt")); // letter case only
    EXPECT_EQ(FindFiles(tmp.Path(), "c.*"), (std::vector<std::string>{"C.txt"}));
    EXPECT_FALSE(RenameFile(tmp / "missing", tmp / "d.txt"));

    EXPECT_TRUE(DeleteFile(tmp / "B.txt"));
    EXPECT_FALSE(FileExists(tmp / "b.txt"));
    EXPECT_FALSE(DeleteFile(tmp / "b.txt"));
    std::filesystem::create_directory(tmp / "dir");
    EXPECT_FALSE(DeleteFile(tmp / "dir"));
    EXPECT_TRUE(DirectoryExists(tmp / "dir"));
}

TEST(Files, ForceDirectoriesCreatesTheMissingPartsInTheExistingCase) {
    TempFolder tmp;
    std::filesystem::create_directory(tmp / "Daten");
    // DATEN is matched to the existing Daten, then History and 2024 are created below it. The
    // trailing backslash adds no further level.
    ASSERT_TRUE(ForceDirectories(tmp.Path() + "\\DATEN\\History\\2024\\"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "Daten/History/2024"));
    EXPECT_TRUE(ForceDirectories(tmp / "daten"));
    // CreateDir makes one level only, so the missing parent "x" makes it fail. It also returns
    // false for a folder that exists, where ForceDirectories returns true.
    EXPECT_FALSE(CreateDir(tmp / "x/y"));
    EXPECT_TRUE(CreateDir(tmp / "x"));
    EXPECT_FALSE(CreateDir(tmp / "X"));
    tmp.Write("file", "");
    EXPECT_FALSE(ForceDirectories(tmp / "file/sub"));
}

TEST(Files, PathPartsWithEitherDelimiter) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\Daten\\Kunde.cfg", "C:\\Daten\\", "Kunde.cfg", ".cfg"},
        {"/home/u/a.b/noext", "/home/u/a.b/", "noext", ""},
        {"mixed/dir\\file.tar.gz", "mixed/dir\\", "file.tar.gz", ".gz"},
        {"plain.txt", "", "plain.txt", ".txt"},
        {"folder/", "folder/", "", ""},
    };
    // Folder and name together always give back the path, since the folder keeps its last
    // delimiter. The extension is taken from the name alone: the dot in "a.b/noext" belongs to the
    // folder and gives none.
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    }
    EXPECT_EQ(ChangeFileExt("Daten\\Kunde.cfg", ".bak"), "Daten\\Kunde.bak");
    EXPECT_EQ(ChangeFileExt("a.b/noext", ".txt"), "a.b/noext.txt");
    EXPECT_EQ(ChangeFileExt("x.tar.gz", ""), "x.tar");
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\Daten"), "C:\\Daten\\");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/home/u"), "/home/u/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/home/u/"), "/home/u/");
    // An empty path stays empty, because a delimiter added to it would make it the root folder.
    // For the same reason "/" is not shortened below.
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("C:\\Daten\\"), "C:\\Daten");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(Files, XdgFoldersFallBackToHome) {
    ScopedEnv home("HOME", "/home/tester");
    {
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data/");
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(AppDataHome(), "/xdg/data");
        EXPECT_EQ(AppConfigFolder(), "/xdg/config/OrvellExtHlpDsk");
    }
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    // Only an absolute path is accepted from the variable. A relative one is passed over, and the
    // folder below HOME is expected instead.
    ScopedEnv config("XDG_CONFIG_HOME", "relative/is/ignored");
    EXPECT_EQ(AppDataFolder(), "/home/tester/.local/share/OrvellExtHlpDsk");
    EXPECT_EQ(AppConfigHome(), "/home/tester/.config");
}

} // namespace
