/*
 * Checks timers, posted work, sleeping and modal runs on a loop whose clock is virtual. Advancing
 * the loop moves the tick count and fires the timers that fall due, so two minutes pass without
 * real waiting. Posted work waits in a queue until the loop runs, while Sleep only moves the
 * clock. Timers, posts and clock reach the loop through global calls, so the fixture's loop has to
 * exist before a test uses them.
 */
#include "rtl/Clock.h"
#include "rtl/EventLoop.h"
#include "rtl/ManualLoop.h"
#include "rtl/Timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class EventLoopTest : public ::testing::Test {
protected:
    // Made anew for each test, which is why tests can compare against absolute tick counts
    // starting from 0.
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
};

TEST_F(EventLoopTest, LongTimerFiresAfterAdvancingVirtualTimeWithNoRealWait) {
    TTimer timer(nullptr);
    timer.SetInterval(120000);
    int ticks = 0;
    std::uint32_t tickAt = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        tickAt = rtl::GetTickCount();
    };
    loop.Advance(119999);
    EXPECT_EQ(ticks, 0);
    loop.Advance(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(tickAt, 120000u);
}

TEST_F(EventLoopTest, IntervalZeroNeverFires) {
    TTimer timer(nullptr);
    timer.SetInterval(0);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    loop.Advance(10'000'000);
    EXPECT_EQ(ticks, 0);
}

TEST_F(EventLoopTest, TimerRulesTable) {
    struct Case {
        const char* name;
        std::function<void(TTimer&, rtl::ManualLoop&)> script;
        // A negative number marks the row whose script replaces the counting handler; it is judged
        // by the timer's enabled state instead.
        int expectedTicks;
    };
    const Case cases[] = {
        {"ticks every interval", [](TTimer&, rtl::ManualLoop& l) { l.Advance(1000); }, 10},
        {"disabled does not tick",
         [](TTimer& t, rtl::ManualLoop& l) {
             t.SetEnabled(false);
             l.Advance(1000);
         },
         0},
        {"re-enabling restarts the interval",
         [](TTimer& t, rtl::ManualLoop& l) {
             l.Advance(90);
             t.SetEnabled(false);
             t.SetEnabled(true);
             l.Advance(90); // 180 in all, but only 90 since the restart
         },
         0},
        {"a new interval starts now",
         [](TTimer& t, rtl::ManualLoop& l) {
             l.Advance(50);
             t.SetInterval(200);
             // Counted from the change, the tick is due at 50 + 200 = 250, and the clock stops at
             // 249.
             l.Advance(199);
         },
         0},
        {"stopping inside its own tick",
         [](TTimer& t, rtl::ManualLoop& l) {
             t.OnTimer = [&t](TObject*) { t.SetEnabled(false); };
             l.Advance(1000);
         },
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTimer timer(nullptr);
        timer.SetInterval(100);
        int ticks = 0;
        timer.OnTimer = [&](TObject*) { ++ticks; };
        c.script(timer, loop);
        if (c.expectedTicks >= 0) EXPECT_EQ(ticks, c.expectedTicks);
        else EXPECT_FALSE(timer.Enabled());
    }
}

TEST_F(EventLoopTest, TicksNeverOverlapEvenWhenATickRunsANestedLoop) {
    TTimer timer(nullptr);
    timer.SetInterval(100);
    int depth = 0, maxDepth = 0, ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        if (ticks == 1) {
            // A nested run inside the tick: virtual time moves on, the same timer must wait.
            int other = 0;
            TTimer inner(nullptr);
            inner.SetInterval(50);
            inner.OnTimer = [&](TObject*) { ++other; };
            // Five inner ticks take 250 ms, so the outer timer's 100 ms interval runs out during
            // the nested run while its own handler is still active. A second entry would raise
            // maxDepth to 2.
            rtl::EventLoop::Get().RunModal([&] { return other == 5; });
        }
        --depth;
    };
    loop.Advance(1000);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GT(ticks, 1);
}

TEST_F(EventLoopTest, PostedWorkRunsInOrderAndSleepMovesVirtualTimeOnly) {
    std::vector<int> order;
    rtl::EventLoop::Get().Post([&] { order.push_back(1); });
    rtl::EventLoop::Get().Post([&] {
        order.push_back(2);
        // Posted while the queue is being worked off, this goes behind the 3 that is already
        // waiting, and RunUntilIdle still runs it.
        rtl::EventLoop::Get().Post([&] { order.push_back(4); });
    });
    rtl::EventLoop::Get().Post([&] { order.push_back(3); });
    const auto before = rtl::GetTickCount();
    rtl::Sleep(5000);
    EXPECT_EQ(rtl::GetTickCount() - before, 5000u);
    EXPECT_TRUE(order.empty()); // Sleep dispatches nothing
    loop.RunUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(EventLoopTest, SleepHookTakesEveryCall) {
    std::vector<std::uint32_t> slept;
    rtl::SetSleepHook([&](std::uint32_t ms) { slept.push_back(ms); });
    rtl::Sleep(10);
    rtl::Sleep(20);
    // The hook refers to a local vector, so it must be removed before the test ends.
    rtl::SetSleepHook({});
    EXPECT_EQ(slept, (std::vector<std::uint32_t>{10, 20}));
    // With a hook in place the sleeps do not move the virtual clock.
    EXPECT_EQ(rtl::GetTickCount(), 0u);
}

TEST_F(EventLoopTest, ResetReleasesQueuedWorkThroughItsDropHandler) {
    bool ran = false, dropped = false;
    // The second function is called when the work is discarded unrun, giving its poster a chance
    // to release what it holds.
    rtl::EventLoop::Get().Post([&] { ran = true; }, [&] { dropped = true; });
    rtl::EventLoop::Get().Reset();
    loop.RunUntilIdle();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(dropped);
}

} // namespace
