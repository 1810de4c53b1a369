#include "link/Formusb.h"

#include "LinkTestSupport.h"
#include "SimHidNodes.h"
#include "support/TestLoop.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace linktest;
using Bytes = std::vector<std::uint8_t>;

namespace {
// The device side behind the library stand-in.
class FakeDevice : public io::UsbBackend {
public:
    // Copies the bytes, because the pointer is the caller's. The handle is kept beside them to
    // show which device was addressed.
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
    // Guards the three lists below, which calls from the library fill. Tests take it too before
    // they read them.
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, Bytes>> writes;
    std::vector<std::uint32_t> registered, unregistered;
};

class FormUsbTest : public testing_support::LoopTest {
protected:
    FormUsbTest() { io::SetUsbBackend(&device); }
    // The body of a destructor runs before the members are destroyed, so the library lets go of
    // the backend while the device still exists.
    ~FormUsbTest() override { io::ResetUsbLibrary(); }

    std::unique_ptr<TFormUSB> OpenLink() { return std::make_unique<TFormUSB>(owner.Handle(), "", host); }
    bool WaitFor(UINT msg, std::size_t count = 1) {
        return loop.RunUntil([&] { return owner.Count(msg) >= count; }, std::chrono::seconds(5));
    }
    // The library's thread has delivered every report it holds, then the UI thread ran what
    // they posted.
    void Settle() {
        // The order matters: once the library holds no more reports, everything they caused has
        // been posted, and draining the loop then delivers all of it.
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
    // Handles are plain numbers chosen by the test; the link must store the very one reported
    // here.
    io::UsbDeviceArrived(7);
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    EXPECT_EQ(owner.messages[0].wParam, 1u);
    EXPECT_TRUE(owner.messages[0].onUiThread);
    EXPECT_TRUE(usb->Connected);
    EXPECT_EQ(usb->DeviceHandle, 7u);
    EXPECT_TRUE(host.Logged("USB Neues Device"));
}

TEST_F(FormUsbTest, ADevicePresentBeforeTheLinkIsReportedWhenTheLibraryStarts) {
    // Arrives before there is a link to tell. The library has to remember the device and report it
    // when the link starts it.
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
    // The second arrival may still be under way when the first message is seen. Without settling,
    // the count of one could hold merely by being early.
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
        // Exactly one write: the "x" sent before the device came was dropped and not saved up for
        // it.
        ASSERT_EQ(device.writes.size(), 1u);
        EXPECT_EQ(device.writes[0].first, 5u);
        EXPECT_EQ(device.writes[0].second, frame);
    }
    for (std::uint8_t i = 0; i < 10; ++i) {
        // Parentheses make i + 1 copies of the value i, for instance three bytes of 2. Braces
        // would make a list of two bytes instead.
        const Bytes chunk(i + 1u, i);
        io::UsbDeviceData(5, chunk.data(), chunk.size());
    }
    // Ten chunks of one to ten bytes, 55 in all. Comparing the joined bytes afterwards proves that
    // none was lost and that their order was kept.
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
    // Set after the device was taken, so the connection itself stays and just the incoming data
    // are discarded.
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
    // Device 6 was never taken, as device 5 came first, so its removal must not end the link.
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
    // The device leaves and returns under the same handle. After Unregister neither may reach the
    // owner, hence the count still shows the first connect and no abort.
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
    // Runs at the moment the message is delivered, so it sees the log as it stood then. Looking
    // after the wait could not tell which of the two came first.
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
    // Enough reports that some are probably still queued when the link is deleted.
    for (int i = 0; i < 50; ++i)
        io::UsbDeviceData(5, chunk.data(), chunk.size());
    usb.reset();
    // Taken after the deletion, since messages delivered before it are legitimate. From here on
    // the number must not change.
    const std::size_t before = owner.messages.size();
    Settle();
    EXPECT_EQ(owner.messages.size(), before);
    EXPECT_TRUE(host.Logged("USB StopVEZIVU ausgeführt"));
    {
        std::lock_guard lock(device.mutex);
        EXPECT_EQ(device.unregistered, std::vector<std::uint32_t>{5}) << "the library releases the device";
    }
}

namespace {
// The texts of the refusals with their places, so that a test sees what fills them.
class TextHost : public RecordingHost {
public:
    std::string Text(std::string_view section, std::string_view key) const override {
        if (key == "MsgUSBNoAccess") return "no permission for %1: install the rule";
        if (key == "MsgUSBOpenError") return "%1 cannot be opened: %2";
        return RecordingHost::Text(section, key);
    }
};

// The link on the system's devices: the stand-in for udev's nodes and a socket pair for the
// node's file; the settings name the device and its reports.
class FormUsbNodesTest : public testing_support::LoopTest {
protected:
    FormUsbNodesTest() {
        // Clears whatever an earlier test left in the library before the simulated nodes are put
        // in.
        io::ResetUsbLibrary();
        io::SetHidNodes(&nodes);
    }
    ~FormUsbNodesTest() override {
        // The library goes first, because it may still be using the nodes' ends of the socket
        // pairs that are closed next.
        io::ResetUsbLibrary();
        for (int fd : fds)
            ::close(fd);
    }
    /// A node of these ids; returns the device's end.
    int AddNode(const std::string& path, std::uint16_t vendor, std::uint16_t product) {
        int ends[2];
        // A SEQPACKET pair keeps message boundaries, so one send is one whole report for the
        // reader, as with a real node.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
        // Both ends belong to the fixture and are closed in its destructor, including the one
        // given to the node. A test must not close the end it gets back.
        fds.push_back(ends[0]);
        fds.push_back(ends[1]);
        nodes.Add({path, vendor, product}, ends[1]);
        return ends[0];
    }
    std::unique_ptr<TFormUSB> OpenLink() { return std::make_unique<TFormUSB>(owner.Handle(), "", host); }
    bool WaitFor(const std::function<bool()>& done) { return loop.RunUntil(done, std::chrono::seconds(20)); }

    sim::SimHidNodes nodes;
    std::vector<int> fds;
    TextHost host;
    RecordingOwner owner;
};
} // namespace

TEST_F(FormUsbNodesTest, TheSettingsNameTheDeviceAndHowItsBytesSitInReports) {
    // The ids are written in hexadecimal without a prefix: "abcd" has to match the node with
    // 0xABCD below.
    host.settings["USB/VendorId"] = "abcd";
    host.settings["USB/ProductId"] = "0002";
    host.settings["USB/ReportSize"] = "16";
    host.settings["USB/ReportId"] = "2";
    AddNode("/dev/hidraw0", 0x1209, 0x0001); // the shipped ids: not this installation's device
    const int device = AddNode("/dev/hidraw1", 0xABCD, 0x0002);
    auto usb = OpenLink();
    ASSERT_TRUE(WaitFor([&] { return owner.Count(WM_LINK_CONNECTED) == 1; }));
    // The other node must not even be opened, so the ids are compared beforehand.
    EXPECT_EQ(nodes.Opens("/dev/hidraw0"), 0);

    const Bytes frame{0x02, 0x31, 0x41};
    usb->Write(frame.data(), 3);
    Bytes report(64);
    pollfd p{device, POLLIN, 0};
    // Waits for the report instead of reading at once, because it may be written some time after
    // Write has returned.
    ASSERT_EQ(::poll(&p, 1, 20000), 1);
    report.resize(static_cast<std::size_t>(::recv(device, report.data(), report.size(), 0)));
    // Report number 2, then the count 3, the three bytes, and zeros up to the size. The size of 16
    // includes the count but not the number, which makes 17 bytes in all.
    EXPECT_EQ(report, (Bytes{2, 3, 0x02, 0x31, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The count of 2 marks two bytes as data, and the zeros behind them must not reach the owner.
    const Bytes in{2, 2, 0x06, 0x15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(::send(device, in.data(), in.size(), 0), static_cast<ssize_t>(in.size()));
    ASSERT_TRUE(WaitFor([&] { return owner.AllData().size() == 2; }));
    EXPECT_EQ(owner.AllData(), (Bytes{0x06, 0x15}));
    EXPECT_FALSE(host.Logged("ungültig"));
}

TEST_F(FormUsbNodesTest, SettingsThatAreNoNumbersInRangeFallBackToTheDefaults) {
    // Each value breaks its own limit: 12345 does not fit 16 bits, x1 is not hexadecimal, a size
    // of 1 has room for the count alone, and 256 does not fit a byte.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"VendorId", "12345"}, {"ProductId", "x1"}, {"ReportSize", "1"}, {"ReportId", "256"}})
        host.settings["USB/" + key] = value;
    // This node has the default ids, so a connection is itself the proof that both bad ids were
    // replaced.
    const int device = AddNode("/dev/hidraw0", 0x1209, 0x0001);
    auto usb = OpenLink();
    ASSERT_TRUE(WaitFor([&] { return owner.Count(WM_LINK_CONNECTED) == 1; }));
    for (const char* key : {"VendorId=12345", "ProductId=x1", "ReportSize=1", "ReportId=256"})
        EXPECT_TRUE(host.Logged(std::string("USB Einstellung ungültig: ") + key)) << key;
    const std::uint8_t byte = 0x7F;
    usb->Write(&byte, 1);
    // Larger than the expected 65 bytes, so a report that is too long would show up as such and
    // not be cut to fit.
    Bytes report(128);
    pollfd p{device, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 20000), 1);
    EXPECT_EQ(::recv(device, report.data(), report.size(), 0), 65) << "64 bytes and the number 0";
}

TEST_F(FormUsbNodesTest, ADeviceWithoutPermissionIsToldInsteadOfNotFound) {
    // The refusal is registered before the node appears, so no attempt to open it can succeed
    // first.
    nodes.Refuse("/dev/hidraw3", EACCES);
    AddNode("/dev/hidraw3", 0x1209, 0x0001);
    // A second kind of failure: lacking permission has its own advice, while any other code is
    // shown with the system's text for it.
    nodes.Refuse("/dev/hidraw4", EBUSY);
    AddNode("/dev/hidraw4", 0x1209, 0x0001);
    auto usb = OpenLink();
    ASSERT_TRUE(WaitFor([&] { return host.info.size() == 2; }));
    EXPECT_EQ(host.info, (std::vector<std::string>{"no permission for /dev/hidraw3: install the rule",
                                                   "/dev/hidraw4 cannot be opened: " + std::string(std::strerror(EBUSY))}));
    EXPECT_TRUE(host.Logged("USB /dev/hidraw3: "));
    EXPECT_EQ(owner.Count(WM_LINK_CONNECTED), 0u);
}
