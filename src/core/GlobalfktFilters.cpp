// Key filters and the address, port and mask text checks.
#include "core/Globalfkt.h"

#include <cctype>
#include <cstdint>
#include <string_view>

// Decides which typed characters an input field accepts and whether finished address, port and
// mask texts are valid. A key filter gets the character by reference, returns true to keep it, or
// sets it to 0 and returns false. The text checks work on whole strings and share one strict
// integer parser, so empty or malformed numbers are either refused or replaced by a default the
// caller picks. Apart from the beep hook, which may be null, nothing here keeps state between
// calls.
void (*Global_Fkt::OnBeep)() = nullptr;

namespace {

constexpr char kBackspace = 8;
constexpr char kCtrlC = 3;
constexpr char kCtrlV = 22;

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kHex = "0123456789ABCDEFabcdef";

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Ctrl+C and Ctrl+V arrive as control characters 3 and 22, so a filter without them would block
// copy and paste. Only the key is judged here, not the text a paste brings in.
bool IsEditKey(char c) {
    return c == kBackspace || c == kCtrlC || c == kCtrlV;
}

// Keeps a key of 0 or one the predicate accepts; drops every other.
template <class Accept> bool Filter(char& key, Accept accept) {
    if (key == 0 || accept(key)) return true;
    key = 0;
    return false;
}

bool InSet(std::string_view set, char c) {
    return c != 0 && set.find(c) != std::string_view::npos;
}

// A decimal number with an optional sign that fits 32 bits, as the number fields take it.
bool ParseInt(const std::string& text, long long& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Refuses an empty text and a lone sign. On failure, out is left untouched.
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return false;
        v = v * 10 + (text[i] - '0');
        // Stopping inside the loop keeps v from overflowing on long input. The bound is one above
        // the positive maximum so that "-2147483648" gets through; the unsigned "2147483648" is
        // then refused after the sign is applied.
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    out = v;
    return true;
}

// Text that does not parse counts as def, so callers must choose a default that suits their
// arithmetic or that they can recognise.
long long IntDef(const std::string& text, long long def) {
    long long v = 0;
    return ParseInt(text, v) ? v : def;
}

bool InRange(const std::string& text, long long lo, long long hi) {
    long long v = 0;
    return ParseInt(text, v) && v >= lo && v <= hi;
}

} // namespace

// ---- Key filters -------------------------------------------------------------------------

bool Global_Fkt::KeyPressDigits(char& key) {
    return Filter(key, [](char c) { return InSet(kDigits, c) || IsEditKey(c); });
}
bool Global_Fkt::KeyPressDigitsW(char& key) {
    return KeyPressDigits(key);
}
bool Global_Fkt::KeyPressHex(char& key) {
    return Filter(key, [](char c) { return InSet(kHex, c) || IsEditKey(c); });
}
bool Global_Fkt::KeyPressHexW(char& key) {
    return KeyPressHex(key);
}
bool Global_Fkt::KeyPressDialDigits(char& key) {
    return Filter(key, [](char c) { return InSet("0123456789*#", c) || IsEditKey(c); });
}
bool Global_Fkt::KeyPressDialDigitsComma(char& key) {
    return Filter(key, [](char c) { return InSet("0123456789*#,", c) || IsEditKey(c); });
}
bool Global_Fkt::KeyPressHostName(char& key) {
    return Filter(key, [](char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '-' || IsEditKey(c); });
}
bool Global_Fkt::KeyPressHostAddress(char& key) {
    return Filter(
        key, [](char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '-' || c == '.' || IsEditKey(c); });
}
// Does not go through Filter: it beeps on a refused key, and of the edit keys it accepts only
// backspace, so Ctrl+C and Ctrl+V are refused.
bool Global_Fkt::KeyPressIpPort(char& key) {
    if (key == 0 || InSet("0123456789.:", key) || key == kBackspace) return true;
    if (OnBeep) OnBeep();
    key = 0;
    return false;
}
bool Global_Fkt::KeyPressAlnumW(char& key) {
    return Filter(key, [](char c) { return IsAsciiLetter(c) || IsDigit(c) || IsEditKey(c); });
}
bool Global_Fkt::KeyPressLettersHyphen(char& key) {
    return Filter(key, [](char c) { return IsAsciiLetter(c) || c == '-' || IsEditKey(c); });
}
bool Global_Fkt::KeyPressLettersHyphenW(char& key) {
    return KeyPressLettersHyphen(key);
}

// ---- Text checks -------------------------------------------------------------------------

bool Global_Fkt::IsNumericIpPortText(const std::string& text) {
    int dots = 0, colons = 0;
    for (char c : text) {
        if (c == '.')
            ++dots;
        else if (c == ':')
            ++colons;
        else if (IsAsciiLetter(c))
            return false;
    }
    return (dots == 3 && colons == 1) || (dots == 2 && colons == 2) || (dots == 1 && colons == 3);
}

bool Global_Fkt::CheckIpPortText(const std::string& text, bool allowPortZero) {
    // Cut at the first "." of the rest, or at its first ":" when it has no dot.
    std::string part[5], sep[5];
    std::string rest = text;
    for (int i = 0; i < 5; ++i) {
        std::size_t p = rest.find('.');
        if (p == std::string::npos) p = rest.find(':');
        if (p == std::string::npos) {
            // With no separator left, sep[i] stays empty, and the separator test after the loop
            // refuses texts with too few parts.
            part[i] = rest;
            continue;
        }
        part[i] = rest.substr(0, p);
        sep[i] = rest.substr(p, 1);
        rest = rest.substr(p + 1);
    }
    if (sep[0] != "." || sep[1] != "." || sep[2] != "." || sep[3] != ":") return false;
    for (int i = 0; i < 4; ++i)
        if (!InRange(part[i], 0, 255)) return false;
    long long port = 0;
    if (!ParseInt(part[4], port) || port < 0 || port > 65535) return false;
    // Port 0 is in range but passes only when the caller allows it.
    return port != 0 || allowPortZero;
}

// An empty text is accepted as no entry. Otherwise the last colon marks the port, which may be 0
// to 65535; what stands before it is not examined.
bool Global_Fkt::CheckHostPortText(const std::string& text) {
    if (text.empty()) return true;
    const std::size_t p = text.rfind(':');
    if (p == std::string::npos || p + 1 == text.size()) return false;
    return InRange(text.substr(p + 1), 0, 65535);
}

// An empty text gives true, and the length is not checked, so callers that need a fixed number of
// digits must test that themselves.
bool Global_Fkt::IsHexText(const std::string& text) {
    for (char c : text)
        if (!InSet(kHex, c)) return false;
    return true;
}

bool Global_Fkt::IsSameSubnet(const std::string& a1, const std::string& a2, const std::string& a3,
                              const std::string& a4, const std::string& m1, const std::string& m2,
                              const std::string& m3, const std::string& m4, const std::string& b1,
                              const std::string& b2, const std::string& b3, const std::string& b4) {
    const std::string* a[4] = {&a1, &a2, &a3, &a4};
    const std::string* m[4] = {&m1, &m2, &m3, &m4};
    const std::string* b[4] = {&b1, &b2, &b3, &b4};
    for (int k = 0; k < 4; ++k) {
        const long long mask = IntDef(*m[k], 0);
        // XOR leaves the bits in which the addresses differ, and the mask keeps those of the
        // network part. With mask 240, 17 and 30 differ by 15, which masks to 0 and matches; 17
        // and 33 differ by 48, which does not.
        if (((IntDef(*a[k], 0) ^ IntDef(*b[k], 0)) & mask & 0xFF) != 0) return false;
    }
    return true;
}

std::string Global_Fkt::NetworkAddressText(const std::string& a1, const std::string& a2,
                                           const std::string& a3, const std::string& a4,
                                           const std::string& m1, const std::string& m2,
                                           const std::string& m3, const std::string& m4) {
    // Every changed octet, the first one included, shows its computed value: a network whose
    // first octet masks to 0 reads 0.0.0.0, never the mask text.
    const long long a[4] = {IntDef(a1, 0), IntDef(a2, 0), IntDef(a3, 0), IntDef(a4, 0)};
    const long long m[4] = {IntDef(m1, 0), IntDef(m2, 0), IntDef(m3, 0), IntDef(m4, 0)};
    for (int k = 0; k < 4; ++k) {
        if ((a[k] & m[k]) == a[k]) continue;
        std::string out;
        for (int i = 0; i < k; ++i)
            out += std::to_string(a[i]) + ".";
        out += std::to_string(a[k] & m[k]);
        for (int i = k + 1; i < 4; ++i)
            out += ".0";
        return out;
    }
    // An empty result means the mask changes nothing: the address already is the network address.
    return {};
}

bool Global_Fkt::IsValidSubnetMask(const std::string& m1, const std::string& m2, const std::string& m3,
                                   const std::string& m4) {
    const std::string* m[4] = {&m1, &m2, &m3, &m4};
    std::uint32_t bits = 0;
    for (const std::string* t : m) {
        // 1000 marks text that is not a number, as no octet can have that value.
        const long long v = IntDef(*t, 1000);
        if (v == 1000) return false;
        bits = (bits << 8) | static_cast<std::uint32_t>(v & 0xFF);
    }
    // Needs three characters in the first octet, so "0" or "64" is refused.
    if (m1.size() != 3) return false;
    // An all-zero mask is refused by its value, so "000" in the first octet does not slip by.
    if (bits == 0) return false;
    // Contiguous ones from the top: the inverted mask plus one is a power of two.
    const std::uint32_t inv = ~bits;
    if ((inv & (inv + 1)) != 0) return false;
    int ones = 0;
    // Each pass clears the lowest set bit, so the loop runs once per one bit.
    for (std::uint32_t b = bits; b; b &= b - 1)
        ++ones;
    return ones <= 30;
}
