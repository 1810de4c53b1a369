/*
 * Runs AES-128 in CBC mode by hand: OpenSSL enciphers single ECB blocks, and the XOR with the
 * previous cipher block happens here. The chain lives in the object and carries over between
 * calls, so messages must be processed in the order they travel. Encrypt and Decrypt share that
 * one chain, so an object serves one direction only.
 */
#include "ChainCipher.h"

#include <openssl/evp.h>

#include <cstring>
#include <stdexcept>

namespace sim {

struct ChainCipher::Contexts {
    EVP_CIPHER_CTX* enc = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* dec = EVP_CIPHER_CTX_new();
    ~Contexts() {
        EVP_CIPHER_CTX_free(enc);
        EVP_CIPHER_CTX_free(dec);
    }
};

// Keyed at once, so that Block finds initialised contexts even before the caller's first SetKey.
ChainCipher::ChainCipher() : ctx_(std::make_unique<Contexts>()) {
    SetKey(Key128{});
}

// Defined here because the unique_ptr can only delete Contexts where that type is complete.
ChainCipher::~ChainCipher() {
    OPENSSL_cleanse(chain_.data(), chain_.size());
}

void ChainCipher::SetKey(const Key128& key) {
    // Padding is off because a padding decryptor holds back the last block, and Block needs 16
    // bytes out for 16 in.
    const bool ok = ctx_->enc && ctx_->dec &&
                    EVP_EncryptInit_ex(ctx_->enc, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) == 1 &&
                    EVP_DecryptInit_ex(ctx_->dec, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx_->enc, 0) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx_->dec, 0) == 1;
    if (!ok) throw std::runtime_error("AES key set-up failed");
}

void ChainCipher::Block(const std::uint8_t* in, std::uint8_t* out, bool encrypt) {
    int n = 0;
    if (EVP_CipherUpdate(encrypt ? ctx_->enc : ctx_->dec, out, &n, in, 16) != 1 || n != 16)
        throw std::runtime_error("AES block failed");
}

std::vector<std::uint8_t> ChainCipher::Encrypt(std::span<const std::uint8_t> plain) {
    // 17 bytes give (17 + 15) / 16 * 16 = 32; an empty message gives no blocks and leaves the
    // chain alone.
    std::vector<std::uint8_t> out((plain.size() + 15) / 16 * 16, 0);
    if (!plain.empty()) std::memcpy(out.data(), plain.data(), plain.size());
    for (std::size_t off = 0; off < out.size(); off += 16) {
        for (int i = 0; i < 16; ++i)
            out[off + i] ^= chain_[i];
        Block(&out[off], &out[off], true);
        std::memcpy(chain_.data(), &out[off], 16);
    }
    return out;
}

std::vector<std::uint8_t> ChainCipher::Decrypt(std::span<const std::uint8_t> cipher) {
    std::vector<std::uint8_t> out(cipher.size() / 16 * 16);
    for (std::size_t off = 0; off < out.size(); off += 16) {
        Block(&cipher[off], &out[off], false);
        for (int i = 0; i < 16; ++i)
            out[off + i] ^= chain_[i];
        // The chain takes the cipher block, not the plain one, to match what Encrypt kept.
        std::memcpy(chain_.data(), &cipher[off], 16);
    }
    return out;
}

bool ParseKey128(const std::string_view hex, Key128& out) {
    if (hex.size() != 32) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Key128 k{};
    for (std::size_t i = 0; i < 16; ++i) {
        const int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        k[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    // Assigned only after all 32 digits passed, so a bad text leaves the caller's key unchanged.
    out = k;
    return true;
}

} // namespace sim
