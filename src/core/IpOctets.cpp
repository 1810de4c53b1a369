/*
 * Checks and converts IPv4 addresses held as four octet texts or as four bytes. ParseDotted splits
 * a dotted text and hands the parts to Octets, which runs Octet on each, and one bad part voids
 * the whole result. The way back goes from the bytes through Texts to Dotted. Functions taking a
 * byte pointer need four readable bytes behind it.
 */
#include "core/IpOctets.h"

#include "rtl/ByteCursor.h"

#include <algorithm>

namespace ipnet {

bool AllEmpty(const TOctetTexts& octets) {
    return std::all_of(octets.begin(), octets.end(), [](const std::string& t) { return t.empty(); });
}

bool AllFilled(const TOctetTexts& octets) {
    return std::none_of(octets.begin(), octets.end(), [](const std::string& t) { return t.empty(); });
}

bool AllZero(const TOctetTexts& octets) {
    return std::all_of(octets.begin(), octets.end(), [](const std::string& t) { return t == "0"; });
}

bool Used(const TOctetTexts& octets) {
    return !AllEmpty(octets) && !AllZero(octets);
}

std::optional<std::uint8_t> Octet(std::string_view text) {
    // The length limit keeps the sum below 1000, and it also turns away padded forms such as
    // "0010".
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::optional<std::array<std::uint8_t, 4>> Octets(const TOctetTexts& octets) {
    std::array<std::uint8_t, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto octet = Octet(octets[i]);
        if (!octet) return std::nullopt;
        out[i] = *octet;
    }
    return out;
}

std::uint32_t Value(const std::uint8_t* octets) {
    return bytes::TByteCursor(octets, 4).U32BEAt(0);
}

std::uint32_t Value(const std::array<std::uint8_t, 4>& octets) {
    return Value(octets.data());
}

TOctetTexts Texts(const std::uint8_t* octets) {
    return {std::to_string(octets[0]), std::to_string(octets[1]), std::to_string(octets[2]),
            std::to_string(octets[3])};
}

TOctetTexts TextsEmpty255(const std::uint8_t* octets) {
    if (octets[0] == 255 && octets[1] == 255 && octets[2] == 255 && octets[3] == 255) return {};
    return Texts(octets);
}

std::string Dotted(const std::uint8_t* octets) {
    const TOctetTexts t = Texts(octets);
    return t[0] + "." + t[1] + "." + t[2] + "." + t[3];
}

long long NumberOr0(std::string_view text) {
    constexpr long long kCeiling = 1000000000000LL;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        // The cap holds value at or below 10^12, so the next multiplication by ten can't overflow
        // however long the text is.
        value = std::min(kCeiling, value * 10 + (c - '0'));
    }
    return value;
}

std::optional<std::array<std::uint8_t, 4>> ParseDotted(std::string_view text) {
    TOctetTexts parts;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t dot = text.find('.');
        // The first three parts must be followed by a dot and the last must not: "1.2.3" fails at
        // the third part, "1.2.3.4.5" at the fourth. An empty part passes here and is rejected by
        // Octets.
        if ((i < 3) == (dot == std::string_view::npos)) return std::nullopt;
        parts[i] = std::string(text.substr(0, dot));
        text = i < 3 ? text.substr(dot + 1) : std::string_view();
    }
    return Octets(parts);
}

} // namespace ipnet
