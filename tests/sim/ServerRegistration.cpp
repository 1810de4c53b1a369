/*
 * Computes the answer to a registration challenge with HMAC-MD5, keyed by the password as a fixed
 * 24-byte field. Passwords, challenges and answers travel as six 32-bit words, whose bytes are
 * taken highest first whatever the host's byte order. A failure in the crypto library throws.
 */
#include "ServerRegistration.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace sim {

namespace {

// A shorter password is filled up with zero bytes and a longer one cut, so characters past the
// 24th make no difference.
std::array<std::uint8_t, 24> PasswordBytes(std::string_view password) {
    std::array<std::uint8_t, 24> w{};
    for (std::size_t i = 0; i < w.size() && i < password.size(); ++i)
        w[i] = static_cast<std::uint8_t>(password[i]);
    return w;
}

} // namespace

Words6 RegistPasswordWords(std::string_view password) {
    const auto w = PasswordBytes(password);
    Words6 out{};
    // The bytes 0x61 0x62 0x63 0x64 become the word 0x61626364.
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = std::uint32_t{w[4 * i]} << 24 | std::uint32_t{w[4 * i + 1]} << 16 |
                 std::uint32_t{w[4 * i + 2]} << 8 | w[4 * i + 3];
    return out;
}

Words6 RegistAnswer(std::string_view password, const Words6& challenge) {
    const auto key = PasswordBytes(password);
    std::array<std::uint8_t, 25> message{};
    for (std::size_t i = 0; i < 6; ++i)
        for (int b = 0; b < 4; ++b)
            message[4 * i + b] = static_cast<std::uint8_t>(challenge[i] >> (24 - 8 * b));
    std::array<std::uint8_t, 32> a{};
    for (std::uint8_t block = 1; block <= 2; ++block) {
        // The block number follows the 24 challenge bytes, so the two 16-byte digests differ; the
        // answer uses the first 24 of their 32 bytes.
        message[24] = block;
        unsigned int len = 0;
        if (!HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()), message.data(), message.size(),
                  a.data() + 16 * (block - 1), &len) ||
            len != 16)
            throw std::runtime_error("HMAC-MD5 failed");
    }
    Words6 out{};
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = std::uint32_t{a[4 * i]} << 24 | std::uint32_t{a[4 * i + 1]} << 16 |
                 std::uint32_t{a[4 * i + 2]} << 8 | a[4 * i + 3];
    OPENSSL_cleanse(a.data(), a.size());
    return out;
}

Words6 RandomChallenge() {
    Words6 out{};
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), sizeof out) != 1)
        throw std::runtime_error("no random bytes");
    return out;
}

} // namespace sim
