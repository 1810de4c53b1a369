/*
 * Decrypts short records block by block with AES-128 through a wiped work buffer, and passes
 * checksums on to the shared CRC-32.
 */
#include "crypto/Aesfkt.h"

#include "crypto/Crc32.h"
#include "crypto/SecureWipe.h"

#include <cstring>

namespace crypto {

void AES_Fkt::SetKey(const std::uint8_t* key) {
    aes_.ExpandKey(key, 16);
}

void AES_Fkt::DecryptEcb(const std::uint8_t* in, std::uint32_t& length, std::uint8_t* out) {
    length &= 0xFFFF;
    // A partial last block is read as zero-filled; nothing beyond the work buffer is taken.
    std::uint8_t work[kWorkBuffer] = {};
    const std::uint32_t n = length < kWorkBuffer ? length : kWorkBuffer;
    std::memcpy(work, in, n);
    // 17 bytes become 32, and 0 stays 0. The cap of 512 is itself a multiple of 16, so the raised
    // length never exceeds the buffer.
    const std::uint32_t raised = (n + 15) / 16 * 16;
    for (std::uint32_t off = 0; off < raised; off += 16)
        aes_.DecryptBlock(work + off, work + off);
    std::memset(out, 0, kClearedOutput);
    std::memcpy(out, work, raised);
    SecureWipe(work, sizeof work);
}

std::uint32_t AES_Fkt::Crc32(std::uint32_t start, const std::uint8_t* data, std::uint32_t count) {
    return crypto::Crc32(start, data, count);
}

} // namespace crypto
