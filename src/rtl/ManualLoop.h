#pragma once
// Our own loop without Qt. With a real clock it runs tools such as the simulated device;
// with a virtual clock it runs tests: time moves only when the test says so, and then only
// while every party beside the UI thread (ClockParty: the socket poller, the serial readers,
// the simulated peers) waits with nothing in hand, so a 120 s supervision timer fires at once
// and never before a peer's answer that is on its way.
#include "rtl/EventLoop.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace rtl {

class ManualLoop : public LoopBackend {
public:
    enum class Clock { Real, Virtual };

    /// `install` makes this the loop's backend and the calling thread the UI thread;
    /// the destructor drops what is left and restores the built-in backend.
    explicit ManualLoop(Clock clock = Clock::Virtual, bool install = true);
    ~ManualLoop() override;
    ManualLoop(const ManualLoop&) = delete;
    ManualLoop& operator=(const ManualLoop&) = delete;

    /// Moves virtual time forward, firing every timer (the loop's and the parties') at its due
    /// time on the way, each once every party has come to rest.
    void Advance(std::uint64_t ms);
    /// Runs until `condition` holds: work now, and whenever nothing is left to do now and every
    /// party rests, virtual time moves to the next timer of the loop or of a party. False when
    /// that timer lies more than `virtualBoundMs` ahead or no timer is left, and nothing comes
    /// for `realBound` (only a process outside, or the kernel, could still bring something), or
    /// when a party never came to rest (reported through the stuck handler).
    bool AdvanceUntil(const std::function<bool()>& condition, std::uint64_t virtualBoundMs,
                      std::chrono::milliseconds realBound = std::chrono::seconds(2));
    /// Runs posted work and due timers until nothing is left to do now.
    void RunUntilIdle();
    /// Pumps until `condition` holds, waiting in real time for other threads' posts;
    /// false when `realBound` passed first. Virtual time does not move.
    bool RunUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds realBound = std::chrono::seconds(10));
    /// Runs until Quit() (tools' main loop).
    int Run();
    void Quit(int code = 0);

    /// In a nested run with a virtual clock and nothing to do, time jumps to the next timer once
    /// every party rests; with no timer either it waits this long in real time for another
    /// thread before giving up.
    void SetNestedRealBound(std::chrono::milliseconds bound) { nestedBound_ = bound; }
    /// How long the clock waits in real time for a party to come to rest before it reports it
    /// stuck; only a party that spins or hangs needs it.
    void SetRestBound(std::chrono::milliseconds bound) { restBound_ = bound; }
    /// Called when a nested run gave up, or a party never came to rest (a test reports it as a
    /// failure).
    void SetStuckHandler(std::function<void(const std::string&)> handler) { stuck_ = std::move(handler); }

    std::uint64_t NowMs() override;
    void Wake() override;
    void TimersChanged(std::optional<std::uint64_t>) override {}
    void RunNested(const std::function<bool()>& done) override;
    void SleepUi(std::uint32_t ms) override;

private:
    bool PumpOnce(); // posted work, then due timers; true when anything ran
    /// Runs work now until nothing is left and every party rests (or `condition` holds: true).
    /// With `pump` false it leaves the UI thread's work alone (the UI thread sleeps). Sets
    /// partyDue_; false with stuck_ set when a party never came to rest.
    bool Rest(const std::function<bool()>& condition, bool pump = true);
    /// The next time anything is due: the loop's timers and the parties' (after Rest).
    std::optional<std::uint64_t> NextDue(bool withLoopTimers = true) const;
    /// Virtual time to `ms` (never back), waking the parties whose time came.
    void MoveTo(std::uint64_t ms);

    Clock clock_;
    bool installed_;
    std::atomic<std::uint64_t> virtualNow_{0}; // read by the parties' threads
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::milliseconds nestedBound_{10000};
    std::chrono::milliseconds restBound_{60000};
    std::optional<std::uint64_t> partyDue_;
    std::uint64_t restSeen_ = 0; // the parties' changes at the last look
    bool stuckNow_ = false;      // a party never came to rest: the clock waits for none any more
    std::function<void(const std::string&)> stuck_;
    bool quit_ = false;
    int exitCode_ = 0;
};

} // namespace rtl
