#pragma once
// The CRC-16 that guards the plaintext of a key file: most significant bit first, polynomial
// 0x85A5, initial value 0xA695, final value complemented.
#include <cstddef>
#include <cstdint>

namespace crypto {

std::uint16_t KeyFileCrc16(const std::uint8_t* data, std::size_t count);

} // namespace crypto
