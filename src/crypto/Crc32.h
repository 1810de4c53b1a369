#pragma once
// CRC-32 of ISO 3309 / ITU-T V.42 (reflected, polynomial 0xEDB88320, complemented on entry
// and exit): the sum that guards the key record of the key smart card.
#include <cstddef>
#include <cstdint>

namespace crypto {

/// Start with 0 for a fresh sum; passing an earlier result continues it over more data.
std::uint32_t Crc32(std::uint32_t start, const std::uint8_t* data, std::size_t count);

} // namespace crypto
