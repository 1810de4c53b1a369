#pragma once
// The paced pseudo-terminal of the link benchmarks: the line's speed is what the device's end
// is set to, as on a cable whose device speaks another rate than the port opened with.
#include "link/EngineHarness.h"

#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace benchline {

inline speed_t SpeedOf(unsigned baud) {
    return baud == 115200 ? B115200 : B19200;
}

/// Sets the line's speed both ways; false when the terminal refuses it.
inline bool SetLineBaud(const std::string& path, unsigned baud) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    termios t{};
    const speed_t speed = SpeedOf(baud);
    const bool ok = ::tcgetattr(fd, &t) == 0 && ::cfsetispeed(&t, speed) == 0 && ::cfsetospeed(&t, speed) == 0 &&
                    ::tcsetattr(fd, TCSANOW, &t) == 0;
    ::close(fd);
    return ok;
}

/// Bytes the engine wrote: every frame ("SendCmd DataLen:n"), every lone ACK or NAK and the
/// two terminal characters of the serial connect.
inline std::size_t WrittenBytes(const enginetest::Host& host) {
    std::size_t n = 2;
    for (const std::string& line : host.Log()) {
        if (line.rfind("SendCmd DataLen:", 0) == 0) n += std::stoul(line.substr(16));
        if (line == "--> ACK" || line == "--> NAK") n += 1;
    }
    return n;
}

} // namespace benchline
