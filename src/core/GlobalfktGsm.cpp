// SMS texts in the GSM 03.38 default alphabet: each code page 1252 character becomes its GSM
// code, an escape-table pair (27, code), a look-alike or a short spelling, or nothing.
#include "core/Globalfkt.h"

#include <algorithm>
#include <array>

namespace {

// Converts message text byte by byte through a 256-entry table built at compile time. An entry
// holds zero to three output codes, so the result can be shorter or longer than the input. The
// conversion routine looks up each input byte, optionally limits the mapping to text in square
// brackets, and appends the codes until input or output space runs out. The length argument
// carries the input length in and the output length back.
struct GsmForm {
    std::uint8_t count;
    std::uint8_t code[3];
};

constexpr GsmForm None{0, {0, 0, 0}};
constexpr GsmForm One(int a) {
    return {1, {static_cast<std::uint8_t>(a), 0, 0}};
}
constexpr GsmForm Two(int a, int b) {
    return {2, {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), 0}};
}
constexpr GsmForm Three(int a, int b, int c) {
    return {3, {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c)}};
}

// Code page 1252 bytes 0x80 to 0xFF, eight to a row.
// clang-format off
constexpr GsmForm kHigh[128] = {
    Two(27, 101), None,       One(44),  One(102),  One(34),  Three(46, 46, 46), None,      None,           // 0x80
    Two(27, 20),  None,       One(83),  One(60),   None,     None,              One(90),   None,           // 0x88
    None,         One(39),    One(39),  One(34),   One(34),  One(44),           One(68),   One(45),        // 0x90
    Two(27, 61),  None,       One(115), One(62),   None,     None,              One(122),  One(89),        // 0x98
    None,         One(105),   One(99),  One(1),    One(36),  None,              Two(27, 64), One(95),      // 0xA0
    None, Three(40, 67, 41),  One(97),  Two(60, 60), None,   None,        Three(40, 82, 41), None,         // 0xA8
    None,         None,       One(50),  One(51),   One(39),  None,              None,      One(46),        // 0xB0
    One(44),      One(49),    None,     Two(62, 62), Three(49, 47, 52), Three(49, 47, 50), Three(51, 47, 52), One(96), // 0xB8
    One(65),      One(65),    One(14),  One(65),   One(91),  One(65),           One(28),   One(9),         // 0xC0
    One(69),      One(31),    One(69),  One(69),   One(73),  One(73),           One(73),   One(73),        // 0xC8
    One(68),      One(93),    One(79),  One(79),   One(79),  One(79),           One(92),   One(120),       // 0xD0
    One(11),      One(85),    One(85),  One(85),   One(94),  One(89),           None,      One(30),        // 0xD8
    One(127),     One(97),    One(97),  One(97),   One(123), One(15),           One(29),   One(99),        // 0xE0
    One(4),       One(5),     One(101), One(101),  One(7),   One(105),          One(45),   One(105),       // 0xE8
    None,         One(125),   One(111), One(111),  One(111), One(111),          One(124),  One(47),        // 0xF0
    One(12),      One(6),     One(117), One(117),  One(126), One(121),          None,      One(121),       // 0xF8
};
// clang-format on

constexpr std::array<GsmForm, 256> BuildTable() {
    std::array<GsmForm, 256> t{};
    for (int c = 0; c < 32; ++c)
        t[c] = None;
    // Control characters are dropped except two: 24 becomes carriage return and line feed, and 21
    // gets code 95, the section sign, as byte 0xA7 does.
    t[24] = Two(13, 10);
    t[21] = One(95);
    // Most of ASCII has the same code in both alphabets. The assignments below replace the
    // exceptions, so they must come after this loop.
    for (int c = 32; c < 128; ++c)
        t[c] = One(c);
    t['$'] = One(2);
    // The GSM code of @ is 0; here the character is spelled out as "(a)" instead.
    t['@'] = Three('(', 'a', ')');
    t['['] = Two(27, 60);
    t['\\'] = Two(27, 47);
    t[']'] = Two(27, 62);
    t['^'] = Two(27, 20);
    t['_'] = One(17);
    t['`'] = One('\'');
    t['{'] = Two(27, 40);
    t['|'] = Two(27, 64);
    t['}'] = Two(27, 41);
    t['~'] = Two(27, 61);
    for (int c = 0; c < 128; ++c)
        t[128 + c] = kHigh[c];
    return t;
}

constexpr std::array<GsmForm, 256> kGsm = BuildTable();

constexpr std::size_t kMaxInput = 127;
constexpr std::size_t kMaxOutput = 255; // what the one-byte length can count

} // namespace

void Global_Fkt::TextToGsmAlphabet(const char* src, std::uint8_t* dst, std::uint8_t* len,
                                   std::uint16_t* bracketMode) {
    if (len == nullptr) return;
    // A null src or dst counts as empty input, so *len ends up 0. The buffers must not overlap,
    // because one byte read can write three and would overrun text not yet read.
    const std::size_t count = src == nullptr || dst == nullptr ? 0 : std::min<std::size_t>(*len, kMaxInput);
    std::size_t out = 0;
    bool inside = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Without the cast, bytes from 0x80 up would become negative indexes where char is signed.
        const auto c = static_cast<unsigned char>(src[i]);
        GsmForm form = kGsm[c];
        // Only whether the pointer is null matters; the value behind it is neither read nor
        // written. In this mode text outside brackets is copied unchanged, as are the brackets
        // themselves: a $ outside stays 36, one inside becomes 2.
        if (bracketMode != nullptr) {
            if (c == '[') inside = true;
            if (c == ']') inside = false;
            if (!inside || c == '[') form = One(c);
        }
        // A form is written whole or not at all, so an escape code never ends the text without its
        // partner. At 254 bytes a pair no longer fits and conversion stops there. dst therefore
        // needs room for up to 255 bytes.
        if (out + form.count > kMaxOutput) break;
        for (int k = 0; k < form.count; ++k)
            dst[out++] = form.code[k];
    }
    *len = static_cast<std::uint8_t>(out);
}
