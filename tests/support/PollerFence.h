#pragma once
// For tests of the socket layer: waits until the poll thread has handed the UI thread every
// readiness it had seen and the UI thread has run it. A readiness of the test's own, armed
// last, is passed on after all of them, so seeing it run is that moment.
#include "io/SocketPoller.h"
#include "rtl/ManualLoop.h"

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace testing_support {

/// False when the poll thread did not pass the fence within `bound`.
inline bool PassPollerFence(rtl::ManualLoop& loop,
                            std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    const char byte = 0;
    const bool written = ::write(fds[1], &byte, 1) == 1;
    bool passed = false;
    io::SocketPoller& poller = io::SocketPoller::Get();
    const std::uint64_t watch = poller.Add(fds[0], [&passed](short) { passed = true; });
    poller.Arm(watch, POLLIN);
    const bool ok = written && loop.RunUntil([&] { return passed; }, bound);
    poller.Remove(watch);
    ::close(fds[0]);
    ::close(fds[1]);
    loop.RunUntilIdle();
    return ok;
}

} // namespace testing_support
