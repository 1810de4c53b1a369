// The virtual clock and the threads beside the UI thread: time moves only while every party
// waits with nothing in hand, whatever the machine's speed, and a party's own timers run on
// the loop's clock.
#include "rtl/ClockParty.h"
#include "rtl/Clock.h"
#include "rtl/EventLoop.h"
#include "rtl/ManualLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

/// A peer on a thread of its own: it waits for a byte on its pipe (or for its time) and then
/// runs `onTurn`, until told to end.
class Peer {
public:
    explicit Peer(std::function<void(Peer&)> onTurn, std::optional<std::uint64_t> firstDue = std::nullopt)
        : due(firstDue), onTurn_(std::move(onTurn)) {
        EXPECT_EQ(::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC), 0);
        thread_ = std::thread([this] { Run(); });
    }
    ~Peer() {
        stop_ = true;
        Send();
        thread_.join();
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    /// A byte for the peer, from any thread.
    void Send() {
        const char byte = 1;
        EXPECT_EQ(::write(pipe_[1], &byte, 1), 1);
    }
    std::optional<std::uint64_t> due; ///< the peer's next timer, on the loop's clock (its thread)

private:
    void Run() {
        while (!stop_) {
            pollfd p{pipe_[0], POLLIN, 0};
            const auto wake = due;
            party_.Wait(&p, 1, wake);
            char byte;
            while (::read(pipe_[0], &byte, 1) == 1) {
            }
            if (stop_) return;
            if (p.revents == 0 && wake && rtl::GetTickCount64() >= *wake) due.reset();
            onTurn_(*this);
        }
    }
    rtl::ClockParty party_{"the test's peer"}; // made before its thread starts
    std::function<void(Peer&)> onTurn_;
    int pipe_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class ClockPartyTest : public ::testing::Test {
protected:
    ClockPartyTest() {
        loop.SetStuckHandler([this](const std::string& why) { stuck.push_back(why); });
    }
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
    std::vector<std::string> stuck;
};

// The fault of a machine under load: a peer slow to answer must not let the program's
// supervision run out first, however long it takes in real time.
TEST_F(ClockPartyTest, TheClockWaitsForAPeerThatIsStillWorking) {
    bool answered = false, timedOut = false;
    const auto supervision = rtl::EventLoop::Get().StartTimer(2000, [&] { timedOut = true; });
    Peer peer([&](Peer&) {
        std::this_thread::sleep_for(50ms); // a slow machine
        rtl::EventLoop::Get().Post([&] { answered = true; });
    });
    for (int round = 0; round < 5; ++round) {
        answered = false;
        peer.Send(); // as the program's request goes out
        ASSERT_TRUE(loop.AdvanceUntil([&] { return answered || timedOut; }, 10000));
        EXPECT_TRUE(answered);
        EXPECT_FALSE(timedOut);
    }
    EXPECT_EQ(rtl::GetTickCount64(), 0u); // nothing needed time
    // With nothing left to come, the supervision runs out.
    EXPECT_TRUE(loop.AdvanceUntil([&] { return timedOut; }, 10000));
    EXPECT_EQ(rtl::GetTickCount64(), 2000u);
    rtl::EventLoop::Get().StopTimer(supervision);
    EXPECT_TRUE(stuck.empty());
}

// A socket's bytes or its close may still be in the kernel (late on a loaded machine) when
// every party rests: a wait whose bound comes before the next timer takes what arrives meanwhile
// instead of giving up at once.
TEST_F(ClockPartyTest, AWaitWhoseBoundComesFirstStillTakesWhatIsOnItsWay) {
    const auto far = rtl::EventLoop::Get().StartTimer(100000, [] {});
    bool answered = false;
    Peer peer([&](Peer&) { rtl::EventLoop::Get().Post([&] { answered = true; }); });
    std::promise<void> looked;
    bool first = true;
    std::thread kernel([&] { // no party: what it carries shows nowhere until it arrives
        looked.get_future().wait();
        std::this_thread::sleep_for(20ms);
        peer.Send();
    });
    EXPECT_TRUE(loop.AdvanceUntil(
        [&] {
            if (std::exchange(first, false)) looked.set_value();
            return answered;
        },
        1000));
    kernel.join();
    EXPECT_EQ(rtl::GetTickCount64(), 0u);
    rtl::EventLoop::Get().StopTimer(far);
    EXPECT_TRUE(stuck.empty());
}

// A peer's own timer (a device's pause, a dial program's call-back) is a stop of the virtual
// clock like the loop's timers, in order with them.
TEST_F(ClockPartyTest, APeersTimerRunsOnTheVirtualClockInOrderWithTheLoopsTimers) {
    std::vector<std::pair<std::string, std::uint64_t>> seen;
    std::mutex seenMutex;
    auto note = [&](const char* who) {
        std::lock_guard lock(seenMutex);
        seen.emplace_back(who, rtl::GetTickCount64());
    };
    rtl::EventLoop::TimerId early = 0;
    early = rtl::EventLoop::Get().StartTimer(200, [&] {
        note("loop");
        rtl::EventLoop::Get().StopTimer(early);
    });
    const auto late = rtl::EventLoop::Get().StartTimer(1000, [&] { note("loop"); });
    int turns = 0;
    Peer peer([&](Peer& self) {
        note("peer");
        if (++turns == 1) self.due = rtl::GetTickCount64() + 400;
    });
    peer.Send();
    loop.Advance(1000);
    rtl::EventLoop::Get().StopTimer(late);
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"peer", 0}, {"loop", 200}, {"peer", 400}, {"loop", 1000}};
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seen, expected);
}

TEST_F(ClockPartyTest, WhileTheUiThreadSleepsThePeersGoOnAndAHandoverWaitsForIt) {
    std::atomic<std::uint64_t> ranAt{0};
    bool handedOver = false;
    Peer peer(
        [&](Peer&) {
            ranAt = rtl::GetTickCount64();
            // Work for the UI thread, waited for as a handover does.
            std::promise<void> done;
            rtl::ClockParty::BeginHandover();
            rtl::EventLoop::Get().Post([&] {
                handedOver = true;
                done.set_value();
            });
            done.get_future().wait();
            rtl::ClockParty::EndHandover();
        },
        100);
    rtl::Sleep(300);
    EXPECT_EQ(ranAt.load(), 100u);
    EXPECT_EQ(rtl::GetTickCount64(), 300u);
    EXPECT_FALSE(handedOver); // the sleeping UI thread ran nothing
    EXPECT_TRUE(loop.AdvanceUntil([&] { return handedOver; }, 0));
    EXPECT_TRUE(stuck.empty());
}

TEST_F(ClockPartyTest, APartyThatNeverComesToRestIsReportedByName) {
    rtl::ClockParty busy("a spinning reader"); // never waits
    loop.SetRestBound(50ms);
    bool fired = false;
    const auto timer = rtl::EventLoop::Get().StartTimer(10, [&] { fired = true; });
    EXPECT_FALSE(loop.AdvanceUntil([&] { return fired; }, 1000));
    EXPECT_FALSE(fired);
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_NE(stuck[0].find("a spinning reader"), std::string::npos) << stuck[0];
    rtl::EventLoop::Get().StopTimer(timer);
}

} // namespace
