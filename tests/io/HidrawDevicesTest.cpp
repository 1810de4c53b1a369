// The USB library on the system's devices, against a stand-in for the kernel: each node's file
// is one end of a SOCK_SEQPACKET socket pair, which keeps report boundaries as a hidraw node
// does, and udev's enumeration and monitor are the stand-in's. The reader thread, the report
// layout and arrival and removal run for real; the test speaks for the device in hand-written
// reports.
#include "SimHidNodes.h"
#include "io/HidReports.h"
#include "io/Vezivu.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr auto kBound = std::chrono::seconds(20); // only a failing test waits this long

struct HidSeen {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::pair<std::uint8_t, std::uint32_t>> events; // event, handle
    Bytes data;
    std::vector<std::pair<std::string, int>> refusals;
    std::thread::id thread;
};
HidSeen* hidSeen = nullptr;

void OnHidReport(const VEZIVU_REPORT* r) {
    std::lock_guard lock(hidSeen->mutex);
    hidSeen->events.emplace_back(r->Event, r->Handle);
    if (r->Event == VEZIVU_DATA) hidSeen->data.insert(hidSeen->data.end(), r->Data, r->Data + r->Length);
    hidSeen->thread = std::this_thread::get_id();
    hidSeen->cv.notify_all();
}

void OnHidRefusal(const char* node, int error) {
    std::lock_guard lock(hidSeen->mutex);
    hidSeen->refusals.emplace_back(node, error);
    hidSeen->cv.notify_all();
}

/// A device as the kernel shows it: the test holds the device's end of the pair.
struct Node {
    explicit Node(std::string p, std::uint16_t vendor = 0x1209, std::uint16_t product = 0x0001)
        : node{std::move(p), vendor, product} {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
        device = ends[0];
        program = ends[1];
    }
    ~Node() {
        if (device >= 0) ::close(device);
        if (program >= 0) ::close(program);
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    /// One input report, as the device sends it.
    void Send(const Bytes& report) const {
        EXPECT_EQ(::send(device, report.data(), report.size(), MSG_NOSIGNAL), static_cast<ssize_t>(report.size()));
    }
    /// The next report the program wrote, or nothing when none comes.
    std::optional<Bytes> Next() const {
        pollfd p{device, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(kBound).count())) != 1) return std::nullopt;
        Bytes b(8192);
        const ssize_t n = ::recv(device, b.data(), b.size(), MSG_DONTWAIT);
        if (n < 0) return std::nullopt;
        b.resize(static_cast<std::size_t>(n));
        return b;
    }
    /// The device is pulled: its file ends for the program.
    void Pull() {
        ::close(device);
        device = -1;
    }
    io::HidNode node;
    int device = -1;
    int program = -1;
};

class HidrawDevicesTest : public ::testing::Test {
protected:
    HidrawDevicesTest() {
        io::ResetUsbLibrary();
        hidSeen = &record;
        layout.reportSize = 8;
        io::SetHidLayout(layout);
        io::SetHidNodes(&nodes);
        io::SetUsbRefusalCallback(&OnHidRefusal);
    }
    ~HidrawDevicesTest() override {
        io::ResetUsbLibrary();
        hidSeen = nullptr;
    }
    template <class Pred> bool WaitFor(Pred pred) {
        std::unique_lock lock(record.mutex);
        return record.cv.wait_for(lock, kBound, [&] { return pred(); });
    }
    std::size_t Count(std::uint8_t event) {
        std::size_t n = 0;
        for (const auto& e : record.events)
            n += e.first == event;
        return n;
    }
    /// The handle of the n-th arrival (from 1), once it came.
    std::uint32_t Arrival(std::size_t n = 1) {
        EXPECT_TRUE(WaitFor([&] { return Count(VEZIVU_ARRIVAL) >= n; })) << "arrival " << n;
        std::lock_guard lock(record.mutex);
        std::size_t k = 0;
        for (const auto& e : record.events)
            if (e.first == VEZIVU_ARRIVAL && ++k == n) return e.second;
        return 0;
    }
    void Write(std::uint32_t handle, const Bytes& bytes) {
        const VEZIVU_WRITE w{static_cast<std::uint32_t>(bytes.size()), bytes.data()};
        WriteVEZIVU(handle, &w);
    }

    HidSeen record;
    io::HidLayout layout;
    sim::SimHidNodes nodes;
};

TEST_F(HidrawDevicesTest, ANodePresentAtTheStartArrivesAndOneOfOtherIdsIsNeverOpened) {
    Node other("/dev/hidraw0", 0x046D, 0xC52B);
    Node ours("/dev/hidraw1");
    nodes.Add(other.node, other.program);
    nodes.Add(ours.node, ours.program);
    InitVEZIVU(&OnHidReport, 0);
    const std::uint32_t handle = Arrival();
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(nodes.Watching());
    EXPECT_EQ(nodes.Opens("/dev/hidraw0"), 0);
    EXPECT_EQ(nodes.Opens("/dev/hidraw1"), 1);
    std::lock_guard lock(record.mutex);
    EXPECT_EQ(record.events.size(), 1u);
    EXPECT_NE(record.thread, std::this_thread::get_id()) << "on the library's thread";
}

TEST_F(HidrawDevicesTest, WritesGoOutAsReportsAndReportsComeInAsTheDevicesBytes) {
    Node ours("/dev/hidraw1");
    nodes.Add(ours.node, ours.program);
    InitVEZIVU(&OnHidReport, 0);
    const std::uint32_t handle = Arrival();
    ASSERT_TRUE(RegisterVEZIVU(handle));

    Write(handle, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(ours.Next(), (Bytes{0, 7, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ours.Next(), (Bytes{0, 2, 8, 9, 0, 0, 0, 0, 0}));

    // Two reports, the padding of each dropped; a count of 0 carries nothing.
    ours.Send({3, 0x10, 0x11, 0x12, 0, 0, 0, 0});
    ours.Send({0, 0, 0, 0, 0, 0, 0, 0});
    ours.Send({2, 0x00, 0x13, 0, 0, 0, 0, 0});
    ASSERT_TRUE(WaitFor([&] { return record.data.size() >= 5; }));
    std::lock_guard lock(record.mutex);
    EXPECT_EQ(record.data, (Bytes{0x10, 0x11, 0x12, 0x00, 0x13}));
}

TEST_F(HidrawDevicesTest, ArrivalAndRemovalComeThroughTheWatchAndAFileThatEnds) {
    // Present at the start: once it arrived, the nodes present have been asked for and the
    // watch runs.
    Node present("/dev/hidraw3");
    nodes.Add(present.node, present.program);
    InitVEZIVU(&OnHidReport, 0);
    Arrival(1);
    EXPECT_TRUE(nodes.Watching());
    // Through the watch both ways.
    Node first("/dev/hidraw4");
    nodes.Add(first.node, first.program);
    const std::uint32_t one = Arrival(2);
    nodes.Remove(first.node.path);
    ASSERT_TRUE(WaitFor([&] { return Count(VEZIVU_REMOVAL) == 1; }));
    // Pulled: the file ends before udev tells, and udev's word afterwards changes nothing.
    Node second("/dev/hidraw5");
    nodes.Add(second.node, second.program);
    const std::uint32_t two = Arrival(3);
    EXPECT_NE(one, two) << "a new device, a new handle";
    ASSERT_TRUE(RegisterVEZIVU(two));
    second.Send({1, 0x55, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(WaitFor([&] { return !record.data.empty(); }));
    second.Pull();
    ASSERT_TRUE(WaitFor([&] { return Count(VEZIVU_REMOVAL) == 2; }));
    nodes.Remove(second.node.path);
    Node third("/dev/hidraw6");
    nodes.Add(third.node, third.program);
    Arrival(4);
    std::lock_guard lock(record.mutex);
    EXPECT_EQ(Count(VEZIVU_REMOVAL), 2u);
    EXPECT_EQ(record.events.back().first, VEZIVU_ARRIVAL);
    EXPECT_EQ(record.events[record.events.size() - 2],
              (std::pair<std::uint8_t, std::uint32_t>{VEZIVU_REMOVAL, two}));
    EXPECT_EQ(record.data, (Bytes{0x55}));
}

TEST_F(HidrawDevicesTest, ANodeWithoutPermissionIsToldAndTakenOnceItChanges) {
    Node ours("/dev/hidraw2");
    nodes.Refuse(ours.node.path, EACCES);
    nodes.Add(ours.node, ours.program);
    InitVEZIVU(&OnHidReport, 0);
    ASSERT_TRUE(WaitFor([&] { return !record.refusals.empty(); }));
    {
        std::lock_guard lock(record.mutex);
        EXPECT_EQ(record.refusals[0], (std::pair<std::string, int>{"/dev/hidraw2", EACCES}));
        EXPECT_TRUE(record.events.empty());
    }
    // The rule installed, udev triggered: the node changes and opens.
    nodes.Refuse(ours.node.path, 0);
    nodes.Change(ours.node.path);
    EXPECT_NE(Arrival(), 0u);
}

TEST_F(HidrawDevicesTest, StoppingClosesTheNodesAndEndsTheWatchAndANewStartFindsThemAgain) {
    Node ours("/dev/hidraw1");
    nodes.Add(ours.node, ours.program);
    InitVEZIVU(&OnHidReport, 0);
    const std::uint32_t first = Arrival(1);
    ASSERT_TRUE(RegisterVEZIVU(first));
    StopVEZIVU();
    EXPECT_FALSE(nodes.Watching());
    InitVEZIVU(&OnHidReport, 0);
    EXPECT_NE(Arrival(2), first) << "found again, as a new device";
    StopVEZIVU();
    // With the node gone, the device's end sees the program's file closed too.
    nodes.Remove(ours.node.path);
    ::close(ours.program);
    ours.program = -1;
    Bytes b(16);
    pollfd p{ours.device, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 0), 1);
    EXPECT_EQ(::recv(ours.device, b.data(), b.size(), MSG_DONTWAIT), 0);
}

} // namespace
