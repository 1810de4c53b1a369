#pragma once
// The key-generator file ("*.Key"): a 128-bit key as 32 hexadecimal digits and the password
// that protects it, each AES-128-ECB enciphered by itself under the MD5 digest of the password
// and zero-filled to whole blocks; no header, no checksum. 48 bytes for passwords of up to 16
// characters, 64 for 17 to 32.
#include <array>
#include <cstdint>
#include <string>

namespace crypto {

/// The key text: each word as 8 upper-case hexadecimal digits, most significant first,
/// word 0 first.
std::string KeyTextFromWords(const std::array<std::uint32_t, 4>& words);

/// Writes the file whole or not at all, replacing an existing one. `password` is UTF-8 and is
/// used as its code page 1252 bytes. Returns the key text, or "" when the file could not be
/// written (`error` then holds the system's reason).
std::string WriteKeyGenFile(const std::string& fileName, const std::string& password,
                            const std::array<std::uint32_t, 4>& words, std::string* error = nullptr);

/// The check a reader of the file makes: "" when `password` opens it, "1" when it does not
/// (also for a damaged file or one of another password), "2" when the file is missing or empty.
std::string CheckKeyGenFile(const std::string& fileName, const std::string& password);

/// The chosen file name, with ".Key" appended unless it holds ".Key" anywhere.
std::string WithKeyGenExtension(const std::string& fileName);

/// Both modes in one call: read (the check) or write (with the four words at `words`).
std::string ReadWriteKeyFile(bool read, const std::string& fileName, const std::string& password,
                             const std::uint32_t* words, std::string* error = nullptr);

} // namespace crypto
