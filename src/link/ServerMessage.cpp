/*
 * Turns a message into one wire frame and a stream of received bytes back into messages. Sending
 * is a single call that keeps no state of its own; only the cipher's running chain links one call
 * to the next. On the receiving side Push gathers bytes, CheckHead judges the first four, and
 * Complete deciphers, checks and publishes the body. A fault sticks until Reset, and a published
 * message is a set of views into the reader's own buffers.
 */
#include "link/ServerMessage.h"

#include "crypto/Kzvaesfkt.h"
#include "crypto/SecureWipe.h"
#include "rtl/ByteCursor.h"

#include <algorithm>
#include <cstring>

namespace devlink::server {

std::size_t BuildServerMessage(std::uint32_t seq, std::uint8_t type, std::span<const std::uint8_t> payload,
                               crypto::KZVAES_Fkt* cipher, std::span<std::uint8_t> out,
                               std::span<std::uint8_t> plainBody) {
    // A payload of at most 1528 bytes plus the 8 of the body head gives 1536, which is a whole
    // number of AES blocks and the exact size of `body`, so filling up to a block cannot outgrow
    // the frame.
    if (payload.size() > kMaxPayload || out.size() < kFrameSize) return 0;
    std::array<std::uint8_t, kMaxCipherBody> body{};
    const std::size_t bodyLen = kBodyHeadLen + payload.size();
    bytes::TByteWriter head(body.data(), kBodyHeadLen);
    head.Put32BE(seq);
    head.Put8(kTag);
    head.Put8(type);
    head.Put16BE(static_cast<std::uint32_t>(payload.size()));
    if (!payload.empty()) std::memcpy(body.data() + kBodyHeadLen, payload.data(), payload.size());
    if (!plainBody.empty()) std::copy_n(body.begin(), std::min(bodyLen, plainBody.size()), plainBody.begin());

    std::fill(out.begin(), out.begin() + kFrameSize, 0);
    std::size_t n = bodyLen;
    if (cipher) {
        std::uint32_t cipherLen = 0;
        cipher->EncryptCbc(body.data(), static_cast<std::uint32_t>(bodyLen), out.data() + kHeadLen,
                           cipherLen);
        n = cipherLen;
    } else {
        std::memcpy(out.data() + kHeadLen, body.data(), bodyLen);
    }
    crypto::SecureWipe(body.data(), body.size()); // a body may carry a key or a login
    bytes::TByteWriter frameHead(out.data(), kHeadLen);
    // The head is written last because enciphering may lengthen the body: 13 payload bytes make a
    // body of 21, which travels as 32, so N is 32 and the call returns 36.
    frameHead.Put16BE(static_cast<std::uint32_t>(n));
    frameHead.Put16BE(cipher ? 1 : 0);
    return kHeadLen + n;
}

void ServerFrameReader::Reset() {
    count_ = 0;
    declared_ = 0;
    haveSeq_ = false;
    lastSeq_ = 0;
    fault_ = Fault::None;
    message_ = {};
    crypto::SecureWipe(plain_.data(), plain_.size());
}

ServerFrameReader::Status ServerFrameReader::Fail(Fault fault) {
    fault_ = fault;
    count_ = 0;
    declared_ = 0;
    message_ = {};
    return Status::Error;
}

ServerFrameReader::Status ServerFrameReader::Push(std::uint8_t b) {
    if (fault_ != Fault::None) return Status::Error;
    if (count_ >= frame_.size()) return Fail(Fault::Overflow); // the head checks keep this unreached
    if (count_ == 0) message_ = {};
    frame_[count_++] = b;
    if (count_ < kHeadLen) return Status::More;
    if (count_ == kHeadLen) return CheckHead();
    if (count_ < kHeadLen + declared_) return Status::More;
    return Complete();
}

// Everything that can be told from the head is told before a byte of the body is kept, so a
// wrong length never makes the reader wait for bytes that do not belong to the message.
ServerFrameReader::Status ServerFrameReader::CheckHead() {
    bytes::TByteCursor head(frame_.data(), kHeadLen);
    declared_ = head.U16BE();
    const std::uint16_t flag = head.U16BE();
    if (flag > 1 || (flag == 1) != (cipher_ != nullptr)) return Fail(Fault::EncryptionMismatch);
    if (declared_ > kMaxPlainBody) return Fail(Fault::Overflow);
    if (declared_ < kBodyHeadLen) return Fail(Fault::Length);
    if (cipher_ && (declared_ % 16 != 0 || declared_ > kMaxCipherBody)) return Fail(Fault::Length);
    return Status::More;
}

ServerFrameReader::Status ServerFrameReader::Complete() {
    const std::span<const std::uint8_t> body(frame_.data() + kHeadLen, declared_);
    if (cipher_)
        cipher_->DecryptCbc(body.data(), static_cast<std::uint32_t>(body.size()), plain_.data());
    else
        std::copy(body.begin(), body.end(), plain_.begin());
    // The head checked that the body holds its own head at the least.
    const bytes::TByteCursor plain(plain_.data(), declared_);
    const std::uint8_t* p = plain_.data();
    if (plain.U8At(4) != kTag) return Fail(Fault::Tag);
    const std::size_t payloadLen = plain.U16BEAt(6);
    const std::size_t bodyLen = kBodyHeadLen + payloadLen;
    // A payload length of 13 means a body of 21, so N must be 21 in plain or 32 enciphered. The
    // check also bounds the payload span made below, as the length read from the body could be
    // anything up to 65535.
    if (cipher_ ? CipherBodyLen(bodyLen) != declared_ : bodyLen != declared_) return Fail(Fault::Length);
    const std::uint32_t seq = plain.U32BEAt(0);
    // Forward, modulo 2^32, by less than half the circle: a repeated, older or garbled number
    // is refused.
    if (haveSeq_) {
        // Unsigned subtraction takes care of the wrap: 0 after 0xFFFFFFFF is a step of 1 and
        // passes, while 4 after 5 is a step of 0xFFFFFFFF and is refused.
        const std::uint32_t step = seq - lastSeq_;
        if (step == 0 || step >= 0x80000000u) return Fail(Fault::Sequence);
    }
    haveSeq_ = true;
    lastSeq_ = seq;

    message_.seq = seq;
    message_.type = plain.U8At(5);
    message_.payload = std::span<const std::uint8_t>(p + kBodyHeadLen, payloadLen);
    message_.wire = std::span<const std::uint8_t>(frame_.data(), kHeadLen + declared_);
    message_.plainBody = std::span<const std::uint8_t>(p, declared_);
    // Only the counters go back. Both buffers keep their bytes, so the spans hold until the next
    // Push clears message_ and starts overwriting frame_.
    count_ = 0;
    declared_ = 0;
    return Status::Message;
}

} // namespace devlink::server
