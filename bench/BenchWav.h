/*
 * Synthesises a test recording and writes it as a WAVE file: the samples are computed into one
 * interleaved buffer, then the 44-byte header and the buffer go out through one stream. The noise
 * starts from a fixed seed, so equal arguments give equal samples.
 */
#pragma once
// A recording for the announcement benchmarks: 16-bit PCM, two tones that wander and a little
// noise (something like a voice's spectrum), written as a WAVE file.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace benchwav {

inline bool WriteRecording(const std::string& path, std::uint32_t rate, std::uint16_t channels, double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> s(static_cast<std::size_t>(channels) * frames);
    std::uint32_t noise = 1;
    for (std::uint32_t k = 0; k < frames; ++k) {
        const double t = static_cast<double>(k) / rate;
        noise = noise * 1664525u + 1013904223u;
        // The upper 16 bits give 0 to 65535, so n runs from -300 to just under 300. With tones of
        // 9000 and 5000 a sample stays within 14300 either way, which the cast to 16 bits can
        // hold.
        const double n = (static_cast<double>(noise >> 16) / 65536.0 - 0.5) * 600;
        const double a = 9000 * std::sin(2 * std::numbers::pi * (300 + 200 * std::sin(t)) * t);
        const double b = 5000 * std::sin(2 * std::numbers::pi * (1800 + 900 * std::sin(0.3 * t)) * t);
        for (std::uint16_t c = 0; c < channels; ++c)
            s[static_cast<std::size_t>(k) * channels + c] = static_cast<std::int16_t>(c == 0 ? a + b + n : a - b + n);
    }
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    out << "RIFF";
    // The RIFF size leaves out the 8 bytes before it ends: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * 2u * channels);
    u16(static_cast<std::uint16_t>(2 * channels));
    u16(16);
    out << "data";
    u32(bytes);
    out.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(out);
}

} // namespace benchwav
