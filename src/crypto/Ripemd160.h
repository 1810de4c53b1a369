#pragma once
// RIPEMD-160 (ISO/IEC 10118-3): the key file's passphrase becomes its 160-bit cipher key.
#include <array>
#include <cstddef>
#include <cstdint>

namespace crypto {

/// The 20-byte digest: the five chaining words, each little-endian.
std::array<std::uint8_t, 20> Ripemd160(const void* data, std::size_t size);

} // namespace crypto
