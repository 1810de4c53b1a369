#pragma once
// The byte-by-byte frame decoder: it rebuilds frames from the bytes a link delivers,
// acknowledges them by their sum and hands each complete frame to the handler of its frame
// type. It reads only through bounds-checked positions of its fixed frame buffer.
//
// Re-entry. A frame handler may run a nested event loop (a message box) while the link keeps
// delivering bytes, and in remote block mode the engine feeds unwrapped inner frames back on
// purpose from inside a handler. The decoder therefore keeps two rules:
//  - a handler gets its own copy of the frame, and the decoder's state is clean before any
//    handler runs, so new bytes may be parsed meanwhile without harm to the handler's data;
//  - bytes fed while a handler runs are queued and parsed, in order, when the outermost Feed
//    has finished its own bytes, unless the handler opened a NestedFeed scope: then the bytes
//    of that synchronous feed (the inner frames of remote block mode) are parsed at once, so
//    that their acknowledgements go out wrapped while the handler still runs.
// The owner's handlers of WM_LINK_DATA and WM_LINK_INNERDATA call Feed with each chunk.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

namespace devlink {

/// What the decoder calls; implemented by the protocol engine. The decoder never deletes its
/// sink and is not deleted from inside its calls.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    /// Sends a lone ACK (0x06) or NAK (0x15) for the frame just received.
    virtual void SendAckNak(std::uint8_t c) = 0;
    /// A lone ACK or NAK from the device.
    virtual void HandleAckNak(std::uint8_t c) = 0;
    /// Frame type '0'; `len` counts the payload.
    virtual void HandleBootMsg(std::uint8_t cmd, const std::uint8_t* payload, std::uint16_t len) = 0;
    /// Frame type '1'; `data` points at the command byte, `len` counts command and payload.
    virtual void HandleCtrlMsg(const std::uint8_t* data, std::uint16_t len) = 0;
    /// Frame type '2'; `len` counts the payload.
    virtual void HandleBlockMsg(std::uint8_t cmd, const std::uint8_t* payload, std::uint16_t len) = 0;
    /// A byte of a fed chunk that the decoder did not take (terminal text, boot banner); `index`
    /// is its place in the chunk of `count` bytes.
    virtual void NotTaken(std::uint8_t, std::size_t /*index*/, std::size_t /*count*/) {}
    /// A protocol line for the program log.
    virtual void Log(const std::string&) {}
};

class FrameDecoder {
public:
    /// Decoded bytes kept of one frame: STX, counter, type, command, payload and sum.
    static constexpr std::size_t kRxBufSize = 255;

    explicit FrameDecoder(FrameSink& sink);
    FrameDecoder(const FrameDecoder&) = delete;
    FrameDecoder& operator=(const FrameDecoder&) = delete;

    /// Parses one chunk; bytes not taken go to FrameSink::NotTaken. Queued while a handler runs
    /// (see the file comment); an empty chunk only parses what was queued.
    void Feed(std::span<const std::uint8_t> bytes);

    /// One byte: true when it was taken (a frame byte, a codec control byte, a lone ACK or
    /// NAK, an ETX outside a frame), false when not (any other byte while no frame is open,
    /// any other byte below 0x20 inside one). While a handler runs outside a NestedFeed the
    /// byte is queued instead and true returned; a queued byte that is not taken goes to
    /// FrameSink::NotTaken when it is parsed. A caller that feeds byte by byte calls Feed({})
    /// after each chunk, which parses what was queued meanwhile.
    bool ReceiveByte(std::uint8_t b);

    /// Opened by a frame handler around the synchronous feed of unwrapped remote-block bytes:
    /// while it lives, bytes fed at the handler's level are parsed at once.
    class NestedFeed {
    public:
        explicit NestedFeed(FrameDecoder& decoder);
        ~NestedFeed();
        NestedFeed(const NestedFeed&) = delete;
        NestedFeed& operator=(const NestedFeed&) = delete;

    private:
        FrameDecoder& decoder_;
        int previous_;
    };

    /// Back to no frame open and no counter seen; queued bytes are dropped.
    void Reset();

    bool InFrame() const { return inFrame_; }
    /// Bytes of the frame being collected.
    std::span<const std::uint8_t> RxBuf() const { return {rxBuf_.data(), rxIndex_}; }
    /// Low three bits of the counter of the last counted frame that was taken.
    std::uint8_t RxBlockCounter() const { return lastCounter_; }
    /// A frame handler is running.
    bool Dispatching() const { return depth_ > 0; }
    std::size_t QueuedBytes() const;

private:
    enum : std::uint8_t {
        RunNone = 0,
        RunCountLow = 1,
        RunValueLow = 2,
        RunCountHigh = 0x81,
        RunValueHigh = 0x82
    };

    bool Parse(std::uint8_t b);
    void Store(std::uint8_t b, std::size_t times = 1);
    void CompleteFrame();
    void Dispatch(std::span<const std::uint8_t> frame, bool counted);
    bool TakesCountedFrame(std::uint8_t counter);
    bool MustQueue() const { return depth_ > 0 && nestedDepth_ != depth_; }
    void Queue(std::span<const std::uint8_t> bytes);
    void DrainQueue();

    FrameSink& sink_;
    std::array<std::uint8_t, kRxBufSize> rxBuf_{};
    std::size_t rxIndex_ = 0;
    bool inFrame_ = false;
    bool overflow_ = false;
    bool escPending_ = false;
    std::uint8_t runState_ = RunNone;
    std::uint8_t runLength_ = 0;
    // Block counter: the counter of the last counted frame taken, and whether that frame was
    // the first of the connection (bit 6), after which the device may repeat its number.
    std::uint8_t lastCounter_ = 0;
    bool counterSeen_ = false;
    bool afterFirstCounted_ = false;

    int depth_ = 0;        // handlers running
    int nestedDepth_ = -1; // the handler level whose NestedFeed is open
    bool draining_ = false;
    std::deque<std::vector<std::uint8_t>> queue_;
};

} // namespace devlink
