#pragma once
// Threads and the synchronisation objects the program's link and log threads use.
#include "rtl/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace rtl {

/// A counting semaphore as the platform's: the count never exceeds `max` (an initial count
/// above it is cut), waits are in real time.
class TSemaphore {
public:
    TSemaphore(unsigned initial, unsigned max);
    TSemaphore(const TSemaphore&) = delete;
    TSemaphore& operator=(const TSemaphore&) = delete;

    /// Adds `count`; false (and the count unchanged) for 0 or when that would pass the maximum.
    bool Release(unsigned count = 1);
    /// Takes one; false when none came within `ms` (INFINITE waits for ever, 0 only tries).
    bool WaitFor(DWORD ms = INFINITE);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    unsigned count_;
    unsigned max_;
};

/// A thread object in the VCL's manner: derive, implement Execute(), poll Terminated().
/// The thread starts with Start(), not on construction. The destructor terminates and joins,
/// but by then a derived object is already gone: a class whose Execute() uses its own members
/// calls Terminate() and WaitFor() in its own destructor.
class TThread {
public:
    TThread() = default;
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    /// False when the thread was started already.
    bool Start();
    /// Sets the flag Execute() polls and calls TerminatedSet(); does not wait.
    void Terminate();
    bool Terminated() const { return terminated_.load(); }
    /// True once Execute() has returned (or thrown).
    bool Finished() const { return finished_.load(); }
    /// Joins the thread and returns ReturnValue; from the thread itself it returns at once.
    int WaitFor();
    /// What Execute() threw, if anything; the exception ends the thread, not the program.
    std::exception_ptr FatalException() const { return fatal_; }

protected:
    virtual void Execute() = 0;
    /// Lets a thread that sleeps on something of its own be woken when it is told to stop.
    virtual void TerminatedSet() {}

    int ReturnValue = 0;

private:
    void Run();

    std::mutex mutex_; // guards thread_ between Start, WaitFor and the destructor
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::exception_ptr fatal_;
};

/// std::mutex under the VCL's names; also usable with std::lock_guard.
class TCriticalSection {
public:
    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }
    bool TryEnter() { return mutex_.try_lock(); }
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }

private:
    std::mutex mutex_;
};

} // namespace rtl
