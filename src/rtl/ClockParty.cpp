/*
 * Tracks which parties are waiting and for what, so that a caller can tell when all of them are
 * idle and wake those whose time has come. A party records its descriptors and due time in a
 * shared registry before it waits, and is marked as working again when it wakes. A caller takes
 * Changes() before LookAt(); if the look is not quiet, WaitForChange() with that count blocks
 * until something has changed or its bound runs out.
 */
#include "rtl/ClockParty.h"

#include "rtl/Clock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace rtl {

// Held by shared pointer, so LookAt, WakeDue and WakeAll can go on using their copies after the
// ClockParty is gone; alive then tells WakeNow to leave the callback and the descriptor alone.
struct ClockParty::State {
    std::string name;
    std::function<void()> wake; // a wait of the party's own; Wait's is wakeFd
    int wakeFd = -1;

    // Under the registry's mutex.
    bool parked = false;
    bool inHandover = false;
    std::uint64_t turns = 0; // raised whenever it stops waiting
    std::vector<pollfd> fds;
    std::optional<std::uint64_t> due;

    // A wake of the clock runs under it, so the party cannot go while its wake runs.
    std::mutex wakeMutex;
    bool alive = true;

    void WakeNow() {
        // The destructor takes this mutex too, so wake must not destroy its own party.
        std::lock_guard lock(wakeMutex);
        if (!alive) return;
        if (wake) {
            wake();
            return;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(wakeFd, &one, sizeof one);
    }
};

namespace {

// The registry's mutex is always taken last: nothing is locked and no wake runs under it.
struct PartyRegistry {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<ClockParty::State>> parties;
    std::uint64_t changes = 0;
    std::atomic<bool> virtualClock{false};
};

PartyRegistry& Reg() {
    static PartyRegistry* registry = new PartyRegistry; // never destroyed: the socket poller's party lives on
    return *registry;
}

thread_local std::weak_ptr<ClockParty::State> thisThreadParty;

// The caller holds the mutex. The count lets WaitForChange notice a change made before it began to
// wait, which the notification alone would miss.
void NoteChangeLocked(PartyRegistry& r) {
    ++r.changes;
    r.changed.notify_all();
}

void StopWaitingLocked(ClockParty::State& s) {
    if (s.parked) ++s.turns;
    s.parked = false;
}

} // namespace

ClockParty::ClockParty(std::string name, std::function<void()> wake) : state_(std::make_shared<State>()) {
    state_->name = std::move(name);
    state_->wake = std::move(wake);
    if (!state_->wake) state_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    PartyRegistry& r = Reg();
    std::lock_guard lock(r.mutex);
    r.parties.push_back(state_);
}

ClockParty::~ClockParty() {
    {
        // Waits for a running wake and bars later ones, so WakeNow cannot write to the descriptor
        // once it is closed below.
        std::lock_guard lock(state_->wakeMutex);
        state_->alive = false;
    }
    PartyRegistry& r = Reg();
    {
        std::lock_guard lock(r.mutex);
        std::erase(r.parties, state_);
        NoteChangeLocked(r);
    }
    if (state_->wakeFd >= 0) ::close(state_->wakeFd);
}

// No value means no limit in real time; on the virtual clock WakeDue ends the wait. Due 1500 at
// time 1200 gives 300 ms; at 1600 it gives 0, where the unsigned difference would wrap.
std::optional<std::chrono::milliseconds> ClockParty::RealTimeout(std::optional<std::uint64_t> dueMs) {
    if (ClockParties::Virtual() || !dueMs) return std::nullopt;
    const std::uint64_t now = GetTickCount64();
    return std::chrono::milliseconds(*dueMs > now ? *dueMs - now : 0);
}

int ClockParty::Wait(pollfd* fds, std::size_t count, std::optional<std::uint64_t> dueMs, int realLookMs) {
    thisThreadParty = state_;
    std::vector<pollfd> all(fds, fds + count);
    all.push_back({state_->wakeFd, POLLIN, 0});
    PartyRegistry& r = Reg();
    {
        std::lock_guard lock(r.mutex);
        state_->fds = all;
        state_->due = dueMs;
        state_->parked = true;
        NoteChangeLocked(r);
    }
    int ready = 0;
    for (;;) {
        // Here -1 waits without limit. With 300 ms to the due time and a realLookMs of 50, poll
        // gets 50. After EINTR the time left is worked out afresh.
        int timeout = -1;
        if (auto real = RealTimeout(dueMs))
            timeout = static_cast<int>(std::min<long long>(real->count(), INT_MAX));
        if (!ClockParties::Virtual() && realLookMs >= 0)
            timeout = timeout < 0 ? realLookMs : std::min(timeout, realLookMs);
        ready = ::poll(all.data(), all.size(), timeout);
        if (ready < 0 && errno == EINTR) continue;
        break;
    }
    const int error = errno;
    {
        std::lock_guard lock(r.mutex);
        // Must come before the wake descriptor is drained: a party still parked with nothing to
        // read would look idle to LookAt although it is about to work.
        StopWaitingLocked(*state_);
    }
    if (ready < 0) {
        errno = error;
        return -1;
    }
    if (all.back().revents & POLLIN) {
        std::uint64_t value = 0;
        [[maybe_unused]] const auto n = ::read(state_->wakeFd, &value, sizeof value);
    }
    // Counted anew because poll's result includes the wake descriptor; a timeout and a mere wake
    // both give 0.
    int mine = 0;
    for (std::size_t i = 0; i < count; ++i) {
        fds[i].revents = all[i].revents;
        if (fds[i].revents != 0) ++mine;
    }
    return mine;
}

void ClockParty::Park(std::optional<std::uint64_t> dueMs) {
    thisThreadParty = state_;
    PartyRegistry& r = Reg();
    std::lock_guard lock(r.mutex);
    state_->fds.clear();
    state_->due = dueMs;
    state_->parked = true;
    NoteChangeLocked(r);
}

void ClockParty::ParkOn(const pollfd* fds, std::size_t count) {
    PartyRegistry& r = Reg();
    std::lock_guard lock(r.mutex);
    state_->fds.assign(fds, fds + count);
    state_->fds.push_back({state_->wakeFd, POLLIN, 0});
    state_->due.reset();
    state_->parked = true;
    NoteChangeLocked(r);
}

void ClockParty::Unpark() {
    PartyRegistry& r = Reg();
    std::lock_guard lock(r.mutex);
    StopWaitingLocked(*state_);
}

void ClockParty::Rouse() {
    {
        PartyRegistry& r = Reg();
        std::lock_guard lock(r.mutex);
        // Marked before the write, so LookAt does not take the party for idle in between. A party
        // with its own wake is only marked; its callback is not run.
        StopWaitingLocked(*state_);
    }
    if (state_->wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(state_->wakeFd, &one, sizeof one);
    }
}

namespace {
void MarkHandover(bool on) {
    const std::shared_ptr<ClockParty::State> s = thisThreadParty.lock();
    if (!s) return;
    PartyRegistry& r = Reg();
    std::lock_guard lock(r.mutex);
    s->inHandover = on;
    if (on) NoteChangeLocked(r);
}
} // namespace

void ClockParty::BeginHandover() {
    MarkHandover(true);
}

void ClockParty::EndHandover() {
    MarkHandover(false);
}

void ClockParties::SetVirtual(bool on) {
    // Wakes only on a real switch, so that waits whose timeout was worked out under the former
    // clock end.
    if (Reg().virtualClock.exchange(on) != on) WakeAll();
}

bool ClockParties::Virtual() {
    return Reg().virtualClock.load();
}

ClockParties::Look ClockParties::LookAt(bool ignoreHandovers) {
    PartyRegistry& r = Reg();
    Look look;
    std::vector<std::shared_ptr<ClockParty::State>> parties;
    std::vector<std::uint64_t> turns;
    std::vector<pollfd> fds;
    std::vector<std::size_t> owner; // the party of each descriptor
    {
        std::lock_guard lock(r.mutex);
        for (const auto& p : r.parties) {
            if (ignoreHandovers && p->inHandover) continue;
            if (!p->parked) {
                look.busy = p->name + " works";
                return look;
            }
            if (p->due) look.nextDue = std::min(look.nextDue.value_or(UINT64_MAX), *p->due);
            for (const pollfd& f : p->fds) {
                fds.push_back({f.fd, f.events, 0});
                // Taken before the party is added, so it is the index the party will get: two
                // descriptors of the first party and one of the second give 0, 0, 1.
                owner.push_back(parties.size());
            }
            parties.push_back(p);
            turns.push_back(p->turns);
        }
    }
    // Outside the lock: a party whose descriptor is ready is about to work.
    if (!fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i)
            if (fds[i].revents != 0) {
                look.busy = parties[owner[i]]->name + " has input";
                return look;
            }
    }
    // A party may have woken, worked and parked again since the first pass. It is parked both
    // times, but its turns went from, say, 4 to 5, so the look is not quiet.
    std::lock_guard lock(r.mutex);
    for (std::size_t i = 0; i < parties.size(); ++i)
        if (!parties[i]->parked || parties[i]->turns != turns[i]) {
            look.busy = parties[i]->name + " woke";
            return look;
        }
    look.quiet = true;
    return look;
}

void ClockParties::WakeDue(std::uint64_t nowMs) {
    PartyRegistry& r = Reg();
    std::vector<std::shared_ptr<ClockParty::State>> due;
    {
        std::lock_guard lock(r.mutex);
        for (const auto& p : r.parties)
            if (p->parked && p->due && *p->due <= nowMs) {
                // Marked before the wakes run, so a LookAt straight afterwards counts the party as
                // busy until it parks again.
                StopWaitingLocked(*p);
                due.push_back(p);
            }
    }
    for (const auto& p : due)
        p->WakeNow();
}

void ClockParties::WakeAll() {
    PartyRegistry& r = Reg();
    std::vector<std::shared_ptr<ClockParty::State>> all;
    {
        std::lock_guard lock(r.mutex);
        all = r.parties;
        for (const auto& p : all)
            StopWaitingLocked(*p);
    }
    // Parties that are not parked are woken too; an eventfd stays readable, so their next Wait
    // returns at once.
    for (const auto& p : all)
        p->WakeNow();
}

std::uint64_t ClockParties::Changes() {
    PartyRegistry& r = Reg();
    std::lock_guard lock(r.mutex);
    return r.changes;
}

void ClockParties::Changed() {
    PartyRegistry& r = Reg();
    std::lock_guard lock(r.mutex);
    NoteChangeLocked(r);
}

bool ClockParties::WaitForChange(std::uint64_t seen, std::chrono::milliseconds bound) {
    PartyRegistry& r = Reg();
    std::unique_lock lock(r.mutex);
    // Returns at once if the count already differs from seen; false means the bound ran out
    // without a change.
    return r.changed.wait_for(lock, bound, [&] { return r.changes != seen; });
}

} // namespace rtl
