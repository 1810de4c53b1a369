#pragma once
// The program's side of the device link for the simulated-device tests, built on the program's
// own frame codec and decoder: frames go out as the program encodes them (wrapped for the
// remote path when asked), the device's bytes are decoded and acknowledged as the program's
// decoder does, and the frames of a unit behind the remote path are unwrapped by a second
// decoder whose acknowledgements go back wrapped. Time is the test's own.
#include "SimDevice.h"
#include "link/FrameCodec.h"
#include "link/FrameDecoder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace simtest {

/// What the program side took from the device.
struct Got {
    enum Kind { Ack, Nak, Frame } kind = Frame;
    std::uint8_t type = 0;
    std::uint8_t cmd = 0;
    std::vector<std::uint8_t> payload;
    bool inner = false; ///< came from the unit behind the remote path

    bool Is(std::uint8_t t, std::uint8_t c) const { return kind == Frame && type == t && cmd == c; }
};

/// "ACK 1b 2q" and "[ACK 0!]" for what came from the unit.
inline std::string Show(const std::vector<Got>& got) {
    std::string s;
    for (const Got& g : got) {
        if (!s.empty()) s += ' ';
        std::string one = g.kind == Got::Ack ? "ACK"
                          : g.kind == Got::Nak
                              ? "NAK"
                              : std::string{static_cast<char>(g.type), static_cast<char>(g.cmd)};
        s += g.inner ? "[" + one + "]" : one;
    }
    return s;
}

class ProgramLink {
public:
    explicit ProgramLink(sim::SimSettings settings = {}) : device(std::move(settings)) {}

    /// One frame of the program (wrapped while `remote` is set); collects what is due.
    std::vector<Got> Send(std::uint8_t type, std::uint8_t cmd,
                          const std::vector<std::uint8_t>& payload = {}) {
        std::vector<std::uint8_t> buf(devlink::MaxWrappedFrameLen(std::max<std::size_t>(payload.size(), 1)) +
                                      16);
        const std::size_t n = remote ? devlink::BuildWrappedFrame(type, cmd, payload, buf)
                                     : devlink::BuildFrame(type, cmd, payload, buf);
        buf.resize(n);
        device.Receive(buf, now);
        return Collect();
    }
    /// Everything due now, decoded; the program's acknowledgements are sent as they arise.
    std::vector<Got> Collect() {
        for (int round = 0; round < 10000; ++round) {
            const std::vector<std::uint8_t> bytes = device.TakeDue(now);
            if (bytes.empty()) break;
            outer_.Feed(bytes);
        }
        return std::exchange(got_, {});
    }
    std::vector<Got> Advance(std::uint64_t ms) {
        now += ms;
        return Collect();
    }
    void Login(const std::string& password = "1234") {
        Send('1', 'A');
        std::string s = password;
        for (char& c : s)
            c = static_cast<char>(c ^ 0x17);
        Send('1', 'B', {s.begin(), s.end()});
    }

    sim::SimDevice device;
    std::uint64_t now = 1000;
    bool remote = false;
    std::string text; ///< bytes outside frames (terminal text)

private:
    class Sink : public devlink::FrameSink {
    public:
        Sink(ProgramLink& link, bool inner) : link_(link), inner_(inner) {}
        void SendAckNak(std::uint8_t c) override {
            if (!inner_) {
                link_.device.Receive(std::vector<std::uint8_t>{c}, link_.now);
                return;
            }
            std::vector<std::uint8_t> buf(16);
            const std::uint8_t one[] = {c};
            buf.resize(devlink::BuildFrame('2', 'N', one, buf));
            link_.device.Receive(buf, link_.now);
        }
        void HandleAckNak(std::uint8_t c) override {
            link_.got_.push_back({c == devlink::ACK ? Got::Ack : Got::Nak, 0, 0, {}, inner_});
        }
        void HandleBootMsg(std::uint8_t cmd, const std::uint8_t* p, std::uint16_t len) override {
            link_.got_.push_back({Got::Frame, '0', cmd, {p, p + len}, inner_});
        }
        void HandleCtrlMsg(const std::uint8_t* data, std::uint16_t len) override {
            if (len == 0) return;
            link_.got_.push_back({Got::Frame, '1', data[0], {data + 1, data + len}, inner_});
        }
        void HandleBlockMsg(std::uint8_t cmd, const std::uint8_t* p, std::uint16_t len) override {
            if (cmd == 'n' && !inner_) {
                link_.inner_.Feed(std::span<const std::uint8_t>(p, len));
                return;
            }
            link_.got_.push_back({Got::Frame, '2', cmd, {p, p + len}, inner_});
        }
        void NotTaken(std::uint8_t b, std::size_t, std::size_t) override {
            link_.text.push_back(static_cast<char>(b));
        }

    private:
        ProgramLink& link_;
        bool inner_;
    };

    Sink outerSink_{*this, false};
    Sink innerSink_{*this, true};
    devlink::FrameDecoder outer_{outerSink_};
    devlink::FrameDecoder inner_{innerSink_};
    std::vector<Got> got_;
};

/// A firmware file whose header carries a type text at byte 16 and a board code at byte 34.
inline std::vector<std::uint8_t> FirmwareFile(std::size_t size, const std::string& typeText,
                                              std::uint8_t board) {
    std::vector<std::uint8_t> f(size);
    for (std::size_t i = 0; i < size; ++i)
        f[i] = static_cast<std::uint8_t>((i * 13 + 5) % 253);
    for (std::size_t i = 16; i < 34; ++i)
        f[i] = i - 16 < typeText.size() ? static_cast<std::uint8_t>(typeText[i - 16]) : 0;
    f[34] = board;
    return f;
}

} // namespace simtest
