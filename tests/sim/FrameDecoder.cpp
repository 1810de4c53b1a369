/*
 * Undoes the link's escapes and run coding one byte at a time and checks the sum when a frame
 * ends. Feed handles the framing and acknowledge bytes first, then resolves pending escapes and
 * runs, and puts decoded bytes into buf_ through Store. Damage does not end a frame early: it is
 * remembered in damaged_ until ETX, where Complete decides the result. An STX starts afresh at any
 * point, dropping an unfinished frame.
 */
#include "FrameDecoder.h"

namespace sim {

FrameDecoder::FrameDecoder(std::size_t maxDecoded) : max_(maxDecoded) {
    // Store never lets buf_ grow past max_ and clear() keeps the capacity, so feeding bytes does
    // not reallocate it.
    buf_.reserve(max_);
}

void FrameDecoder::Reset() {
    buf_.clear();
    inFrame_ = false;
    esc_ = false;
    damaged_ = false;
    run_ = Run::None;
    runLength_ = 0;
}

void FrameDecoder::Store(std::uint8_t b) {
    if (buf_.size() >= max_) {
        damaged_ = true;
        return;
    }
    buf_.push_back(b);
}

DecodeEvent FrameDecoder::Feed(std::uint8_t b) {
    switch (b) {
    case kStx:
        Reset();
        inFrame_ = true;
        return DecodeEvent::Taken;
    case kEtx:
        if (!inFrame_) return DecodeEvent::Taken;
        return Complete();
    case kAck:
        return DecodeEvent::Ack;
    case kNak:
        return DecodeEvent::Nak;
    default:
        break;
    }
    if (!inFrame_) return DecodeEvent::NotTaken;
    if (b == kEsc || b == kRunLow || b == kRunHigh) {
        // The encoder never nests these; a frame that does is damaged and must not be taken.
        if (esc_ || run_ != Run::None) damaged_ = true;
        if (b == kEsc) esc_ = true;
        if (b == kRunLow) run_ = Run::CountLow;
        if (b == kRunHigh) run_ = Run::CountHigh;
        return DecodeEvent::Taken;
    }
    // A stray control byte leaves the frame open and a pending escape or run waiting, so bytes
    // handled below are at least 0x20.
    if (b < 0x20) return DecodeEvent::NotTaken;
    switch (run_) {
    case Run::CountLow:
    case Run::CountHigh:
        // The subtraction wraps within one byte; a result of 0 stands for 256, since an empty run
        // has no use.
        runLength_ = (b - kRunBias) & 0xFF;
        if (runLength_ == 0) runLength_ = 256;
        run_ = run_ == Run::CountLow ? Run::ValueLow : Run::ValueHigh;
        return DecodeEvent::Taken;
    case Run::ValueLow:
    case Run::ValueHigh: {
        const auto v = static_cast<std::uint8_t>(run_ == Run::ValueLow ? b - 0x20 : b);
        run_ = Run::None;
        for (int i = 0; i < runLength_; ++i)
            Store(v);
        return DecodeEvent::Taken;
    }
    case Run::None:
        break;
    }
    if (esc_) {
        esc_ = false;
        Store(static_cast<std::uint8_t>(b - 0x20));
        return DecodeEvent::Taken;
    }
    Store(b);
    return DecodeEvent::Taken;
}

DecodeEvent FrameDecoder::Complete() {
    inFrame_ = false;
    // An escape or run still waiting for its next byte at ETX counts as damage too.
    const bool damaged = damaged_ || esc_ || run_ != Run::None;
    const bool counted = !buf_.empty() && (buf_[0] & kCounterFlag) != 0;
    const std::size_t head = counted ? 1 : 0;
    if (!damaged && buf_.size() < head + 3) return DecodeEvent::TooShort;
    if (damaged) return DecodeEvent::BadSum;
    std::uint8_t sum = 0;
    // The sum covers all decoded bytes but the last, the counter included, modulo 256.
    for (std::size_t i = 0; i + 1 < buf_.size(); ++i)
        sum = static_cast<std::uint8_t>(sum + buf_[i]);
    if (sum != buf_.back()) return DecodeEvent::BadSum;
    // frame_ is written only after every check, so LastFrame() keeps the previous good frame when
    // this one fails.
    frame_.counter = counted ? std::optional<std::uint8_t>(buf_[0]) : std::nullopt;
    frame_.type = buf_[head];
    frame_.cmd = buf_[head + 1];
    frame_.payload.assign(buf_.begin() + static_cast<std::ptrdiff_t>(head + 2), buf_.end() - 1);
    return DecodeEvent::Frame;
}

} // namespace sim
