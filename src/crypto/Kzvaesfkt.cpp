// Messages are handled block by block through a 16-byte buffer, so there is no upper limit on
// a call's length and the input and output may overlap exactly.
#include "crypto/Kzvaesfkt.h"

#include "crypto/SecureWipe.h"

#include <cstring>

namespace crypto {
namespace {

// A length of 17 becomes (17 + 15) / 16 * 16 = 32, while 16 and 0 stay as they are.
std::uint32_t RaiseToBlocks(std::uint32_t len) {
    return static_cast<std::uint32_t>((std::uint64_t{len} + 15) / 16 * 16);
}

// The block at `offset` of a message of `len` bytes, zero-filled past the end.
void TakeBlock(const std::uint8_t* in, std::uint32_t len, std::uint32_t offset, std::uint8_t* block) {
    // `offset` must be below `len`, because the subtraction is unsigned. With 20 bytes and offset
    // 16, 4 bytes are copied and 12 are zeroed.
    const std::uint32_t n = len - offset < 16 ? len - offset : 16;
    std::memcpy(block, in + offset, n);
    std::memset(block + n, 0, 16 - n);
}

} // namespace

KZVAES_Fkt::KZVAES_Fkt(LogFn log) : log_(std::move(log)) {}

KZVAES_Fkt::~KZVAES_Fkt() {
    if (log_) log_("Destruktor KZVAESFkt");
    SecureWipe(encChain_, sizeof encChain_);
    SecureWipe(decChain_, sizeof decChain_);
}

void KZVAES_Fkt::SetKey(const std::uint8_t* key) {
    aes_.ExpandKey(key, 16);
}

void KZVAES_Fkt::EncryptCbc(const std::uint8_t* in, std::uint32_t len, std::uint8_t* out,
                            std::uint32_t& outLen) {
    outLen = RaiseToBlocks(len);
    std::uint8_t block[16];
    for (std::uint32_t off = 0; off < outLen; off += 16) {
        TakeBlock(in, len, off, block);
        for (int i = 0; i < 16; ++i)
            block[i] ^= encChain_[i];
        aes_.EncryptBlock(block, block);
        // The chain outlives the call, so the receiver has to decrypt the messages in the order in
        // which they were encrypted.
        std::memcpy(encChain_, block, 16);
        std::memcpy(out + off, block, 16);
    }
    SecureWipe(block, sizeof block);
}

void KZVAES_Fkt::DecryptCbc(const std::uint8_t* in, std::uint32_t len, std::uint8_t* out) {
    // The cipher block is kept apart from the plaintext because it becomes the next chain, and
    // with a shared buffer `out` has overwritten it in `in` by then.
    std::uint8_t cipher[16], plain[16];
    for (std::uint32_t off = 0; off < len; off += 16) {
        TakeBlock(in, len, off, cipher);
        aes_.DecryptBlock(cipher, plain);
        // Leaving out the XOR equals chaining with zeros, which is how a new object encrypts its
        // first block. Setting the flag therefore lets this side follow a sender that has started
        // afresh.
        if (!FirstBlock)
            for (int i = 0; i < 16; ++i)
                plain[i] ^= decChain_[i];
        std::memcpy(decChain_, cipher, 16);
        FirstBlock = 0;
        // A partial last block yields only its share of the plaintext, so `out` needs no room
        // beyond `len`.
        std::memcpy(out + off, plain, len - off < 16 ? len - off : 16);
    }
    SecureWipe(plain, sizeof plain);
}

void KZVAES_Fkt::EncryptEcb(const std::uint8_t* in, std::uint32_t len, std::uint8_t* out,
                            std::uint32_t& outLen) {
    outLen = RaiseToBlocks(len);
    std::uint8_t block[16];
    for (std::uint32_t off = 0; off < outLen; off += 16) {
        TakeBlock(in, len, off, block);
        // The input block was copied before this write, so `in` and `out` may be the same buffer.
        aes_.EncryptBlock(block, out + off);
    }
    SecureWipe(block, sizeof block);
}

void KZVAES_Fkt::DecryptEcb(const std::uint8_t* in, std::uint32_t len, std::uint8_t* out) {
    // Blocks are read straight from `in` without zero-filling: a `len` of 50 reads and writes 64
    // bytes.
    const std::uint32_t raised = RaiseToBlocks(len);
    for (std::uint32_t off = 0; off < raised; off += 16)
        aes_.DecryptBlock(in + off, out + off);
}

} // namespace crypto
