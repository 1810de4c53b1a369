/*
 * Expands a key of five words into round keys and deciphers 64-bit blocks, held as two words, in
 * twelve rounds that take those keys from last to first.
 */
#include "crypto/KeyFileCipher.h"

namespace crypto::keyfile {
namespace {

std::uint32_t Rotl(std::uint32_t x, unsigned n) {
    // The masks keep both shifts below 32, so a rotation by 0 is defined and returns the word.
    n &= 31;
    return (x << n) | (x >> ((32 - n) & 31));
}

std::uint32_t Rotr(std::uint32_t x, unsigned n) {
    n &= 31;
    return (x >> n) | (x << ((32 - n) & 31));
}

std::uint8_t ByteOf(std::uint32_t w, int i) {
    return static_cast<std::uint8_t>(w >> (8 * i));
}

// Bytes 3, 1, 2, 0 of the word through the table become bytes 0, 1, 2, 3 of the result.
std::uint32_t Substitute(const std::array<std::uint8_t, 256>& s, std::uint32_t w) {
    return std::uint32_t{s[ByteOf(w, 3)]} | (std::uint32_t{s[ByteOf(w, 1)]} << 8) |
           (std::uint32_t{s[ByteOf(w, 2)]} << 16) | (std::uint32_t{s[ByteOf(w, 0)]} << 24);
}

} // namespace

void ExpandKey(const std::uint32_t key[5], std::uint32_t roundKeys[kRoundKeyCount]) {
    for (int i = 0; i < 5; ++i)
        roundKeys[i] = key[i];
    for (int i = 5; i < kRoundKeyCount; ++i)
        roundKeys[i] = Rotr(roundKeys[i - 5], 7) ^ (roundKeys[i - 3] * kM0);
    // The indices are added in a separate pass because the recurrence above must read words
    // without them; merging the loops would change the keys.
    for (int i = 5; i < kRoundKeyCount; ++i)
        roundKeys[i] += static_cast<std::uint32_t>(i);
}

void DecipherBlock(const std::uint32_t roundKeys[kRoundKeyCount], std::uint32_t& left, std::uint32_t& right) {
    std::uint32_t l = left, r = right ^ roundKeys[25];
    for (int round = 0; round < 12; ++round) {
        // `k` falls from 24 to 2, so with keys 25 and 0 outside the loop each of the 26 is used
        // once.
        const int k = 24 - 2 * round;
        l ^= roundKeys[k];
        // The top five bits of the other half give a data-dependent rotation of 0 to 31.
        const std::uint32_t t = Rotl(Substitute(kS1, l), r >> 27);
        const std::uint32_t l2 = r * kA + t * kB;
        const std::uint32_t r2 = r * kC + t * kD;
        const std::uint32_t u = Rotr(r2, l2 >> 27);
        r = Substitute(kS2, u) ^ roundKeys[k - 1];
        l = l2;
    }
    left = l ^ roundKeys[0];
    right = r;
}

} // namespace crypto::keyfile
