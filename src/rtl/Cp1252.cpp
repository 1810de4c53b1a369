/*
 * Converts text between UTF-8 and code page 1252, and maps case, compares and hashes under one set
 * of letter rules. Decode and Encode handle UTF-8 one character at a time, while kHigh settles
 * bytes 0x80 to 0x9F, where cp1252 departs from Latin-1. Input that Decode marks invalid is copied
 * as a raw byte by the conversions and the case mapping, but read as a cp1252 character by the
 * comparison and the hash. CompareText and FoldedHash must fold alike, or equal texts would get
 * different hashes.
 */
#include "rtl/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace rtl {
namespace {

// 0x80..0x9F; the undefined bytes map to the C1 control of the same number.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80..0x9F the byte and the code point have the same number: 0xE4 gives U+00E4, while
// 0x80 gives U+20AC from the table.
constexpr char32_t ByteToCodePoint(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char32_t{b};
}

// Returns -1 when the character has no cp1252 form.
int CodePointToByte(char32_t cp) {
    // Code points 0x80..0x9F are left to the table search: U+0081 sits at index 1 and returns
    // 0x81, but U+0080 is in no slot and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// For an invalid byte, cp holds the raw byte rather than a character and len is 1, so a loop that
// adds len always advances.
struct Decoded {
    char32_t cp;
    std::size_t len;
    bool valid;
};

// Strict UTF-8 (no overlongs, surrogates or values past U+10FFFF); anything else is one
// invalid byte, so a caller can step past it and go on.
Decoded Decode(std::string_view s, std::size_t i) {
    // The caller must make sure that i is below s.size(); the loops here test it before each call.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards only values past U+10FFFF, so
    // they fall through to invalid, as does a continuation byte without a lead.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return {b0, 1, false};
    }
    // A sequence cut off by the end of the text gives up only its lead byte; the bytes after it
    // are decoded on their own.
    if (i + len > s.size()) return {b0, 1, false};
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return {b0, 1, false};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule out longer overlongs: E0 80 80 yields 0, which is below
    // the 0x800 a three-byte form must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {b0, 1, false};
    return {cp, len, true};
}

// Does not check cp, so it relies on callers passing values from Decode, the table or the case
// maps. U+00E4 becomes C3 A4.
void Encode(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0xC0) return c;
    // U+00D7, the multiplication sign, lies among the capitals but has no case.
    if (c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
    case 0x0160:
        return 0x0161;
    case 0x0152:
        return 0x0153;
    case 0x017D:
        return 0x017E;
    case 0x0178:
        return 0x00FF;
    default:
        return c;
    }
}

char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0xE0) return c;
    // U+00F7, the division sign, has no case. U+00FF is kept out of this range because subtracting
    // 0x20 would give U+00DF, a different letter; its capital is U+0178.
    if (c <= 0xFE && c != 0xF7) return c - 0x20;
    switch (c) {
    case 0x00FF:
        return 0x0178;
    case 0x0161:
        return 0x0160;
    case 0x0153:
        return 0x0152;
    case 0x017E:
        return 0x017D;
    default:
        return c;
    }
}

/// How many bytes from `i` on are ASCII.
std::size_t AsciiRun(std::string_view s, std::size_t i) {
    std::size_t end = i;
    while (end < s.size() && static_cast<unsigned char>(s[end]) < 0x80)
        ++end;
    return end - i;
}

template <class Map> std::string MapCase(std::string_view s, Map map) {
    std::string out;
    // The case pairs have equal UTF-8 length (U+00FF and U+0178 both take two bytes), so the
    // result is as long as the input.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Names and texts are mostly ASCII: a run of it is mapped in place, not decoded and
        // encoded again byte by byte.
        if (const std::size_t run = AsciiRun(s, i); run > 0) {
            const std::size_t at = out.size();
            out.append(s.substr(i, run));
            // Both maps keep ASCII within ASCII, so the cast loses nothing.
            for (std::size_t k = at; k < out.size(); ++k)
                out[k] = static_cast<char>(map(static_cast<unsigned char>(out[k])));
            i += run;
            continue;
        }
        const Decoded d = Decode(s, i);
        if (d.valid) {
            Encode(out, map(d.cp));
        } else {
            out += s[i];
        }
        i += d.len;
    }
    return out;
}

// The folded character at i, an invalid byte read as its cp1252 character.
char32_t FoldedAt(std::string_view s, std::size_t& i) {
    const Decoded d = Decode(s, i);
    i += d.len;
    // A lone byte 0x8A is read as U+0160 and then folded to U+0161, so it matches the same letter
    // in proper UTF-8.
    return ToLower(d.valid ? d.cp : ByteToCodePoint(static_cast<unsigned char>(d.cp)));
}

} // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    // The extra eighth is only an estimate. One byte can grow to three, as 0x80 does, and the
    // string then reallocates.
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (std::size_t i = 0; i < cp1252.size();) {
        // ASCII is the same in both: a run of it is copied whole.
        if (const std::size_t run = AsciiRun(cp1252, i); run > 0) {
            out.append(cp1252.substr(i, run));
            i += run;
            continue;
        }
        Encode(out, ByteToCodePoint(static_cast<unsigned char>(cp1252[i])));
        ++i;
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = Decode(utf8, i);
        if (!d.valid) {
            out += utf8[i];
        } else {
            const int b = CodePointToByte(d.cp);
            out += b < 0 ? '?' : static_cast<char>(b);
        }
        i += d.len;
    }
    return out;
}

std::string FirstOutsideCp1252(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = Decode(utf8, i);
        // Returns the character's own UTF-8 bytes, cut from the input.
        if (d.valid && CodePointToByte(d.cp) < 0) return std::string(utf8.substr(i, d.len));
        i += d.len;
    }
    return {};
}

std::string FromRecordText(const char* field, std::size_t capacity) {
    const void* nul = std::memchr(field, 0, capacity);
    const std::size_t len = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : capacity;
    return Cp1252ToUtf8(std::string_view(field, len));
}

// With capacity 4, "abcdef" is stored as "abc" and a NUL. When the text holds no NUL, find returns
// npos, the largest size, which never wins the minimum.
void ToRecordText(char* field, std::size_t capacity, std::string_view utf8) {
    // Without this, capacity - 1 would wrap round to a huge length.
    if (capacity == 0) return;
    const std::string text = Utf8ToCp1252(utf8);
    // An embedded NUL would end the text for every reader anyway.
    const std::size_t len = std::min({text.size(), capacity - 1, text.find('\0')});
    std::memcpy(field, text.data(), len);
    std::memset(field + len, 0, capacity - len);
}

std::string UpperCase(std::string_view utf8) {
    return MapCase(utf8, ToUpper);
}
std::string LowerCase(std::string_view utf8) {
    return MapCase(utf8, ToLower);
}

int CompareText(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        // The OR stays below 0x80 only when both bytes are ASCII; this shortcut must fold exactly
        // as ToLower does.
        if ((ca | cb) < 0x80) {
            const int la = (ca >= 'A' && ca <= 'Z') ? ca + 0x20 : ca;
            const int lb = (cb >= 'A' && cb <= 'Z') ? cb + 0x20 : cb;
            if (la != lb) return la < lb ? -1 : 1;
            ++i, ++j;
            continue;
        }
        // The two indexes may advance by different amounts: C3 89 in one text equals a lone final
        // C9 in the other.
        const char32_t fa = FoldedAt(a, i);
        const char32_t fb = FoldedAt(b, j);
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    // One text has run out with everything equal so far, so the longer one sorts after its own
    // prefix.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool SameText(std::string_view a, std::string_view b) {
    return CompareText(a, b) == 0;
}

std::uint32_t FoldedHash(std::string_view s) {
    // FNV-1a over the folded characters, read as CompareText reads them.
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t folded;
        if (c < 0x80) {
            folded = (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
            ++i;
        } else {
            folded = FoldedAt(s, i);
        }
        // Mixes in the whole code point in one step, not its separate bytes; the unsigned product
        // wraps modulo 2^32.
        h = (h ^ static_cast<std::uint32_t>(folded)) * 16777619u;
    }
    return h;
}

} // namespace rtl
