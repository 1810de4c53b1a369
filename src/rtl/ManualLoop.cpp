/*
 * Drives the event loop by hand, on real time or on a virtual clock that moves only in jumps. On
 * the virtual clock Rest runs work until nothing is left and the parties are quiet, NextDue picks
 * the earliest due time and MoveTo jumps there; Advance, AdvanceUntil, RunNested and SleepUi are
 * loops over these three steps. Rest leaves partyDue_ and restSeen_ behind for its callers, so
 * NextDue and the waits for a change must follow a Rest. On the real clock PumpOnce alternates
 * with timed waits for a post.
 */
#include "rtl/ManualLoop.h"

#include "rtl/ClockParty.h"

#include <algorithm>
#include <thread>

namespace rtl {

namespace {
// How often a clock that waits for a party looks again when no change was announced.
constexpr std::chrono::milliseconds kLookAgain{20};
} // namespace

ManualLoop::ManualLoop(Clock clock, bool install) : clock_(clock), installed_(install) {
    // Without install neither the loop's backend nor the parties' clock is touched; the destructor
    // tests the same flag, so it undoes only what was done here.
    if (!installed_) return;
    EventLoop::Get().BindUiThread();
    EventLoop::Get().Reset();
    EventLoop::Get().SetBackend(this);
    if (clock_ == Clock::Virtual) ClockParties::SetVirtual(true);
}

ManualLoop::~ManualLoop() {
    if (!installed_) return;
    EventLoop::Get().Reset();
    EventLoop::Get().SetBackend(nullptr);
    if (clock_ == Clock::Virtual) ClockParties::SetVirtual(false);
}

std::uint64_t ManualLoop::NowMs() {
    if (clock_ == Clock::Virtual) return virtualNow_.load();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
            .count());
}

// Counted as a party change, so a Rest waiting in WaitForChange looks again without sitting out
// kLookAgain.
void ManualLoop::Wake() {
    ClockParties::Changed();
}

bool ManualLoop::PumpOnce() {
    auto& loop = EventLoop::Get();
    // Two separate calls, not one || expression: due timers must get their turn even when posted
    // work ran.
    const bool posted = loop.DispatchPosted();
    const bool fired = loop.FireDueTimers();
    return posted || fired;
}

bool ManualLoop::Rest(const std::function<bool()>& condition, bool pump) {
    auto& loop = EventLoop::Get();
    partyDue_.reset();
    const auto since = std::chrono::steady_clock::now();
    for (;;) {
        if (condition && condition()) return true;
        if (pump && PumpOnce()) continue;
        if (condition && condition()) return true;
        // Taken before the look: a change that comes between the look and a later wait then
        // differs from restSeen_ and is not slept through.
        restSeen_ = ClockParties::Changes();
        if (stuckNow_) return false; // a party that never rests has been reported; no more waits
        const ClockParties::Look look = ClockParties::LookAt(!pump);
        if (look.quiet) {
            // Another thread may have posted after PumpOnce found nothing.
            if (pump && loop.HasPosted()) continue;
            // A party already due is woken at the present time, so a partyDue_ handed to the
            // callers lies ahead of the clock.
            if (look.nextDue && *look.nextDue <= virtualNow_.load()) {
                ClockParties::WakeDue(virtualNow_.load());
                continue;
            }
            partyDue_ = look.nextDue;
            return false;
        }
        if (std::chrono::steady_clock::now() - since >= restBound_) {
            // Stays set for good: later calls of Rest stop before the look with partyDue_ empty,
            // and NextDue then knows only the loop's timers.
            stuckNow_ = true;
            if (stuck_) stuck_("a party never came to rest: " + look.busy);
            return false;
        }
        ClockParties::WaitForChange(restSeen_, kLookAgain);
    }
}

std::optional<std::uint64_t> ManualLoop::NextDue(bool withLoopTimers) const {
    std::optional<std::uint64_t> due = partyDue_;
    // With no party due, UINT64_MAX stands in and the timer wins; with a party at 500 and a timer
    // at 300 the result is 300.
    if (withLoopTimers)
        if (auto t = EventLoop::Get().NextTimerDue()) due = std::min(due.value_or(UINT64_MAX), *t);
    return due;
}

void ManualLoop::MoveTo(std::uint64_t ms) {
    // The new time is stored before the parties are woken, since their threads read it.
    if (ms > virtualNow_.load()) virtualNow_.store(ms);
    ClockParties::WakeDue(virtualNow_.load());
}

void ManualLoop::Advance(std::uint64_t ms) {
    if (clock_ == Clock::Real) {
        RunUntilIdle();
        return;
    }
    // From 1000, Advance(500) with timers at 1200 and 1600 stops at 1200, lets that one fire in
    // Rest, finds 1600 beyond the target and ends at 1500.
    const std::uint64_t target = virtualNow_.load() + ms;
    Rest(nullptr);
    for (;;) {
        const auto due = NextDue();
        if (!due || *due > target) break;
        MoveTo(*due);
        Rest(nullptr);
    }
    MoveTo(target);
    Rest(nullptr);
}

bool ManualLoop::AdvanceUntil(const std::function<bool()>& condition, std::uint64_t virtualBoundMs,
                              std::chrono::milliseconds realBound) {
    if (clock_ == Clock::Real) return RunUntil(condition, realBound);
    // Fixed once, so the jumps share one virtual bound, and a timer due exactly at the deadline is
    // still taken. The real bound starts anew with each wait.
    const std::uint64_t deadline = virtualNow_.load() + virtualBoundMs;
    for (;;) {
        if (Rest(condition)) return true;
        if (stuckNow_) return condition();
        const auto due = NextDue();
        if (!due) {
            // Nothing here is due: only a process outside could still bring something.
            if (ClockParties::WaitForChange(restSeen_, realBound)) continue;
            return condition();
        }
        if (*due > deadline) {
            // What lies beyond the bound is not taken; but a socket's bytes or its close may
            // still be on their way through the kernel (late on a loaded machine), which no
            // party shows yet.
            if (ClockParties::WaitForChange(restSeen_, realBound)) continue;
            return condition();
        }
        MoveTo(*due);
    }
}

void ManualLoop::RunUntilIdle() {
    while (PumpOnce()) {
    }
}

bool ManualLoop::RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds realBound) {
    auto& loop = EventLoop::Get();
    const auto deadline = std::chrono::steady_clock::now() + realBound;
    for (;;) {
        if (condition()) return true;
        if (PumpOnce()) continue;
        if (condition()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // Short slices: the condition may turn true through another thread's plain write.
        auto wait = std::min(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now),
                             std::chrono::milliseconds(5));
        // Only real time brings a timer closer during the wait: one due in 3 ms cuts the 5 ms
        // slice to 3.
        if (clock_ == Clock::Real) {
            if (auto due = loop.NextTimerDue()) {
                const auto untilDue = std::chrono::milliseconds(*due > NowMs() ? *due - NowMs() : 0);
                wait = std::min(wait, untilDue);
            }
        }
        // A remainder under a millisecond is cut to 0 by the cast; the floor of 1 ms keeps the
        // loop from spinning.
        loop.WaitForPost(std::max(wait, std::chrono::milliseconds(1)));
    }
}

void ManualLoop::RunNested(const std::function<bool()>& done) {
    auto& loop = EventLoop::Get();
    if (clock_ == Clock::Virtual) {
        for (;;) {
            if (Rest(done)) return;
            if (const auto due = NextDue()) {
                MoveTo(*due);
                continue;
            }
            if (ClockParties::WaitForChange(restSeen_, nestedBound_)) continue;
            if (done()) return;
            if (stuck_) stuck_("a modal run found nothing to do and was never ended");
            return;
        }
    }
    for (;;) {
        if (done()) return;
        if (PumpOnce()) continue;
        if (done()) return;
        auto due = loop.NextTimerDue();
        std::chrono::milliseconds wait = nestedBound_;
        if (due) wait = std::chrono::milliseconds(*due > NowMs() ? *due - NowMs() : 0);
        if (loop.WaitForPost(std::max(wait, std::chrono::milliseconds(1)))) continue;
        if (due) continue;
        // With no timer and no post for nestedBound_, a real-clock run gives up only after Quit;
        // otherwise it goes on waiting, as a tool may idle for long.
        if (!quit_) continue;
        return;
    }
}

int ManualLoop::Run() {
    // Cleared on entry, so only a Quit made after this point ends the run.
    quit_ = false;
    RunNested([this] { return quit_; });
    return exitCode_;
}

void ManualLoop::Quit(int code) {
    quit_ = true;
    exitCode_ = code;
    // The empty post ends a wait in progress, so that the run tests quit_ at once.
    EventLoop::Get().Post([] {});
}

void ManualLoop::SleepUi(std::uint32_t ms) {
    if (clock_ == Clock::Real) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // The other threads go on meanwhile; the UI thread's own work waits.
    const std::uint64_t target = virtualNow_.load() + ms;
    Rest(nullptr, false);
    for (;;) {
        // The loop's timers are left out because Rest does not fire them here: one due before the
        // target would be found again on every round and the loop would not end.
        const auto due = NextDue(false);
        if (!due || *due > target) break;
        MoveTo(*due);
        Rest(nullptr, false);
    }
    MoveTo(target);
    Rest(nullptr, false);
}

} // namespace rtl
