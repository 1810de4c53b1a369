#pragma once
// The value forms the older images share: bits of a byte, the destination-slot and delay
// rules. Bytes are read through the image's bounded cursors (rtl/ByteCursor.h).
#include "rtl/ByteCursor.h"

#include <cstdint>
#include <cstring>

namespace legacy {

/// Bit n of b, 0 or 1.
inline std::uint32_t Bit(std::uint8_t b, int n) {
    return (b >> n) & 1u;
}

/// Bits lo .. lo + count - 1 of v, shifted down.
inline std::uint32_t Bits(std::uint32_t v, int lo, int count) {
    return (v >> lo) & ((1u << count) - 1u);
}

/// The u32 word a record keeps in a field of four bytes.
inline std::uint32_t RecordWord(const std::uint8_t (&field)[4]) {
    std::uint32_t v;
    std::memcpy(&v, field, sizeof v);
    return v;
}

/// A destination slot byte: 255 is no destination (0), any other n is destination n + 1.
inline std::uint32_t Slot(std::uint8_t b) {
    return b == 255 ? 0u : b + 1u;
}

/// A delay word: below 0x8000 seconds, taken as whole minutes; from 0x8000 on the value less
/// 0x8000 as it is.
inline std::uint32_t Delay(std::uint16_t v) {
    return v < 0x8000 ? v / 60u : v - 0x8000u;
}

/// Twelve destination slots from `at` of `src` into twelve words of the record (a packed
/// field, so taken as bytes).
inline void Slots12(const bytes::TByteCursor& src, std::size_t at, void* dst) {
    auto* out = static_cast<std::uint8_t*>(dst);
    for (std::size_t i = 0; i < 12; ++i) {
        const std::uint32_t v = Slot(src.U8At(at + i));
        std::memcpy(out + 4 * i, &v, sizeof v);
    }
}

} // namespace legacy
