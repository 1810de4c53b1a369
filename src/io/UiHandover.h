#pragma once
// Hands work from a worker thread (the serial reader, the USB library's callback thread) to
// the UI thread and waits until it ran, as SendMessage does, in order with everything else
// queued for the UI thread. Unlike a plain cross-thread SendMessage the wait can be cancelled
// from the UI thread, so closing a link never waits on itself while its thread is blocked in a
// handover.
#include <functional>
#include <memory>

namespace io {

class UiHandover {
public:
    UiHandover();
    ~UiHandover();
    UiHandover(const UiHandover&) = delete;
    UiHandover& operator=(const UiHandover&) = delete;

    /// Runs `work` on the UI thread and returns once it ran: true, or false when the handover
    /// was cancelled first (or the loop dropped the work), in which case `work` never runs.
    /// Called on the UI thread it runs `work` at once. `work` owns what it reads: once the
    /// caller is released by Cancel, its own buffers may be gone while `work` still runs.
    bool Run(std::function<void()> work);

    /// From any thread: releases a waiting Run, and every later Run returns false at once.
    void Cancel();
    bool Cancelled() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace io
