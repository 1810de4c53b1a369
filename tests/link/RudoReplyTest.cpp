// The dial program's result texts: which row a text is, the fields read from it within their
// bounds, and the results found inside device traffic on the old scheme's shared data socket.
#include "link/RudoReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace rudo = devlink::rudo;
using rudo::Result;

// The same text can give another result when a flag changes: CONNECT 64000 is a Connect while no
// call is up and None during one. The ok and error flags are set apart from the result, so ERROR
// CONNECT_FAIL raises error and still yields ConnectFail.
TEST(RudoReplyTest, RowsAreTriedInTheirOrder) {
    struct Case {
        std::string text;
        bool callUp;
        bool command;
        bool ok, error;
        Result result;
    };
    const Case cases[] = {
        {"OK\r\n", false, true, true, false, Result::None},
        {"ERROR\r\n", false, false, false, true, Result::None},
        {"v=3.26 OK", false, true, true, false, Result::Version},
        {"v=3.26", false, false, false, false, Result::None}, // the data socket asks no version
        {"CONNECT 64000\r\n", false, true, false, false, Result::Connect},
        {"CONNECT 64000\r\n", true, true, false, false, Result::None}, // a second one is no call
        {"DISCONNECT 0x3490\r\n", false, true, false, false, Result::CallEnd},
        {"CALL_END", true, true, false, false, Result::CallEnd},
        {"CONNECT_FAIL '34'", false, true, false, false, Result::ConnectFail},
        {"CALL_TERM '0301234 '1 '4711", false, true, false, false, Result::CallTerm},
        {"CALL_START", false, true, false, false, Result::CallStart},
        {"ERROR CONNECT_FAIL", false, false, false, true, Result::ConnectFail},
        {"\x02\x31\x61\x03", false, false, false, false, Result::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const rudo::Reply r = rudo::Classify(c.text, c.callUp, c.command);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.result, c.result);
    }
}

// The accepted shape is one digit, a point and two digits, read as one integer: 3.25 becomes 3 *
// 100 + 25 = 325. A short 3.2, letters, nothing after the equals sign or a comma for the point all
// give 0, so 0 means that no version was read.
TEST(RudoReplyTest, VersionIsReadAtItsPlacesOnly) {
    struct Case {
        std::string text;
        int version;
    };
    for (const Case& c : {Case{"v=3.25", 325}, Case{"v=3.26\r\n", 326}, Case{"OK v=4.01", 401},
                          Case{"v=3.2", 0}, Case{"v=x.yz", 0}, Case{"v=", 0}, Case{"v=3,2a", 0}}) {
        // The parser is told where the text starts: in "OK v=4.01" the search returns 3.
        const std::size_t at = c.text.find("v=");
        EXPECT_EQ(rudo::ParseVersion(c.text, at), c.version) << c.text;
    }
}

TEST(RudoReplyTest, IncomingCallFieldsAreBounded) {
    // A quote opens a field, and the next quote or the line end closes it. The blank before a
    // quote and the final CR LF are left out, so the first field comes back as its seven digits.
    const auto fields = rudo::ParseCallTerm("CALL_TERM '0301234 '1 '4711\r\n", 0);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->call, "0301234");
    EXPECT_EQ(fields->second, "1");
    EXPECT_EQ(fields->port, "4711");
    EXPECT_TRUE(rudo::ParseCallTerm("CALL_TERM'1'2'3", 0)); // blanks before "'" may be missing
    // A missing third field or an empty first one refuses the whole text instead of giving a
    // partly filled result.
    EXPECT_FALSE(rudo::ParseCallTerm("CALL_TERM '0301234 '1", 0));
    EXPECT_FALSE(rudo::ParseCallTerm("CALL_TERM '' '1 '2", 0));
    // The call field may hold 32 characters: 33 nines are refused here and 32 pass below.
    EXPECT_FALSE(rudo::ParseCallTerm("CALL_TERM '" + std::string(33, '9') + " '1 '2", 0));
    EXPECT_TRUE(rudo::ParseCallTerm("CALL_TERM '" + std::string(32, '9') + " '1 '2", 0));

    EXPECT_TRUE(rudo::SafeCallReference("0301234"));
    // A reference is stricter than a dialled number: the blank refused here is accepted in a call
    // number further down.
    for (const char* bad : {"", "12&tt80", "12\n", "12 34", "12'"})
        EXPECT_FALSE(rudo::SafeCallReference(bad)) << bad;
    // The range is 1 to 65535, and a sign, a letter or a sixth digit gives an empty result, not a
    // cut-off number.
    EXPECT_EQ(rudo::ParsePort("4711"), 4711);
    for (const char* bad : {"", "0", "65536", "47a1", "-1", "123456"})
        EXPECT_FALSE(rudo::ParsePort(bad)) << bad;
    EXPECT_TRUE(rudo::SafeCallNumber("0,030 1234#*+P"));
    // The way's service suffix, as the transfer dialog appends it.
    for (const char* good : {"00301234C18", "0301234C11", "0301234C4"})
        EXPECT_TRUE(rudo::SafeCallNumber(good)) << good;
    // The suffix is a C with one or two digits, at the end and behind a number. That rules out C18
    // alone, two suffixes, three digits and a bare C; a line break or an ampersand is refused
    // wherever it stands, and so are 41 digits.
    for (const std::string& bad : {std::string(), std::string("0301234\nATH"), std::string("030&R1"),
                                   std::string(41, '1'), std::string("C18"), std::string("030C18C4"),
                                   std::string("030C123"), std::string("030C"), std::string("030C1&R")})
        EXPECT_FALSE(rudo::SafeCallNumber(bad)) << bad;
}

TEST(RudoReplyTest, FailureCausesAndShownText) {
    // The cause is the two characters after the quote. With one character, or with no quote, the
    // answer is empty and not a partial cause.
    EXPECT_EQ(rudo::CommandFailCause("CONNECT_FAIL '34 busy"), "34");
    EXPECT_EQ(rudo::CommandFailCause("CONNECT_FAIL '3"), "");
    EXPECT_EQ(rudo::CommandFailCause("CONNECT_FAIL"), "");
    // The literal is split because the compiler would read the b as a further hex digit of \x7f.
    EXPECT_EQ(rudo::Printable("a\x01\x7f"
                              "b\r\n"),
              "ab");
    // Shown text is cut at 120 characters, however long the input is.
    EXPECT_EQ(rudo::Printable(std::string(500, 'x')).size(), 120u);
}

// A device frame holds no raw line break, so a result word inside one is the device's; a
// result line of its own outside a frame is the dial program's.
TEST(RudoReplyTest, ResultsInsideCallDataAreLinesOfTheirOwnOutsideFrames) {
    struct Case {
        const char* what;
        std::string chunk;
        Result result;
        std::size_t begin;
    };
    // The split literal keeps "1a" out of the hex escape before it. Inside the frame 1B 2D stands
    // for a stuffed 0D, which is why no raw line break can occur there.
    const std::string frameWithWord = "\x02"
                                      "1aDISCONNECT CALL_END\x1b\x2d\x03";
    const Case cases[] = {
        {"a frame whose payload spells results", frameWithWord, Result::None, 0},
        {"a result line after a frame", frameWithWord + "DISCONNECT \r\n", Result::CallEnd,
         frameWithWord.size()},
        {"a result line after a line break", "text\r\nCALL_END\r\n", Result::CallEnd, 6},
        {"a result word inside a line", "text CALL_END\r\n", Result::None, 0},
        {"a second connect is data", "\r\nCONNECT 9600\r\n", Result::None, 0},
        {"a failure line at the start", "CONNECT_FAIL 34\r\n", Result::ConnectFail, 0},
        {"after a lone ACK",
         "\x06"
         "CALL_TERM '1 '2 '3\r\n",
         Result::CallTerm, 1},
        {"a line with a control byte", "\r\nCALL_END\x01\r\n", Result::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own scanner, since an open frame or a begun line carries over from
        // one Scan to the next.
        rudo::CallDataScanner scanner;
        const auto found = scanner.Scan(c.chunk);
        EXPECT_EQ(found.result, c.result);
        // The offset counts from the start of the chunk and has a meaning only with a result:
        // "text" and CR LF put CALL_END at 6.
        if (c.result != Result::None) {
            EXPECT_EQ(found.begin, c.begin);
        }
    }
    // A frame split over two chunks stays a frame.
    rudo::CallDataScanner split;
    // The chunk ends without an ETX, so the scanner has to remember the open frame.
    EXPECT_EQ(split
                  .Scan("\x02"
                        "1a")
                  .result,
              Result::None);
    EXPECT_EQ(split.Scan("DISCONNECT \x03").result, Result::None);
    // The ETX of the chunk before closed the frame, so the same word now starts a line and counts.
    EXPECT_EQ(split.Scan("DISCONNECT \r\n").result, Result::CallEnd);
}

} // namespace
