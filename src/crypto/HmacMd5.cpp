/*
 * Computes HMAC-MD5 by hashing the padded key with the message, then the padded key with that
 * digest, and wipes the intermediate buffers before it returns.
 */
#include "crypto/HmacMd5.h"

#include "crypto/Md5.h"
#include "crypto/SecureWipe.h"

#include <vector>

namespace crypto {

std::array<std::uint8_t, 16> HmacMd5(std::span<const std::uint8_t> key,
                                     std::span<const std::uint8_t> message) {
    constexpr std::size_t kBlock = 64;
    std::array<std::uint8_t, kBlock> k{};
    // Longer keys are replaced by their digest; a key of up to 64 bytes is used as it is, with
    // zeros filling the block.
    if (key.size() > kBlock) {
        const auto digest = Md5(key.data(), key.size());
        std::copy(digest.begin(), digest.end(), k.begin());
    } else {
        std::copy(key.begin(), key.end(), k.begin());
    }
    // Sized once for pad and message, so no reallocation leaves a stray copy of key material
    // outside the wipe below.
    std::vector<std::uint8_t> inner(kBlock + message.size());
    for (std::size_t i = 0; i < kBlock; ++i)
        inner[i] = static_cast<std::uint8_t>(k[i] ^ 0x36);
    std::copy(message.begin(), message.end(), inner.begin() + kBlock);
    auto innerDigest = Md5(inner.data(), inner.size());

    std::array<std::uint8_t, kBlock + 16> outer{};
    for (std::size_t i = 0; i < kBlock; ++i)
        outer[i] = static_cast<std::uint8_t>(k[i] ^ 0x5c);
    std::copy(innerDigest.begin(), innerDigest.end(), outer.begin() + kBlock);
    const auto mac = Md5(outer.data(), outer.size());

    SecureWipe(k.data(), k.size());
    SecureWipe(inner.data(), inner.size());
    SecureWipe(innerDigest.data(), innerDigest.size());
    SecureWipe(outer.data(), outer.size());
    return mac;
}

} // namespace crypto
