#pragma once
// Bytes of the device link and one decoded frame, as the simulated device sees them.
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kEsc = 0x1B;
/// Run marker for values below 0x20 (the value travels plus 0x20).
inline constexpr std::uint8_t kRunLow = 0x1C;
/// Run marker for values of 0x20 and above (the value travels as it is).
inline constexpr std::uint8_t kRunHigh = 0x1D;
/// A run's count byte is this plus the run length; one group holds at most 227 bytes.
inline constexpr std::uint8_t kRunBias = 28;
inline constexpr int kMaxRunGroup = 255 - kRunBias;
/// Bit 7 marks a block counter byte, bit 6 the first counted frame of a connection.
inline constexpr std::uint8_t kCounterFlag = 0x80;
inline constexpr std::uint8_t kCounterFirst = 0x40;

struct Frame {
    std::optional<std::uint8_t> counter; ///< the raw counter byte, when the frame carried one
    std::uint8_t type = 0;
    std::uint8_t cmd = 0;
    std::vector<std::uint8_t> payload;
};

} // namespace sim
