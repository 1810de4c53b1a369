#pragma once
// Helpers of the crypto tests: hexadecimal text, a scratch folder, seeded random bytes and
// OpenSSL as the independent oracle.
#include "crypto/TextSource.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace crypto_test {

using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& hex);
std::string ToHex(const std::uint8_t* data, std::size_t size);
inline std::string ToHex(const Bytes& b) {
    return ToHex(b.data(), b.size());
}

Bytes RandomBytes(std::mt19937& rng, std::size_t size);

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    /// Writes the file (binary), replacing it.
    void Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

/// Texts by section and key, as the program's text service hands them to the key routines.
class TextTable final : public crypto::TextSource {
public:
    TextTable(std::string section, std::map<std::string, std::string, std::less<>> texts)
        : section_(std::move(section)), texts_(std::move(texts)) {}
    const std::string* Find(std::string_view section, std::string_view key) const override {
        if (section != section_) return nullptr;
        const auto it = texts_.find(key);
        return it != texts_.end() ? &it->second : nullptr;
    }

private:
    std::string section_;
    std::map<std::string, std::string, std::less<>> texts_;
};

/// OpenSSL, without padding. `iv` empty for ECB.
Bytes OpenSslAes128(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& in);
Bytes OpenSslMd5(const Bytes& in);
Bytes OpenSslHmacMd5(const Bytes& key, const Bytes& in);

} // namespace crypto_test
