/*
 * Waits with poll on the armed sockets in a thread of its own and posts what fired to the event
 * loop, where the owner's handler runs. The map of watches, guarded by the mutex, is shared
 * between that thread and the callers; each round the thread builds its poll list anew from it.
 * Arm and Remove change the map and then write to an eventfd, which ends the current wait so that
 * the change takes effect.
 */
#include "io/SocketPoller.h"

#include "rtl/ClockParty.h"
#include "rtl/EventLoop.h"

#include <map>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace io {

struct SocketPoller::Impl {
    struct Watch {
        int fd = -1;
        short events = 0;
        Handler handler;
    };
    std::mutex mutex;
    std::map<std::uint64_t, Watch> watches;
    std::uint64_t nextId = 1;
    int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::once_flag started;
    // Made before its thread starts, so that a virtual clock waits for the thread's first look.
    rtl::ClockParty* party = nullptr;
};

SocketPoller& SocketPoller::Get() {
    // Never destroyed, like the event loop: its thread waits until the process ends.
    static SocketPoller* poller = new SocketPoller;
    return *poller;
}

SocketPoller::SocketPoller() : impl_(new Impl) {}

std::uint64_t SocketPoller::Add(int fd, Handler handler) {
    std::call_once(impl_->started, [this] {
        impl_->party = new rtl::ClockParty("the socket poller"); // lives as long as its thread
        std::thread([this] { Run(); }).detach();
    });
    std::lock_guard lock(impl_->mutex);
    // Ids are not used again, unlike descriptor numbers, so a late post for a removed watch can't
    // reach a new socket with the same number.
    const std::uint64_t id = impl_->nextId++;
    impl_->watches[id] = {fd, 0, std::move(handler)};
    return id;
}

void SocketPoller::Arm(std::uint64_t id, short events) {
    {
        std::lock_guard lock(impl_->mutex);
        auto it = impl_->watches.find(id);
        // After a watch has fired its events are 0, so arming it with the same flags as before is
        // a change and wakes the thread.
        if (it == impl_->watches.end() || it->second.events == events) return;
        it->second.events = events;
    }
    WakeThread();
}

void SocketPoller::Remove(std::uint64_t id) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->watches.erase(id);
    }
    WakeThread();
}

void SocketPoller::WakeThread() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(impl_->wakeFd, &one, sizeof one);
}

void SocketPoller::Run() {
    std::vector<pollfd> fds;
    std::vector<std::uint64_t> ids;
    for (;;) {
        // Slot 0 is the wake descriptor; ids gets a filler there so that both lists share their
        // indexes.
        fds.assign(1, pollfd{impl_->wakeFd, POLLIN, 0});
        ids.assign(1, 0);
        {
            std::lock_guard lock(impl_->mutex);
            for (const auto& [id, watch] : impl_->watches) {
                if (watch.events == 0) continue;
                fds.push_back({watch.fd, watch.events, 0});
                ids.push_back(id);
            }
        }
        if (impl_->party->Wait(fds.data(), fds.size()) < 0) continue;
        if (fds[0].revents & POLLIN) {
            std::uint64_t value = 0;
            // Reading resets the eventfd's counter to zero; left alone it would stay readable and
            // the loop would spin.
            [[maybe_unused]] auto drained = ::read(impl_->wakeFd, &value, sizeof value);
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            const short revents = fds[i].revents;
            if (revents == 0) continue;
            const std::uint64_t id = ids[i];
            {
                std::lock_guard lock(impl_->mutex);
                auto it = impl_->watches.find(id);
                // The lock was open during the wait, so the owner may have removed or disarmed the
                // watch meanwhile.
                if (it == impl_->watches.end() || it->second.events == 0) continue;
                it->second.events = 0; // fires once; the owner arms again
            }
            rtl::EventLoop::Get().Post([this, id, revents] {
                Handler handler;
                {
                    std::lock_guard lock(impl_->mutex);
                    auto it = impl_->watches.find(id);
                    if (it == impl_->watches.end()) return;
                    // The handler is copied and then called without the lock: it may arm or remove
                    // its own watch, which takes this mutex and can erase the stored handler.
                    handler = it->second.handler;
                }
                handler(revents);
            });
        }
    }
}

} // namespace io
