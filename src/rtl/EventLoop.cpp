/*
 * Holds work posted from any thread and the timers of the UI thread, and leaves waiting to a
 * LoopBackend: the one set, or a built-in ManualLoop on the real clock. The mutex guards the queue
 * and the UI thread's id; timers and modal depth have no lock and belong to the UI thread. Post
 * and timer changes inform the backend through Wake and TimersChanged, while DispatchPosted and
 * FireDueTimers run what is ready.
 */
#include "rtl/EventLoop.h"

#include "rtl/ManualLoop.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace rtl {

namespace {
struct Posted {
    Task work;
    Task onDrop;
};
struct Timer {
    std::uint32_t interval = 0;
    std::uint64_t due = 0;
    std::uint64_t seq = 0; // equal due times fire in start order
    Task tick;
    bool inTick = false;
};
} // namespace

struct EventLoop::Impl {
    mutable std::mutex mutex;
    std::condition_variable posted;
    std::deque<Posted> queue;
    // Until BindUiThread is called, the thread that first calls Get counts as the UI thread.
    std::thread::id uiThread = std::this_thread::get_id();

    std::map<TimerId, Timer> timers;
    TimerId nextTimerId = 1;
    std::uint64_t nextSeq = 1;
    int modalDepth = 0;

    std::atomic<LoopBackend*> backend{nullptr}; // other threads' posts wake it
    ManualLoop builtin{ManualLoop::Clock::Real, /*install=*/false};
};

EventLoop& EventLoop::Get() {
    // Never destroyed: objects with static lifetime may still post or stop timers at exit.
    static EventLoop* loop = new EventLoop;
    return *loop;
}

EventLoop::EventLoop() : impl_(new Impl) {}
EventLoop::~EventLoop() {
    delete impl_;
}

// The backend is not owned, and nullptr returns to the built-in one. It is told the next due time
// at once because timers may already be running.
void EventLoop::SetBackend(LoopBackend* backend) {
    impl_->backend = backend;
    Backend().TimersChanged(NextTimerDue());
}

LoopBackend& EventLoop::Backend() {
    LoopBackend* backend = impl_->backend.load();
    return backend ? *backend : impl_->builtin;
}

void EventLoop::BindUiThread() {
    std::lock_guard lock(impl_->mutex);
    impl_->uiThread = std::this_thread::get_id();
}

bool EventLoop::IsUiThread() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->uiThread == std::this_thread::get_id();
}

void EventLoop::Post(Task work, Task onDrop) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queue.push_back({std::move(work), std::move(onDrop)});
    }
    // WaitForPost sleeps on this condition variable and the backend in its own way, so both have
    // to be woken.
    impl_->posted.notify_all();
    Backend().Wake();
}

bool EventLoop::HasPosted() const {
    std::lock_guard lock(impl_->mutex);
    return !impl_->queue.empty();
}

bool EventLoop::WaitForPost(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    // The predicate is tested before sleeping, so work queued earlier returns true at once.
    // Nothing is taken from the queue.
    return impl_->posted.wait_for(lock, timeout, [this] { return !impl_->queue.empty(); });
}

bool EventLoop::DispatchPosted() {
    std::size_t count;
    {
        std::lock_guard lock(impl_->mutex);
        count = impl_->queue.size();
    }
    // Only what was queued at entry: work that posts more work cannot starve the timers.
    bool ran = false;
    for (std::size_t i = 0; i < count; ++i) {
        Posted item;
        {
            std::lock_guard lock(impl_->mutex);
            // The queue can be shorter than counted, since an item may itself dispatch posted work
            // or call Reset.
            if (impl_->queue.empty()) break;
            item = std::move(impl_->queue.front());
            impl_->queue.pop_front();
        }
        ran = true;
        // Runs with the mutex released, so the work can call Post without a deadlock.
        if (item.work) item.work();
    }
    return ran;
}

EventLoop::TimerId EventLoop::StartTimer(std::uint32_t intervalMs, Task tick) {
    const TimerId id = impl_->nextTimerId++;
    Timer t;
    t.interval = intervalMs;
    t.due = NowMs() + intervalMs;
    t.seq = impl_->nextSeq++;
    t.tick = std::move(tick);
    impl_->timers.emplace(id, std::move(t));
    Backend().TimersChanged(NextTimerDue());
    return id;
}

void EventLoop::StopTimer(TimerId id) {
    if (impl_->timers.erase(id) == 0) return;
    Backend().TimersChanged(NextTimerDue());
}

std::optional<std::uint64_t> EventLoop::NextTimerDue() const {
    std::optional<std::uint64_t> best;
    for (const auto& [id, t] : impl_->timers) {
        // A timer inside its own tick cannot fire again, even from a nested loop, so its due time
        // must not count as the next wake-up.
        if (t.inTick) continue;
        if (!best || t.due < *best) best = t.due;
    }
    return best;
}

bool EventLoop::FireDueTimers() {
    const std::uint64_t now = NowMs();
    // Collect first: ticks may start and stop timers.
    std::vector<std::pair<std::uint64_t, std::pair<std::uint64_t, TimerId>>> due;
    for (const auto& [id, t] : impl_->timers)
        if (!t.inTick && t.due <= now) due.push_back({t.due, {t.seq, id}});
    std::sort(due.begin(), due.end());
    bool fired = false;
    for (const auto& entry : due) {
        const TimerId id = entry.second.second;
        auto it = impl_->timers.find(id);
        // Looked up afresh because an earlier tick may have stopped this timer, or run a nested
        // loop that already fired it and moved its due time.
        if (it == impl_->timers.end() || it->second.inTick || it->second.due > now) continue;
        // Counts from now, so missed ticks are not made up: an interval of 100 due at 1000 but
        // fired at 1250 is next due at 1350. The minimum of 1 keeps a zero interval from being due
        // again at the same instant.
        it->second.due = now + std::max<std::uint32_t>(it->second.interval, 1);
        it->second.inTick = true;
        Task tick = it->second.tick; // the timer may be stopped inside its own tick
        fired = true;
        tick();
        // The tick may have erased the timer, which would leave the old iterator dangling.
        it = impl_->timers.find(id);
        if (it != impl_->timers.end()) it->second.inTick = false;
    }
    if (fired) Backend().TimersChanged(NextTimerDue());
    return fired;
}

void EventLoop::RunModal(const std::function<bool()>& done) {
    ++impl_->modalDepth;
    // The destructor restores the depth even when the nested run ends with an exception.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{impl_->modalDepth};
    Backend().RunNested(done);
}

void EventLoop::ProcessMessages() {
    DispatchPosted();
    FireDueTimers();
}

int EventLoop::ModalDepth() const {
    return impl_->modalDepth;
}

// Drops queued work without running it and stops all timers. The queue is swapped out first so
// that onDrop runs unlocked; anything it posts lands in the new queue and stays there.
void EventLoop::Reset() {
    std::deque<Posted> dropped;
    {
        std::lock_guard lock(impl_->mutex);
        dropped.swap(impl_->queue);
    }
    for (auto& item : dropped)
        if (item.onDrop) item.onDrop();
    impl_->timers.clear();
    Backend().TimersChanged(std::nullopt);
}

} // namespace rtl
