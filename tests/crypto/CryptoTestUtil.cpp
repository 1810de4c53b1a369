/*
 * Converts between hexadecimal text and bytes, makes repeatable random data, manages a scratch
 * folder and computes AES-128, MD5 and HMAC-MD5 through OpenSSL. The functions keep no results
 * between calls. Random data depends on the generator the caller passes in, so the order of draws
 * decides what each test gets.
 */
#include "CryptoTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace crypto_test {

Bytes FromHex(const std::string& hex) {
    Bytes out;
    // An odd last digit is dropped: "abc" gives the single byte 0xAB.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(const std::uint8_t* data, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < size; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

Bytes RandomBytes(std::mt19937& rng, std::size_t size) {
    Bytes b(size);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(rng());
    return b;
}

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and templ holds the
    // real folder name afterwards.
    std::string templ = (std::filesystem::temp_directory_path() / "crypto_tests.XXXXXX").string();
    char* made = mkdtemp(templ.data());
    if (made == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = templ;
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so a test can open the file as
    // soon as this returns.
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
}

Bytes OpenSslAes128(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& in) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const EVP_CIPHER* cipher = iv.empty() ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
    EVP_CipherInit_ex(ctx, cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0);
    // With padding on, encryption would add a block to whole-block input, and decryption would
    // check and strip padding that is not there. The input must therefore be a multiple of 16
    // bytes.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    Bytes out(in.size() + 16);
    int n = 0, m = 0;
    EVP_CipherUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, out.data() + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    // Cuts the 16 spare bytes down to what the update and final calls wrote.
    out.resize(static_cast<std::size_t>(n + m));
    return out;
}

Bytes OpenSslMd5(const Bytes& in) {
    Bytes out(16);
    unsigned int n = 0;
    EVP_Digest(in.data(), in.size(), out.data(), &n, EVP_md5(), nullptr);
    return out;
}

Bytes OpenSslHmacMd5(const Bytes& key, const Bytes& in) {
    Bytes out(16);
    unsigned int n = 0;
    static const std::uint8_t kNone = 0; // OpenSSL takes no null key, also not an empty one
    HMAC(EVP_md5(), key.empty() ? &kNone : key.data(), static_cast<int>(key.size()),
         in.empty() ? &kNone : in.data(), in.size(), out.data(), &n);
    return out;
}

} // namespace crypto_test
