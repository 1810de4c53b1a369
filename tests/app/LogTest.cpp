// The program log: line format, dumps, roll-over, the terminal log and writers on several
// threads.
#include "AppFixture.h"

#include "core/LogLine.h"
#include "rtl/Clock.h"
#include "rtl/EventLoop.h"
#include "support/TextPattern.h"

#include <latch>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using apptest::AppTest;

TEST(LogLineTest, TextIsCutAtItsFirstLineBreak) {
    // A carriage return takes precedence: "a\nb\rc" is cut at the \r and keeps its earlier \n, and
    // a \n cuts only where the text has no \r.
    const std::pair<const char*, const char*> cases[] = {
        {"abc\r\ndef", "abc"}, {"\rabc", ""}, {"a\nb\rc", "a\nb"}, {"a\nb", "a"}, {"abc", "abc"}, {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CutLogText(in), out) << in;
}

TEST(LogLineTest, TickFieldIsTheLastThreeCharacters) {
    EXPECT_EQ(LogTickField(5), "5");
    EXPECT_EQ(LogTickField(999), "999");
    EXPECT_EQ(LogTickField(123456), "456");
    // The smallest int is written this way because 2147483648 does not fit an int. Its text is
    // -2147483648, so the last three characters drop the sign, whereas -5 is short enough to keep
    // it.
    EXPECT_EQ(LogTickField(-2147483647 - 1), "648");
    EXPECT_EQ(LogTickField(-5), "-5");
}

// The tick field is cut from the text, not calculated, so 12036 gives 036 with its leading zero.
TEST(LogLineTest, FieldsFollowEachOtherWithoutSeparatorsOfTheirOwn) {
    EXPECT_EQ(FormatLogLine("15.12.2026", "07:55:24", 12036, "Fkt: x"),
              "15.12.2026 | 07:55:24 tTicks:036     Fkt: x\r\n");
}

class LogTest : public AppTest {
protected:
    // The removal is repeated after the close, so nothing the closing leaves on disk remains and
    // each test begins without a log file. With WriteDirect at 0 the log stays open between lines.
    LogTest() {
        UseRegistryFolder();
        Start();
        form->Ctx().WriteDirect = 0;
        std::filesystem::remove(tmp / "user/OrvellExtHlpDsk.log");
        form->CloseLogFiles();
        std::filesystem::remove(tmp / "user/OrvellExtHlpDsk.log");
    }
    // Closes the log before reading, so that lines still held by the open file are on disk. The
    // next WriteLog has to open the file again.
    std::string Log() {
        form->CloseLogFiles();
        return tmp.Read("user/OrvellExtHlpDsk.log");
    }
};

TEST_F(LogTest, LineFormatFieldByField) {
    // The clock moves: the program is shown and its start's helpdesk run left first, so only
    // the test's line is logged.
    form.reset();
    Start({}, true);
    LeaveTheStartsHelpdesk();
    form->Ctx().TraceLevel = 1;
    form->Ctx().WriteDirect = 0;
    form->CloseLogFiles();
    std::filesystem::remove(tmp / "user/OrvellExtHlpDsk.log");
    // Advancing by the difference makes the tick count 123456 whatever the start has used up,
    // hence the fixed 456 in the pattern. Date and time are matched by shape only.
    loop.Advance(123456 - rtl::GetTickCount());
    form->WriteLog("abc\r\ndef");
    EXPECT_TRUE(testsupport::MatchesWhole(
        Log(), R"(^(\d\d)\.(\d\d)\.(\d{4}) \| (\d\d):(\d\d):(\d\d) tTicks:456     abc\r\n$)"))
        << Log();
}

TEST_F(LogTest, WriteDirectClosesTheFileAfterEachLine) {
    form->Ctx().WriteDirect = 1;
    form->WriteLog("one");
    EXPECT_EQ(form->Ctx().Log.LogFile, nullptr);
    form->Ctx().WriteDirect = 0;
    form->WriteLog("two");
    EXPECT_NE(form->Ctx().Log.LogFile, nullptr);
}

TEST_F(LogTest, TraceLevelZeroWritesNothingAtAll) {
    form->Ctx().TraceLevel = 0;
    form->WriteLog("x");
    form->LogHexByte(1, 1, "");
    form->LogAsciiByte('a', 1, "");
    form->LogHexByteAlt(1, 1, "");
    form->LogHexByte(1, 255, "");
    // The fixture removed the file, so its absence shows that none of the calls even opened it.
    EXPECT_FALSE(rtl::FileExists(tmp / "user/OrvellExtHlpDsk.log"));
}

TEST_F(LogTest, HexDumpFieldsAreTwoDigitsAndANul) {
    form->LogHexByte(0x01, 0, "");
    form->LogHexByte(0xAB, 0, "");
    form->LogHexByte(0xFF, 1, "");
    // The explicit length is needed because the text holds NULs: 9 for the prefix, three fields of
    // 3 and the line break make 20.
    EXPECT_EQ(Log(), std::string("<-- Data:01\0ab\0ff\0\r\n", 20));
}

TEST_F(LogTest, DumpLinesAreFullAtTheirLimits) {
    // Sixteen fields fill a line, which is then written although no call asks for its end: 2
    // characters of prefix and 16 * 3 = 48 of fields.
    for (int i = 0; i < 16; ++i)
        form->LogHexByte(static_cast<std::uint8_t>(i), 0, "H");
    for (std::uint8_t b : {'\r', '\n', '\0', '\x7f', '\xc8'})
        form->LogAsciiByte(b, 0, "");
    // With the five bytes before, 69 go in, yet the file gets a single line of 13 + 64 + 2 = 79
    // bytes.
    for (int i = 0; i < 64; ++i)
        form->LogAsciiByte(static_cast<std::uint8_t>('A' + i % 26), 0, "");
    const std::string log = Log();
    const std::size_t hexEnd = log.find("\r\n");
    ASSERT_NE(hexEnd, std::string::npos);
    EXPECT_EQ(log.substr(0, 2), "H:");
    EXPECT_EQ(hexEnd, 2 + 48u);
    const std::string ascii = log.substr(hexEnd + 2);
    EXPECT_EQ(ascii.substr(0, 13), "<-- IP Ascii:");
    EXPECT_EQ(ascii.size(), 13 + 64 + 2u);
}

TEST_F(LogTest, SecondHexDumpDropsTheByteInModesTwoAndAbove) {
    // Mode 2 ends the line in both routines, but here 0x22 never reaches the log, while LogHexByte
    // still writes its 44.
    form->LogHexByteAlt(0x11, 0, "");
    form->LogHexByteAlt(0x22, 2, "");
    form->LogHexByte(0x33, 0, "X");
    form->LogHexByte(0x44, 2, "X");
    // The literal is split after the NUL because \044 would be read as one octal character.
    EXPECT_EQ(Log(), std::string("KVZ:11\0\r\nX:33\0"
                                 "44\0\r\n",
                                 19));
}

TEST_F(LogTest, ModeTwoFiftyFiveClearsOnlyTheRoutinesOwnCount) {
    form->LogAsciiByte('a', 0, "");
    form->LogHexByte(0x01, 0, "");
    form->LogAsciiByte(0, 255, "");
    EXPECT_EQ(form->Ctx().Log.DumpCountAscii, 0);
    // One field is two digits and a NUL, so the hex count stays at 3. The next field is therefore
    // placed behind three cleared bytes.
    EXPECT_EQ(form->Ctx().Log.DumpCountHex, 3);
    form->LogHexByte(0x02, 1, "");
    // The shared buffer was cleared, so the first field is gone and the second follows it.
    EXPECT_EQ(Log(), std::string("<-- Data:\0\0\0"
                                 "02\0\r\n",
                                 17));
}

TEST_F(LogTest, RollsOverToTheBackupAboveThreeMillionBytes) {
    form->WriteLog("probe");
    // The sizes below hold only if each probe line has this same length, which includes the width
    // of its tick field.
    const std::size_t lineSize = Log().size();
    // Leaves room for exactly one more line. That line brings the log to 3000000, which is not yet
    // above the limit, so the older backup must survive; the line after it moves the log over the
    // backup.
    tmp.Write("user/OrvellExtHlpDsk.log", std::string(3000000 - lineSize, 'x'));
    tmp.Write("user/OrvellExtHlpDsk.bak", "older backup");
    form->WriteLog("probe");
    EXPECT_EQ(rtl::FileSize(tmp / "user/OrvellExtHlpDsk.log"), 3000000);
    EXPECT_EQ(tmp.Read("user/OrvellExtHlpDsk.bak"), "older backup");
    form->WriteLog("probe");
    EXPECT_EQ(rtl::FileSize(tmp / "user/OrvellExtHlpDsk.bak"), static_cast<std::int64_t>(3000000 + lineSize));
    form->WriteLog("next");
    EXPECT_NE(Log().find("next"), std::string::npos);
    EXPECT_LT(rtl::FileSize(tmp / "user/OrvellExtHlpDsk.log"), 100);
}

// A line of the soak below, taken apart by hand (a regular expression per line costs more than
// the writing): "dd.mm.yyyy | hh:mm:ss tTicks:<tick>     <writer>:<number>:end\r".
bool ParseSoakLine(const std::string& line, char& writer, int& number) {
    auto digits = [&line](std::size_t at, std::size_t n) {
        if (at + n > line.size()) return false;
        for (std::size_t i = at; i < at + n; ++i)
            if (line[i] < '0' || line[i] > '9') return false;
        return true;
    };
    // compare throws if the position lies beyond the end of the line, so a call is valid only
    // after the checks before it have proved the line that long. The order of the conditions
    // matters.
    auto text = [&line](std::size_t at, std::string_view what) {
        return line.compare(at, what.size(), what) == 0;
    };
    if (!(digits(0, 2) && text(2, ".") && digits(3, 2) && text(5, ".") && digits(6, 4) && text(10, " | ") &&
          digits(13, 2) && text(15, ":") && digits(16, 2) && text(18, ":") && digits(19, 2) &&
          text(21, " tTicks:")))
        return false;
    // The tick starts at 21 + 8, behind " tTicks:". A short negative tick may bring its sign.
    std::size_t at = 29;
    if (at < line.size() && line[at] == '-') ++at;
    std::size_t tick = 0;
    // Counts to four so that a field of more than three digits is noticed and refused.
    while (tick < 4 && digits(at + tick, 1))
        ++tick;
    if (tick < 1 || tick > 3) return false;
    at += tick;
    if (!text(at, "     ") || at + 5 >= line.size()) return false;
    at += 5;
    writer = line[at++];
    if (!text(at++, ":")) return false;
    std::size_t n = 0;
    // At most six digits are accepted, which keeps stoi within the range of int.
    while (n < 7 && digits(at + n, 1))
        ++n;
    if (n == 0 || n == 7) return false;
    number = std::stoi(line.substr(at, n));
    at += n;
    // getline has taken the \n but leaves the \r. The length check refuses a line with part of
    // another one attached.
    return text(at, ":end\r") && at + 5 == line.size();
}

TEST_F(LogTest, WritersOnSeveralThreadsLoseAndTearNoLineAcrossTheRollOver) {
    constexpr int kWriters = 4;
    constexpr int kLines = 5000;
    // A line takes 44 to 47 bytes, so the log rolls over once, past half way, while all write.
    form->Ctx().Log.LogRollOverSize = std::int64_t{kWriters} * kLines * 30;
    // Holds the writers until all four have arrived, so that their writing overlaps. The count
    // must match the number of threads, or they would wait forever.
    std::latch start(kWriters);
    auto writer = [&](char id) {
        start.arrive_and_wait();
        for (int i = 0; i < kLines; ++i)
            form->WriteLog(std::string(1, id) + ":" + std::to_string(i) + ":end");
    };
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back(writer, static_cast<char>('A' + w));
    for (auto& t : writers)
        t.join();
    ASSERT_TRUE(rtl::FileExists(tmp / "user/OrvellExtHlpDsk.bak")) << "the roll-over was not crossed";
    // Each writer's numbers run on by one from its first line to its last, from the backup on
    // into the log.
    std::istringstream all(tmp.Read("user/OrvellExtHlpDsk.bak") + Log());
    // The number expected next from each writer. Writers may interleave freely, but a lost line
    // shows as a number too high and a repeated one as too low.
    int next[kWriters] = {};
    std::string line;
    int count = 0;
    while (std::getline(all, line)) {
        char id = 0;
        int n = -1;
        ASSERT_TRUE(ParseSoakLine(line, id, n)) << line;
        ASSERT_TRUE(id >= 'A' && id < 'A' + kWriters) << line;
        ASSERT_EQ(n, next[id - 'A']) << line;
        ++next[id - 'A'];
        ++count;
    }
    // Catches lines missing at a writer's end, which no later number would reveal.
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(next[w], kLines) << static_cast<char>('A' + w);
    EXPECT_EQ(count, kWriters * kLines);
}

TEST_F(LogTest, TerminalLogIsWrittenAsItCame) {
    form->WriteTermLog("");
    EXPECT_EQ(rtl::FileSize(tmp / "user/AutoTerminal.log"), 0);
    // Unlike WriteLog, the terminal log adds no date or tick and keeps the text beyond its line
    // break.
    form->WriteTermLog("line1\r\nline2");
    EXPECT_EQ(tmp.Read("user/AutoTerminal.log"), "line1\r\nline2");
    form->Ctx().AutoTermOff = 1;
    form->WriteTermLog("more");
    EXPECT_EQ(tmp.Read("user/AutoTerminal.log"), "line1\r\nline2");
}

TEST_F(LogTest, LogThatCannotBeOpenedIsReportedAndTheLineLost) {
    // The fixture left the log closed, so the next line must open it and meets the missing folder.
    form->Ctx().UserPath = rtl::ToFsPath(tmp / "missing/");
    dialogs.ExpectBox("missing/");
    form->WriteLog("lost");
    EXPECT_NE(dialogs.Shown().back().text.find(form->Ctx().Text("SystemError", "ENOENT")), std::string::npos)
        << "why: " << dialogs.Shown().back().text;
    // From another thread the box waits for the UI thread.
    std::thread([this] { form->WriteLog("lost too"); }).join();
    // Expected only now, after the join, because the box appears when the loop runs and not inside
    // the thread's call.
    dialogs.ExpectBox("missing/");
    loop.RunUntilIdle();
    // Log() reads from this folder. The line written next shows that a failed opening does not
    // stop later logging.
    form->Ctx().UserPath = rtl::ToFsPath(tmp / "user/");
    form->WriteLog("found");
    EXPECT_NE(Log().find("found"), std::string::npos);
}

} // namespace
