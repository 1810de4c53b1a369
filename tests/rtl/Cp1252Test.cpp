/*
 * Checks the conversion between UTF-8 and cp1252 in both directions, the fixed-size record fields
 * that hold cp1252 text, and the case mapping, comparison and hashing of such text. The
 * conversions are expected to lose no byte: unassigned bytes have a character of their own, and
 * bytes that are not valid UTF-8 pass through unchanged. Only a valid character with no cp1252
 * form is replaced, by a question mark. Record fields go through the same conversion and are then
 * cut or filled to their size.
 */
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using namespace rtl;

namespace {

// Pairs a cp1252 byte with its UTF-8 form. An unassigned byte is paired with the control character
// of its own number, 0x81 with U+0081, so that it survives a round trip.
struct HighByte {
    unsigned char byte;
    const char* utf8;
};

// Every byte of 0x80..0x9F, the holes included, so a slip in the table shows at its place.
constexpr HighByte kHighBytes[] = {
    {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x82, "\u201A"}, {0x83, "\u0192"}, {0x84, "\u201E"},
    {0x85, "\u2026"}, {0x86, "\u2020"}, {0x87, "\u2021"}, {0x88, "\u02C6"}, {0x89, "\u2030"},
    {0x8A, "\u0160"}, {0x8B, "\u2039"}, {0x8C, "\u0152"}, {0x8D, "\u008D"}, {0x8E, "\u017D"},
    {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x91, "\u2018"}, {0x92, "\u2019"}, {0x93, "\u201C"},
    {0x94, "\u201D"}, {0x95, "\u2022"}, {0x96, "\u2013"}, {0x97, "\u2014"}, {0x98, "\u02DC"},
    {0x99, "\u2122"}, {0x9A, "\u0161"}, {0x9B, "\u203A"}, {0x9C, "\u0153"}, {0x9D, "\u009D"},
    {0x9E, "\u017E"}, {0x9F, "\u0178"},
};

TEST(Cp1252, EveryByteOf0x80To0x9FMapsBothWays) {
    for (const HighByte& h : kHighBytes) {
        const std::string byte(1, static_cast<char>(h.byte));
        SCOPED_TRACE(static_cast<int>(h.byte));
        EXPECT_EQ(Cp1252ToUtf8(byte), h.utf8);
        EXPECT_EQ(Utf8ToCp1252(h.utf8), byte);
    }
}

TEST(Cp1252, Latin1RangeIsTheSameCodePoint) {
    EXPECT_EQ(Cp1252ToUtf8("\xA0\xC4\xD6\xDC\xDF\xE4\xF6\xFC\xFF"), "\u00A0ÄÖÜßäöüÿ");
    // The literal is split after \xDF because the following 'e' is a hex digit and would be taken
    // into the escape.
    EXPECT_EQ(Utf8ToCp1252("Grüße aus Köln"), "Gr\xFC\xDF"
                                              "e aus K\xF6ln");
}

TEST(Cp1252, RoundTripOfAllBytesIsLossless) {
    std::string all;
    // Zero is among the bytes, so both conversions must go by the string's length. The counter is
    // an int because an unsigned char could never reach 256.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Cp1252, CharactersWithoutCp1252FormBecomeOneQuestionMarkEach) {
    EXPECT_EQ(Utf8ToCp1252("a\u0100b"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("\U0001F600"), "?");
    // Byte 0x80 already stands for the euro sign, so no byte is left for U+0080.
    EXPECT_EQ(Utf8ToCp1252("\u0080"), "?"); // a C1 control that is not one of the holes
    EXPECT_EQ(Utf8ToCp1252("\u4E2D\u6587"), "??");
}

TEST(Cp1252, TheFirstCharacterWithoutCp1252FormIsNamed) {
    // An empty answer means that everything fits. Otherwise the whole UTF-8 character is returned,
    // not just its first byte.
    const std::pair<const char*, const char*> cases[] = {
        {"Tür ä ö ü ß é € ‰ Š", ""}, {"aΩb\u0100", "Ω"}, {"x\U0001F600", "\U0001F600"},
        {"\u0080", "\u0080"},       {"\xFC", ""}, // an invalid byte stands for itself
    };
    for (const auto& [text, first] : cases)
        EXPECT_EQ(FirstOutsideCp1252(text), first) << text;
}

TEST(Cp1252, InvalidUtf8BytesAreTakenAsCp1252Bytes) {
    // Rejected sequences pass byte by byte: the surrogate's three bytes stay three, with no
    // question mark. In the last row the valid pair C3 A4 still becomes E4 before the stray FF is
    // kept.
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"M\xE4rz", "M\xE4rz"},                   // text that is already cp1252
        {"end\xC3", "end\xC3"},                   // sequence cut off at the end
        {"\xC0\xAF", "\xC0\xAF"},                 // overlong '/'
        {"\xED\xA0\x80", "\xED\xA0\x80"},         // surrogate
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"}, // beyond U+10FFFF
        {"\xC3\xA4\xFF", "\xE4\xFF"},             // valid then invalid
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.input), c.expected) << c.input;
}

TEST(Cp1252, RecordFieldReadsUpToNulOrCapacity) {
    const char withNul[8] = {'K', '\xF6', 'l', 'n', 0, 'x', 'y', 'z'};
    EXPECT_EQ(FromRecordText(withNul), "Köln");
    // There is no terminating zero here, so only the array's size ends the read.
    const char full[4] = {'A', 'B', 'C', '\xE4'};
    EXPECT_EQ(FromRecordText(full), "ABCä");
    EXPECT_EQ(FromRecordText(full, 0), "");
}

TEST(Cp1252, RecordFieldIsTruncatedAndZeroFilled) {
    char field[6];
    // Filling with 'X' first makes any byte that is not written afterwards show up in the
    // comparison.
    std::memset(field, 'X', sizeof field);
    ToRecordText(field, "Grüße aus Köln");
    // "Grüße" is 7 bytes in UTF-8 but 5 in cp1252, so it fits with its zero: the cut comes after
    // the conversion.
    EXPECT_EQ(std::string(field, sizeof field), std::string("Gr\xFC\xDF"
                                                            "e\0",
                                                            6));

    std::memset(field, 'X', sizeof field);
    ToRecordText(field, "ab");
    EXPECT_EQ(std::string(field, sizeof field), std::string("ab\0\0\0\0", 6));

    // A field of one byte has room for the terminating zero alone.
    char one[1] = {'X'};
    ToRecordText(one, "abc");
    EXPECT_EQ(one[0], '\0');
}

TEST(Cp1252, RecordFieldRoundTripKeepsEveryCp1252Character) {
    // The 27 characters take 27 bytes as cp1252 and fit; their UTF-8 form would be longer than the
    // field.
    char field[40];
    const std::string text = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
    ToRecordText(field, text);
    EXPECT_EQ(FromRecordText(field), text);
}

TEST(Cp1252, CaseMappingCoversTheCp1252Letters) {
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {
        {"grün", "GRÜN"},
        {"äöü àéî ñç ø", "ÄÖÜ ÀÉÎ ÑÇ Ø"},
        {"šœžÿ", "ŠŒŽŸ"},
        {"system 1", "SYSTEM 1"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(UpperCase(p.lower), p.upper);
        EXPECT_EQ(LowerCase(p.upper), p.lower);
    }
    // No capital in cp1252, and the sign-like characters stay what they are.
    EXPECT_EQ(UpperCase("straße µ ÷"), "STRAßE µ ÷");
    // × and ÷ are 0x20 apart (0xD7 and 0xF7), as the letter pairs around them are, but must not be
    // mapped to each other.
    EXPECT_EQ(LowerCase("× \u0100"), "× \u0100");
    EXPECT_EQ(UpperCase("a\xE4z"), "A\xE4Z"); // invalid byte left as it is
}

TEST(Cp1252, SameTextIgnoresCp1252LetterCaseOnly) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"System", "system", true}, {"Grün", "GRÜN", true}, {"ÿ", "Ÿ", true},
        {"Gr\xFCn", "GRÜN", true}, // a cp1252 byte that slipped in counts as its character
        {"a", "ab", false},         {"ß", "SS", false},     {"", "", true},
        {"u", "ü", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameText(c.a, c.b), c.same) << c.a << " / " << c.b;
        // A search by hash finds what SameText finds.
        if (c.same) {
            // Equal texts must have equal hashes or a hashed search would miss them. Unequal texts
            // may collide, so nothing is checked for those.
            EXPECT_EQ(FoldedHash(c.a), FoldedHash(c.b)) << c.a << " / " << c.b;
        }
    }
}

TEST(Cp1252, CompareTextOrdersWithoutRegardToCase) {
    // By plain byte values 'B' (0x42) would come before 'a' (0x61) and the result would be
    // reversed.
    EXPECT_LT(CompareText("apple", "Banana"), 0);
    EXPECT_GT(CompareText("Cherry", "banana"), 0);
    EXPECT_LT(CompareText("ab", "ABC"), 0);
    EXPECT_EQ(CompareText("ÄRGER", "ärger"), 0);
}

} // namespace
