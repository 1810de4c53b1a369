#pragma once
// The device reports the helpdesk benchmarks apply: a system status and a line and port report
// as a connected device sends them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace benchhd {

inline std::vector<std::uint8_t> StatusReport() {
    std::vector<std::uint8_t> r(239, 0);
    r[0] = 2;
    r[2] = 0x1E;  // power supervised, mains, battery and clock good
    r[9] = 0x53;  // path 1: GSM, up
    r[11] = 0x54; // path 2: IP, up
    r[57] = 20;   // GSM level
    r[58] = 1;    // registered
    r[18] = 0x80; // link up
    r[21] = 192;
    r[24] = 20;
    return r;
}

/// Line 3 changes from one round to the next.
inline std::vector<std::uint8_t> LineReport(int round) {
    std::vector<std::uint8_t> r(0xd6, 0);
    r[0] = 3;
    for (std::size_t i = 1; i < 0x21; ++i)
        r[i] = 0xFF;
    r[1] = static_cast<std::uint8_t>(round & 1 ? 0xFB : 0xFF);
    return r;
}

} // namespace benchhd
