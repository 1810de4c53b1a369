/*
 * Builds enciphered key files for the tests by running the reader's cipher backwards, with the
 * constants and substitution tables of crypto/KeyFileCipher.h. KeyPlaintext lays out the number,
 * the key and a checksum. EncipherKeyFile then derives a five-word key, expands it to 26 words and
 * passes each 8-byte block through EncipherBlock, chaining the blocks only when there is a
 * passphrase.
 */
#include "KeyFileWriter.h"

#include "crypto/KeyFileCipher.h"
#include "crypto/Ripemd160.h"

#include <array>
#include <cstring>

namespace crypto_test {
namespace {

namespace kf = crypto::keyfile;

std::uint32_t Rotl(std::uint32_t x, unsigned n) {
    // A count of 0 is handled apart because shifting a 32-bit value by 32 is undefined.
    n &= 31;
    return n == 0 ? x : (x << n) | (x >> (32 - n));
}

std::uint32_t Rotr(std::uint32_t x, unsigned n) {
    n &= 31;
    return n == 0 ? x : (x >> n) | (x << (32 - n));
}

// Works only for a table that holds each byte value once; a duplicate would overwrite one entry
// and leave another at 0.
std::array<std::uint8_t, 256> Inverse(const std::array<std::uint8_t, 256>& s) {
    std::array<std::uint8_t, 256> inv{};
    for (int i = 0; i < 256; ++i)
        inv[s[i]] = static_cast<std::uint8_t>(i);
    return inv;
}

// Undoes the byte substitution: output bytes 0, 1, 2, 3 came from input bytes 3, 1, 2, 0.
std::uint32_t Unsubstitute(const std::array<std::uint8_t, 256>& inv, std::uint32_t w) {
    const auto b = [w](int i) { return static_cast<std::uint8_t>(w >> (8 * i)); };
    return (std::uint32_t{inv[b(0)]} << 24) | (std::uint32_t{inv[b(1)]} << 8) |
           (std::uint32_t{inv[b(2)]} << 16) | std::uint32_t{inv[b(3)]};
}

// Inverse modulo 2^32 of an odd number (Newton's iteration).
std::uint32_t InverseOdd(std::uint32_t x) {
    // An odd number is its own inverse modulo 8 (3 * 3 = 9), so the start has 3 correct bits. Each
    // step doubles them: 6, 12, 24, 48, which covers 32 bits within the five steps.
    std::uint32_t y = x;
    for (int i = 0; i < 5; ++i)
        y *= 2 - x * y;
    return y;
}

// The key schedule written again from its definition, not shared with the program.
void Expand(const std::uint32_t key[5], std::uint32_t k[26]) {
    for (int i = 0; i < 5; ++i)
        k[i] = key[i];
    for (int i = 5; i < 26; ++i)
        k[i] = Rotr(k[i - 5], 7) ^ (k[i - 3] * kf::kM0);
    // A separate pass, because the loop above must read earlier words before their index is added.
    for (int i = 5; i < 26; ++i)
        k[i] += static_cast<std::uint32_t>(i);
}

void EncipherBlock(const std::uint32_t k[26], std::uint32_t& left, std::uint32_t& right) {
    static const auto invS1 = Inverse(kf::kS1), invS2 = Inverse(kf::kS2);
    // The round mixes two words with the matrix (kA kB; kC kD) modulo 2^32. Undoing it needs the
    // inverse of the determinant, which exists only if that is odd.
    const std::uint32_t invDet = InverseOdd(kf::kA * kf::kD - kf::kB * kf::kC);
    std::uint32_t l = left ^ k[0], r = right;
    for (int round = 11; round >= 0; --round) {
        // Runs from 2 in round 11 up to 24 in round 0, so the rounds use k[1] to k[24], and k[0]
        // and k[25] are left for the two ends.
        const int n = 24 - 2 * round;
        const std::uint32_t u = Unsubstitute(invS2, r ^ k[n - 1]);
        const std::uint32_t r2 = Rotl(u, l >> 27);
        // Must come before the next rotation, whose count is the top five bits of this recovered
        // word.
        const std::uint32_t rOld = invDet * (kf::kD * l - kf::kB * r2);
        const std::uint32_t t = invDet * (kf::kA * r2 - kf::kC * l);
        l = Unsubstitute(invS1, Rotr(t, rOld >> 27)) ^ k[n];
        r = rOld;
    }
    left = l;
    right = r ^ k[25];
}

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

void PutLe32(std::uint32_t v, Bytes& out) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

// Works from the highest bit down, starting at 0xA695 and inverting at the end, so a count of 0
// gives 0x596A. The count must not exceed the size of data.
std::uint16_t BitwiseCrc16(const Bytes& data, std::size_t count) {
    unsigned crc = 0xA695;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= unsigned{data[i]} << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x85A5) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(crc ^ 0xFFFF);
}

Bytes KeyPlaintext(std::uint16_t keyNr, const std::uint32_t (&key)[5]) {
    // Low byte first: 0x1234 is stored as 34 12. With five key words that makes 2 + 20 = 22 bytes,
    // and the checksum brings it to 24, three whole cipher blocks.
    Bytes p{static_cast<std::uint8_t>(keyNr & 0xFF), static_cast<std::uint8_t>(keyNr >> 8)};
    for (std::uint32_t w : key)
        PutLe32(w, p);
    const std::uint16_t crc = BitwiseCrc16(p, 22);
    // The checksum goes high byte first, unlike the number and the key words.
    p.push_back(static_cast<std::uint8_t>(crc >> 8));
    p.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return p;
}

Bytes EncipherKeyFile(const std::string& passphrase8, const std::string& defaultKey, const Bytes& plain,
                      bool trailer) {
    // The zeros pad a default key shorter than 20 bytes; a longer one is cut.
    std::uint8_t keyBytes[20] = {};
    if (!passphrase8.empty()) {
        const auto d = crypto::Ripemd160(passphrase8.data(), passphrase8.size());
        std::memcpy(keyBytes, d.data(), 20);
    } else {
        std::memcpy(keyBytes, defaultKey.data(), defaultKey.size() < 20 ? defaultKey.size() : 20);
    }
    std::uint32_t key[5], k[26];
    for (int i = 0; i < 5; ++i)
        key[i] = Le32(keyBytes + 4 * i);
    Expand(key, k);

    Bytes out;
    std::uint32_t prevL = 0, prevR = 0, sum = 0;
    // Bytes after the last whole block are left out: 30 bytes give three blocks and the last 6 are
    // ignored.
    for (std::size_t b = 0; b + 8 <= plain.size(); b += 8) {
        std::uint32_t l = Le32(&plain[b]), r = Le32(&plain[b + 4]);
        if (!passphrase8.empty() && b > 0) {
            l ^= prevL;
            r ^= prevR;
        }
        sum += l + r; // what the reader's decipherment gives back, before any chaining
        EncipherBlock(k, l, r);
        prevL = l;
        prevR = r;
        PutLe32(l, out);
        PutLe32(r, out);
    }
    // The sum adds four bytes, so 24 bytes of plaintext become 28. With a passphrase the flag has
    // no effect.
    if (passphrase8.empty() && trailer) PutLe32(sum, out);
    return out;
}

} // namespace crypto_test
