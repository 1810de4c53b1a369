#pragma once
// The value forms every image block shares: flag bits, text fields and destination slot bytes.
// Words are read and written through the bounded cursors (rtl/ByteCursor.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace image_bytes {

/// A record slot (1-based destination number; 0 and 255 empty) as its image byte: the number
/// minus 1, 255 for an empty slot.
inline std::uint8_t SlotByte(std::uint32_t value) {
    return (value == 0 || value == 255) ? 255 : static_cast<std::uint8_t>(value - 1);
}

/// The mask of `bit` when a record's flag word is set (any value but 0), else 0.
inline std::uint8_t FlagMask(std::uint32_t flag, int bit) {
    return flag != 0 ? static_cast<std::uint8_t>(1u << bit) : 0;
}

/// A record's 0/1 word (its lowest bit) at `bit` of an image byte.
inline std::uint8_t Flag(std::uint32_t word, int bit) {
    return static_cast<std::uint8_t>((word & 1U) << bit);
}

/// Bit `bit` of an image byte as a record's 0/1 word.
inline std::uint32_t Bit(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1U;
}

/// A u32 word into a record's byte field (the record holds its words in the host's order).
inline void StoreWord(std::uint8_t* field, std::uint32_t value) {
    std::memcpy(field, &value, sizeof value);
}

/// A record's text field up to its first NUL (all of it without one).
inline std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

/// An image slot byte back as the record's slot: 255 gives 0 (empty).
inline std::uint32_t SlotValue(std::uint8_t b) {
    return b < 255 ? b + 1u : 0u;
}

} // namespace image_bytes
