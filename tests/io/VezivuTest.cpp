/*
 * Checks the USB library from both sides: the tests play the hardware through the UsbDevice calls
 * and the program through the VEZIVU calls. Reports arrive on the library's own thread, where
 * Callback copies them into a shared list under a mutex. WaitSeen blocks until the list is long
 * enough, and a fake backend records what the library writes.
 */
#include "io/Vezivu.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {
struct Seen {
    std::uint32_t handle;
    std::uint8_t event;
    std::vector<std::uint8_t> data;
    std::thread::id thread;
};
std::mutex seenMutex;
std::condition_variable seenCv;
std::vector<Seen> seen;

void Callback(const VEZIVU_REPORT* r) {
    {
        std::lock_guard lock(seenMutex);
        // The bytes are copied, so the entry does not depend on the report after the callback
        // returns.
        seen.push_back({r->Handle, r->Event, std::vector<std::uint8_t>(r->Data, r->Data + r->Length),
                        std::this_thread::get_id()});
    }
    seenCv.notify_all();
}

// The caller must not hold seenMutex, which is not recursive. The predicate also counts reports
// that came before the wait began.
bool WaitSeen(std::size_t n) {
    std::unique_lock lock(seenMutex);
    return seenCv.wait_for(lock, std::chrono::seconds(5), [&] { return seen.size() >= n; });
}

class Backend : public io::UsbBackend {
public:
    void Write(std::uint32_t handle, const std::uint8_t* data, std::size_t n) override {
        writes.push_back({handle, std::vector<std::uint8_t>(data, data + n)});
    }
    // Handle 13 stands for a device the backend refuses to take.
    bool Register(std::uint32_t handle) override { return handle != 13; }
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> writes;
};

class VezivuTest : public ::testing::Test {
protected:
    VezivuTest() {
        // The list is global and would otherwise carry reports over from the previous test.
        seen.clear();
        io::SetUsbBackend(&backend);
    }
    ~VezivuTest() override { io::ResetUsbLibrary(); }
    Backend backend;
};
} // namespace

TEST_F(VezivuTest, ReportsComeInOrderOnTheLibrarysThread) {
    io::UsbDeviceArrived(1); // present before the start
    InitVEZIVU(&Callback, 0);
    io::UsbDeviceArrived(2);
    io::UsbDeviceRemoved(2);
    ASSERT_TRUE(WaitSeen(3));
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seen[0].handle, 1u);
    EXPECT_EQ(seen[0].event, VEZIVU_ARRIVAL);
    EXPECT_EQ(seen[1].event, VEZIVU_ARRIVAL);
    EXPECT_EQ(seen[2].event, VEZIVU_REMOVAL);
    EXPECT_NE(seen[0].thread, std::this_thread::get_id());
}

TEST_F(VezivuTest, OnlyATakenDeviceTalks) {
    InitVEZIVU(&Callback, 0);
    io::UsbDeviceArrived(4);
    io::UsbDeviceArrived(13);
    ASSERT_TRUE(WaitSeen(2));
    const std::uint8_t bytes[] = {1, 2, 3};
    const VEZIVU_WRITE write{3, bytes};
    WriteVEZIVU(4, &write);
    io::UsbDeviceData(4, bytes, 3);
    // The device has arrived but is not registered, so the write never reaches the backend. The
    // data sent to it must not be reported either, or it would take place 2 in the list, where the
    // DATA report is expected later.
    EXPECT_TRUE(backend.writes.empty());

    EXPECT_FALSE(RegisterVEZIVU(13)) << "the backend refuses it";
    EXPECT_FALSE(RegisterVEZIVU(99)) << "never arrived";
    ASSERT_TRUE(RegisterVEZIVU(4));
    WriteVEZIVU(4, &write);
    ASSERT_EQ(backend.writes.size(), 1u);
    EXPECT_EQ(backend.writes[0].second, std::vector<std::uint8_t>(bytes, bytes + 3));
    io::UsbDeviceData(4, bytes, 3);
    ASSERT_TRUE(WaitSeen(3));
    {
        std::lock_guard lock(seenMutex);
        EXPECT_EQ(seen[2].event, VEZIVU_DATA);
        EXPECT_EQ(seen[2].data, std::vector<std::uint8_t>(bytes, bytes + 3));
    }
    EXPECT_TRUE(UnregisterVEZIVU(4));
    EXPECT_FALSE(UnregisterVEZIVU(4));
    WriteVEZIVU(4, &write);
    EXPECT_EQ(backend.writes.size(), 1u);
}

TEST_F(VezivuTest, StopEndsTheReports) {
    InitVEZIVU(&Callback, 0);
    io::UsbDeviceArrived(4);
    ASSERT_TRUE(WaitSeen(1));
    // Device 4 leaves and 5 arrives while the library is stopped. The restart reports only 5; a
    // queued removal of 4 would show up as seen[1].
    StopVEZIVU();
    io::UsbDeviceRemoved(4);
    io::UsbDeviceArrived(5);
    // Started again, the library reports the device present now; a report made while it was
    // stopped would come first.
    InitVEZIVU(&Callback, 0);
    ASSERT_TRUE(WaitSeen(2));
    std::lock_guard lock(seenMutex);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].handle, 5u);
    EXPECT_EQ(seen[1].event, VEZIVU_ARRIVAL);
}
