/*
 * Starts real child processes and judges them by what they leave behind: files in a temporary
 * folder, or whether the process still exists. A child runs on its own time, so a test waits until
 * it has ended, or until a marker file appears, before it reads any output. Environment changes
 * are made in this process, where the child inherits them, and are undone at the end of the test's
 * scope.
 */
#include "rtl/Process.h"

#include "rtl/Files.h"
#include "rtl/ScopedEnv.h"
#include "rtl/TempFolder.h"
#include "support/TestLoop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/stat.h>
#include <sys/wait.h>

using namespace rtl;
using rtltest::ScopedEnv;
using rtltest::TempFolder;
using testing_support::WaitUntil;

namespace {

// Each entry would change if a shell parsed it again: split at the space, run touch, vanish
// because it is empty, or break on an open quote.
const std::vector<std::string> kNastyArgs = {"two words", "; touch injected", "$(touch injected)", "",
                                             "'\"*"};

TEST(Process, StartProgramPassesEveryArgumentAsItIsInTheWorkingFolder) {
    TempFolder tmp;
    // After -c and the script, "sh" becomes $0, so the nasty arguments start at $1. printf repeats
    // its format for each argument, which puts a bar after each one; the empty argument shows as
    // two bars in a row.
    std::vector<std::string> args = {"-c", "printf '%s|' \"$@\" > out.txt", "sh"};
    args.insert(args.end(), kNastyArgs.begin(), kNastyArgs.end());
    const pid_t pid = StartProgram("/bin/sh", args, tmp.Path());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsProcessRunning(pid); }));
    EXPECT_EQ(tmp.Read("out.txt"), "two words|; touch injected|$(touch injected)||'\"*|");
    // An injected touch would run in the working folder, so this is where its file would turn up.
    EXPECT_FALSE(FileExists(tmp / "injected"));
}

TEST(Process, StartProgramAddsTheExtraEnvironmentInPlaceOfEntriesOfTheSameName) {
    TempFolder tmp;
    const ScopedEnv kept("ORVELL_KEPT", "kept");
    const ScopedEnv replaced("ORVELL_REPLACED", "old");
    // env prints in no fixed order; the sort makes the output comparable as one string.
    const pid_t pid = StartProgram(
        "/bin/sh", {"-c", "env | grep '^ORVELL_' | sort > out.txt"}, tmp.Path(),
        {"ORVELL_REPLACED=new", "ORVELL_ADDED=a b"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsProcessRunning(pid); }));
    EXPECT_EQ(tmp.Read("out.txt"), "ORVELL_ADDED=a b\nORVELL_KEPT=kept\nORVELL_REPLACED=new\n");
}

TEST(Process, StartProgramFindsBareNamesOnThePathAndFailsForMissingPrograms) {
    TempFolder tmp;
    const pid_t pid = StartProgram("touch", {"made"}, tmp.Path());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsProcessRunning(pid); }));
    EXPECT_TRUE(FileExists(tmp / "made"));
    // A failed start has to come back as -1 from the call itself, not as a valid id whose child
    // then exits. The same holds for a good program with a missing working folder.
    EXPECT_EQ(StartProgram(tmp / "no-such-program", {}, ""), -1);
    EXPECT_EQ(StartProgram("no-such-program-anywhere", {}, ""), -1);
    EXPECT_EQ(StartProgram("/bin/true", {}, tmp / "no-such-folder"), -1);
}

TEST(Process, CloseProgramEndsAndReapsAProgram) {
    const pid_t pid = StartProgram("/bin/sleep", {"30"}, "");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(IsProcessRunning(pid));
    EXPECT_TRUE(CloseProgram(pid));
    EXPECT_FALSE(IsProcessRunning(pid));
    int status;
    // With no such child left waitpid gives -1; a child still running would give 0, and an ended
    // but unreaped one its id.
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1); // reaped already
}

TEST(Process, CloseProgramGivesUpOnAProgramThatIgnoresTheRequest) {
    TempFolder tmp;
    // The marker is written after the trap is set, so the request cannot arrive too early. An
    // ignored signal stays ignored across exec, and exec lets sleep keep this pid, so the SIGKILL
    // below reaches it.
    const pid_t pid = StartProgram("/bin/sh", {"-c", "trap '' TERM; : > ready; exec sleep 30"}, tmp.Path());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return FileExists(tmp / "ready"); }));
    EXPECT_FALSE(CloseProgram(pid, 100));
    EXPECT_TRUE(IsProcessRunning(pid));
    ::kill(pid, SIGKILL);
    EXPECT_TRUE(WaitUntil([&] { return !IsProcessRunning(pid); }));
}

TEST(Process, IdsThatNameNoSingleProcessAreNeverTouched) {
    // kill(0) and kill(-1) would reach whole process groups.
    for (pid_t pid : {0, -1, -12345}) {
        EXPECT_FALSE(IsProcessRunning(pid));
        EXPECT_FALSE(CloseProgram(pid, 0));
    }
}

TEST(Process, OpenDocumentHandsThePathToXdgOpenAsOneArgument) {
    TempFolder tmp;
    tmp.Write(
        "bin/xdg-open",
        "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$OPEN_LOG.tmp\"\nmv \"$OPEN_LOG.tmp\" \"$OPEN_LOG\"\n");
    // Write() creates a plain file; without the execute bit it could not be started from the PATH.
    ASSERT_EQ(::chmod((tmp / "bin/xdg-open").c_str(), 0755), 0);
    tmp.Write("Docs/Hand buch; rm -rf x.pdf", "%PDF");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const ScopedEnv path("PATH", (tmp / "bin:" + oldPath).c_str());
    const ScopedEnv log("OPEN_LOG", (tmp / "log").c_str());

    // A path with backslashes and wrong letter case is matched to the file on disk, a web address
    // passes unchanged, and "-h" gets "./" in front so that it cannot be read as an option.
    const struct {
        std::string document;
        std::string expected;
    } cases[] = {
        {tmp.Path() + "\\docs\\HAND BUCH; rm -rf x.PDF", "1|" + tmp / "Docs/Hand buch; rm -rf x.pdf|"},
        {"https://example.invalid/a?b=c&d", "1|https://example.invalid/a?b=c&d|"},
        {"-h", "1|./-h|"},
    };
    for (const auto& c : cases) {
        // The log of the previous case would end the wait at once and be compared with the wrong
        // text.
        std::filesystem::remove(tmp / "log");
        ASSERT_TRUE(OpenDocument(c.document));
        ASSERT_TRUE(WaitUntil([&] { return FileExists(tmp / "log"); }));
        EXPECT_EQ(tmp.Read("log"), c.expected);
    }
}

TEST(Process, ProgramPathIsThisExecutable) {
    const std::string path = ProgramPath();
    EXPECT_EQ(ExtractFileName(path), "rtl_tests");
    // The folder already ends in a slash, so joining needs no separator.
    EXPECT_EQ(ProgramFolder() + ExtractFileName(path), path);
    EXPECT_EQ(ProgramFolder().back(), '/');
}

} // namespace
