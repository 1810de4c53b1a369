/*
 * Runs a peer on one thread: each turn takes the posted tasks, the due timers and the turn hook,
 * then sleeps until a descriptor, a wake or the earliest deadline ends the wait. Other threads
 * come in through Post, Call, Wake and Stop, which share the task list, the stop flag and the wake
 * descriptor under one mutex. Timers, watches and the hook have no lock and belong to the loop's
 * thread. Stop must come from another thread, since a thread cannot join itself.
 */
#include "PeerLoop.h"

#include "Attachment.h"

#include "rtl/ClockParty.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace sim {

namespace {
// A look at the world now and then even when nothing is due, so a lost wake costs little.
constexpr int kMaxPollMs = 200;
} // namespace

PeerLoop::PeerLoop() = default;

PeerLoop::~PeerLoop() {
    Stop();
}

bool PeerLoop::Start(std::string* error) {
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        if (error) *error = std::string("eventfd: ") + std::strerror(errno);
        return false;
    }
    party_ = std::make_unique<rtl::ClockParty>("a simulated peer's loop");
    thread_ = std::thread([this] { Run(); });
    return true;
}

void PeerLoop::Stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        Wake();
        thread_.join();
    }
    party_.reset();
    // Declared outside the locked block, so the dropped tasks are destroyed after the mutex is
    // free; a destructor among their captures may then call Post or Wake without a deadlock.
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(posted_);
        if (wakeFd_ >= 0) ::close(wakeFd_);
        wakeFd_ = -1;
    }
}

void PeerLoop::Post(Task task) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    Wake();
}

void PeerLoop::Call(const Task& task) {
    if (OnLoopThread() || !thread_.joinable()) {
        task();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ran = done->get_future();
    // Holding the task by reference works because Call does not return before the task has run or
    // been dropped.
    Post([done, &task] {
        task();
        done->set_value();
    });
    // A loop that stops first drops the task, which breaks the promise and ends the wait.
    ran.wait();
}

bool PeerLoop::OnLoopThread() const {
    return thread_.joinable() && std::this_thread::get_id() == thread_.get_id();
}

PeerLoop::TimerId PeerLoop::At(std::uint64_t dueMs, Task task) {
    const TimerId id = nextTimer_++;
    // Equal due times keep their order of insertion in a multimap, so such timers run in the order
    // they were set.
    timers_.emplace(dueMs, std::make_pair(id, std::move(task)));
    return id;
}

PeerLoop::TimerId PeerLoop::After(std::uint64_t delayMs, Task task) {
    return At(PeerClockMs() + delayMs, std::move(task));
}

void PeerLoop::Cancel(TimerId id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.first == id) {
            timers_.erase(it);
            return;
        }
    }
}

void PeerLoop::Watch(int fd, short events, std::function<void(short)> onEvents) {
    watched_[fd] = Watched{events, std::move(onEvents), nextSerial_++};
}

void PeerLoop::SetEvents(int fd, short events) {
    auto it = watched_.find(fd);
    if (it != watched_.end()) it->second.events = events;
}

void PeerLoop::Unwatch(int fd) {
    watched_.erase(fd);
}

void PeerLoop::SetTurnHook(std::function<std::optional<std::uint64_t>()> hook) {
    turnHook_ = std::move(hook);
}

void PeerLoop::Wake() {
    std::lock_guard lock(mutex_);
    if (wakeFd_ < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(wakeFd_, &one, sizeof one);
}

void PeerLoop::RunDueTimers() {
    const std::uint64_t now = PeerClockMs();
    while (!timers_.empty() && timers_.begin()->first <= now) {
        // The entry leaves the map before the task runs, so the task may set or cancel timers
        // freely.
        Task task = std::move(timers_.begin()->second.second);
        timers_.erase(timers_.begin());
        task();
    }
}

void PeerLoop::Run() {
    for (;;) {
        std::vector<Task> tasks;
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            // Swapping lets the tasks run without the lock, so they may call Post; what they post
            // waits for the next turn, which the wake descriptor starts at once.
            tasks.swap(posted_);
        }
        for (Task& t : tasks)
            t();
        RunDueTimers();

        std::optional<std::uint64_t> wakeAt;
        if (turnHook_) wakeAt = turnHook_();
        // The earlier deadline wins: a hook asking for 500 and a timer due at 300 give 300.
        if (!timers_.empty()) wakeAt = std::min(wakeAt.value_or(UINT64_MAX), timers_.begin()->first);

        std::vector<pollfd> fds;
        std::vector<std::uint64_t> serials;
        fds.push_back({wakeFd_, POLLIN, 0});
        serials.push_back(0);
        for (const auto& [fd, w] : watched_) {
            fds.push_back({fd, w.events, 0});
            serials.push_back(w.serial);
        }
        if (party_->Wait(fds.data(), fds.size(), wakeAt, kMaxPollMs) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents & POLLIN) {
            // One read sets the eventfd's counter back to zero, however many wakes were added to
            // it.
            std::uint64_t v;
            [[maybe_unused]] const auto n = ::read(wakeFd_, &v, sizeof v);
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            // A handler before this one may have closed or replaced the descriptor.
            auto it = watched_.find(fds[i].fd);
            if (it == watched_.end() || it->second.serial != serials[i]) continue;
            // A copy, because the handler may unwatch its own descriptor and so destroy the stored
            // function while it runs.
            auto fn = it->second.fn;
            fn(fds[i].revents);
        }
    }
}

} // namespace sim
