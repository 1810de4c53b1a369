#pragma once
// The 64-bit block cipher of the key files: a 160-bit key expanded into 26 round words and
// twelve rounds of byte substitution, data-dependent rotation and a 2x2 multiplication.
#include <array>
#include <cstdint>

namespace crypto::keyfile {

// The cipher's constants. A key file is readable only with the values of the tool that wrote
// it. These are ours: S1 and S2 are permutations and A*D - B*C is odd, so every round can be
// inverted and our own tools can write files that the program reads.
inline constexpr std::uint32_t kM0 = 0x27D4EB2Fu;
inline constexpr std::uint32_t kA = 0x9E3779B1u;
inline constexpr std::uint32_t kB = 0x7F4A7C16u;
inline constexpr std::uint32_t kC = 0x85EBCA6Bu;
inline constexpr std::uint32_t kD = 0xC2B2AE35u;
static_assert(((kA * kD - kB * kC) & 1u) == 1u, "the round's multiplication must be invertible");

/// A fixed shuffle of 0..255 (Fisher-Yates driven by a 32-bit xorshift from `seed`).
constexpr std::array<std::uint8_t, 256> MakeSubstitution(std::uint32_t seed) {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<std::uint8_t>(i);
    std::uint32_t x = seed;
    for (int i = 255; i > 0; --i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const int j = static_cast<int>(x % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t v = t[i];
        t[i] = t[j];
        t[j] = v;
    }
    return t;
}

inline constexpr std::array<std::uint8_t, 256> kS1 = MakeSubstitution(0x6A09E667u);
inline constexpr std::array<std::uint8_t, 256> kS2 = MakeSubstitution(0xBB67AE85u);

inline constexpr int kRoundKeyCount = 26;

/// K[0..4] are the key; K[i] = (K[i-5] rotated right by 7) XOR (K[i-3] * M0) for i = 5..25,
/// and then each of those is increased by i.
void ExpandKey(const std::uint32_t key[5], std::uint32_t roundKeys[kRoundKeyCount]);

/// Deciphers one block in place: `left` is the block's first word, `right` its second.
void DecipherBlock(const std::uint32_t roundKeys[kRoundKeyCount], std::uint32_t& left, std::uint32_t& right);

} // namespace crypto::keyfile
