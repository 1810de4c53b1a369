#pragma once
// The central server's messages on the wire, both directions (numbers big-endian):
//   0 u16 N  the count of bytes after offset 3
//   2 u16    1: the N bytes from offset 4 are AES-128-CBC cipher text, 0: plain
//   4 u32    sequence number
//   8 u8     tag 'Z'
//   9 u8     message type
//  10 u16 P  payload length
//  12        payload
// Plain, N = 8 + P. Enciphered, the 8 + P bytes from offset 4 are zero-filled to whole blocks
// and N is the cipher text's length.
#include "ChainCipher.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sim {

inline constexpr std::uint8_t kServerTag = 'Z';

// From the program to the server.
inline constexpr std::uint8_t KZVB_KT_MODI = 0x80;   ///< sequence step, built-in server key
inline constexpr std::uint8_t KZVB_KT_REGIST = 0x81; ///< registration answer, user text
inline constexpr std::uint8_t KZVB_KT_CONN = 0x82;   ///< connect the device with this id
inline constexpr std::uint8_t KZVB_KT_TRENN = 0x83;  ///< disconnect the device
inline constexpr std::uint8_t KZVB_KT_CONGMA = 0x86; ///< connect the device for external software
inline constexpr std::uint8_t KZVB_KT_DATA = 0xC0;   ///< device traffic
// From the server to the program.
inline constexpr std::uint8_t KZVB_TK_IDLE = 0x00;  ///< registration confirmed, later keep-alive
inline constexpr std::uint8_t KZVB_TK_MPASS = 0x01; ///< challenge, version refusal, keep-alive
inline constexpr std::uint8_t KZVB_TK_TRKZV = 0x02; ///< the server ends the whole connection
inline constexpr std::uint8_t KZVB_TK_CONN = 0x03;  ///< the device is connected
inline constexpr std::uint8_t KZVB_TK_TRENN = 0x04; ///< the device is disconnected, with a reason
inline constexpr std::uint8_t KZVB_TK_DATA = 0x40;  ///< device traffic

inline constexpr std::size_t kServerHeaderBytes = 12;
/// The program's receive buffer holds a whole message of at most this many bytes.
inline constexpr std::size_t kServerFrameBytes = 1548;
inline constexpr std::size_t kServerMaxBody = kServerFrameBytes - 4;

/// Payload sizes the program sends.
inline constexpr std::size_t kModiPayload = 24;
inline constexpr std::size_t kRegistPayload = 40;
inline constexpr std::size_t kConnPayload = 13;
inline constexpr std::size_t kCongmaPayload = 32;
/// What the server sends in KZVB_TK_MPASS: 4 unused bytes, the six challenge words, the version
/// refusal byte and the keep-alive seconds.
inline constexpr std::size_t kMpassPayload = 30;

/// "KZVB_KT_MODI", "KZVB_TK_DATA", ...; "type 0x55" for one of neither table.
std::string ServerTypeName(std::uint8_t type, bool fromProgram);

struct ServerMessage {
    std::uint8_t type = 0;
    std::uint32_t seq = 0;
    std::vector<std::uint8_t> payload;
    bool enciphered = false;
};

/// The wire bytes of one message; enciphered with `cipher` (whose chain moves on) when it is
/// given, plain when it is null.
std::vector<std::uint8_t> EncodeServerMessage(std::uint8_t type, std::uint32_t seq,
                                              std::span<const std::uint8_t> payload, ChainCipher* cipher,
                                              std::uint8_t tag = kServerTag);

/// Cuts the program's byte stream into messages. Each message is deciphered with the cipher
/// given for it, so a key that changes after one message applies from the next. Whatever breaks
/// the format (a length of 0, above the buffer, or disagreeing with the payload length, cipher
/// text that is not whole blocks, a wrong encryption flag, fill bytes that are not zero, a tag
/// other than 'Z') puts the reader in its error state, which it keeps until Reset.
class ServerMessageReader {
public:
    enum class Status { NeedMore, Message, Error };

    void Feed(std::span<const std::uint8_t> bytes);
    /// The next complete message. `cipher` deciphers it when the link is enciphered (null: the
    /// link is plain, and every message must be plain).
    Status Next(ChainCipher* cipher, ServerMessage& out);
    const std::string& ErrorText() const { return error_; }
    std::size_t Buffered() const { return buf_.size(); }
    void Reset();

private:
    Status Fail(std::string why);

    std::vector<std::uint8_t> buf_;
    std::string error_;
};

std::uint16_t GetU16(std::span<const std::uint8_t> p, std::size_t at);
std::uint32_t GetU32(std::span<const std::uint8_t> p, std::size_t at);
void PutU16(std::vector<std::uint8_t>& p, std::size_t at, std::uint16_t v);
void PutU32(std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v);

} // namespace sim
