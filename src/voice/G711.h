#pragma once
// G.711 companding of 16-bit samples: A-law and µ-law coding and decoding, and the
// conversion between the two 8-bit forms.
#include <cstdint>

namespace voice {

/// The coding of 0: what a stream is filled with where there is nothing to play.
inline constexpr std::uint8_t kALawSilence = 0xD5;
inline constexpr std::uint8_t kULawSilence = 0xFF;

/// Values beyond the 16-bit range code as the extreme of their sign.
std::uint8_t ALawEncode(int sample);
std::uint8_t ULawEncode(int sample);
std::int16_t ALawDecode(std::uint8_t code);
std::int16_t ULawDecode(std::uint8_t code);
/// The value the code stands for, coded in the other law.
std::uint8_t ALawToULaw(std::uint8_t code);
std::uint8_t ULawToALaw(std::uint8_t code);

/// One coder for a stream: A-law, or µ-law when `ulaw` is set.
inline std::uint8_t Encode(int sample, bool ulaw) {
    return ulaw ? ULawEncode(sample) : ALawEncode(sample);
}

} // namespace voice
