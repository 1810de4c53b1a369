#pragma once
// The central server's message format, both directions: a 4-byte head (N, the number of bytes
// that follow the head, and the encryption flag), then the body: sequence number, the tag 'Z',
// the message type, the payload length P and the payload. Every number is big-endian. An
// enciphered body is zero-filled to whole AES blocks and carried in CBC whose chains run on
// from message to message, one chain per direction; no initialisation vector travels.
//
// ServerMessageWriter builds the program's messages; ServerFrameReader collects the server's
// byte by byte, refuses what does not fit the format before it can overrun anything, deciphers
// and hands over one complete message at a time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace crypto {
class KZVAES_Fkt;
}

namespace devlink::server {

/// A message on the wire, head included, at most.
inline constexpr std::size_t kFrameSize = 1548;
inline constexpr std::size_t kHeadLen = 4;
/// Sequence number, tag, type and payload length.
inline constexpr std::size_t kBodyHeadLen = 8;
/// The largest body: a plain one may use the whole frame, an enciphered one whole blocks of it.
inline constexpr std::size_t kMaxPlainBody = kFrameSize - kHeadLen;
inline constexpr std::size_t kMaxCipherBody = kMaxPlainBody / 16 * 16;
/// The largest payload the program puts into one message, plain or enciphered.
inline constexpr std::size_t kMaxPayload = kMaxCipherBody - kBodyHeadLen;
inline constexpr std::uint8_t kTag = 'Z';

// Program to server.
inline constexpr std::uint8_t KZVB_KT_MODI = 0x80;
inline constexpr std::uint8_t KZVB_KT_REGIST = 0x81;
inline constexpr std::uint8_t KZVB_KT_CONN = 0x82;
inline constexpr std::uint8_t KZVB_KT_TRENN = 0x83;
inline constexpr std::uint8_t KZVB_KT_CONGMA = 0x86;
inline constexpr std::uint8_t KZVB_KT_DATA = 0xC0;
// Server to program.
inline constexpr std::uint8_t KZVB_TK_IDLE = 0x00;
inline constexpr std::uint8_t KZVB_TK_MPASS = 0x01;
inline constexpr std::uint8_t KZVB_TK_TRKZV = 0x02;
inline constexpr std::uint8_t KZVB_TK_CONN = 0x03;
inline constexpr std::uint8_t KZVB_TK_TRENN = 0x04;
inline constexpr std::uint8_t KZVB_TK_DATA = 0x40;

// Payload sizes and places.
inline constexpr std::size_t kModiPayload = 24;
inline constexpr std::size_t kRegistPayload = 40;
inline constexpr std::size_t kRegistAnswerLen = 24;
inline constexpr std::size_t kRegistUserLen = 16;
inline constexpr std::size_t kConnPayload = 13;
inline constexpr std::size_t kDevIdLen = 12;
inline constexpr std::size_t kCongmaPayload = 32;
/// MPASS: the challenge at payload bytes 4-27, the version refusal at 28, the keep-alive
/// interval at 29.
inline constexpr std::size_t kChallengeAt = 4;
inline constexpr std::size_t kChallengeLen = 24;
inline constexpr std::size_t kVersionRefusalAt = 28;
inline constexpr std::size_t kKeepAliveAt = 29;
inline constexpr std::size_t kMpassMinPayload = 30;

/// Enciphered bodies are whole blocks.
constexpr std::size_t CipherBodyLen(std::size_t plainBody) {
    return (plainBody + 15) / 16 * 16;
}

/// Builds one message into `out` (at least kFrameSize bytes) and returns its length on the
/// wire; 0 when the payload is longer than kMaxPayload. With a cipher the body is enciphered
/// with it (its encrypting chain runs on); `plainBody`, when given, receives the body before
/// enciphering (for the trace).
std::size_t BuildServerMessage(std::uint32_t seq, std::uint8_t type, std::span<const std::uint8_t> payload,
                               crypto::KZVAES_Fkt* cipher, std::span<std::uint8_t> out,
                               std::span<std::uint8_t> plainBody = {});

/// One message as the reader hands it over.
struct ServerMessage {
    std::uint32_t seq = 0;
    std::uint8_t type = 0;
    std::span<const std::uint8_t> payload;
    /// The message as it came (head and body, enciphered or not) and its body in plain.
    std::span<const std::uint8_t> wire;
    std::span<const std::uint8_t> plainBody;
};

class ServerFrameReader {
public:
    enum class Status { More, Message, Error };
    enum class Fault {
        None,
        /// More bytes than a message may have ("Daten verworfen").
        Overflow,
        /// The encryption flag is not the configured one ("Verschlüsselungs Einstellung
        /// fehlerhaft").
        EncryptionMismatch,
        /// N of 0 or too small for a body, above the buffer, not whole blocks when enciphered,
        /// or not matching the payload length P ("Abbruch wegen falscher Länge").
        Length,
        /// The tag is not 'Z'.
        Tag,
        /// The sequence number does not move forward from the server's last one.
        Sequence,
    };

    /// `cipher` null: the server must send plain messages; otherwise enciphered ones, which
    /// are deciphered with it. The reader does not own the cipher.
    explicit ServerFrameReader(crypto::KZVAES_Fkt* cipher = nullptr) : cipher_(cipher) {}

    /// One byte from the server. After Message, Message() holds the message until the next
    /// call. After Error every further byte is dropped (Error again) until Reset.
    Status Push(std::uint8_t b);

    /// Forgets the message being collected, the fault and the server's last sequence number.
    void Reset();
    /// The server starts a new numbering (after the program's start message).
    void RestartSequence() { haveSeq_ = false; }

    const ServerMessage& Message() const { return message_; }
    Fault LastFault() const { return fault_; }
    /// Bytes of the message being collected so far; N once the head is in, else 0.
    std::size_t Collected() const { return count_; }
    std::size_t DeclaredLength() const { return count_ >= kHeadLen ? declared_ : 0; }
    bool Failed() const { return fault_ != Fault::None; }

private:
    Status Fail(Fault fault);
    Status CheckHead();
    Status Complete();

    crypto::KZVAES_Fkt* cipher_;
    std::array<std::uint8_t, kFrameSize> frame_{};
    std::array<std::uint8_t, kFrameSize> plain_{};
    std::size_t count_ = 0;
    std::size_t declared_ = 0;
    bool haveSeq_ = false;
    std::uint32_t lastSeq_ = 0;
    Fault fault_ = Fault::None;
    ServerMessage message_;
};

} // namespace devlink::server
