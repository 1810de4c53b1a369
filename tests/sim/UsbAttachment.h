#pragma once
// The simulated device on the USB way, as the kernel shows a USB HID device to the program:
// a hidraw node in the stand-in for udev, whose file is one end of a SOCK_SEQPACKET socket
// pair (one packet one report, as one read or write of a node is one report). The device's
// thread holds the other end: it takes the program's output reports apart and answers in
// input reports, in the layout docs/links.md gives ("USB"). Unplugging closes the device's end,
// so the program's file ends as a node's does when the device is pulled.
#include "io/HidNodes.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rtl {
class ClockParty;
}

namespace sim {

class SimDevice;
class SimHidNodes;

struct UsbReportLayout {
    std::size_t reportSize = 64; ///< bytes of a report after its number
    std::uint8_t reportId = 0;   ///< 0: the reports carry no number
};

class UsbAttachment {
public:
    /// The node as udev would name it, with the program's default ids.
    static io::HidNode DefaultNode() { return {"/dev/hidraw-sim0", 0x1209, 0x0001}; }

    UsbAttachment(SimDevice& device, SimHidNodes& nodes, io::HidNode node = DefaultNode(),
                  UsbReportLayout layout = {});
    ~UsbAttachment();
    UsbAttachment(const UsbAttachment&) = delete;
    UsbAttachment& operator=(const UsbAttachment&) = delete;

    /// The node appears and the device starts a new link session; false when no socket pair
    /// could be made.
    bool Plug(std::string* error = nullptr);
    /// The device is pulled: its end closes, then the node leaves. It can be plugged again.
    void Unplug();
    /// Only the device's end closes (the node's file ends), the node stays listed: a device
    /// that dies while udev has not yet told.
    void Sever();
    bool Plugged() const { return thread_.joinable(); }
    const io::HidNode& Node() const { return node_; }

    /// Reports the program wrote, and those of them not laid out as docs/links.md says (a wrong
    /// length, number or count, or bytes after the count that are not zero).
    int ReportsIn() const { return reportsIn_; }
    int BadReports() const { return badReports_; }
    /// Reports the device wrote.
    int ReportsOut() const { return reportsOut_; }

private:
    void Run();
    void TakeReport(const std::uint8_t* p, std::size_t n);
    void QueueReports(const std::vector<std::uint8_t>& bytes);
    void Close();

    SimDevice& device_;
    SimHidNodes& nodes_;
    const io::HidNode node_;
    const UsbReportLayout layout_;
    int deviceEnd_ = -1;  // the thread's
    int programEnd_ = -1; // what opening the node copies
    std::mutex mutex_;
    bool stop_ = false;
    std::deque<std::vector<std::uint8_t>> pending_; // the thread's: reports not yet taken
    std::unique_ptr<rtl::ClockParty> party_;
    std::thread thread_;
    std::atomic<int> reportsIn_{0};
    std::atomic<int> badReports_{0};
    std::atomic<int> reportsOut_{0};
};

} // namespace sim
