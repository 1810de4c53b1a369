#pragma once
// The thread a stand-in peer (central server, dial program) lives on: the file descriptors it
// watches, its timers and the work other threads hand it. All of a peer's state is touched on
// this thread only, so the peers need no locks of their own beyond what they publish.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rtl {
class ClockParty;
}

namespace sim {

class PeerLoop {
public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;

    PeerLoop();
    /// Stops the thread (see Stop).
    ~PeerLoop();
    PeerLoop(const PeerLoop&) = delete;
    PeerLoop& operator=(const PeerLoop&) = delete;

    bool Start(std::string* error = nullptr);
    /// Ends the thread after the task it runs; tasks not yet run are dropped. Idempotent.
    void Stop();

    /// Runs `task` on the loop's thread, after the tasks posted before it (from any thread).
    void Post(Task task);
    /// Runs `task` on the loop's thread and returns when it has run; on the loop's thread, or
    /// when the loop is not running, it runs at once.
    void Call(const Task& task);
    bool OnLoopThread() const;

    // The rest is for the loop's thread only.

    /// Runs `task` once at `dueMs` on the peers' clock (PeerClockMs).
    TimerId At(std::uint64_t dueMs, Task task);
    TimerId After(std::uint64_t delayMs, Task task);
    void Cancel(TimerId id);

    /// Calls `onEvents` with poll's revents whenever `fd` shows one of `events`.
    void Watch(int fd, short events, std::function<void(short)> onEvents);
    void SetEvents(int fd, short events);
    void Unwatch(int fd);

    /// Called on every turn of the loop; returns when it wants the next turn at the latest.
    void SetTurnHook(std::function<std::optional<std::uint64_t>()> hook);
    /// Makes the loop take another turn soon (from any thread).
    void Wake();

private:
    struct Watched {
        short events;
        std::function<void(short)> fn;
        std::uint64_t serial; // tells a reused descriptor number from the one polled
    };
    void Run();
    void RunDueTimers();

    std::thread thread_;
    std::unique_ptr<rtl::ClockParty> party_; // while the thread runs
    std::thread::id threadId_;
    bool stop_ = false; // under mutex_
    int wakeFd_ = -1;
    mutable std::mutex mutex_;
    std::vector<Task> posted_;
    std::map<int, Watched> watched_;
    std::multimap<std::uint64_t, std::pair<TimerId, Task>> timers_;
    TimerId nextTimer_ = 1;
    std::uint64_t nextSerial_ = 1;
    std::function<std::optional<std::uint64_t>()> turnHook_;
};

} // namespace sim
