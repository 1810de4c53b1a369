// Files written behind the caller: whole and in their order, only the newest of a table that is
// written again before its turn, a failed write reported with its tag, and a copy that depended
// on it left unwritten.
#include "convcenter/WriteBehind.h"

#include "TableFixture.h"

#include "rtl/Files.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace convcenter_tests {
namespace {

using convcenter::TWriteBehind;

class WriteBehindTest : public TableTest {};

TEST_F(WriteBehindTest, WritesInOrderAndOnlyTheNewestOfAPathNotBegunYet) {
    // The first report holds the writer's thread, so that the later writes wait in the queue.
    std::mutex m;
    std::condition_variable cv;
    bool release = false, first = true;
    TWriteBehind writer([&] {
        std::unique_lock<std::mutex> hold(m);
        if (first) cv.wait(hold, [&] { return release; });
        first = false;
    });
    writer.Write(Dir() + "a.bin", "A", 1);
    writer.Write(Dir() + "t.dbf", "table 1", 0, true);
    writer.Write(Dir() + "b.bin", "B", 2);
    writer.Write(Dir() + "t.dbf", "table 2", 0, true);
    {
        std::lock_guard<std::mutex> hold(m);
        release = true;
    }
    cv.notify_all();
    writer.Drain();
    EXPECT_EQ(ReadFile("t.dbf"), "table 2");
    EXPECT_EQ(ReadFile("a.bin"), "A");
    EXPECT_EQ(ReadFile("b.bin"), "B");
    // The older table was never written: it is not reported; the newer one goes behind B.
    std::vector<std::string> order;
    for (const TWriteBehind::TDone& d : writer.Collect()) {
        EXPECT_TRUE(d.Ok) << d.Path;
        order.push_back(d.Path.substr(Dir().size()) + ":" + std::to_string(d.Tag));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a.bin:1", "b.bin:2", "t.dbf:0"}));
    EXPECT_TRUE(writer.Collect().empty());
}

// A file made on the writer's thread: only the newest of a path not begun yet is made at all.
TEST_F(WriteBehindTest, AMadeFileIsMadeOnTheWritersThreadOnlyForTheNewest) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false, first = true;
    TWriteBehind writer([&] {
        std::unique_lock<std::mutex> hold(m);
        if (first) cv.wait(hold, [&] { return release; });
        first = false;
    });
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> made{0};
    std::atomic<bool> elsewhere{true};
    auto make = [&](const char* text) {
        return [&, text] {
            ++made;
            elsewhere = elsewhere && std::this_thread::get_id() != caller;
            return std::string(text);
        };
    };
    writer.Write(Dir() + "a.bin", "A", 1);
    writer.WriteMade(Dir() + "t.mdx", make("index 1"), 7);
    writer.WriteMade(Dir() + "t.mdx", make("index 2"), 7);
    {
        std::lock_guard<std::mutex> hold(m);
        release = true;
    }
    cv.notify_all();
    writer.Drain();
    EXPECT_EQ(ReadFile("t.mdx"), "index 2");
    EXPECT_EQ(made.load(), 1);
    EXPECT_TRUE(elsewhere.load());
}

TEST_F(WriteBehindTest, AFailedWriteIsReportedAndItsCopyIsNotWritten) {
    // A folder stands where the file should go: the rename over it fails.
    ASSERT_TRUE(rtl::ForceDirectories(Dir() + "cfg.bin"));
    WriteFile("old.bin", "old");
    TWriteBehind writer;
    writer.Write(Dir() + "cfg.bin", "new", 5);
    writer.Write(Dir() + "History/cfg.bin.~1", "new", 5, false, true);
    writer.Write(Dir() + "old.bin", "fresh", 6);
    writer.Write(Dir() + "copy.bin", "fresh", 6, false, true);
    writer.Drain();
    const std::vector<TWriteBehind::TDone> done = writer.Collect();
    ASSERT_EQ(done.size(), 4u);
    EXPECT_FALSE(done[0].Ok);
    EXPECT_FALSE(done[0].Skipped);
    EXPECT_EQ(done[0].Tag, 5u);
    EXPECT_FALSE(done[1].Ok);
    EXPECT_TRUE(done[1].Skipped);
    EXPECT_FALSE(rtl::FileExists(Dir() + "History/cfg.bin.~1"));
    // The writes after it go on.
    EXPECT_TRUE(done[2].Ok && done[3].Ok);
    EXPECT_EQ(ReadFile("old.bin"), "fresh");
    EXPECT_EQ(ReadFile("copy.bin"), "fresh");
    // No temporary file is left beside the target.
    EXPECT_EQ(rtl::FindFiles(Dir(), "*.tmp").size(), 0u);
}

TEST_F(WriteBehindTest, AFileAndItsCopyAreEachWrittenWholeAndTheCopyIsSkippedWhenTheFileFails) {
    ASSERT_TRUE(rtl::ForceDirectories(Dir() + "History"));
    ASSERT_TRUE(rtl::ForceDirectories(Dir() + "blocked.bin"));
    TWriteBehind writer({}, 4);
    writer.WriteWithCopy(Dir() + "cfg.bin", Dir() + "History/cfg.bin.~1", "image", 3);
    writer.WriteWithCopy(Dir() + "blocked.bin", Dir() + "History/blocked.bin.~1", "lost", 4);
    writer.WriteWithCopy(Dir() + "alone.bin", Dir() + "Nowhere/alone.bin.~1", "own", 5);
    writer.Drain();
    EXPECT_EQ(ReadFile("cfg.bin"), "image");
    EXPECT_EQ(ReadFile("History/cfg.bin.~1"), "image");
    EXPECT_FALSE(rtl::FileExists(Dir() + "History/blocked.bin.~1"));
    // A copy whose folder is missing fails on its own; the file is written.
    EXPECT_EQ(ReadFile("alone.bin"), "own");
    // The copy is a file of its own: the file's next save leaves it as it was.
    ASSERT_TRUE(rtl::WriteFileAtomic(Dir() + "cfg.bin", std::string_view("newer")));
    EXPECT_EQ(ReadFile("History/cfg.bin.~1"), "image");
    std::vector<std::string> outcome;
    for (const TWriteBehind::TDone& d : writer.Collect())
        outcome.push_back(d.Path.substr(Dir().size()) + ":" + std::to_string(d.Tag) + (d.Ok ? " ok" : "") +
                          (d.Skipped ? " skipped" : ""));
    std::sort(outcome.begin(), outcome.end());
    EXPECT_EQ(outcome, (std::vector<std::string>{"History/blocked.bin.~1:4 skipped",
                                                 "History/cfg.bin.~1:3 ok", "Nowhere/alone.bin.~1:5",
                                                 "alone.bin:5 ok", "blocked.bin:4", "cfg.bin:3 ok"}));
    EXPECT_EQ(rtl::FindFiles(Dir(), "*.tmp").size() + rtl::FindFiles(Dir() + "History", "*.tmp").size(), 0u);
}

// Several threads flush side by side; the writes of one path still end in their order, so the
// newest bytes are what the disk keeps, and a copy that depends on the write before it waits.
TEST_F(WriteBehindTest, SideBySideWritesKeepTheOrderOfEachPath) {
    TWriteBehind writer({}, 4);
    for (int i = 0; i < 40; ++i) {
        writer.Write(Dir() + "t.dbf", "table " + std::to_string(i), 0, i % 2 == 0);
        writer.Write(Dir() + "row" + std::to_string(i % 5), std::string(2048, static_cast<char>('a' + i)),
                     static_cast<std::uint64_t>(i + 1));
    }
    writer.Write(Dir() + "copy.dbf", "table 39", 99, false, true);
    writer.Drain();
    EXPECT_EQ(ReadFile("t.dbf"), "table 39");
    EXPECT_EQ(ReadFile("copy.dbf"), "table 39");
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(ReadFile("row" + std::to_string(r)), std::string(2048, static_cast<char>('a' + 35 + r)));
    // Each path's results come in the order its writes were handed over.
    std::map<std::string, std::uint64_t> lastTag;
    for (const TWriteBehind::TDone& d : writer.Collect()) {
        EXPECT_TRUE(d.Ok && !d.Skipped) << d.Path;
        if (d.Tag == 0) continue;
        EXPECT_GT(d.Tag, lastTag[d.Path]) << d.Path;
        lastTag[d.Path] = d.Tag;
    }
    EXPECT_EQ(lastTag[Dir() + "copy.dbf"], 99u);
}

TEST_F(WriteBehindTest, TheEndWaitsForEveryQueuedWrite) {
    {
        TWriteBehind writer;
        for (int i = 0; i < 20; ++i)
            writer.Write(Dir() + "f" + std::to_string(i), std::string(4096, static_cast<char>('a' + i)), 1);
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ReadFile("f" + std::to_string(i)), std::string(4096, static_cast<char>('a' + i)));
}

} // namespace
} // namespace convcenter_tests
