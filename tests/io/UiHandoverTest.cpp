/*
 * Checks how a worker thread hands work to the UI thread and blocks until it is done. The test's
 * thread plays the UI thread: work posted by Run executes only while that thread pumps the loop,
 * and Cancel frees a worker that waits without a pump.
 */
#include "io/UiHandover.h"

#include "support/TestLoop.h"

#include <atomic>
#include <thread>

namespace {
class UiHandoverTest : public testing_support::LoopTest {};
} // namespace

TEST_F(UiHandoverTest, AWorkerWaitsUntilTheUiThreadRanTheWork) {
    io::UiHandover handover;
    std::atomic<int> step{0};
    std::thread::id ranOn;
    std::thread worker([&] {
        EXPECT_TRUE(handover.Run([&] {
            ranOn = std::this_thread::get_id();
            step = 1;
        }));
        EXPECT_EQ(step.load(), 1) << "Run returned before the work ran";
        step = 2;
    });
    // Waiting for 2 rather than 1 proves that the worker got past Run, so join cannot block.
    ASSERT_TRUE(loop.RunUntil([&] { return step == 2; }));
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(UiHandoverTest, CancelReleasesAWaitingWorkerAndTheWorkNeverRuns) {
    io::UiHandover handover;
    // result starts as true, so the later false can only come from Run.
    std::atomic<bool> returned{false}, result{true}, ran{false};
    std::thread worker([&] {
        result = handover.Run([&] { ran = true; });
        returned = true;
    });
    // The UI thread does not pump: it is "closing the link" instead.
    while (!rtl::EventLoop::Get().HasPosted())
        std::this_thread::yield();
    handover.Cancel();
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(result);
    loop.RunUntilIdle();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handover.Run([&] { ran = true; })) << "later handovers are refused";
    EXPECT_FALSE(ran);
}

TEST_F(UiHandoverTest, OnTheUiThreadTheWorkRunsAtOnce) {
    io::UiHandover handover;
    bool ran = false;
    EXPECT_TRUE(handover.Run([&] { ran = true; }));
    EXPECT_TRUE(ran);
}
