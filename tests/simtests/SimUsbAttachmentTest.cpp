// The simulated device behind the USB library stand-in, as the USB link object uses it.
#include "DeviceCommands.h"
#include "SimDevice.h"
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
    Bytes data;
};
Reports* g_reports = nullptr;

void OnReport(const VEZIVU_REPORT* r) {
    std::lock_guard lock(g_reports->mutex);
    g_reports->events.push_back(r->Event);
    if (r->Event == VEZIVU_DATA) g_reports->data.insert(g_reports->data.end(), r->Data, r->Data + r->Length);
    g_reports->cv.notify_all();
}

class SimUsbAttachment : public testing::Test {
protected:
    void SetUp() override {
        io::ResetUsbLibrary();
        g_reports = &reports;
        InitVEZIVU(OnReport, 0);
    }
    void TearDown() override {
        usb.Stop();
        io::ResetUsbLibrary();
        g_reports = nullptr;
    }
    template <class Pred> bool WaitFor(Pred pred) {
        std::unique_lock lock(reports.mutex);
        return reports.cv.wait_for(lock, std::chrono::seconds(5), [&] { return pred(); });
    }
    void WriteFrame(std::uint8_t type, std::uint8_t cmd, const Bytes& payload = {}) {
        Bytes buf(devlink::MaxFrameLen(payload.size()));
        buf.resize(devlink::BuildFrame(type, cmd, payload, buf));
        const VEZIVU_WRITE w{static_cast<std::uint32_t>(buf.size()), buf.data()};
        WriteVEZIVU(usb.Handle(), &w);
    }

    Reports reports;
    sim::SimDevice device;
    sim::UsbAttachment usb{device, 7};
};

TEST_F(SimUsbAttachment, ArrivesIsTakenAndAnswersThroughTheLibrary) {
    usb.Plug();
    ASSERT_TRUE(WaitFor([&] { return !reports.events.empty(); }));
    EXPECT_EQ(reports.events[0], VEZIVU_ARRIVAL);
    ASSERT_TRUE(RegisterVEZIVU(7));
    EXPECT_TRUE(usb.Taken());
    WriteFrame(sim::kTypeCtrl, sim::BCTRL_REQUSER);
    // The lone ACK, then the user string frame (its bytes end with ETX).
    ASSERT_TRUE(WaitFor([&] { return reports.data.size() > 2 && reports.data.back() == devlink::ETX; }));
    EXPECT_EQ(reports.data[0], devlink::ACK);
    EXPECT_EQ(reports.data[1], devlink::STX);
    EXPECT_EQ(device.Commands().size(), 1u);

    usb.Unplug();
    ASSERT_TRUE(WaitFor([&] { return reports.events.back() == VEZIVU_REMOVAL; }));
    EXPECT_FALSE(usb.Taken());
}

TEST_F(SimUsbAttachment, ResendsItsFrameOnItsOwnClockWhenTheAckStaysAway) {
    device.Configure([](sim::SimSettings& s) { s.ackTimeoutMs = 100; });
    usb.Plug();
    ASSERT_TRUE(RegisterVEZIVU(7));
    WriteFrame(sim::kTypeCtrl, sim::BCTRL_REQUSER);
    ASSERT_TRUE(WaitFor([&] { return device.Stats().resends >= 2; }));
}

TEST_F(SimUsbAttachment, ARefusingDeviceIsNotTakenAndItsWritesAreDropped) {
    usb.refuseRegister = true;
    usb.Plug();
    EXPECT_FALSE(RegisterVEZIVU(7));
    WriteFrame(sim::kTypeCtrl, sim::BCTRL_REQUSER);
    EXPECT_TRUE(device.Commands().empty());
}

} // namespace
