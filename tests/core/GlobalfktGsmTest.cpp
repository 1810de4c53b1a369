// SMS texts in the GSM 03.38 default alphabet, written here by their glyphs.
#include "core/Globalfkt.h"

#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Codes = std::vector<std::uint8_t>;

// Runs the converter and returns just the bytes it reports. The length goes in as the number of
// characters and comes back as the number of output bytes. A null mode pointer converts the whole
// text; a pointer to 1 limits the conversion to bracketed parts.
Codes Gsm(const std::string& cp1252, bool brackets = false) {
    std::uint8_t out[600] = {};
    // The length is one byte, so a text of 256 characters would wrap to 0. Test texts must stay at
    // 255 or below; the longest here has 200.
    auto len = static_cast<std::uint8_t>(cp1252.size());
    std::uint16_t mode = 1;
    Global_Fkt::TextToGsmAlphabet(cp1252.data(), out, &len, brackets ? &mode : nullptr);
    return Codes(out, out + len);
}

// Glyphs take several bytes in UTF-8 but one in code page 1252, which is what the converter reads:
// the three bytes of € become the single byte 0x80.
Codes GsmUtf8(const std::string& utf8) {
    return Gsm(rtl::Utf8ToCp1252(utf8));
}

// One character can yield several codes: an escape pair starting with 27, or a spelling such as
// 49, 47, 50 for ½, which reads 1/2.
struct GsmCase {
    const char* glyph; // UTF-8
    Codes codes;
};

// Every character of code page 1252 above ASCII that has a form. Most are their GSM code
// (Ä 91, é 5, £ 1, § 95, ¿ 96, ß 30, ...); the rest are look-alikes or spellings.
const GsmCase kHighForms[] = {
    {"€", {27, 101}},    {"‚", {44}},     {"ƒ", {102}},        {"„", {34}},         {"…", {46, 46, 46}},
    {"ˆ", {27, 20}},     {"Š", {83}},     {"‹", {60}},         {"Ž", {90}},         {"‘", {39}},
    {"’", {39}},         {"“", {34}},     {"”", {34}},         {"•", {44}},         {"–", {68}},
    {"—", {45}},         {"˜", {27, 61}}, {"š", {115}},        {"›", {62}},         {"ž", {122}},
    {"Ÿ", {89}},         {"¡", {105}},    {"¢", {99}},         {"£", {1}},          {"¤", {36}},
    {"¦", {27, 64}},     {"§", {95}},     {"©", {40, 67, 41}}, {"ª", {97}},         {"«", {60, 60}},
    {"®", {40, 82, 41}}, {"²", {50}},     {"³", {51}},         {"´", {39}},         {"·", {46}},
    {"¸", {44}},         {"¹", {49}},     {"»", {62, 62}},     {"¼", {49, 47, 52}}, {"½", {49, 47, 50}},
    {"¾", {51, 47, 52}}, {"¿", {96}},     {"À", {65}},         {"Á", {65}},         {"Â", {14}},
    {"Ã", {65}},         {"Ä", {91}},     {"Å", {65}},         {"Æ", {28}},         {"Ç", {9}},
    {"È", {69}},         {"É", {31}},     {"Ê", {69}},         {"Ë", {69}},         {"Ì", {73}},
    {"Í", {73}},         {"Î", {73}},     {"Ï", {73}},         {"Ð", {68}},         {"Ñ", {93}},
    {"Ò", {79}},         {"Ó", {79}},     {"Ô", {79}},         {"Õ", {79}},         {"Ö", {92}},
    {"×", {120}},        {"Ø", {11}},     {"Ù", {85}},         {"Ú", {85}},         {"Û", {85}},
    {"Ü", {94}},         {"Ý", {89}},     {"ß", {30}},         {"à", {127}},        {"á", {97}},
    {"â", {97}},         {"ã", {97}},     {"ä", {123}},        {"å", {15}},         {"æ", {29}},
    {"ç", {99}},         {"è", {4}},      {"é", {5}},          {"ê", {101}},        {"ë", {101}},
    {"ì", {7}},          {"í", {105}},    {"î", {45}},         {"ï", {105}},        {"ñ", {125}},
    {"ò", {111}},        {"ó", {111}},    {"ô", {111}},        {"õ", {111}},        {"ö", {124}},
    {"÷", {47}},         {"ø", {12}},     {"ù", {6}},          {"ú", {117}},        {"û", {117}},
    {"ü", {126}},        {"ý", {121}},    {"ÿ", {121}},
};

// Characters of code page 1252 with no form: they are dropped.
const char* const kHighNone[] = {"†",        "‡", "‰", "Œ", "™", "œ", "\xC2\xA0", "¥", "¨", "¬",
                                 "\xC2\xAD", "¯", "°", "±", "µ", "¶", "º",        "Þ", "ð", "þ"};

// The tables hold 103 characters with a form and 20 without; with the 5 undefined bytes that makes
// 128, the values 0x80 to 0xFF. The total proves full coverage only while no character is listed
// twice, so one that changes its behaviour has to move from one table to the other.
TEST(GlobalfktGsm, EveryHighCharacterHasItsForm) {
    for (const GsmCase& c : kHighForms)
        EXPECT_EQ(GsmUtf8(c.glyph), c.codes) << c.glyph;
    for (const char* g : kHighNone)
        EXPECT_EQ(GsmUtf8(g), Codes{}) << g;
    // The five bytes the code page leaves undefined.
    for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Gsm(std::string(1, static_cast<char>(b))), Codes{}) << b;
    // Every high byte is covered by one of the lists above.
    EXPECT_EQ(std::size(kHighForms) + std::size(kHighNone) + 5, 128u);
}

TEST(GlobalfktGsm, AsciiIsCopiedExceptTheEscapeTableAndItsGaps) {
    // The @ has no single code here and is spelled (a), three bytes. Entries starting with 27 are
    // two-byte escapes.
    const GsmCase special[] = {{"$", {2}},      {"@", {40, 97, 41}}, {"[", {27, 60}}, {"\\", {27, 47}},
                               {"]", {27, 62}}, {"^", {27, 20}},     {"_", {17}},     {"`", {39}},
                               {"{", {27, 40}}, {"|", {27, 64}},     {"}", {27, 41}}, {"~", {27, 61}}};
    for (const GsmCase& c : special)
        EXPECT_EQ(GsmUtf8(c.glyph), c.codes) << c.glyph;
    for (int c = 32; c < 128; ++c) {
        // This string must name the same twelve characters as the table above; the other 84 values
        // from 32 to 127, with 127 itself, are copied unchanged.
        if (std::string("$@[\\]^_`{|}~").find(static_cast<char>(c)) != std::string::npos) continue;
        EXPECT_EQ(Gsm(std::string(1, static_cast<char>(c))), Codes{static_cast<std::uint8_t>(c)}) << c;
    }
}

TEST(GlobalfktGsm, ControlCharactersAreDroppedButTwo) {
    for (int c = 0; c < 32; ++c) {
        // The string is built with an explicit length of 1, so the zero character at c = 0 reaches
        // the converter too. Line feed and carriage return are dropped like the rest; a line break
        // comes only from character 24.
        const Codes got = Gsm(std::string(1, static_cast<char>(c)));
        if (c == 24)
            EXPECT_EQ(got, (Codes{13, 10}));
        else if (c == 21)
            EXPECT_EQ(got, Codes{95});
        else
            EXPECT_EQ(got, Codes{}) << c;
    }
}

TEST(GlobalfktGsm, MixedText) {
    EXPECT_EQ(GsmUtf8("a_b"), (Codes{97, 17, 98}));
    // Ten characters become twelve bytes: the line feed vanishes, ½ grows to three and € to two.
    // The two 49s in a row are the digit 1 and the start of 1/2.
    EXPECT_EQ(GsmUtf8("Zähler\n1½€"), (Codes{90, 123, 104, 108, 101, 114, 49, 49, 47, 50, 27, 101}));
}

TEST(GlobalfktGsm, BracketModeConvertsOnlyInsideBrackets) {
    const std::string text = rtl::Utf8ToCp1252("ä_[ä_$]ä$");
    // Outside the brackets ä stays 0xE4 and the underscore stays as it is; inside they become 123
    // and 17. The brackets are copied as plain characters, not as the escape pairs they give in
    // full conversion.
    const Codes expected{0xE4, '_', '[', 123, 17, 2, ']', 0xE4, '$'};
    EXPECT_EQ(Gsm(text, true), expected);
    // A bracket that is never closed is accepted, and the text runs on to its end.
    EXPECT_EQ(Gsm("[a", true), (Codes{'[', 'a'}));
}

TEST(GlobalfktGsm, LengthLimits) {
    // At most 127 characters are taken.
    EXPECT_EQ(Gsm(std::string(200, 'x')).size(), 127u);
    // The output never outgrows its one-byte length: whole characters only, up to 255 bytes.
    const Codes at = Gsm(std::string(127, '@'));
    // 127 characters of three bytes would need 381 bytes; 85 of them fill exactly 255.
    EXPECT_EQ(at.size(), 255u);
    EXPECT_EQ(Codes(at.end() - 3, at.end()), (Codes{40, 97, 41}));
    const Codes mixed = Gsm("x" + std::string(126, '@'));
    // One byte for x and 84 * 3 = 252 make 253. The next (a) would end at 256, so it is left out
    // whole and not cut to fit.
    EXPECT_EQ(mixed.size(), 253u);
    // Only *len characters are read, an embedded zero included.
    std::uint8_t out[8] = {};
    // Three characters are read: a, the zero and b. The zero is dropped like other control
    // characters, which leaves a length of 2, and c and d are not reached.
    std::uint8_t len = 3;
    Global_Fkt::TextToGsmAlphabet("a\0bcd", out, &len, nullptr);
    EXPECT_EQ(len, 2);
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(out[1], 'b');
}

} // namespace
