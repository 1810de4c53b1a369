// The simulated device on the USB way, found and read by the USB library through its stand-in
// node, as the USB link object uses it.
#include "DeviceCommands.h"
#include "SimDevice.h"
#include "SimHidNodes.h"
#include "UsbAttachment.h"
#include "io/Vezivu.h"
#include "link/FrameCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Reports {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::uint8_t> events;
    std::vector<std::uint32_t> handles; // of the arrivals
    Bytes data;
};
Reports* g_reports = nullptr;

void OnReport(const VEZIVU_REPORT* r) {
    std::lock_guard lock(g_reports->mutex);
    g_reports->events.push_back(r->Event);
    if (r->Event == VEZIVU_ARRIVAL) g_reports->handles.push_back(r->Handle);
    if (r->Event == VEZIVU_DATA) g_reports->data.insert(g_reports->data.end(), r->Data, r->Data + r->Length);
    g_reports->cv.notify_all();
}

class SimUsbAttachment : public testing::Test {
protected:
    void SetUp() override {
        io::ResetUsbLibrary();
        io::SetHidNodes(&nodes);
        g_reports = &reports;
        InitVEZIVU(OnReport, 0);
    }
    void TearDown() override {
        usb.Unplug();
        io::ResetUsbLibrary();
        g_reports = nullptr;
    }
    /// The handle of the device's arrival.
    std::uint32_t Arrived() {
        EXPECT_TRUE(WaitFor([&] { return !reports.handles.empty(); }));
        std::lock_guard lock(reports.mutex);
        return reports.handles.empty() ? 0 : reports.handles.front();
    }
    template <class Pred> bool WaitFor(Pred pred) {
        std::unique_lock lock(reports.mutex);
        return reports.cv.wait_for(lock, std::chrono::seconds(5), [&] { return pred(); });
    }
    void WriteFrame(std::uint32_t handle, std::uint8_t type, std::uint8_t cmd, const Bytes& payload = {}) {
        Bytes buf(devlink::MaxFrameLen(payload.size()));
        buf.resize(devlink::BuildFrame(type, cmd, payload, buf));
        const VEZIVU_WRITE w{static_cast<std::uint32_t>(buf.size()), buf.data()};
        WriteVEZIVU(handle, &w);
    }

    Reports reports;
    sim::SimHidNodes nodes;
    sim::SimDevice device;
    sim::UsbAttachment usb{device, nodes};
};

TEST_F(SimUsbAttachment, ArrivesIsTakenAndAnswersInWellFormedReports) {
    ASSERT_TRUE(usb.Plug());
    const std::uint32_t handle = Arrived();
    ASSERT_TRUE(RegisterVEZIVU(handle));
    // A request and a frame long enough for two output reports.
    Bytes payload(90);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(0x30 + i % 64);
    WriteFrame(handle, sim::kTypeCtrl, sim::BCTRL_REQUSER, payload);
    // The lone ACK, then the user string frame (its bytes end with ETX).
    ASSERT_TRUE(WaitFor([&] { return reports.data.size() > 2 && reports.data.back() == devlink::ETX; }));
    EXPECT_EQ(reports.data[0], devlink::ACK);
    EXPECT_EQ(reports.data[1], devlink::STX);
    EXPECT_EQ(device.Commands().size(), 1u);
    EXPECT_GE(usb.ReportsIn(), 2);
    EXPECT_EQ(usb.BadReports(), 0);

    usb.Unplug();
    ASSERT_TRUE(WaitFor([&] { return reports.events.back() == VEZIVU_REMOVAL; }));
}

TEST_F(SimUsbAttachment, ResendsItsFrameOnItsOwnClockWhenTheAckStaysAway) {
    device.Configure([](sim::SimSettings& s) { s.ackTimeoutMs = 100; });
    ASSERT_TRUE(usb.Plug());
    const std::uint32_t handle = Arrived();
    ASSERT_TRUE(RegisterVEZIVU(handle));
    WriteFrame(handle, sim::kTypeCtrl, sim::BCTRL_REQUSER);
    ASSERT_TRUE(WaitFor([&] { return device.Stats().resends >= 2; }));
}

} // namespace
