/*
 * Implements a counting semaphore and a thread object on the standard library. The semaphore keeps
 * its count under a mutex and wakes waiters after a release. A thread goes from Start through Run
 * to Execute, and Run records an exception and then the finished flag.
 */
#include "rtl/Sync.h"

#include <chrono>

namespace rtl {
namespace {

// The TThread whose Execute() runs on this thread, so that it never waits for itself.
thread_local const TThread* runningThread = nullptr;

} // namespace

TSemaphore::TSemaphore(unsigned initial, unsigned max) : count_(initial < max ? initial : max), max_(max) {}

bool TSemaphore::Release(unsigned count) {
    {
        std::lock_guard lock(mutex_);
        // Written as a subtraction so that nothing can wrap: with a maximum of 5 and a count of 3,
        // releasing 3 fails because 3 > 2.
        if (count == 0 || count > max_ - count_) return false;
        count_ += count;
    }
    if (count == 1) {
        cv_.notify_one();
    } else {
        cv_.notify_all();
    }
    return true;
}

bool TSemaphore::WaitFor(DWORD ms) {
    std::unique_lock lock(mutex_);
    const auto available = [this] { return count_ > 0; };
    if (ms == INFINITE) {
        cv_.wait(lock, available);
    } else if (!cv_.wait_for(lock, std::chrono::milliseconds(ms), available)) {
        return false;
    }
    --count_;
    return true;
}

TThread::~TThread() {
    Terminate();
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    // A thread that deletes its own object cannot join itself.
    if (runningThread == this) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool TThread::Start() {
    std::lock_guard lock(mutex_);
    // A joined thread is no longer joinable, so the finished flag is what prevents a second start.
    if (thread_.joinable() || finished_) return false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void TThread::Terminate() {
    terminated_ = true;
    TerminatedSet();
}

int TThread::WaitFor() {
    if (runningThread == this) return ReturnValue;
    // Held during the join, so a second waiter blocks here and then finds nothing left to join.
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) thread_.join();
    return ReturnValue;
}

void TThread::Run() {
    runningThread = this;
    try {
        Execute();
    } catch (...) {
        fatal_ = std::current_exception();
    }
    // Set last, so whoever sees Finished() can already read the exception.
    finished_ = true;
}

} // namespace rtl
