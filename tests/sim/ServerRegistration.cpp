#include "ServerRegistration.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace sim {

namespace {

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
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = std::uint32_t{w[4 * i]} << 24 | std::uint32_t{w[4 * i + 1]} << 16 |
                 std::uint32_t{w[4 * i + 2]} << 8 | w[4 * i + 3];
    return out;
}

Words6 RegistAnswer(const Key128& builtInServerKey, std::string_view password, const Words6& challenge) {
    std::array<std::uint8_t, 40> keyInput{};
    std::copy(builtInServerKey.begin(), builtInServerKey.end(), keyInput.begin());
    const auto w = PasswordBytes(password);
    std::copy(w.begin(), w.end(), keyInput.begin() + 16);
    Key128 k{};
    unsigned int klen = 0;
    if (EVP_Digest(keyInput.data(), keyInput.size(), k.data(), &klen, EVP_md5(), nullptr) != 1 || klen != 16)
        throw std::runtime_error("MD5 failed");
    OPENSSL_cleanse(keyInput.data(), keyInput.size());

    std::array<std::uint8_t, 32> block{};
    for (std::size_t i = 0; i < 6; ++i)
        for (int b = 0; b < 4; ++b)
            block[4 * i + b] = static_cast<std::uint8_t>(challenge[i] >> (24 - 8 * b));
    std::array<std::uint8_t, 32> a{};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    const bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, k.data(), nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                    EVP_EncryptUpdate(ctx, a.data(), &n, block.data(), static_cast<int>(block.size())) == 1 &&
                    n == 32;
    EVP_CIPHER_CTX_free(ctx);
    OPENSSL_cleanse(k.data(), k.size());
    if (!ok) throw std::runtime_error("AES failed");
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
