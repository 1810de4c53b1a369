/*
 * Writes and reads 16- and 32-bit values byte by byte with shifts, so neither the host's byte
 * order nor the buffer's alignment matters.
 */
#pragma once
// The device's payload fields are little-endian.
#include <cstdint>

namespace devlink {

inline void PutU16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::uint16_t GetU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t GetU32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, because 0x80 or more shifted by 24 would not fit
    // an int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace devlink
