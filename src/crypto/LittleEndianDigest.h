/*
 * Runs a compression function over a message and returns the final state as bytes. Whole blocks
 * are compressed directly from the input; the remainder is copied to a tail buffer that takes the
 * padding and length. The caller supplies `state` with its start values and gets it back wiped, so
 * it serves one digest.
 */
#pragma once
// Private to the digests: MD5 and RIPEMD-160 share one frame around their compression
// functions (64-byte blocks, 0x80 padding, the bit length and the state in little-endian).
#include "crypto/SecureWipe.h"
#include "rtl/ByteCursor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace crypto {

template <std::size_t Words, class Compress>
std::array<std::uint8_t, Words * 4> LittleEndianDigest(std::uint32_t (&state)[Words], const void* data,
                                                       std::size_t size, Compress compress) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    const std::size_t whole = size / 64 * 64;
    for (std::size_t off = 0; off < whole; off += 64)
        compress(state, p + off);
    std::uint8_t tail[128] = {};
    const std::size_t rest = size - whole;
    // memcpy must not be given a null pointer even for zero bytes, and empty input may come with
    // one.
    if (rest != 0) std::memcpy(tail, p + whole, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes: a rest of 55 just fills one block, 56
    // needs two.
    const std::size_t tailLen = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    bytes::TByteWriter length(tail);
    length.Put32At(tailLen - 8, static_cast<std::uint32_t>(bits));
    length.Put32At(tailLen - 4, static_cast<std::uint32_t>(bits >> 32));
    for (std::size_t off = 0; off < tailLen; off += 64)
        compress(state, tail + off);
    SecureWipe(tail, sizeof tail);
    std::array<std::uint8_t, Words * 4> digest{};
    bytes::TByteWriter out{std::span<std::uint8_t>(digest)};
    for (std::size_t w = 0; w < Words; ++w)
        out.Put32At(4 * w, state[w]);
    SecureWipe(state, sizeof state);
    return digest;
}

} // namespace crypto
