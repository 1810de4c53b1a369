#include "link/Formusb.h"

#include "LinkTestSupport.h"
#include "support/TestLoop.h"

using namespace linktest;
using Bytes = std::vector<std::uint8_t>;

namespace {
// The device side behind the library stand-in.
class FakeDevice : public io::UsbBackend {
public:
    void Write(std::uint32_t handle, const std::uint8_t* data, std::size_t n) override {
        std::lock_guard lock(mutex);
        writes.push_back({handle, Bytes(data, data + n)});
    }
    bool Register(std::uint32_t handle) override {
        std::lock_guard lock(mutex);
        registered.push_back(handle);
        return true;
    }
    void Unregister(std::uint32_t handle) override {
        std::lock_guard lock(mutex);
        unregistered.push_back(handle);
    }
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, Bytes>> writes;
    std::vector<std::uint32_t> registered, unregistered;
};

class FormUsbTest : public testing_support::LoopTest {
protected:
    FormUsbTest() { io::SetUsbBackend(&device); }
    ~FormUsbTest() override { io::ResetUsbLibrary(); }

    std::unique_ptr<TFormUSB> OpenLink() { return std::make_unique<TFormUSB>(owner.Handle(), "", host); }
    bool WaitFor(UINT msg, std::size_t count = 1) {
        return loop.RunUntil([&] { return owner.Count(msg) >= count; }, std::chrono::seconds(5));
    }
    // The library's thread has delivered every report it holds, then the UI thread ran what
    // they posted.
    void Settle() {
        EXPECT_TRUE(loop.RunUntil([] { return !io::UsbReportsPending(); }, std::chrono::seconds(5)))
            << "reports still waiting";
        loop.RunUntilIdle();
    }

    FakeDevice device;
    RecordingHost host;
    RecordingOwner owner;
};
} // namespace

TEST_F(FormUsbTest, ArrivalIsPostedAndTakesTheDevice) {
    auto usb = OpenLink();
    io::UsbDeviceArrived(7);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    EXPECT_EQ(owner.messages[0].wParam, 1u);
    EXPECT_TRUE(owner.messages[0].onUiThread);
    EXPECT_TRUE(usb->Connected);
    EXPECT_EQ(usb->DeviceHandle, 7u);
    EXPECT_TRUE(host.Logged("USB Neues Device"));
}

TEST_F(FormUsbTest, ADevicePresentBeforeTheLinkIsReportedWhenTheLibraryStarts) {
    io::UsbDeviceArrived(3);
    auto usb = OpenLink();
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    EXPECT_EQ(usb->DeviceHandle, 3u);
}

TEST_F(FormUsbTest, ASecondArrivalIsIgnoredWhileADeviceIsTaken) {
    auto usb = OpenLink();
    io::UsbDeviceArrived(1);
    io::UsbDeviceArrived(2);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    Settle();
    EXPECT_EQ(owner.Count(WM_LINK_CONNECTED), 1u);
    EXPECT_EQ(usb->DeviceHandle, 1u);
}

TEST_F(FormUsbTest, WritesReachTheDeviceAndItsDataTheOwnerOnTheUiThread) {
    auto usb = OpenLink();
    usb->Write(reinterpret_cast<const std::uint8_t*>("x"), 1); // no device yet: nothing
    io::UsbDeviceArrived(5);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    const Bytes frame{0x02, 0x31, 0x41, 0x72, 0x03};
    usb->Write(frame.data(), static_cast<std::uint32_t>(frame.size()));
    {
        std::lock_guard lock(device.mutex);
        ASSERT_EQ(device.writes.size(), 1u);
        EXPECT_EQ(device.writes[0].first, 5u);
        EXPECT_EQ(device.writes[0].second, frame);
    }
    for (std::uint8_t i = 0; i < 10; ++i) {
        const Bytes chunk(i + 1u, i);
        io::UsbDeviceData(5, chunk.data(), chunk.size());
    }
    ASSERT_TRUE(WaitFor(WM_LINK_DATA, 10));
    Bytes expected;
    for (std::uint8_t i = 0; i < 10; ++i)
        expected.insert(expected.end(), i + 1u, i);
    EXPECT_EQ(owner.AllData(), expected);
    for (const auto& m : owner.messages)
        EXPECT_TRUE(m.onUiThread);
}

TEST_F(FormUsbTest, StoppedDropsTheDevicesData) {
    auto usb = OpenLink();
    io::UsbDeviceArrived(5);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    usb->Stopped = true;
    const Bytes chunk{1, 2, 3};
    io::UsbDeviceData(5, chunk.data(), chunk.size());
    Settle();
    EXPECT_EQ(owner.Count(WM_LINK_DATA), 0u);
}

TEST_F(FormUsbTest, RemovalOfTheTakenDeviceAbortsAndOfAnotherDoesNot) {
    auto usb = OpenLink();
    io::UsbDeviceArrived(5);
    io::UsbDeviceArrived(6);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    io::UsbDeviceRemoved(6);
    Settle();
    EXPECT_EQ(owner.Count(WM_LINK_ABORT), 0u);
    io::UsbDeviceRemoved(5);
    ASSERT_TRUE(WaitFor(WM_LINK_ABORT));
    EXPECT_EQ(owner.Events().back(), (std::pair<UINT, WPARAM>{WM_LINK_ABORT, 99}));
    EXPECT_FALSE(usb->Connected);
    EXPECT_TRUE(host.Logged("USB Device entfernt"));
}

TEST_F(FormUsbTest, AfterUnregisterADeviceThatArrivesIsNotTaken) {
    auto usb = OpenLink();
    io::UsbDeviceArrived(5);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    usb->Unregister();
    EXPECT_FALSE(usb->Connected);
    EXPECT_TRUE(usb->Unregistered);
    EXPECT_TRUE(host.Logged("USB Abgemeldet"));
    {
        std::lock_guard lock(device.mutex);
        EXPECT_EQ(device.unregistered, std::vector<std::uint32_t>{5});
    }
    io::UsbDeviceRemoved(5);
    io::UsbDeviceArrived(5);
    Settle();
    EXPECT_EQ(owner.Count(WM_LINK_CONNECTED), 1u);
    EXPECT_EQ(owner.Count(WM_LINK_ABORT), 0u);
}

TEST_F(FormUsbTest, ThreeDataBytesAreTracedAtLevel10BeforeTheyAreHandedOn) {
    host.traceLevel = 10;
    auto usb = OpenLink();
    io::UsbDeviceArrived(5);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    bool tracedFirst = false;
    owner.onMessage = [&](const LinkMessage& m) {
        if (m.msg == WM_LINK_DATA)
            tracedFirst = host.Logged("<-- USB Hex 41 42 43") && host.Logged("<-- USB ASCII ABC");
    };
    const Bytes chunk{'A', 'B', 'C'};
    io::UsbDeviceData(5, chunk.data(), chunk.size());
    ASSERT_TRUE(WaitFor(WM_LINK_DATA));
    EXPECT_TRUE(tracedFirst);
}

TEST_F(FormUsbTest, DeletingTheLinkStopsTheLibraryAndNothingArrivesAfterwards) {
    auto usb = OpenLink();
    io::UsbDeviceArrived(5);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    // Data on their way while the link goes.
    const Bytes chunk(64, 0x11);
    for (int i = 0; i < 50; ++i)
        io::UsbDeviceData(5, chunk.data(), chunk.size());
    usb.reset();
    const std::size_t before = owner.messages.size();
    Settle();
    EXPECT_EQ(owner.messages.size(), before);
    EXPECT_TRUE(host.Logged("USB StopVEZIVU ausgeführt"));
    {
        std::lock_guard lock(device.mutex);
        EXPECT_EQ(device.unregistered, std::vector<std::uint32_t>{5}) << "the library releases the device";
    }
}
