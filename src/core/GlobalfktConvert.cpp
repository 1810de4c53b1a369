// Small text, number and code conversions shared by the pages, the image and the protocol.
#include "core/Globalfkt.h"

#include "core/CfgDocument.h"
#include "core/FieldValues.h"
#include "core/FormatMasks.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"

#include <cstdio>

namespace {

// Value of a hexadecimal digit, -1 for anything else.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Byte length of the UTF-8 character that starts at text[pos].
std::size_t CharLength(const std::string& text, std::size_t pos) {
    std::size_t n = 1;
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx, which the mask 0xC0 reduces to 0x80.
    // A euro sign at pos therefore gives 3 and an ASCII character 1, and a character cut off by
    // the end of the text counts only the bytes that are there.
    while (pos + n < text.size() && (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// The longest node key that occurs in the line; lower index wins among equal lengths.
int LongestNodeKey(const TProgramContext& ctx, const std::string& line, std::size_t& at) {
    int best = -1;
    std::size_t bestLen = 0;
    for (int i = 0; i < 51; ++i) {
        const std::string& key = ctx.TreeNodeKey[i];
        // Requiring a strictly longer key keeps the earlier index on a tie. It also skips empty
        // keys, which find would otherwise report as a match at position 0.
        if (key.size() <= bestLen) continue;
        const std::size_t pos = line.find(key);
        if (pos == std::string::npos) continue;
        best = i;
        bestLen = key.size();
        at = pos;
    }
    return best;
}

} // namespace

// XOR with a fixed mask undoes itself, so the same call scrambles a text and restores it.
std::string Global_Fkt::ScrambleText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const char s = static_cast<char>(static_cast<unsigned char>(c) ^ core::kPasswordMask);
        // A byte equal to the mask turns into a zero, which would end a zero-terminated text. The
        // output stops there and the remaining characters are lost.
        if (s == '\0') break;
        out += s;
    }
    return out;
}

// Works line by line and replaces the longest known node key in each. The first line without a key
// ends the translation, so that line and all after it are missing from the result.
std::string Global_Fkt::TranslateTreeText(const std::string& treeText) const {
    std::string out;
    std::size_t start = 0;
    while (start < treeText.size()) {
        const std::size_t cr = treeText.find('\r', start);
        // The carriage return stays part of its line, so the output keeps the line breaks of the
        // input.
        const std::size_t end = cr == std::string::npos ? treeText.size() : cr + 1;
        std::string line = treeText.substr(start, end - start);
        start = end;

        std::size_t at = 0;
        const int key = LongestNodeKey(Ctx, line, at);
        if (key < 0) break;
        std::string shown;
        // A key at the very start of a line is replaced by the device type text instead of the
        // node text. For a device type of 13 or more the replacement is empty and the key just
        // disappears.
        if (at == 0) {
            const std::uint32_t devTyp = Doc.CfgData.Geraet.DevTyp;
            if (devTyp < 13) shown = Ctx.TypText[devTyp];
        } else {
            shown = Ctx.TreeNodeText[key];
        }
        line.replace(at, Ctx.TreeNodeKey[key].size(), shown);
        // "%1" stands for a slot number that the tree does not show; it goes with the
        // character after it.
        const std::size_t mark = line.find("%1");
        if (mark != std::string::npos) {
            const std::size_t next = mark + 2;
            // The character after the mark may take several bytes, so its whole length is removed
            // to keep the UTF-8 valid. A mark at the end of the line loses only its own two bytes.
            line.erase(mark, 2 + (next < line.size() ? CharLength(line, next) : 0));
        }
        out += line;
    }
    return out;
}

// Stops at the first character that is not a hex digit: "1F" gives 31, "7" gives 7, "1G" gives 1.
// Invalid or empty text gives 0, the same as "00".
int Global_Fkt::HexPairToInt(const std::string& text) {
    int value = 0;
    for (std::size_t i = 0; i < text.size() && i < 2; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0) break;
        value = value * 16 + d;
    }
    return value;
}

// Two digits are a minimum, not a limit: 10 gives "0A", but 300 gives "12C" and -1 gives
// "FFFFFFFF".
std::string Global_Fkt::IntToHex2(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(value));
    return buf;
}

int Global_Fkt::CodeTextToWord(const std::string& code) {
    if (code == "--") return 0;
    // Bytes as the record holds them, unsigned, so that WordToCodeText gives the code back.
    const std::string bytes = rtl::Utf8ToCp1252(code);
    // The first character goes into the high byte, so "LT" becomes 0x4C54. A missing character
    // counts as 0, and characters after the second are ignored.
    const int c1 = bytes.size() > 0 ? static_cast<unsigned char>(bytes[0]) : 0;
    const int c2 = bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    return (c1 << 8) + c2;
}

std::string Global_Fkt::WordToCodeText(int word) {
    return fields::SiaCodeText(static_cast<std::uint32_t>(word));
}

// A first byte from 1 to 6 is an index into the prefix table, not text: byte 2 followed by "400"
// gives "JQNG-400". Index 6 only strips the byte, and other texts pass unchanged.
std::string Global_Fkt::FormatDevTypText(const std::string& text) {
    static constexpr const char* kPrefix[] = {"JQII-", "JQNG-", "JQIII-", "VORAXE-", "ZEPU-Port ", ""};
    if (text.empty()) return text;
    const int code = static_cast<unsigned char>(text[0]);
    if (code < 1 || code > 6) return text;
    return kPrefix[code - 1] + text.substr(1);
}

std::string Global_Fkt::ReplacePlaceholder(const std::string& text, const std::string& placeholder,
                                           const std::string& value) {
    // find reports an empty placeholder at position 0, which would put the value in front of the
    // text.
    if (placeholder.empty()) return text;
    const std::size_t pos = text.find(placeholder);
    if (pos == std::string::npos) return text;
    std::string out = text;
    out.replace(pos, placeholder.size(), value);
    return out;
}

std::string Global_Fkt::DollarToLineFeed(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '$') c = '\n';
    return out;
}

// Each character shifts four bits in, so "1234" gives 0x1234. Only the last eight characters fit;
// earlier ones are shifted out.
std::uint32_t Global_Fkt::DigitsToBcd(const char* digits) {
    std::uint32_t v = 0;
    if (digits == nullptr) return v;
    for (const char* p = digits; *p != '\0'; ++p)
        v = (v << 4) | (static_cast<unsigned char>(*p) & 15u);
    return v;
}

// The buffer needs seven bytes. Leading zeros are kept, so 0x1234 gives "001234", and the top two
// of the eight digits are dropped.
void Global_Fkt::BcdToDigits(std::uint32_t packed, char* out) {
    for (int i = 0; i < 6; ++i)
        out[i] = static_cast<char>('0' + ((packed >> (4 * (5 - i))) & 15u));
    out[6] = '\0';
}

// Packs two digits per byte, high half first, with 15 as filler: "123" gives 0x12 0x3F and "12"
// gives 0x12 0xFF, both returning 2. The caller's buffer must hold half the text length plus one
// byte.
int Global_Fkt::HexTextToNibbles(const char* hex, std::uint8_t* out) {
    out[0] = 255;
    std::size_t n = 0;
    if (hex != nullptr) {
        for (; hex[n] != '\0'; ++n) {
            const int d = HexDigit(hex[n]);
            // Characters that are not hex digits count by their distance from '0', cut to four
            // bits, so ':' gives 10.
            const unsigned value = static_cast<unsigned>(d >= 0 ? d : hex[n] - '0') & 15u;
            std::uint8_t& byte = out[n / 2];
            if (n % 2 == 0)
                byte = static_cast<std::uint8_t>((value << 4) | 15u);
            else
                byte = static_cast<std::uint8_t>((byte & 0xF0u) | value);
        }
    }
    // The counted byte after the last full pair reads as an empty pair rather than whatever
    // the caller's buffer held.
    if (n % 2 == 0) out[n / 2] = 255;
    return static_cast<int>(n / 2 + 1);
}

// Reads at most the last five characters backwards, stopping at a 'V' and skipping other
// non-digits. "X-0042" gives "42", "120V3" gives "3", and a text with no digit or only zeros gives
// "0".
std::string Global_Fkt::TrailingNumberText(const std::string& text) {
    std::string digits;
    const std::size_t stop = text.size() > 5 ? text.size() - 5 : 0;
    for (std::size_t i = text.size(); i > stop; --i) {
        const char c = text[i - 1];
        if (c == 'V') break;
        if (c >= '0' && c <= '9') digits.insert(digits.begin(), c);
    }
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}
