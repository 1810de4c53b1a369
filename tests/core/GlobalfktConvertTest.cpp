// Text, number and code conversions that need no main window.
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the conversions of Global_Fkt between text, numbers and codes. They are called without an
// object, so each test stands alone and most run a table of inputs and expected results. Some
// conversions must undo each other: ScrambleText applied twice, and CodeTextToWord followed by
// WordToCodeText. The samples include empty input, odd lengths, text without digits and bytes
// above 127.
TEST(GlobalfktConvert, ScrambleTwiceGivesThePasswordBackAndChangesEveryByte) {
    const std::string bytes[] = {"geheim", "1234", "A-b_c d", std::string("\xE4\xF6\xFC\xDF", 4)};
    for (const std::string& pwd : bytes) {
        const std::string s = Global_Fkt::ScrambleText(pwd);
        // Equal length shows that no sample holds the character that scrambles to 0, which would
        // cut the text short.
        ASSERT_EQ(s.size(), pwd.size()) << pwd;
        for (std::size_t i = 0; i < pwd.size(); ++i)
            EXPECT_NE(s[i], pwd[i]) << pwd;
        EXPECT_EQ(Global_Fkt::ScrambleText(s), pwd);
    }
    EXPECT_EQ(Global_Fkt::ScrambleText(""), "");
}

TEST(GlobalfktConvert, ScrambledTextEndsAtTheMaskCharacter) {
    // The character that scrambles to 0 ends the stored text, so a password holding it
    // is cut there; the platform's zero-terminated fields leave no other choice.
    std::string mask;
    // The search starts at 1, as 0 is itself the end of a text. The character is found by its
    // effect, so the test does not depend on its value.
    for (int c = 1; c < 256 && mask.empty(); ++c) {
        const std::string one(1, static_cast<char>(c));
        if (Global_Fkt::ScrambleText(one).empty()) mask = one;
    }
    ASSERT_EQ(mask.size(), 1u);
    EXPECT_EQ(Global_Fkt::ScrambleText("ab" + mask + "cd"), Global_Fkt::ScrambleText("ab"));
}

// Reading stops at the first character that is no hex digit, so 3G is 3 and G3 is 0. A third digit
// is not read: 123 gives 0x12 = 18. Spaces and signs are not skipped.
TEST(GlobalfktConvert, HexPairReadsAtMostTwoLeadingDigits) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"1F", 31}, {"ff", 255}, {"0a", 10}, {"7", 7},  {"123", 18}, {"A", 10},
                 {"3G", 3},  {"G3", 0},   {"", 0},    {" 1", 0}, {"-1", 0},   {"00", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Global_Fkt::HexPairToInt(c.text), c.value) << c.text;
}

// The text grows past two digits when needed, and a negative number is shown as its 32-bit
// pattern.
TEST(GlobalfktConvert, IntToHexHasAtLeastTwoUpperCaseDigits) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "00"}, {10, "0A"}, {255, "FF"}, {256, "100"}, {0xABCDE, "ABCDE"}, {-1, "FFFFFFFF"}};
    for (const auto& c : cases)
        EXPECT_EQ(Global_Fkt::IntToHex2(c.value), c.text) << c.value;
}

TEST(GlobalfktConvert, EventCodesRoundTrip) {
    // The first letter is the high byte: L is 76 and T is 84, so 76 * 256 + 84 = 19540.
    EXPECT_EQ(Global_Fkt::CodeTextToWord("LT"), 19540);
    EXPECT_EQ(Global_Fkt::WordToCodeText(19540), "LT");
    EXPECT_EQ(Global_Fkt::CodeTextToWord("--"), 0);
    EXPECT_EQ(Global_Fkt::CodeTextToWord(""), 0);
    EXPECT_EQ(Global_Fkt::CodeTextToWord("B"), 'B' << 8);
    EXPECT_EQ(Global_Fkt::WordToCodeText('B' << 8), "B");
    EXPECT_EQ(Global_Fkt::WordToCodeText(0), "--");
    // 65 has nothing in its high byte, so there is no first letter and the dashes for no code come
    // back.
    EXPECT_EQ(Global_Fkt::WordToCodeText(65), "--");
    // Letters beyond ASCII are taken as their stored byte, so the word gives the code back.
    const int w = Global_Fkt::CodeTextToWord("\xC3\x84X"); // "ÄX"
    EXPECT_EQ(w, (0xC4 << 8) + 'X');
    EXPECT_EQ(Global_Fkt::WordToCodeText(w), "\xC3\x84X");
}

// A first byte of 1 to 5 is replaced by its prefix and 6 is dropped without one; 7 and plain text
// stay unchanged. The literals are split so that the digits after a hex escape are not read as
// part of it.
TEST(GlobalfktConvert, DeviceFamilyCodeBecomesItsPrefix) {
    const struct {
        std::string in;
        const char* out;
    } cases[] = {{"\x01"
                  "42",
                  "JQII-42"},
                 {"\x02"
                  "42",
                  "JQNG-42"},
                 {"\x03"
                  "42",
                  "JQIII-42"},
                 {"\x04"
                  "123456",
                  "VORAXE-123456"},
                 {"\x05"
                  "42",
                  "ZEPU-Port 42"},
                 {"\x06"
                  "42",
                  "42"},
                 {"\x07"
                  "42",
                  "\x07"
                  "42"},
                 {"JQ 42", "JQ 42"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Global_Fkt::FormatDevTypText(c.in), c.out);
}

TEST(GlobalfktConvert, PlaceholderReplacesOnlyTheFirstOccurrence) {
    EXPECT_EQ(Global_Fkt::ReplacePlaceholder("Port %1 ok", "%1", "7"), "Port 7 ok");
    EXPECT_EQ(Global_Fkt::ReplacePlaceholder("%1 und %1", "%1", "'850'"), "'850' und %1");
    EXPECT_EQ(Global_Fkt::ReplacePlaceholder("kein Platzhalter", "%1", "7"), "kein Platzhalter");
    // An empty placeholder changes nothing, although a plain search would find it at position 0.
    EXPECT_EQ(Global_Fkt::ReplacePlaceholder("Port %1", "", "7"), "Port %1");
    EXPECT_EQ(Global_Fkt::ReplacePlaceholder("Größe %1", "%1", "äö"), "Größe äö");
}

TEST(GlobalfktConvert, DollarIsTheLineBreakOfLanguageTexts) {
    EXPECT_EQ(Global_Fkt::DollarToLineFeed("Zeile 1$Zeile 2$$"), "Zeile 1\nZeile 2\n\n");
    EXPECT_EQ(Global_Fkt::DollarToLineFeed("ohne"), "ohne");
}

TEST(GlobalfktConvert, PackedDigits) {
    // Each digit takes four bits, so eight of them fill the 32-bit result.
    EXPECT_EQ(Global_Fkt::DigitsToBcd("1234"), 0x1234u);
    EXPECT_EQ(Global_Fkt::DigitsToBcd(""), 0u);
    EXPECT_EQ(Global_Fkt::DigitsToBcd("123456789"), 0x23456789u); // the first digit is shifted out
    EXPECT_EQ(Global_Fkt::DigitsToBcd("1A"), 0x11u);              // low four bits of 'A'

    char out[8];
    std::fill(std::begin(out), std::end(out), 'x');
    // 4660 is 0x1234. Six digits and a terminator are written, so the buffer needs seven bytes and
    // the eighth keeps its x.
    Global_Fkt::BcdToDigits(4660, out);
    EXPECT_STREQ(out, "001234");
    EXPECT_EQ(out[7], 'x');
    Global_Fkt::BcdToDigits(0x12987654u, out); // only nibbles 5 to 0
    EXPECT_STREQ(out, "987654");
}

// Two digits make a byte, the first in the high half. A single last digit is filled up with F, and
// an even count gets a closing FF. The result is the number of bytes written, length / 2 + 1, so
// five digits give 3.
TEST(GlobalfktConvert, HexTextToNibbles) {
    const struct {
        const char* hex;
        std::vector<std::uint8_t> bytes;
        int result;
    } cases[] = {{"123", {0x12, 0x3F}, 2},
                 {"1234", {0x12, 0x34, 0xFF}, 3},
                 {"", {0xFF}, 1},
                 {"a", {0xAF}, 1},
                 {"abCD9", {0xAB, 0xCD, 0x9F}, 3}};
    for (const auto& c : cases) {
        std::uint8_t out[8];
        // The fill value marks bytes that were not written, which lets the last check notice one
        // byte too many.
        std::fill(std::begin(out), std::end(out), 0x55);
        EXPECT_EQ(Global_Fkt::HexTextToNibbles(c.hex, out), c.result) << c.hex;
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(out[i], c.bytes[i]) << c.hex << " byte " << i;
        EXPECT_EQ(out[c.bytes.size()], 0x55) << c.hex << ": wrote past its bytes";
    }
}

// The cases fit one rule: the digits among the last five characters count, without leading zeros,
// and 0 stands for none. JQ3_V3.1.bin ends in 1.bin and gives 1, V1.05 gives 105, and
// Firmware123456 loses its first digit.
TEST(GlobalfktConvert, TrailingNumber) {
    const struct {
        const char* text;
        const char* number;
    } cases[] = {{"AB0012", "12"},
                 {"V1.05", "105"},
                 {"12", "12"},
                 {"", "0"},
                 {"ABC", "0"},
                 {"FW_V7.62", "762"},
                 {"Firmware123456", "23456"},
                 {"X0000", "0"},
                 {"JQ3_V3.1.bin", "1"},
                 {"v1.05", "105"}};
    for (const auto& c : cases)
        EXPECT_EQ(Global_Fkt::TrailingNumberText(c.text), c.number) << c.text;
}

} // namespace
