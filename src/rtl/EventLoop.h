#pragma once
// The UI thread's event loop: one queue of posted work, the timers, and the clock.
// How it waits and keeps time is a backend's job: Qt's loop in the program, our own
// real-time loop for tools, a manual loop with a virtual clock in tests.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace rtl {

using Task = std::function<void()>;

/// The part of the loop that differs between the program, tools and tests.
class LoopBackend {
public:
    virtual ~LoopBackend() = default;
    /// Milliseconds on the loop's clock (monotonic).
    virtual std::uint64_t NowMs() = 0;
    /// Work was posted, perhaps from another thread: the UI thread should dispatch soon.
    virtual void Wake() = 0;
    /// The earliest timer changed (nullopt: no timer runs).
    virtual void TimersChanged(std::optional<std::uint64_t> nextDueMs) = 0;
    /// Runs a nested loop on the UI thread until `done` holds (modal forms, message boxes).
    /// `done` only looks (it changes nothing), so a backend may ask it at any time.
    virtual void RunNested(const std::function<bool()>& done) = 0;
    /// Blocks the UI thread; no work is dispatched meanwhile.
    virtual void SleepUi(std::uint32_t ms) = 0;
};

class EventLoop {
public:
    /// The program's one loop.
    static EventLoop& Get();

    /// Installs a backend (not owned); nullptr goes back to the built-in real-time loop.
    void SetBackend(LoopBackend* backend);
    LoopBackend& Backend();

    /// The calling thread becomes the UI thread (done once at start, and by every test fixture).
    void BindUiThread();
    bool IsUiThread() const;

    /// Queues work for the UI thread; safe from any thread. `onDrop` runs instead when the
    /// loop is reset before the work ran, so a blocked sender is released.
    void Post(Task work, Task onDrop = {});

    std::uint64_t NowMs() { return Backend().NowMs(); }

    using TimerId = std::uint64_t;
    /// A repeating timer on the UI thread; the first tick comes `intervalMs` after now.
    TimerId StartTimer(std::uint32_t intervalMs, Task tick);
    void StopTimer(TimerId id);

    /// Runs a nested loop until `done` holds; `done` must only look, never act.
    void RunModal(const std::function<bool()>& done);
    /// Dispatches what is queued and the timers now due, once (Application->ProcessMessages).
    void ProcessMessages();

    // For backends.
    /// Runs the work queued at the time of the call; true when any ran.
    bool DispatchPosted();
    /// Fires the timers due at NowMs(), each once; true when any fired.
    bool FireDueTimers();
    std::optional<std::uint64_t> NextTimerDue() const;
    bool HasPosted() const;
    /// Waits in real time until work is posted or `timeout` passes; true when work is queued.
    bool WaitForPost(std::chrono::milliseconds timeout);
    /// Drops queued work (running each `onDrop`) and every timer; used between tests and at exit.
    void Reset();

    /// Modal nesting depth, for diagnostics and for tests.
    int ModalDepth() const;

    ~EventLoop();

private:
    EventLoop();
    struct Impl;
    Impl* impl_;
};

} // namespace rtl
