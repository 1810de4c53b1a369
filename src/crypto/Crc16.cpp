#include "crypto/Crc16.h"

#include <array>

namespace crypto {
namespace {

constexpr std::uint16_t kPoly = 0x85A5;

constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned v = b << 8;
        for (int k = 0; k < 8; ++k)
            v = (v & 0x8000) ? ((v << 1) ^ kPoly) & 0xFFFF : (v << 1) & 0xFFFF;
        t[b] = static_cast<std::uint16_t>(v);
    }
    return t;
}

// Built at compile time rather than on first use: the same table, without a start-up race.
constexpr auto kTable = MakeTable();

} // namespace

std::uint16_t KeyFileCrc16(const std::uint8_t* data, std::size_t count) {
    unsigned crc = 0xA695;
    for (std::size_t i = 0; i < count; ++i)
        crc = (kTable[((crc >> 8) ^ data[i]) & 0xFF] ^ (crc << 8)) & 0xFFFF;
    return static_cast<std::uint16_t>(~crc & 0xFFFF);
}

} // namespace crypto
