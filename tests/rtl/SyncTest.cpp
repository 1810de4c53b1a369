/*
 * Exercises the semaphore, the thread class and the critical section with real threads. The thread
 * tests derive small classes whose Execute() runs on the new thread, while the test drives them
 * through Start, Terminate and WaitFor. Results are read after a wait or join, or through atomics,
 * so the tests do not depend on which thread runs first.
 */
#include "rtl/Sync.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace rtl;

namespace {

TEST(Semaphore, CountStaysWithinItsMaximum) {
    TSemaphore sem(0, 2);
    EXPECT_FALSE(sem.WaitFor(0));
    EXPECT_TRUE(sem.Release(2));
    // A refused release must leave the count at 2, which the two successful waits and the failing
    // third one confirm.
    EXPECT_FALSE(sem.Release()); // would be 3
    EXPECT_TRUE(sem.WaitFor(0));
    EXPECT_TRUE(sem.WaitFor(0));
    EXPECT_FALSE(sem.WaitFor(0));
    TSemaphore full(5, 1); // an initial count above the maximum is cut
    EXPECT_TRUE(full.WaitFor(0));
    EXPECT_FALSE(full.WaitFor(0));
}

TEST(Semaphore, ReleaseWakesWaitersOnOtherThreads) {
    TSemaphore sem(0, 10);
    std::vector<std::thread> waiters;
    std::atomic<int> woken{0};
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (sem.WaitFor(INFINITE)) ++woken;
        });
    // It does not matter whether the waiters are already waiting: units released early stay in the
    // count, and each thread takes one of the three.
    EXPECT_TRUE(sem.Release(3));
    for (auto& w : waiters)
        w.join();
    EXPECT_EQ(woken, 3);
}

// That the wait lasts its time is measured in bench/ (TimeoutBench).
TEST(Semaphore, WaitForTimesOutWhenNothingIsReleased) {
    TSemaphore sem(0, 1);
    EXPECT_FALSE(sem.WaitFor(30));
}

class Counter : public TThread {
public:
    // The thread has to end here and not in the base destructor: by then loops and this class's
    // Execute() would be gone while the thread still used them.
    ~Counter() override {
        Terminate();
        WaitFor();
    }
    std::atomic<int> loops{0};

protected:
    void Execute() override {
        while (!Terminated()) {
            ++loops;
            std::this_thread::yield();
        }
        // WaitFor() hands this value to the caller.
        ReturnValue = 7;
    }
};

TEST(Thread, RunsFromStartUntilTerminated) {
    Counter t;
    EXPECT_FALSE(t.Finished());
    ASSERT_TRUE(t.Start());
    EXPECT_FALSE(t.Start());
    // Makes sure Execute() is really running; a Terminate() before its first check would end it
    // with no loop done.
    while (t.loops == 0)
        std::this_thread::yield();
    t.Terminate();
    EXPECT_EQ(t.WaitFor(), 7);
    EXPECT_TRUE(t.Finished());
    EXPECT_TRUE(t.Terminated());
    EXPECT_FALSE(t.Start()); // a thread object runs once
}

TEST(Thread, DestructorStopsARunningThread) {
    auto t = std::make_unique<Counter>();
    ASSERT_TRUE(t->Start());
    t.reset(); // returns only once Execute() has seen the flag
    SUCCEED();
}

class Sleeper : public TThread {
public:
    ~Sleeper() override {
        Terminate();
        WaitFor();
    }
    // Execute() blocks on this and does not poll the flag, so TerminatedSet() must release it. If
    // Terminate() comes before the wait, the released unit stays in the count and the wake is not
    // lost.
    TSemaphore wake{0, 1};
    // Needs no atomic, as the test reads it after WaitFor() has returned.
    bool selfWaitReturned = false;

protected:
    void Execute() override {
        WaitFor(); // waiting for itself returns at once
        selfWaitReturned = true;
        wake.WaitFor(INFINITE);
    }
    void TerminatedSet() override { wake.Release(); }
};

TEST(Thread, TerminatedSetWakesAThreadThatWaitsOnItsOwn) {
    Sleeper t;
    ASSERT_TRUE(t.Start());
    t.Terminate();
    t.WaitFor();
    EXPECT_TRUE(t.selfWaitReturned);
}

class Thrower : public TThread {
protected:
    // An exception leaving a std::thread's function would end the whole program, so the base class
    // has to catch it and keep it for FatalException().
    void Execute() override { throw std::runtime_error("link lost"); }
};

TEST(Thread, AnExceptionEndsTheThreadAndIsKept) {
    Thrower t;
    ASSERT_TRUE(t.Start());
    t.WaitFor();
    ASSERT_TRUE(t.FatalException());
    EXPECT_THROW(std::rethrow_exception(t.FatalException()), std::runtime_error);
}

// Half of the steps lock through lock_guard and half through Enter and Leave, so both ways must
// exclude each other. The counter is a plain long: 4 threads times 10000 steps gives 40000, and a
// lost update would leave it short.
TEST(CriticalSection, SerialisesThreads) {
    TCriticalSection cs;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                if (i % 2) {
                    std::lock_guard lock(cs);
                    ++counter;
                } else {
                    cs.Enter();
                    ++counter;
                    cs.Leave();
                }
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 40000);
}

} // namespace
