#pragma once
// A tiny program side for the link tests: writes hand-built bytes to a file descriptor and reads
// the device's answer until it has what the test waits for, with a bound on real time.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace simtest {

/// The program's first frame: the request for the user string ('1' 'A').
inline const std::vector<std::uint8_t> kUserRequest{0x02, 0x31, 0x41, 0x72, 0x03};

/// Reads until `want` bytes arrived (never more) or `boundMs` passed; returns what came.
inline std::vector<std::uint8_t> ReadBytes(int fd, std::size_t want, int boundMs = 5000) {
    std::vector<std::uint8_t> got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (got.size() < want) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        std::uint8_t buf[512];
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, want - got.size()));
        if (n <= 0) break;
        got.insert(got.end(), buf, buf + n);
    }
    return got;
}

/// True when nothing at all arrives within `ms` (the end of a connection reads as nothing too).
inline bool QuietFor(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 0;
}

inline bool WriteBytes(int fd, const std::vector<std::uint8_t>& bytes) {
    return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

} // namespace simtest
