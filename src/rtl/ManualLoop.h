#pragma once
// Our own loop without Qt. With a real clock it runs tools such as the simulated device;
// with a virtual clock it runs tests: time moves only when the test says so, so a
// 120 s supervision timer fires at once.
#include "rtl/EventLoop.h"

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

    /// Moves virtual time forward, firing every timer at its due time on the way.
    void Advance(std::uint64_t ms);
    /// Runs posted work and due timers until nothing is left to do now.
    void RunUntilIdle();
    /// Pumps until `condition` holds, waiting in real time for other threads' posts;
    /// false when `realBound` passed first. Virtual time does not move.
    bool RunUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds realBound = std::chrono::seconds(10));
    /// Runs until Quit() (tools' main loop).
    int Run();
    void Quit(int code = 0);

    /// In a nested run with a virtual clock and nothing to do, time jumps to the next timer;
    /// with no timer either it waits this long in real time for another thread before giving up.
    void SetNestedRealBound(std::chrono::milliseconds bound) { nestedBound_ = bound; }
    /// Called when a nested run gave up (a test reports it as a failure).
    void SetStuckHandler(std::function<void(const std::string&)> handler) { stuck_ = std::move(handler); }

    std::uint64_t NowMs() override;
    void Wake() override {}
    void TimersChanged(std::optional<std::uint64_t>) override {}
    void RunNested(const std::function<bool()>& done) override;
    void SleepUi(std::uint32_t ms) override;

private:
    bool PumpOnce(); // posted work, then due timers; true when anything ran
    Clock clock_;
    bool installed_;
    std::uint64_t virtualNow_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::milliseconds nestedBound_{10000};
    std::function<void(const std::string&)> stuck_;
    bool quit_ = false;
    int exitCode_ = 0;
};

} // namespace rtl
