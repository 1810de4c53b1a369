#pragma once
// Short secrets (account passwords) kept in text files in protected form: AES-128 in CBC mode
// with a fresh random IV, authenticated with HMAC-MD5 over IV and cipher text, as one INI
// value. The key is the installation's own ([Crypto] of the settings file), so a file taken
// to another computer does not give its passwords away.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crypto {

using SealKey = std::array<std::uint8_t, 16>;

/// Every protected value starts with this; a value without it is a password in the clear.
inline constexpr std::string_view kSealPrefix = "SEAL1:";

bool IsSealed(std::string_view text);

/// The protected form; nothing when the random source fails or the secret is longer than
/// 255 bytes. The length is hidden up to whole 32-byte steps.
std::optional<std::string> Seal(const SealKey& key, std::string_view secret);
/// The secret back; nothing when the text is damaged, cut, or was sealed with another key.
std::optional<std::string> Unseal(const SealKey& key, std::string_view sealed);

struct SealKeyResult {
    SealKey key{};
    bool ok = false;
    /// Why there is no key, for the user (names the file and the setting, never a value).
    std::string problem;
};

/// The key of [Crypto] `name` in the settings file: 32 hexadecimal digits. A missing one is
/// made from the system's random source and written there (the first use on a computer); a
/// malformed one is refused and left as it is, so that files sealed with it are not lost.
SealKeyResult ReadOrMakeSealKey(const std::string& settingsFile, std::string_view name);

} // namespace crypto
