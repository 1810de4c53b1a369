/*
 * Checks how window messages travel between threads. A send from a worker is queued for the UI
 * thread, here the test's own thread, and blocks until the handler has run there. A send made on
 * the UI thread calls the handler at once, and a post only queues the message. Nothing queued is
 * handled until the test runs its loop, so each test can look at the state before and after.
 */
#include "rtl/EventLoop.h"
#include "rtl/ManualLoop.h"
#include "rtl/Messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Stands in for a window: it hands each message to a function the test sets and ignores messages
// while none is set. The title is what the search by title finds.
class Recorder : public rtl::TWndTarget {
public:
    void Dispatch(TMessage& m) override {
        if (onMessage) onMessage(m);
    }
    std::string WindowTitle() const override { return title; }
    std::function<void(TMessage&)> onMessage;
    std::string title;
};

class MessagesTest : public ::testing::Test {
protected:
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
};

TEST_F(MessagesTest, WorkerSendReturnsOnlyAfterTheUiHandlerRanWithTheBufferStillValid) {
    Recorder owner;
    std::vector<std::string> log;
    std::thread::id handlerThread;
    owner.onMessage = [&](TMessage& m) {
        handlerThread = std::this_thread::get_id();
        if (m.Msg == WM_LINK_DATA) {
            // WParam carries the length and LParam the address of the worker's local buffer. The
            // text is copied here, because the buffer is valid only until the blocked send
            // returns.
            log.push_back("data:" + std::string(reinterpret_cast<const char*>(m.LParam), m.WParam));
            m.Result = 42;
        }
    };
    std::atomic<bool> returned{false};
    LRESULT result = 0;
    std::thread worker([&] {
        char buffer[16];
        std::strcpy(buffer, "abc");
        result = rtl::SendMessage(owner.Handle(), WM_LINK_DATA, 3, reinterpret_cast<LPARAM>(buffer));
        std::memset(buffer, 'x', sizeof buffer); // only after the handler is done with it
        returned = true;
    });
    // The worker is blocked until the UI thread pumps.
    ASSERT_TRUE(loop.RunUntil([&] { return rtl::EventLoop::Get().HasPosted(); }));
    // The message is waiting but no handler has run yet, so the worker must still be inside its
    // send.
    EXPECT_FALSE(returned);
    loop.RunUntil([&] { return returned.load(); });
    worker.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(log, (std::vector<std::string>{"data:abc"}));
}

TEST_F(MessagesTest, CrossThreadSendsKeepTheirOrderWithTheUiThreadsOwnSends) {
    Recorder owner, other;
    std::vector<std::string> order;
    // Begin and end are logged apart, so that anything slipping in between would show. Only the
    // nested "ui" entry may stand there.
    owner.onMessage = [&](TMessage& m) {
        order.push_back("worker " + std::to_string(m.WParam) + " begin");
        // A UI-thread send from inside the handler runs at once, nested.
        rtl::SendMessage(other.Handle(), WM_LINK_STATUS, m.WParam, 0);
        order.push_back("worker " + std::to_string(m.WParam) + " end");
    };
    other.onMessage = [&](TMessage& m) { order.push_back("ui " + std::to_string(m.WParam)); };
    // Posted before the worker starts, so this message is first in the queue and gives "ui 0"
    // ahead of all sends.
    rtl::PostMessage(other.Handle(), WM_LINK_STATUS, 0, 0);
    std::atomic<int> sent{0};
    std::thread worker([&] {
        for (WPARAM i = 1; i <= 3; ++i) {
            // The worker sends the next number only after this call returns, so at most one of its
            // messages waits at a time.
            rtl::SendMessage(owner.Handle(), WM_LINK_DATA, i, 0);
            ++sent;
        }
    });
    ASSERT_TRUE(loop.RunUntil([&] { return sent == 3; }));
    worker.join();
    loop.RunUntilIdle();
    // The posted message was queued first; each worker send is handled whole before the next.
    const std::vector<std::string> expected = {"ui 0",           "worker 1 begin", "ui 1", "worker 1 end",
                                               "worker 2 begin", "ui 2",           "worker 2 end",
                                               "worker 3 begin", "ui 3",           "worker 3 end"};
    EXPECT_EQ(order, expected);
}

TEST_F(MessagesTest, MessagesToAGoneWindowAreDroppedAndABlockedSenderIsReleasedAtReset) {
    HWND gone;
    {
        Recorder temp;
        // The handle is a plain value that outlives its window. After the block it must count as
        // no window: posts return false and sends return 0 without waiting.
        gone = temp.Handle();
        EXPECT_TRUE(rtl::IsWindow(gone));
    }
    EXPECT_FALSE(rtl::IsWindow(gone));
    EXPECT_FALSE(rtl::PostMessage(gone, WM_LINK_ABORT, 0, 0));
    EXPECT_EQ(rtl::SendMessage(gone, WM_LINK_ABORT, 0, 0), 0);

    Recorder owner;
    bool handled = false;
    owner.onMessage = [&](TMessage&) { handled = true; };
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        rtl::SendMessage(owner.Handle(), WM_LINK_DATA, 0, 0);
        returned = true;
    });
    // Waits until the send is queued. A reset before that would find nothing to release.
    ASSERT_TRUE(loop.RunUntil([&] { return rtl::EventLoop::Get().HasPosted(); }));
    // The reset drops the queued message but has to wake its sender, or the join below would never
    // return.
    rtl::EventLoop::Get().Reset(); // the program ends before the UI thread handled it
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(handled);
}

TEST_F(MessagesTest, PostedMessagesArriveInOrderAndWindowsAreFoundByTitle) {
    Recorder owner;
    owner.title = "Datentransfer";
    std::vector<UINT> got;
    owner.onMessage = [&](TMessage& m) { got.push_back(m.Msg); };
    rtl::PostMessage(owner.Handle(), WM_LINK_CONNECTED, 1, 0);
    rtl::PostMessage(owner.Handle(), WM_LINK_ERROR, 99, 0);
    rtl::PostMessage(owner.Handle(), WM_LINK_ABORT, 99, 0);
    // A post does not call the handler, even when it comes from the UI thread itself.
    EXPECT_TRUE(got.empty());
    loop.RunUntilIdle();
    EXPECT_EQ(got, (std::vector<UINT>{WM_LINK_CONNECTED, WM_LINK_ERROR, WM_LINK_ABORT}));
    EXPECT_EQ(rtl::FindWindowByTitle("Datentransfer"), owner.Handle());
    EXPECT_EQ(rtl::FindWindowByTitle("nothing"), 0u);
}

TEST(MessageNumbers, LinkMessagesSitAtTheirFixedNumbers) {
    EXPECT_EQ(WM_LINK_DATA, 0x400u + 400);
    EXPECT_EQ(WM_LINK_ABORT, 0x400u + 401);
    EXPECT_EQ(WM_LINK_CONNECTED, 0x400u + 402);
    EXPECT_EQ(WM_LINK_ERROR, 0x400u + 404);
    EXPECT_EQ(WM_LINK_STATUS, 0x400u + 405);
    EXPECT_EQ(WM_LINK_CALLBACK, 0x400u + 406);
    // 1432 is 0x400 + 408, so this number lies in the same row, between 406 and 409.
    EXPECT_EQ(WM_DIALOG_CLOSED, 1432u);
    EXPECT_EQ(WM_CFG_RECEIVED, 0x400u + 409);
    EXPECT_EQ(WM_EXTSW_DATA, 0x400u + 410);
    EXPECT_EQ(WM_LINK_INNERDATA, 0x400u + 411);
}

} // namespace
