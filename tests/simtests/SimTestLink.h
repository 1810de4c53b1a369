#pragma once
// Drives a SimDevice as the program would, on a clock of the test's own: frames in, the device's
// answers out as a list of lone bytes and frames. Device frames are acknowledged unless told not.
#include "DeviceCommands.h"
#include "FrameDecoder.h"
#include "FrameEncoder.h"
#include "SimDevice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace simtest {

struct Answer {
    sim::DecodeEvent kind = sim::DecodeEvent::Frame;
    sim::Frame frame;

    bool IsAck() const { return kind == sim::DecodeEvent::Ack; }
    bool IsNak() const { return kind == sim::DecodeEvent::Nak; }
    bool IsFrame(std::uint8_t type, std::uint8_t cmd) const {
        return kind == sim::DecodeEvent::Frame && frame.type == type && frame.cmd == cmd;
    }
};

/// What a list of answers looks like in a failure message: "ACK 1b 2f ...".
inline std::string Show(const std::vector<Answer>& answers) {
    std::string s;
    for (const Answer& a : answers) {
        if (!s.empty()) s += ' ';
        if (a.IsAck())
            s += "ACK";
        else if (a.IsNak())
            s += "NAK";
        else if (a.kind == sim::DecodeEvent::BadSum)
            s += "BAD";
        else
            s += std::string(1, static_cast<char>(a.frame.type)) + static_cast<char>(a.frame.cmd);
    }
    return s;
}

class SimTestLink {
public:
    explicit SimTestLink(sim::SimSettings settings = {}) : device(std::move(settings)) {}

    /// Sends one program frame and collects everything the device answers until it is idle,
    /// acknowledging each good device frame when autoAck is set.
    std::vector<Answer> Send(std::uint8_t type, std::uint8_t cmd, std::vector<std::uint8_t> payload = {}) {
        const auto bytes = sim::EncodeFrame(type, cmd, payload);
        return SendRaw(bytes);
    }
    std::vector<Answer> SendRaw(const std::vector<std::uint8_t>& bytes) {
        device.Receive(bytes, now);
        return Collect();
    }
    /// The device's bytes due now, decoded; with autoAck each good frame is acknowledged and
    /// what that releases is collected too.
    std::vector<Answer> Collect() {
        std::vector<Answer> out;
        for (;;) {
            const auto bytes = device.TakeDue(now);
            wire.insert(wire.end(), bytes.begin(), bytes.end());
            bool acked = false;
            for (std::uint8_t b : bytes) {
                const auto ev = decoder.Feed(b);
                if (ev == sim::DecodeEvent::Taken || ev == sim::DecodeEvent::NotTaken) continue;
                out.push_back({ev, ev == sim::DecodeEvent::Frame ? decoder.LastFrame() : sim::Frame{}});
                if (ev == sim::DecodeEvent::Frame && autoAck) {
                    device.Receive(std::vector<std::uint8_t>{sim::kAck}, now);
                    acked = true;
                }
            }
            if (!acked) return out;
        }
    }
    std::vector<Answer> Advance(std::uint64_t ms) {
        now += ms;
        return Collect();
    }
    void Login(const std::string& password = "1234") {
        Send(sim::kTypeCtrl, sim::BCTRL_REQUSER);
        const std::string scrambled = Scrambled(password);
        Send(sim::kTypeCtrl, sim::BCTRL_LOGIN, {scrambled.begin(), scrambled.end()});
    }
    static std::string Scrambled(const std::string& clear) {
        std::string s = clear;
        for (char& c : s)
            c = static_cast<char>(c ^ 0x17);
        return s;
    }

    sim::SimDevice device;
    sim::FrameDecoder decoder;
    std::uint64_t now = 1000;
    bool autoAck = true;
    std::vector<std::uint8_t> wire; ///< every byte the device sent
};

/// A data function payload: type, function, then the given u32 arguments little-endian.
inline std::vector<std::uint8_t> DataFct(std::uint8_t type, std::uint8_t fct,
                                         std::vector<std::uint32_t> args = {}) {
    std::vector<std::uint8_t> p{type, fct};
    for (std::uint32_t a : args)
        for (int i = 0; i < 4; ++i)
            p.push_back(static_cast<std::uint8_t>(a >> (8 * i)));
    return p;
}

/// A write block as the program builds it: 247 bytes, offset, count, data, zeros.
inline std::vector<std::uint8_t> WriteBlock(std::uint8_t type, std::uint32_t offset, const std::uint8_t* data,
                                            std::uint8_t n) {
    std::vector<std::uint8_t> p = DataFct(type, sim::DKMD_DAFCT_WRITE, {offset});
    p.push_back(n);
    p.insert(p.end(), data, data + n);
    p.resize(247, 0);
    return p;
}

/// An image whose bytes 0-1 hold the 16-bit sum of the rest.
inline std::vector<std::uint8_t> ImageWithSum(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> img(size);
    std::uint16_t sum = 0;
    for (std::size_t i = 2; i < size; ++i) {
        img[i] = static_cast<std::uint8_t>((i * 7 + seed) % 251);
        sum = static_cast<std::uint16_t>(sum + img[i]);
    }
    img[0] = static_cast<std::uint8_t>(sum & 0xFF);
    img[1] = static_cast<std::uint8_t>(sum >> 8);
    return img;
}

} // namespace simtest
