/*
 * Builds and takes apart the central server's wire messages. EncodeServerMessage lays out header
 * and payload, enciphers them when given a cipher, and puts the length and flag in front.
 * ServerMessageReader does the reverse on a byte stream: Feed collects bytes as they arrive, and
 * repeated calls to Next hand out one checked message at a time until more bytes are needed. The
 * first format error stops the reader until Reset.
 */
#include "ServerWire.h"

#include <algorithm>
#include <cstdio>

namespace sim {

// Neither this nor the three helpers below check bounds: the caller must have made sure that the
// bytes from `at` on exist.
std::uint16_t GetU16(std::span<const std::uint8_t> p, std::size_t at) {
    return static_cast<std::uint16_t>(p[at] << 8 | p[at + 1]);
}

std::uint32_t GetU32(std::span<const std::uint8_t> p, std::size_t at) {
    return std::uint32_t{p[at]} << 24 | std::uint32_t{p[at + 1]} << 16 | std::uint32_t{p[at + 2]} << 8 |
           p[at + 3];
}

void PutU16(std::vector<std::uint8_t>& p, std::size_t at, std::uint16_t v) {
    p[at] = static_cast<std::uint8_t>(v >> 8);
    p[at + 1] = static_cast<std::uint8_t>(v);
}

void PutU32(std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

std::string ServerTypeName(std::uint8_t type, bool fromProgram) {
    struct Name {
        std::uint8_t type;
        const char* name;
    };
    static constexpr Name kProgram[] = {
        {KZVB_KT_MODI, "KZVB_KT_MODI"},   {KZVB_KT_REGIST, "KZVB_KT_REGIST"}, {KZVB_KT_CONN, "KZVB_KT_CONN"},
        {KZVB_KT_TRENN, "KZVB_KT_TRENN"}, {KZVB_KT_CONGMA, "KZVB_KT_CONGMA"}, {KZVB_KT_DATA, "KZVB_KT_DATA"}};
    static constexpr Name kServer[] = {{KZVB_TK_IDLE, "KZVB_TK_IDLE"},   {KZVB_TK_MPASS, "KZVB_TK_MPASS"},
                                       {KZVB_TK_TRKZV, "KZVB_TK_TRKZV"}, {KZVB_TK_CONN, "KZVB_TK_CONN"},
                                       {KZVB_TK_TRENN, "KZVB_TK_TRENN"}, {KZVB_TK_DATA, "KZVB_TK_DATA"}};
    // A number from the other direction's table is not found and comes out as hex: 0x01 with
    // fromProgram set gives "type 0x01".
    for (const Name& n : fromProgram ? std::span<const Name>(kProgram) : std::span<const Name>(kServer))
        if (n.type == type) return n.name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "type 0x%02X", type);
    return buf;
}

std::vector<std::uint8_t> EncodeServerMessage(std::uint8_t type, std::uint32_t seq,
                                              std::span<const std::uint8_t> payload, ChainCipher* cipher,
                                              std::uint8_t tag) {
    std::vector<std::uint8_t> body(8 + payload.size());
    PutU32(body, 0, seq);
    body[4] = tag;
    body[5] = type;
    // P is the payload's own length, without the cipher's fill. A 30-byte payload makes a body of
    // 38 bytes; enciphered, that grows to 48, so N is 48 while P stays 30.
    PutU16(body, 6, static_cast<std::uint16_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), body.begin() + 8);
    if (cipher) body = cipher->Encrypt(body);
    std::vector<std::uint8_t> out(4);
    PutU16(out, 0, static_cast<std::uint16_t>(body.size()));
    PutU16(out, 2, cipher ? 1 : 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void ServerMessageReader::Feed(std::span<const std::uint8_t> bytes) {
    if (!error_.empty()) return;
    buf_.insert(buf_.end(), bytes.begin(), bytes.end());
}

void ServerMessageReader::Reset() {
    buf_.clear();
    error_.clear();
}

ServerMessageReader::Status ServerMessageReader::Fail(std::string why) {
    error_ = std::move(why);
    buf_.clear();
    return Status::Error;
}

ServerMessageReader::Status ServerMessageReader::Next(ChainCipher* cipher, ServerMessage& out) {
    if (!error_.empty()) return Status::Error;
    if (buf_.size() < 4) return Status::NeedMore;
    const std::size_t n = GetU16(buf_, 0);
    const std::uint16_t flag = GetU16(buf_, 2);
    // Length and flag are judged from the first four bytes, so a bad head fails at once instead of
    // waiting for a body that may never come.
    if (n == 0) return Fail("message length 0");
    if (n > kServerMaxBody)
        return Fail("message length " + std::to_string(n) + " above " + std::to_string(kServerMaxBody));
    if (flag > 1) return Fail("encryption flag " + std::to_string(flag));
    if (flag == 1 && !cipher) return Fail("enciphered message on a plain link");
    if (flag == 0 && cipher) return Fail("plain message on an enciphered link");
    if (buf_.size() < n + 4) return Status::NeedMore;

    std::vector<std::uint8_t> body(buf_.begin() + 4, buf_.begin() + 4 + static_cast<std::ptrdiff_t>(n));
    buf_.erase(buf_.begin(), buf_.begin() + 4 + static_cast<std::ptrdiff_t>(n));
    if (flag == 1) {
        if (n % 16 != 0) return Fail("enciphered length " + std::to_string(n) + " is not whole blocks");
        body = cipher->Decrypt(body);
    }
    // Guards the header reads below. Only a plain message can be this short, since an enciphered
    // one that gets here has at least one block of 16.
    if (n < 8) return Fail("message length " + std::to_string(n) + " below the 8 header bytes");
    const std::size_t p = GetU16(body, 6);
    // Deciphered text may end in up to 15 fill bytes: N 48 with P 30 leaves 10 and fits, while P
    // 20 would leave 20 and fails. A plain message has no fill and must match exactly.
    const bool fits = flag == 1 ? 8 + p <= n && n - (8 + p) < 16 : 8 + p == n;
    if (!fits)
        return Fail("payload length " + std::to_string(p) + " disagrees with message length " +
                    std::to_string(n));
    if (std::any_of(body.begin() + 8 + static_cast<std::ptrdiff_t>(p), body.end(),
                    [](std::uint8_t b) { return b != 0; }))
        return Fail("fill bytes after the payload are not zero");
    if (body[4] != kServerTag) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "tag 0x%02X where 'Z' belongs", body[4]);
        return Fail(buf);
    }
    // `out` is written only after the last check, so a failed call leaves it as it was.
    out.seq = GetU32(body, 0);
    out.type = body[5];
    out.payload.assign(body.begin() + 8, body.begin() + 8 + static_cast<std::ptrdiff_t>(p));
    out.enciphered = flag == 1;
    return Status::Message;
}

} // namespace sim
