#pragma once
// One thread that waits on every socket of the program and hands each readiness to the UI
// thread through the event loop, where the socket objects handle it. A watch fires once and
// is armed again by its owner after it has handled the event, so the poll thread never posts
// the same readiness twice.
#include <cstdint>
#include <functional>

namespace io {

class SocketPoller {
public:
    /// The program's one poller; its thread starts with the first watch.
    static SocketPoller& Get();

    /// Receives the poll flags that fired (POLLIN, POLLOUT, POLLHUP, POLLERR), on the UI thread.
    using Handler = std::function<void(short revents)>;

    /// A new, unarmed watch of `fd`.
    std::uint64_t Add(int fd, Handler handler);
    /// Waits for `events` (POLLIN and/or POLLOUT) once; 0 disarms.
    void Arm(std::uint64_t id, short events);
    /// After this returns no handler of the watch runs any more, also not one already posted.
    void Remove(std::uint64_t id);

    SocketPoller(const SocketPoller&) = delete;
    SocketPoller& operator=(const SocketPoller&) = delete;

private:
    SocketPoller();
    ~SocketPoller() = default;
    void Run();
    void WakeThread();
    struct Impl;
    Impl* impl_;
};

} // namespace io
