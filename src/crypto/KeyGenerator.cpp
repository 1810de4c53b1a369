/*
 * Produces random key words and converts key text to the masked bytes of a key record. Random
 * bytes come from the kernel, and a failure there is passed up, so no key is built from a partly
 * filled buffer. Temporary key bytes are wiped once used.
 */
#include "crypto/KeyGenerator.h"

#include "crypto/KeyRecord.h"
#include "crypto/SecureWipe.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace crypto {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

bool SystemRandom(void* buffer, std::size_t size) {
    auto* p = static_cast<std::uint8_t*>(buffer);
    while (size > 0) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // advances by `n` and retries on EINTR.
        const ssize_t n = getrandom(p, size, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::array<std::uint32_t, 4>> MakeKeyWords() {
    std::uint8_t bytes[16];
    if (!SystemRandom(bytes, sizeof bytes)) return std::nullopt;
    // The words are read little-endian, as earlier generations read their sample buffer.
    std::array<std::uint32_t, 4> words{};
    // Bytes 01 02 03 04 give the word 0x04030201.
    for (int w = 0; w < 4; ++w)
        for (int b = 0; b < 4; ++b)
            words[w] |= std::uint32_t{bytes[4 * w + b]} << (8 * b);
    SecureWipe(bytes, sizeof bytes);
    return words;
}

bool KeyTextToMaskedBytes(std::string_view keyText, std::uint8_t (&masked)[16]) {
    if (keyText.size() != 32) return false;
    std::uint8_t bytes[16];
    for (int n = 0; n < 16; ++n) {
        const int hi = HexValue(keyText[2 * n]), lo = HexValue(keyText[2 * n + 1]);
        if (hi < 0 || lo < 0) {
            SecureWipe(bytes, sizeof bytes);
            return false;
        }
        // The digits "A7" give 0xA7, stored as 0xA7 ^ 0x5C = 0xFB.
        bytes[n] = static_cast<std::uint8_t>(((hi << 4) | lo) ^ kKeyByteMask);
    }
    std::memcpy(masked, bytes, sizeof bytes);
    SecureWipe(bytes, sizeof bytes);
    return true;
}

} // namespace crypto
