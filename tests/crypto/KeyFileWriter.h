#pragma once
// Writes key files as the key-management tool does, with an encipherment of our own that
// inverts the program's decipherment round by round, and an independent CRC-16.
#include "CryptoTestUtil.h"

#include <cstdint>
#include <string>

namespace crypto_test {

/// Bitwise CRC-16 (polynomial 0x85A5, initial 0xA695, complemented), not table-driven.
std::uint16_t BitwiseCrc16(const Bytes& data, std::size_t count);

/// Key number, five key words and the CRC-16 over both, high byte first: 24 bytes.
Bytes KeyPlaintext(std::uint16_t keyNr, const std::uint32_t (&key)[5]);

/// Enciphers `plain` (a multiple of 8 bytes). With a passphrase (code page 1252 bytes) the
/// blocks are chained; without one the 20-character default key is used, the blocks stand
/// alone and the word-sum trailer follows when `trailer` is set.
Bytes EncipherKeyFile(const std::string& passphrase8, const std::string& defaultKey, const Bytes& plain,
                      bool trailer = true);

} // namespace crypto_test
