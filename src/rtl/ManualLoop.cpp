#include "rtl/ManualLoop.h"

#include <algorithm>
#include <thread>

namespace rtl {

ManualLoop::ManualLoop(Clock clock, bool install) : clock_(clock), installed_(install) {
    if (!installed_) return;
    EventLoop::Get().BindUiThread();
    EventLoop::Get().Reset();
    EventLoop::Get().SetBackend(this);
}

ManualLoop::~ManualLoop() {
    if (!installed_) return;
    EventLoop::Get().Reset();
    EventLoop::Get().SetBackend(nullptr);
}

std::uint64_t ManualLoop::NowMs() {
    if (clock_ == Clock::Virtual) return virtualNow_;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
            .count());
}

bool ManualLoop::PumpOnce() {
    auto& loop = EventLoop::Get();
    const bool posted = loop.DispatchPosted();
    const bool fired = loop.FireDueTimers();
    return posted || fired;
}

void ManualLoop::Advance(std::uint64_t ms) {
    auto& loop = EventLoop::Get();
    const std::uint64_t target = virtualNow_ + ms;
    RunUntilIdle();
    for (;;) {
        auto due = loop.NextTimerDue();
        if (!due || *due > target) break;
        virtualNow_ = std::max(virtualNow_, *due);
        RunUntilIdle();
    }
    virtualNow_ = std::max(virtualNow_, target);
    RunUntilIdle();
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
        if (clock_ == Clock::Real) {
            if (auto due = loop.NextTimerDue()) {
                const auto untilDue = std::chrono::milliseconds(*due > NowMs() ? *due - NowMs() : 0);
                wait = std::min(wait, untilDue);
            }
        }
        loop.WaitForPost(std::max(wait, std::chrono::milliseconds(1)));
    }
}

void ManualLoop::RunNested(const std::function<bool()>& done) {
    auto& loop = EventLoop::Get();
    for (;;) {
        if (done()) return;
        if (PumpOnce()) continue;
        if (done()) return;
        auto due = loop.NextTimerDue();
        if (clock_ == Clock::Virtual && due) {
            virtualNow_ = std::max(virtualNow_, *due);
            continue;
        }
        std::chrono::milliseconds wait = nestedBound_;
        if (clock_ == Clock::Real && due)
            wait = std::chrono::milliseconds(*due > NowMs() ? *due - NowMs() : 0);
        if (loop.WaitForPost(std::max(wait, std::chrono::milliseconds(1)))) continue;
        if (clock_ == Clock::Real) {
            if (due) continue;
            if (!quit_) continue;
        }
        if (quit_) return;
        if (stuck_) stuck_("a modal run found nothing to do and was never ended");
        return;
    }
}

int ManualLoop::Run() {
    quit_ = false;
    RunNested([this] { return quit_; });
    return exitCode_;
}

void ManualLoop::Quit(int code) {
    quit_ = true;
    exitCode_ = code;
    EventLoop::Get().Post([] {});
}

void ManualLoop::SleepUi(std::uint32_t ms) {
    if (clock_ == Clock::Virtual) {
        virtualNow_ += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace rtl
