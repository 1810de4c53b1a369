#pragma once
// The 160-bit key record that the key file, the smart card and the manual key entry fill and
// the key transfer sends unchanged.
#include <cstdint>

namespace crypto {

/// Each key word of a KeyRecord40 is held XORed with this. It is a format constant that
/// every writer and reader of the record shares (the configuration image and the key
/// transfer included), not a secret; it must equal core::kKeyWordMask.
inline constexpr std::uint32_t kKeyWordMask = 0x3C5AA5C3u;

/// Each byte of a 16-byte AES key in the record's key blocks and in KeyRecord32 is held
/// XORed with this; it must equal core::kKeyByteMask.
inline constexpr std::uint8_t kKeyByteMask = 0x5C;

struct KeyRecord40 {
    std::uint16_t Reserved = 0;
    std::uint16_t KeyNr = 0;
    /// The five key words, each XORed with kKeyWordMask.
    std::uint32_t Key[5] = {};
};
static_assert(sizeof(KeyRecord40) == 24);

} // namespace crypto
