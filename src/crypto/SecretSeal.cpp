/*
 * Seals short secrets as text for storage and opens them again. Seal encrypts with AES in CBC mode
 * under a random IV, then appends a keyed digest over IV and cipher text; Unseal checks that
 * digest before it decrypts anything. Both derive separate cipher and digest keys from one
 * installation key. ReadOrMakeSealKey fetches that key from the settings file or creates it on
 * first use. Text sealed under one key does not open under another, so the stored value has to be
 * kept.
 */
#include "crypto/SecretSeal.h"

#include "crypto/AesCore.h"
#include "crypto/HmacMd5.h"
#include "crypto/KeyGenerator.h"
#include "crypto/SecretSettings.h"
#include "crypto/SecureWipe.h"
#include "rtl/IniFile.h"

#include <vector>

namespace crypto {

namespace {

constexpr std::size_t kBlock = 16;
// The plaintext grows in steps of two cipher blocks, so the length of a sealed text shows the
// secret's length only roughly.
constexpr std::size_t kStep = 32;

std::string Hex(const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 15]);
    }
    return out;
}

int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Gives nothing for an odd number of digits or any other character; empty text gives an empty
// vector.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> out(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = Nibble(text[2 * i]), lo = Nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return out;
}

// One key for the cipher and one for the digest, both drawn from the installation's key.
SealKey SubKey(const SealKey& key, std::string_view label) {
    const auto* l = reinterpret_cast<const std::uint8_t*>(label.data());
    return HmacMd5(key, {l, label.size()});
}

// The digest covers the IV and the cipher text, but not the prefix.
SealKey Mac(const SealKey& key, const std::vector<std::uint8_t>& data) {
    return HmacMd5(SubKey(key, "mac"), data);
}

// Looks at all bytes without stopping early, so the time taken does not tell where the first
// difference lies. `b` must hold as many bytes as `a`.
bool SameDigest(const SealKey& a, const std::uint8_t* b) {
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<std::uint8_t>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

bool IsSealed(std::string_view text) {
    return text.substr(0, kSealPrefix.size()) == kSealPrefix;
}

std::optional<std::string> Seal(const SealKey& key, std::string_view secret) {
    // The length is stored in a single byte, which limits a secret to 255 bytes.
    if (secret.size() > 255) return std::nullopt;
    // One length byte plus the secret, rounded up to a step: 31 characters give 32 bytes, 32
    // characters give 64.
    const std::size_t plainSize = (1 + secret.size() + kStep - 1) / kStep * kStep;
    std::vector<std::uint8_t> plain(plainSize);
    std::vector<std::uint8_t> data(kBlock + plainSize); // IV, then the cipher text
    // The whole plaintext is filled with random bytes before the length and the secret are written
    // over its start, so the unused end stays random. Doing this later would destroy the secret.
    if (!SystemRandom(data.data(), kBlock) || !SystemRandom(plain.data(), plain.size())) return std::nullopt;
    plain[0] = static_cast<std::uint8_t>(secret.size());
    std::copy(secret.begin(), secret.end(), plain.begin() + 1);
    AesCore aes;
    const SealKey enc = SubKey(key, "enc");
    aes.ExpandKey(enc.data(), enc.size());
    std::uint8_t chain[kBlock];
    // The IV acts as the cipher block before the first one.
    std::copy(data.begin(), data.begin() + kBlock, chain);
    for (std::size_t at = 0; at < plainSize; at += kBlock) {
        std::uint8_t block[kBlock];
        for (std::size_t i = 0; i < kBlock; ++i)
            block[i] = static_cast<std::uint8_t>(plain[at + i] ^ chain[i]);
        // The result goes directly into `chain`, ready for the next block's XOR.
        aes.EncryptBlock(block, chain);
        std::copy(chain, chain + kBlock, data.begin() + static_cast<std::ptrdiff_t>(kBlock + at));
    }
    SecureWipe(plain.data(), plain.size());
    // Taken only now, because `data` must already hold all the cipher text.
    const SealKey mac = Mac(key, data);
    return std::string(kSealPrefix) + Hex(data.data(), data.size()) + Hex(mac.data(), mac.size());
}

std::optional<std::string> Unseal(const SealKey& key, std::string_view sealed) {
    if (!IsSealed(sealed)) return std::nullopt;
    auto bytes = FromHex(sealed.substr(kSealPrefix.size()));
    // IV, at least one step of cipher text, the digest.
    if (!bytes || bytes->size() < kBlock + kStep + 16 || (bytes->size() - kBlock - 16) % kStep != 0)
        return std::nullopt;
    const std::size_t macAt = bytes->size() - 16;
    const std::vector<std::uint8_t> data(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(macAt));
    // A changed text or another key ends here, before any decryption.
    if (!SameDigest(Mac(key, data), bytes->data() + macAt)) return std::nullopt;
    AesCore aes;
    const SealKey enc = SubKey(key, "enc");
    aes.ExpandKey(enc.data(), enc.size());
    std::vector<std::uint8_t> plain(macAt - kBlock);
    for (std::size_t at = 0; at < plain.size(); at += kBlock) {
        std::uint8_t block[kBlock];
        aes.DecryptBlock(data.data() + kBlock + at, block);
        // `data` starts with the IV, so index `at` is one block behind the cipher text being
        // decrypted: the IV for the first block, the previous cipher block after that.
        for (std::size_t i = 0; i < kBlock; ++i)
            plain[at + i] = static_cast<std::uint8_t>(block[i] ^ data[at + i]);
    }
    std::optional<std::string> out;
    // The length byte must fit the plaintext: 32 bytes hold at most 31 characters. Otherwise
    // nothing is returned.
    if (plain[0] < plain.size()) out = std::string(plain.begin() + 1, plain.begin() + 1 + plain[0]);
    SecureWipe(plain.data(), plain.size());
    return out;
}

SealKeyResult ReadOrMakeSealKey(const std::string& settingsFile, std::string_view name) {
    SealKeyResult r;
    const std::string where =
        "the settings file " + settingsFile + ", [" + std::string(kSecretSection) + "] " + std::string(name);
    rtl::TIniFile ini(settingsFile);
    // A missing entry and an empty one are treated alike: both lead to a new key.
    std::string value = ini.ReadString(kSecretSection, name, "");
    if (value.empty()) {
        if (!SystemRandom(r.key.data(), r.key.size())) {
            r.problem = where + ": no key could be made (no random source)";
            return r;
        }
        value = Hex(r.key.data(), r.key.size());
        const bool written = ini.WriteString(kSecretSection, name, value);
        SecureWipe(value);
        // An unsaved key is discarded, since anything sealed with it could not be opened after the
        // next start.
        if (!written) {
            SecureWipe(r.key.data(), r.key.size());
            r.problem = where + ": the new key could not be written";
            return r;
        }
        r.ok = true;
        return r;
    }
    // A malformed value is reported and never replaced by a new key, as that would make existing
    // sealed texts unreadable. The message gives only its length, not its content.
    if (!HasSecretForm(SecretForm::Hex32, value)) {
        r.problem = where + ": 32 hexadecimal digits expected, the value has " +
                    std::to_string(value.size()) + " characters";
        SecureWipe(value);
        return r;
    }
    // The result is used without a test, relying on the form check above to admit only 32
    // hexadecimal digits, which make 16 bytes.
    const auto bytes = FromHex(value);
    SecureWipe(value);
    std::copy(bytes->begin(), bytes->end(), r.key.begin());
    r.ok = true;
    return r;
}

} // namespace crypto
