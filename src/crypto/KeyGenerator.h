#pragma once
// New 128-bit transmission keys for the panel interfaces. They come from the system's
// cryptographic random source, not from the timing of the user's actions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace crypto {

/// Fills `buffer` from the kernel's random source (getrandom); false when it cannot.
bool SystemRandom(void* buffer, std::size_t size);

/// Four random key words, or nothing when the random source fails (no key may then be made).
std::optional<std::array<std::uint32_t, 4>> MakeKeyWords();

/// The 32 hexadecimal digits of a key text as 16 key bytes, read in pairs from the first
/// digit, each XORed with kKeyByteMask as the record holds them. False (and `masked`
/// untouched) unless the text is exactly 32 hexadecimal digits.
bool KeyTextToMaskedBytes(std::string_view keyText, std::uint8_t (&masked)[16]);

} // namespace crypto
