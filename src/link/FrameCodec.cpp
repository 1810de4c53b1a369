/*
 * Turns a command and its payload into the bytes of a device frame and checks the sums of decoded
 * data. BuildFrame writes through PutEscaped and IsRun into the caller's buffer, and
 * BuildWrappedFrame runs it twice. The frame sum covers the plain values, before escaping and run
 * coding, so CheckSum needs a decoded frame.
 */
#include "link/FrameCodec.h"

#include <array>

namespace devlink {

std::size_t PutEscaped(std::span<std::uint8_t> out, std::uint8_t b) {
    if (b < 0x20) {
        if (out.size() < 2) return 0;
        out[0] = ESC;
        out[1] = static_cast<std::uint8_t>(b + 0x20);
        return 2;
    }
    if (out.empty()) return 0;
    out[0] = b;
    return 1;
}

bool IsRun(std::span<const std::uint8_t> p, std::uint8_t value, std::size_t n) {
    if (p.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != value) return false;
    return true;
}

std::size_t BuildFrame(std::uint8_t type, std::uint8_t cmd, std::span<const std::uint8_t> payload,
                       std::span<std::uint8_t> out) {
    // The 7 extra bytes are STX, ETX, one for type and two each for cmd and sum, so type must be
    // 0x20 or above, as the kType values are.
    if (out.size() < MaxFrameLen(payload.size())) return 0;
    // The capacity check above covers the worst case, so the writes below cannot run short.
    std::size_t at = 0;
    out[at++] = STX;
    std::uint8_t sum = static_cast<std::uint8_t>(type + cmd);
    at += PutEscaped(out.subspan(at), type);
    at += PutEscaped(out.subspan(at), cmd);
    std::size_t i = 0;
    while (i < payload.size()) {
        const std::uint8_t v = payload[i];
        // Five zero bytes become 1C 21 20: marker, 28 + 5, 0 + 0x20. A run of 230 gives one group
        // of 227, with count byte 255, and three single bytes.
        if (IsRun(payload.subspan(i), v, kMinRun)) {
            out[at++] = v < 0x20 ? RUN_LOW : RUN_HIGH;
            std::size_t length = 0;
            while (i < payload.size() && payload[i] == v && length < kMaxRunGroup) {
                sum = static_cast<std::uint8_t>(sum + v);
                ++length;
                ++i;
            }
            out[at++] = static_cast<std::uint8_t>(kRunCountBase + length);
            out[at++] = v < 0x20 ? static_cast<std::uint8_t>(v + 0x20) : v;
            continue;
        }
        sum = static_cast<std::uint8_t>(sum + v);
        at += PutEscaped(out.subspan(at), v);
        ++i;
    }
    at += PutEscaped(out.subspan(at), sum);
    out[at++] = ETX;
    return at;
}

std::size_t BuildWrappedFrame(std::uint8_t type, std::uint8_t cmd, std::span<const std::uint8_t> payload,
                              std::span<std::uint8_t> out) {
    if (payload.size() > kMaxPayload || out.size() < MaxWrappedFrameLen(payload.size())) return 0;
    std::array<std::uint8_t, kPayloadBufSize> inner{};
    const std::size_t innerLen = BuildFrame(type, cmd, payload, inner);
    // Control bytes of the inner frame are escaped again, its STX leaving as 1B 22, so they cannot
    // end or restart the outer frame.
    return BuildFrame(kTypeBlock, 'N', std::span<const std::uint8_t>(inner.data(), innerLen), out);
}

std::uint8_t FrameSum(std::span<const std::uint8_t> bytes) {
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes)
        sum = static_cast<std::uint8_t>(sum + b);
    return sum;
}

bool CheckSum(std::span<const std::uint8_t> buf) {
    if (buf.size() < 2) return false;
    // Leaves out STX and the sum itself; with exactly two bytes nothing is added and only a sum
    // byte of 0 passes.
    return FrameSum(buf.subspan(1, buf.size() - 2)) == buf.back();
}

bool CheckImageSum(std::span<const std::uint8_t> buf, std::uint16_t expected) {
    if (buf.size() < 2) return false;
    std::uint16_t sum = 0;
    // The total wraps at 65536; an image of just two bytes matches only 0.
    for (std::uint8_t b : buf.subspan(2))
        sum = static_cast<std::uint16_t>(sum + b);
    return sum == expected;
}

} // namespace devlink
