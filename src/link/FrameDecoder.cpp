#include "link/FrameDecoder.h"

#include "link/FrameCodec.h"

namespace devlink {

namespace {
// Counts a running handler for as long as it runs.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};
} // namespace

FrameDecoder::FrameDecoder(FrameSink& sink) : sink_(sink) {}

FrameDecoder::NestedFeed::NestedFeed(FrameDecoder& decoder)
    : decoder_(decoder), previous_(decoder.nestedDepth_) {
    decoder_.nestedDepth_ = decoder_.depth_;
}

FrameDecoder::NestedFeed::~NestedFeed() {
    decoder_.nestedDepth_ = previous_;
}

void FrameDecoder::Reset() {
    rxIndex_ = 0;
    inFrame_ = false;
    overflow_ = false;
    escPending_ = false;
    runState_ = RunNone;
    runLength_ = 0;
    lastCounter_ = 0;
    counterSeen_ = false;
    afterFirstCounted_ = false;
    queue_.clear();
}

std::size_t FrameDecoder::QueuedBytes() const {
    std::size_t n = 0;
    for (const auto& chunk : queue_)
        n += chunk.size();
    return n;
}

void FrameDecoder::Queue(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    queue_.emplace_back(bytes.begin(), bytes.end());
}

void FrameDecoder::Feed(std::span<const std::uint8_t> bytes) {
    if (MustQueue()) {
        Queue(bytes);
        return;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (Parse(bytes[i])) continue;
        DepthGuard guard(depth_);
        sink_.NotTaken(bytes[i], i, bytes.size());
    }
    if (depth_ == 0) DrainQueue();
}

bool FrameDecoder::ReceiveByte(std::uint8_t b) {
    if (MustQueue()) {
        Queue(std::span<const std::uint8_t>(&b, 1));
        return true;
    }
    return Parse(b);
}

void FrameDecoder::DrainQueue() {
    if (draining_) return;
    draining_ = true;
    while (!queue_.empty() && depth_ == 0) {
        std::vector<std::uint8_t> chunk = std::move(queue_.front());
        queue_.pop_front();
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            if (Parse(chunk[i])) continue;
            DepthGuard guard(depth_);
            sink_.NotTaken(chunk[i], i, chunk.size());
        }
    }
    draining_ = false;
}

void FrameDecoder::Store(std::uint8_t b, std::size_t times) {
    for (std::size_t i = 0; i < times; ++i) {
        if (rxIndex_ >= rxBuf_.size()) {
            overflow_ = true; // the frame is refused whole at its end
            return;
        }
        rxBuf_[rxIndex_++] = b;
    }
}

bool FrameDecoder::Parse(std::uint8_t b) {
    switch (b) {
    case STX:
        inFrame_ = true;
        rxIndex_ = 0;
        overflow_ = false;
        escPending_ = false;
        runState_ = RunNone;
        Store(STX);
        return true;
    case ETX:
        if (inFrame_) CompleteFrame();
        return true;
    case ACK:
    case NAK: {
        DepthGuard guard(depth_);
        sink_.HandleAckNak(b);
        return true;
    }
    case ESC:
        escPending_ = true;
        return true;
    case RUN_LOW:
        runState_ = RunCountLow;
        return true;
    case RUN_HIGH:
        runState_ = RunCountHigh;
        return true;
    default:
        break;
    }
    if (!inFrame_ || b < 0x20) return false;
    if (runState_ == RunCountLow || runState_ == RunCountHigh) {
        runLength_ = static_cast<std::uint8_t>(b - kRunCountBase);
        runState_ = runState_ == RunCountLow ? RunValueLow : RunValueHigh;
        return true;
    }
    if (runState_ == RunValueLow || runState_ == RunValueHigh) {
        const std::uint8_t value = runState_ == RunValueLow ? static_cast<std::uint8_t>(b - 0x20) : b;
        runState_ = RunNone;
        Store(value, runLength_ == 0 ? 256 : runLength_);
        return true;
    }
    if (escPending_) {
        escPending_ = false;
        Store(static_cast<std::uint8_t>(b - 0x20));
        return true;
    }
    Store(b);
    return true;
}

void FrameDecoder::CompleteFrame() {
    // Handlers get a copy: bytes parsed while one runs (a nested loop, remote block mode)
    // reuse the frame buffer.
    std::array<std::uint8_t, kRxBufSize> frame;
    const std::size_t len = rxIndex_;
    std::copy(rxBuf_.begin(), rxBuf_.begin() + static_cast<std::ptrdiff_t>(len), frame.begin());
    const bool overflow = overflow_;
    inFrame_ = false;
    rxIndex_ = 0;
    overflow_ = false;
    escPending_ = false;
    runState_ = RunNone;

    const std::span<const std::uint8_t> bytes(frame.data(), len);
    // A frame cut at the buffer's end could still match its sum by chance; it is refused whole.
    // The device waits for the answer: it goes out before the log line that tells of it.
    if (overflow || !CheckSum(bytes)) {
        DepthGuard guard(depth_);
        sink_.SendAckNak(NAK);
        sink_.Log("--> NAK");
        return;
    }
    {
        DepthGuard guard(depth_);
        sink_.SendAckNak(ACK);
        sink_.Log("--> ACK");
    }
    const bool counted = len > 1 && (frame[1] & 0x80) != 0;
    // STX, type, command and sum at the least, and the counter when there is one.
    if (len < (counted ? 5u : 4u)) {
        sink_.Log("<-- Rahmen zu kurz, verworfen");
        return;
    }
    if (counted) {
        sink_.Log("<-- BL_ZAEHLER_FL");
        if (!TakesCountedFrame(frame[1])) return; // a repeat: acknowledged and dropped
    }
    Dispatch(bytes, counted);
}

bool FrameDecoder::TakesCountedFrame(std::uint8_t counterByte) {
    const std::uint8_t counter = counterByte & 0x07;
    if (counterByte & 0x40) { // the first counted frame of the connection
        lastCounter_ = counter;
        counterSeen_ = true;
        afterFirstCounted_ = true;
        return true;
    }
    // Every frame is acknowledged before the device sends the next one, so a frame that
    // carries the counter of the frame taken last is that frame again (our ACK was lost). Any
    // other counter is the device's next frame: the expected value follows the device's
    // numbering, so a repeat never puts the two sides out of step. Right after the first
    // frame the device may give its second frame the first one's number.
    const bool repeat = counterSeen_ && counter == lastCounter_ && !afterFirstCounted_;
    afterFirstCounted_ = false;
    counterSeen_ = true;
    if (repeat) return false;
    lastCounter_ = counter;
    return true;
}

void FrameDecoder::Dispatch(std::span<const std::uint8_t> frame, bool counted) {
    const std::size_t head = counted ? 2 : 1; // where the frame type stands
    const std::uint8_t type = frame[head];
    const std::uint8_t cmd = frame[head + 1];
    const std::uint8_t* payload = frame.data() + head + 2;
    const auto payloadLen = static_cast<std::uint16_t>(frame.size() - head - 3);
    DepthGuard guard(depth_);
    switch (type) {
    case kTypeBoot:
        sink_.HandleBootMsg(cmd, payload, payloadLen);
        break;
    case kTypeCtrl:
        sink_.HandleCtrlMsg(frame.data() + head + 1, static_cast<std::uint16_t>(payloadLen + 1));
        break;
    case kTypeBlock:
        sink_.HandleBlockMsg(cmd, payload, payloadLen);
        break;
    default:
        break; // acknowledged and dropped
    }
}

} // namespace devlink
