/*
 * Computes the CRC-32 a byte at a time from a table built at compile time.
 */
#include "crypto/Crc32.h"

#include <array>

namespace crypto {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr auto kCrc32Table = MakeCrc32Table();

} // namespace

std::uint32_t Crc32(std::uint32_t start, const std::uint8_t* data, std::size_t count) {
    // Complementing an earlier result restores the running register, which is what lets a sum
    // continue; with no data, `start` comes back unchanged.
    std::uint32_t crc = ~start;
    for (std::size_t i = 0; i < count; ++i)
        crc = kCrc32Table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

} // namespace crypto
