/*
 * Posts work to the UI thread and blocks the calling thread until the work ran, the loop dropped
 * it or Cancel was called. The posted tasks and the waiting thread share the state by shared_ptr,
 * so it outlives the UiHandover if a task is still queued.
 */
#include "io/UiHandover.h"

#include "rtl/ClockParty.h"
#include "rtl/EventLoop.h"

#include <condition_variable>
#include <mutex>

namespace io {

struct UiHandover::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool cancelled = false;
};

UiHandover::UiHandover() : state_(std::make_shared<State>()) {}

UiHandover::~UiHandover() {
    Cancel();
}

bool UiHandover::Run(std::function<void()> work) {
    auto& loop = rtl::EventLoop::Get();
    if (loop.IsUiThread()) {
        if (Cancelled()) return false;
        work();
        return true;
    }
    // One per call: the condition variable is common to all calls, and the ticket tells each
    // waiter whether its own work is finished.
    struct Ticket {
        bool done = false;
        bool ran = false;
    };
    auto ticket = std::make_shared<Ticket>();
    auto state = state_;
    {
        std::lock_guard lock(state->mutex);
        if (state->cancelled) return false;
    }
    loop.Post(
        [state, ticket, work = std::move(work)] {
            {
                std::lock_guard lock(state->mutex);
                if (state->cancelled) return;
            }
            work();
            {
                std::lock_guard lock(state->mutex);
                ticket->done = true;
                ticket->ran = true;
            }
            state->cv.notify_all();
        },
        [state, ticket] {
            {
                std::lock_guard lock(state->mutex);
                // Dropped work is done but not ran, so the wait ends and Run returns false.
                ticket->done = true;
            }
            state->cv.notify_all();
        });
    rtl::ClockParty::BeginHandover();
    std::unique_lock lock(state->mutex);
    state->cv.wait(lock, [&] { return ticket->done || state->cancelled; });
    rtl::ClockParty::EndHandover();
    return ticket->ran;
}

void UiHandover::Cancel() {
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex, so a waiter can't test the flag, miss the notification and then
        // sleep on.
        state_->cancelled = true;
    }
    state_->cv.notify_all();
}

bool UiHandover::Cancelled() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

} // namespace io
