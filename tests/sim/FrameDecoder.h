#pragma once
// Rebuilds frames of the device link from the bytes as they arrive, one at a time.
#include "SimFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

enum class DecodeEvent {
    Taken,    ///< a byte of an open frame, or a codec byte, or an ETX outside a frame
    NotTaken, ///< a byte that belongs to no frame (terminal text), or a stray control byte
    Frame,    ///< a frame with a correct sum is complete: see LastFrame()
    Ack,      ///< a lone ACK, also between the bytes of a frame (the frame stays open)
    Nak,      ///< a lone NAK, likewise
    BadSum,   ///< a frame ended whose sum is wrong, or that was damaged or too long
    TooShort, ///< a frame ended that cannot hold type, command and sum
};

/// The decoder keeps at most `maxDecoded` bytes of one frame; a longer frame ends as BadSum, so
/// nothing is ever written past the buffer and a damaged frame is never taken.
class FrameDecoder {
public:
    explicit FrameDecoder(std::size_t maxDecoded = 4096);

    DecodeEvent Feed(std::uint8_t b);
    /// The frame of the last DecodeEvent::Frame.
    const Frame& LastFrame() const { return frame_; }
    bool InFrame() const { return inFrame_; }
    void Reset();

private:
    enum class Run { None, CountLow, CountHigh, ValueLow, ValueHigh };
    void Store(std::uint8_t b);
    DecodeEvent Complete();

    std::size_t max_;
    std::vector<std::uint8_t> buf_; // decoded bytes after STX: counter, type, command, payload, sum
    bool inFrame_ = false;
    bool esc_ = false;
    bool damaged_ = false;
    Run run_ = Run::None;
    int runLength_ = 0;
    Frame frame_;
};

} // namespace sim
