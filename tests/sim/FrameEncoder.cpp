/*
 * Turns type, command, payload and an optional counter into the bytes of one frame, choosing for
 * each payload position between a run group and a single, possibly escaped byte. The sum is taken
 * over the values before coding, because the receiver adds up decoded bytes.
 */
#include "FrameEncoder.h"

namespace sim {

void PutEscaped(std::vector<std::uint8_t>& out, std::uint8_t b) {
    if (b < 0x20) {
        out.push_back(kEsc);
        out.push_back(static_cast<std::uint8_t>(b + 0x20));
        return;
    }
    out.push_back(b);
}

namespace {

bool StartsRun(std::span<const std::uint8_t> p, std::size_t i) {
    // A run group costs three bytes, so it first saves space at four equal values. i must lie
    // inside p, or the subtraction wraps.
    if (p.size() - i < 4) return false;
    return p[i + 1] == p[i] && p[i + 2] == p[i] && p[i + 3] == p[i];
}

} // namespace

std::vector<std::uint8_t> EncodeFrame(std::uint8_t type, std::uint8_t cmd,
                                      std::span<const std::uint8_t> payload,
                                      std::optional<std::uint8_t> counter) {
    std::vector<std::uint8_t> out;
    out.reserve(2 * payload.size() + 8);
    out.push_back(kStx);
    std::uint8_t sum = 0;
    if (counter) {
        out.push_back(*counter);
        sum = static_cast<std::uint8_t>(sum + *counter);
    }
    PutEscaped(out, type);
    PutEscaped(out, cmd);
    sum = static_cast<std::uint8_t>(sum + type + cmd);
    std::size_t i = 0;
    while (i < payload.size()) {
        const std::uint8_t v = payload[i];
        if (!StartsRun(payload, i)) {
            sum = static_cast<std::uint8_t>(sum + v);
            PutEscaped(out, v);
            ++i;
            continue;
        }
        int length = 0;
        // A run longer than kMaxRunGroup is split: the outer loop looks at the remainder afresh
        // and sends it singly if fewer than four are left.
        while (i < payload.size() && payload[i] == v && length < kMaxRunGroup) {
            sum = static_cast<std::uint8_t>(sum + v);
            ++length;
            ++i;
        }
        // The mark tells the receiver whether to subtract 0x20 from the value: five bytes of 0x00
        // become kRunLow, kRunBias + 5, 0x20.
        out.push_back(v < 0x20 ? kRunLow : kRunHigh);
        out.push_back(static_cast<std::uint8_t>(kRunBias + length));
        out.push_back(v < 0x20 ? static_cast<std::uint8_t>(v + 0x20) : v);
    }
    PutEscaped(out, sum);
    out.push_back(kEtx);
    return out;
}

} // namespace sim
