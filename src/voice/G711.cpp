#include "voice/G711.h"

#include <algorithm>
#include <array>

namespace voice {
namespace {

/// Segment and step of each 13-bit magnitude, with the even bits inverted as G.711 sends
/// them; the sign bit is added by the coder.
constexpr std::array<std::uint8_t, 4096> MakeALawTable() {
    std::array<std::uint8_t, 4096> t{};
    for (int m = 0; m < 4096; ++m) {
        int code = 0;
        if (m < 64)
            code = m >> 1;
        else {
            int segment = 2;
            while (m >= (64 << (segment - 1)))
                ++segment;
            // Segment s (2..7) starts at 32 << (s - 1) and has steps of 1 << s.
            code = (segment << 4) + ((m - (32 << (segment - 1))) >> segment);
        }
        t[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(code ^ 0x55);
    }
    return t;
}

constexpr std::array<std::uint8_t, 4096> kALaw = MakeALawTable();

int Clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}

} // namespace

std::uint8_t ALawEncode(int sample) {
    // To 13 bits, rounded to the nearest step (half up), the top one held.
    const int v = std::min((Clamp16(sample) + 4) >> 3, 4095);
    // Negative values use the one's complement, so that -1 and 0 are the two smallest steps.
    if (v >= 0) return static_cast<std::uint8_t>(kALaw[static_cast<std::size_t>(v)] | 0x80);
    return kALaw[static_cast<std::size_t>(~v)];
}

std::uint8_t ULawEncode(int sample) {
    // To 14 bits, rounded as for A-law.
    int v = std::min((Clamp16(sample) + 2) >> 2, 8191);
    std::uint8_t mask = 0xFF;
    if (v < 0) {
        v = -v;
        mask = 0x7F;
    }
    v = std::min(v, 8159) + 0x21;
    int segment = 0;
    while (segment < 8 && v > (0x40 << segment) - 1)
        ++segment;
    if (segment == 8) return static_cast<std::uint8_t>(0x7F ^ mask);
    const int code = (segment << 4) | ((v >> (segment + 1)) & 0x0F);
    return static_cast<std::uint8_t>(code ^ mask);
}

std::int16_t ALawDecode(std::uint8_t code) {
    const int a = code ^ 0x55;
    int t = (a & 0x0F) << 4;
    const int segment = (a & 0x70) >> 4;
    if (segment == 0)
        t += 8;
    else
        t = (t + 0x108) << (segment - 1);
    return static_cast<std::int16_t>((a & 0x80) != 0 ? t : -t);
}

std::int16_t ULawDecode(std::uint8_t code) {
    const int u = ~code & 0xFF;
    const int t = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
    return static_cast<std::int16_t>((u & 0x80) != 0 ? 0x84 - t : t - 0x84);
}

std::uint8_t ALawToULaw(std::uint8_t code) {
    return ULawEncode(ALawDecode(code));
}

std::uint8_t ULawToALaw(std::uint8_t code) {
    return ALawEncode(ULawDecode(code));
}

} // namespace voice
