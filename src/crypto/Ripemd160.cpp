/*
 * Computes the RIPEMD-160 digest. Ripemd160 sets the start state and hands it to
 * LittleEndianDigest, which splits and pads the message and calls CompressRipemd for each 64-byte
 * block. That function runs two independent lines of 80 steps over the same block and then mixes
 * both results into the state, which carries over to the next block.
 */
#include "crypto/Ripemd160.h"

#include "crypto/LittleEndianDigest.h"
#include "crypto/SecureWipe.h"
#include "rtl/ByteCursor.h"

#include <cstring>

namespace crypto {
namespace {

// Which message word each step of the first line takes. Every group of 16 steps uses each of the
// 16 words once.
constexpr int kR[80] = {0,  1, 2,  3, 4,  5,  6, 7,  8, 9,  10, 11, 12, 13, 14, 15, 7,  4,  13, 1,
                        10, 6, 15, 3, 12, 0,  9, 5,  2, 14, 11, 8,  3,  10, 14, 4,  9,  15, 8,  1,
                        2,  7, 0,  6, 13, 11, 5, 12, 1, 9,  11, 10, 0,  8,  12, 4,  13, 3,  7,  15,
                        14, 5, 6,  2, 4,  0,  5, 9,  7, 12, 2,  10, 14, 1,  3,  8,  11, 6,  15, 13};
// The same for the second line, in a different order.
constexpr int kRr[80] = {5,  14, 7,  0,  9,  2,  11, 4,  13, 6, 15, 8, 1,  10, 3,  12, 6, 11, 3, 7,
                         0,  13, 5,  10, 14, 15, 8,  12, 4,  9, 1,  2, 15, 5,  1,  3,  7, 14, 6, 9,
                         11, 8,  12, 2,  10, 0,  4,  13, 8,  6, 4,  1, 3,  11, 15, 0,  5, 12, 2, 13,
                         9,  7,  10, 14, 12, 15, 10, 4,  1,  5, 8,  7, 6,  2,  13, 14, 0, 3,  9, 11};
// Rotation counts for each step of the first line; kSr holds those of the second.
constexpr int kS[80] = {11, 14, 15, 12, 5, 8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,  7,  6,  8,  13,
                        11, 9,  7,  15, 7, 12, 15, 9,  11, 7,  13, 12, 11, 13, 6,  7,  14, 9,  13, 15,
                        14, 8,  13, 6,  5, 12, 7,  5,  11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,
                        8,  6,  5,  12, 9, 15, 5,  11, 6,  8,  13, 12, 5,  12, 13, 14, 11, 8,  5,  6};
constexpr int kSr[80] = {8,  9,  9,  11, 13, 15, 15, 5, 7,  7,  8,  11, 14, 14, 12, 6,  9,  13, 15, 7,
                         12, 8,  9,  11, 7,  7,  12, 7, 6,  15, 13, 11, 9,  7,  15, 11, 8,  6,  6,  14,
                         12, 13, 5,  14, 13, 13, 7,  5, 15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,
                         12, 5,  15, 8,  8,  5,  12, 9, 12, 5,  14, 6,  8,  13, 6,  5,  15, 13, 11, 11};
// One additive constant for each group of 16 steps in the first line; kKr serves the second.
constexpr std::uint32_t kRipemdK[5] = {0x00000000, 0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xA953FD4E};
constexpr std::uint32_t kKr[5] = {0x50A28BE6, 0x5C4DD124, 0x6D703EF3, 0x7A6D76E9, 0x00000000};

// `n` must be 1 to 31, since a shift by 32 is undefined. The callers pass 5 to 15.
std::uint32_t RotlRipemd(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// The five boolean functions, chosen by the group of 16 steps.
std::uint32_t F(int group, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    switch (group) {
    case 0:
        return x ^ y ^ z;
    case 1:
        return (x & y) | (~x & z);
    case 2:
        return (x | ~y) ^ z;
    case 3:
        return (x & z) | (y & ~z);
    default:
        return x ^ (y | ~z);
    }
}

void CompressRipemd(std::uint32_t h[5], const std::uint8_t* block) {
    std::uint32_t x[16];
    const bytes::TByteCursor words(block, 64);
    for (std::size_t i = 0; i < 16; ++i)
        x[i] = words.U32At(4 * i);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    std::uint32_t ar = a, br = b, cr = c, dr = d, er = e;
    for (int j = 0; j < 80; ++j) {
        const int g = j / 16;
        // The second line runs through the boolean functions in reverse. At step 16, g is 1: this
        // line uses function 1 and word 7, the other uses function 3 and word 6.
        std::uint32_t t = RotlRipemd(a + F(g, b, c, d) + x[kR[j]] + kRipemdK[g], kS[j]) + e;
        a = e;
        e = d;
        d = RotlRipemd(c, 10);
        c = b;
        b = t;
        t = RotlRipemd(ar + F(4 - g, br, cr, dr) + x[kRr[j]] + kKr[g], kSr[j]) + er;
        ar = er;
        er = dr;
        dr = RotlRipemd(cr, 10);
        cr = br;
        br = t;
    }
    // The new h[0] waits in `t` because h[4] still needs the old one. The assignments run upwards
    // so that each reads a word not yet replaced.
    const std::uint32_t t = h[1] + c + dr;
    h[1] = h[2] + d + er;
    h[2] = h[3] + e + ar;
    h[3] = h[4] + a + br;
    h[4] = h[0] + b + cr;
    h[0] = t;
    SecureWipe(x, sizeof x);
}

} // namespace

std::array<std::uint8_t, 20> Ripemd160(const void* data, std::size_t size) {
    // This local state is wiped by LittleEndianDigest after the digest has been copied out.
    std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    return LittleEndianDigest(h, data, size, CompressRipemd);
}

} // namespace crypto
