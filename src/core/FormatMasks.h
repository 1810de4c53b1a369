#pragma once
// XOR masks of the stored configuration format and of the key records that the device and
// the configuration files speak. They are format constants, not secrets: the scrambling hides
// a password or key from a casual look at the bytes and protects nothing.
#include <cstdint>

namespace core {

/// Device passwords in the record and on the link (Global_Fkt::ScrambleText).
inline constexpr std::uint8_t kPasswordMask = 0x17;
/// Each byte of a 16-byte (AES) key in a key record or in the record's key blocks.
inline constexpr std::uint8_t kKeyByteMask = 0x5C;
/// Each of the five words of a 160-bit key in TCfgDocument::KeyRecord.
inline constexpr std::uint32_t kKeyWordMask = 0x3C5AA5C3u;

} // namespace core
