// The dial program's command lines, version texts and the hang-up inside device bytes.
#include "DialCommands.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using Kind = DialCommand::Kind;
using Bytes = std::vector<std::uint8_t>;

// Each row gives the whole expected result, so a field that does not apply must come back empty or
// 0. Refused lines are checked the same way: a line that starts well, such as "ATDT&R030&tt65536",
// must leave no number or port behind. The port rows mark the range, with 0 and 65536 both
// refused. A C suffix needs digits before it and stays in the number: "0301234C4" is taken, "C18",
// "030C123" and "030C1C4" are not.
TEST(DialCommands, ParsesTheCommandsTheProgramSends) {
    struct Case {
        const char* line;
        Kind kind;
        const char* number;
        const char* callId;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"AT&S", Kind::Version, "", "", 0},
        {"ATDT&R0301234567&tt4717", Kind::DialNew, "0301234567", "", 4717},
        {"ATDT&R+49301234&tt1", Kind::DialNew, "+49301234", "", 1},
        {"ATDT0301234567", Kind::DialOld, "0301234567", "", 0},
        {"ATDT&R00301234C18&tt4717", Kind::DialNew, "00301234C18", "", 4717},
        {"ATDT0301234C4", Kind::DialOld, "0301234C4", "", 0},
        {"ATDTC18", Kind::Unknown, "", "", 0},
        {"ATDT030C123", Kind::Unknown, "", "", 0},
        {"ATDT030C1C4", Kind::Unknown, "", "", 0},
        {"ATC12&tt4717", Kind::Take, "", "12", 4717},
        {"ATH", Kind::HangUp, "", "", 0},
        {"+++ATH", Kind::HangUp, "", "", 0},
        {"ATDT&R030&tt", Kind::Unknown, "", "", 0},
        {"ATDT&R030&tt65536", Kind::Unknown, "", "", 0},
        {"ATDT&R030&tt0", Kind::Unknown, "", "", 0},
        {"ATDT&R0;rm -rf&tt4717", Kind::Unknown, "", "", 0},
        {"ATDT", Kind::Unknown, "", "", 0},
        {"ATDT12&R3", Kind::Unknown, "", "", 0},
        {"ATC&tt4717", Kind::Unknown, "", "", 0},
        {"ATC1'x&tt4717", Kind::Unknown, "", "", 0},
        {"at&s", Kind::Unknown, "", "", 0},
        {"", Kind::Unknown, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DialCommand got = ParseDialCommand(c.line);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.number, c.number);
        EXPECT_EQ(got.callId, c.callId);
        EXPECT_EQ(got.port, c.port);
    }
}

// The result is the part before the point times 100 plus the two digits after it, so "3.26" gives
// 326. Text behind those digits is ignored, and a single digit, as in "3.2", gives 0.
TEST(DialCommands, VersionNumberAsTheProgramReadsIt) {
    EXPECT_EQ(DialVersionNumber("3.26"), 326);
    EXPECT_EQ(DialVersionNumber("3.25"), 325);
    EXPECT_EQ(DialVersionNumber("4.01 beta"), 401);
    EXPECT_EQ(DialVersionNumber("x.yz"), 0);
    EXPECT_EQ(DialVersionNumber("3.2"), 0);
}

// One splitter serves all three feeds, because the unfinished "AT&" must be kept until "S\r\n"
// completes it.
TEST(DialLineSplitter, CutsLinesAndRefusesOverlongOnes) {
    DialLineSplitter s;
    auto lines = s.Feed(Bytes{'A', 'T', '&'});
    EXPECT_TRUE(lines.empty());
    const std::string rest = "S\r\nATH\n";
    lines = s.Feed(Bytes(rest.begin(), rest.end()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "AT&S");
    EXPECT_EQ(lines[1].text, "ATH");
    // The overlong line still yields an entry, marked tooLong, and the ATH behind it must come out
    // whole.
    const std::string longLine = std::string(kMaxDialLine + 50, '1') + "\nATH\n";
    lines = s.Feed(Bytes(longLine.begin(), longLine.end()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].tooLong);
    EXPECT_EQ(lines[1].text, "ATH");
}

TEST(HangUpMatcher, FindsTheHangUpAndPassesEverythingElse) {
    struct Case {
        std::string in;
        std::string passed;
        bool hungUp;
    };
    // The first literal is split after "\x02" because the following 1 and A are hex digits and
    // would otherwise join the escape.
    const Case cases[] = {
        {"\x02"
         "1Ar\x03",
         "\x02"
         "1Ar\x03",
         false},
        {"ab+++ATH\ncd", "ab", true},
        {"++++ATH\n", "+", true},
        {"+++AT+++ATH\n", "+++AT", true},
        {"+++ATX", "+++ATX", false},
        {"x+", "x", false}, // the '+' is held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // A fresh matcher for each row keeps held bytes from leaking into the next one.
        HangUpMatcher m;
        bool hungUp = false;
        const Bytes out = m.Feed(Bytes(c.in.begin(), c.in.end()), hungUp);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.passed);
        EXPECT_EQ(hungUp, c.hungUp);
    }
    // Held bytes, cut across chunks.
    HangUpMatcher m;
    bool hungUp = false;
    // Two plus signs may begin a hang-up, so neither is passed on; the third arrives with the next
    // chunk.
    EXPECT_TRUE(m.Feed(Bytes{'+', '+'}, hungUp).empty());
    EXPECT_TRUE(m.Holding());
    const Bytes tail{'+', 'A', 'T', 'H', '\n'};
    EXPECT_TRUE(m.Feed(tail, hungUp).empty());
    EXPECT_TRUE(hungUp);
    // The same matcher starts over after a match, and TakeHeld both hands out the held byte and
    // clears it.
    EXPECT_TRUE(m.Feed(Bytes{'+'}, hungUp).empty());
    EXPECT_EQ(m.TakeHeld(), Bytes{'+'});
    EXPECT_FALSE(m.Holding());
}

} // namespace
