#pragma once
// AES-128 decryption in ECB mode and the CRC-32 for the key record of the key smart card.
#include "crypto/AesCore.h"

#include <cstdint>

namespace crypto {

class AES_Fkt {
public:
    /// Bytes of the output that DecryptEcb clears before it copies the plaintext there.
    static constexpr std::uint32_t kClearedOutput = 254;
    /// The longest record one call decrypts.
    static constexpr std::uint32_t kWorkBuffer = 512;

    AES_Fkt() = default;
    AES_Fkt(const AES_Fkt&) = delete;
    AES_Fkt& operator=(const AES_Fkt&) = delete;

    /// 16 key bytes.
    void SetKey(const std::uint8_t* key);
    /// Takes the low 16 bits of `length` (writing them back zero-extended) and decrypts that
    /// many input bytes, at most kWorkBuffer, a partial last block read as zero-filled. The
    /// output gets the length raised to whole blocks and must hold that many bytes and no
    /// fewer than kClearedOutput, which are cleared first.
    void DecryptEcb(const std::uint8_t* in, std::uint32_t& length, std::uint8_t* out);
    /// See crypto::Crc32.
    static std::uint32_t Crc32(std::uint32_t start, const std::uint8_t* data, std::uint32_t count);

private:
    AesCore aes_;
};

} // namespace crypto
