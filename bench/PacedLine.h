#pragma once
// The paced pseudo-terminal of the link benchmarks: the line's speed is what the device's end
// is set to, as on a cable whose device speaks another rate than the port opened with.
#include "BenchMedian.h"
#include "link/EngineHarness.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <termios.h>
#include <vector>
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

/// A transfer's time beside the time its bytes need on the line, over the runs: the medians
/// of each and of their ratio. The simulated line is a thread of its own; when it wakes late
/// the program waits for it longer than for a cable (`late`), so the ratio to the line's time
/// with that lateness added is the program's own share.
struct LineTimes {
    std::vector<double> walls, wires, lates, ratios, ownRatios;
    void Add(double wall, double wire, double late) {
        walls.push_back(wall);
        wires.push_back(wire);
        lates.push_back(late);
        ratios.push_back(wall / wire);
        ownRatios.push_back(wall / (wire + late));
    }
    void Report(benchmark::State& state) const {
        state.counters["wall_s"] = benchstats::Median(walls);
        state.counters["wire_s"] = benchstats::Median(wires);
        state.counters["line_late_s"] = benchstats::Median(lates);
        state.counters["wall_per_wire"] = benchstats::Median(ratios);
        state.counters["wall_per_line"] = benchstats::Median(ownRatios);
    }
};

} // namespace benchline
