#pragma once
// The device frame format and its encoder: STX, frame type, command, payload, an 8-bit sum
// and ETX, with the control bytes escaped and runs of equal payload bytes coded as groups.
// The byte-by-byte decoder is FrameDecoder.
#include <cstddef>
#include <cstdint>
#include <span>

namespace devlink {

inline constexpr std::uint8_t STX = 0x02;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::uint8_t ACK = 0x06;
inline constexpr std::uint8_t NAK = 0x15;
/// The next byte is the value plus 0x20.
inline constexpr std::uint8_t ESC = 0x1B;
/// Run group of a value below 0x20 (sent plus 0x20) and of any other value.
inline constexpr std::uint8_t RUN_LOW = 0x1C;
inline constexpr std::uint8_t RUN_HIGH = 0x1D;
/// A run group carries 4 to 227 bytes; its count byte is 28 plus the length.
inline constexpr std::size_t kMinRun = 4;
inline constexpr std::size_t kMaxRunGroup = 227;
inline constexpr std::uint8_t kRunCountBase = 28;

/// Frame types.
inline constexpr std::uint8_t kTypeBoot = '0';
inline constexpr std::uint8_t kTypeCtrl = '1';
inline constexpr std::uint8_t kTypeBlock = '2';

/// Worst case of an encoded frame: every byte escaped, STX and ETX.
constexpr std::size_t MaxFrameLen(std::size_t payload) {
    return 2 * payload + 7;
}
/// Worst case of a frame sent wrapped for remote block mode: the encoded inner frame is the
/// payload of the outer one.
constexpr std::size_t MaxWrappedFrameLen(std::size_t payload) {
    return MaxFrameLen(MaxFrameLen(payload));
}

/// The largest payload the program sends (a firmware block of 750 bytes).
inline constexpr std::size_t kMaxPayload = 750;
/// Holds a payload, and when a frame is wrapped the encoded inner frame.
inline constexpr std::size_t kPayloadBufSize = MaxFrameLen(kMaxPayload);
/// Holds every frame the program sends, wrapped or not.
inline constexpr std::size_t kFrameBufSize = MaxWrappedFrameLen(kMaxPayload);

/// Writes b, as ESC and b + 0x20 when below 0x20; returns 1 or 2, or 0 when `out` is too short.
std::size_t PutEscaped(std::span<std::uint8_t> out, std::uint8_t b);

/// The first n bytes of p all equal value (false when p is shorter).
bool IsRun(std::span<const std::uint8_t> p, std::uint8_t value, std::size_t n);

/// Encodes the whole frame, STX to ETX, into `out` and returns its length; 0 (and nothing
/// written) when `out` is shorter than MaxFrameLen(payload.size()).
std::size_t BuildFrame(std::uint8_t type, std::uint8_t cmd, std::span<const std::uint8_t> payload,
                       std::span<std::uint8_t> out);

/// Encodes the frame and wraps it as the payload of a '2' 'N' frame for remote block mode;
/// 0 when `out` is shorter than MaxWrappedFrameLen(payload.size()) or the payload is longer
/// than kMaxPayload.
std::size_t BuildWrappedFrame(std::uint8_t type, std::uint8_t cmd, std::span<const std::uint8_t> payload,
                              std::span<std::uint8_t> out);

/// The 8-bit sum of the bytes.
std::uint8_t FrameSum(std::span<const std::uint8_t> bytes);

/// A decoded frame (STX first, the sum last): true when the sum of buf[1] to buf[len-2] equals
/// buf[len-1]; false for fewer than 2 bytes.
bool CheckSum(std::span<const std::uint8_t> buf);

/// A configuration image: true when the 16-bit sum of buf[2] to the end equals `expected`
/// (the image's first two bytes hold it); false for fewer than 2 bytes.
bool CheckImageSum(std::span<const std::uint8_t> buf, std::uint16_t expected);

} // namespace devlink
