// The program log: line format, dumps, roll-over, the terminal log and writers on several
// threads.
#include "AppFixture.h"

#include "core/LogLine.h"
#include "rtl/Clock.h"
#include "rtl/EventLoop.h"

#include <regex>
#include <sstream>
#include <thread>

namespace {

using apptest::AppTest;

TEST(LogLineTest, TextIsCutAtItsFirstLineBreak) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc\r\ndef", "abc"}, {"\rabc", ""}, {"a\nb\rc", "a\nb"}, {"a\nb", "a"}, {"abc", "abc"}, {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CutLogText(in), out) << in;
}

TEST(LogLineTest, TickFieldIsTheLastThreeCharacters) {
    EXPECT_EQ(LogTickField(5), "5");
    EXPECT_EQ(LogTickField(999), "999");
    EXPECT_EQ(LogTickField(123456), "456");
    EXPECT_EQ(LogTickField(-2147483647 - 1), "648");
    EXPECT_EQ(LogTickField(-5), "-5");
}

TEST(LogLineTest, FieldsFollowEachOtherWithoutSeparatorsOfTheirOwn) {
    EXPECT_EQ(FormatLogLine("15.12.2026", "07:55:24", 12036, "Fkt: x"),
              "15.12.2026 | 07:55:24 tTicks:036     Fkt: x\r\n");
}

class LogTest : public AppTest {
protected:
    LogTest() {
        UseRegistryFolder();
        Start();
        form->WriteDirect = 0;
        std::filesystem::remove(tmp / "user/OrvellExtHlpDsk.log");
        form->CloseLogFiles();
        std::filesystem::remove(tmp / "user/OrvellExtHlpDsk.log");
    }
    std::string Log() {
        form->CloseLogFiles();
        return tmp.Read("user/OrvellExtHlpDsk.log");
    }
};

TEST_F(LogTest, LineFormatFieldByField) {
    loop.Advance(123456 - rtl::GetTickCount());
    form->WriteLog("abc\r\ndef");
    const std::regex line(R"(^(\d\d)\.(\d\d)\.(\d{4}) \| (\d\d):(\d\d):(\d\d) tTicks:456     abc\r\n$)");
    EXPECT_TRUE(std::regex_match(Log(), line)) << Log();
}

TEST_F(LogTest, WriteDirectClosesTheFileAfterEachLine) {
    form->WriteDirect = 1;
    form->WriteLog("one");
    EXPECT_EQ(form->LogFile, nullptr);
    form->WriteDirect = 0;
    form->WriteLog("two");
    EXPECT_NE(form->LogFile, nullptr);
}

TEST_F(LogTest, TraceLevelZeroWritesNothingAtAll) {
    form->TraceLevel = 0;
    form->WriteLog("x");
    form->LogHexByte(1, 1, "");
    form->LogAsciiByte('a', 1, "");
    form->LogHexByteAlt(1, 1, "");
    form->LogHexByte(1, 255, "");
    EXPECT_FALSE(rtl::FileExists(tmp / "user/OrvellExtHlpDsk.log"));
}

TEST_F(LogTest, HexDumpFieldsAreTwoDigitsAndANul) {
    form->LogHexByte(0x01, 0, "");
    form->LogHexByte(0xAB, 0, "");
    form->LogHexByte(0xFF, 1, "");
    EXPECT_EQ(Log(), std::string("<-- Data:01\0ab\0ff\0\r\n", 20));
}

TEST_F(LogTest, DumpLinesAreFullAtTheirLimits) {
    for (int i = 0; i < 16; ++i)
        form->LogHexByte(static_cast<std::uint8_t>(i), 0, "H");
    for (std::uint8_t b : {'\r', '\n', '\0', '\x7f', '\xc8'})
        form->LogAsciiByte(b, 0, "");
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
    form->LogHexByteAlt(0x11, 0, "");
    form->LogHexByteAlt(0x22, 2, "");
    form->LogHexByte(0x33, 0, "X");
    form->LogHexByte(0x44, 2, "X");
    EXPECT_EQ(Log(), std::string("KVZ:11\0\r\nX:33\0"
                                 "44\0\r\n",
                                 19));
}

TEST_F(LogTest, ModeTwoFiftyFiveClearsOnlyTheRoutinesOwnCount) {
    form->LogAsciiByte('a', 0, "");
    form->LogHexByte(0x01, 0, "");
    form->LogAsciiByte(0, 255, "");
    EXPECT_EQ(form->DumpCountAscii, 0);
    EXPECT_EQ(form->DumpCountHex, 3);
    form->LogHexByte(0x02, 1, "");
    // The shared buffer was cleared, so the first field is gone and the second follows it.
    EXPECT_EQ(Log(), std::string("<-- Data:\0\0\0"
                                 "02\0\r\n",
                                 17));
}

TEST_F(LogTest, RollsOverToTheBackupAboveThreeMillionBytes) {
    form->WriteLog("probe");
    const std::size_t lineSize = Log().size();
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

TEST_F(LogTest, TwoThreadsLoseAndTearNoLine) {
    constexpr int kLines = 100000;
    form->LogRollOverSize = std::int64_t{1} << 40; // every line stays in one file
    auto writer = [this](char id) {
        for (int i = 0; i < kLines; ++i)
            form->WriteLog(std::string(1, id) + ":" + std::to_string(i) + ":end");
    };
    std::thread a(writer, 'A');
    std::thread b(writer, 'B');
    a.join();
    b.join();
    // Each thread's numbers run on by one from its first line to its last.
    std::istringstream all(Log());
    const std::regex shape(
        R"(^\d\d\.\d\d\.\d{4} \| \d\d:\d\d:\d\d tTicks:-?\d{1,3}     ([AB]):(\d+):end\r$)");
    int next[2] = {-1, -1};
    std::string line;
    int count = 0;
    while (std::getline(all, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        const int who = m[1] == "A" ? 0 : 1;
        const int n = std::stoi(m[2]);
        ASSERT_EQ(n, next[who] < 0 ? 0 : next[who]);
        next[who] = n + 1;
        ++count;
    }
    EXPECT_EQ(next[0], kLines);
    EXPECT_EQ(next[1], kLines);
    EXPECT_EQ(count, 2 * kLines);
}

TEST_F(LogTest, TerminalLogIsWrittenAsItCame) {
    form->WriteTermLog("");
    EXPECT_EQ(rtl::FileSize(tmp / "user/AutoTerminal.log"), 0);
    form->WriteTermLog("line1\r\nline2");
    EXPECT_EQ(tmp.Read("user/AutoTerminal.log"), "line1\r\nline2");
    form->AutoTermOff = 1;
    form->WriteTermLog("more");
    EXPECT_EQ(tmp.Read("user/AutoTerminal.log"), "line1\r\nline2");
}

TEST_F(LogTest, LogThatCannotBeOpenedIsReportedAndTheLineLost) {
    form->UserPath = rtl::ToFsPath(tmp / "missing/");
    dialogs.ExpectBox("Kann Datei (.log) nicht öffnen");
    form->WriteLog("lost");
    // From another thread the box waits for the UI thread.
    std::thread([this] { form->WriteLog("lost too"); }).join();
    dialogs.ExpectBox("Kann Datei (.log) nicht öffnen");
    loop.RunUntilIdle();
    form->UserPath = rtl::ToFsPath(tmp / "user/");
    form->WriteLog("found");
    EXPECT_NE(Log().find("found"), std::string::npos);
}

} // namespace
