#include "io/HidrawDevices.h"

#include "io/HidNodes.h"
#include "rtl/ClockParty.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

namespace io {
namespace {

// Handles stay unique for the process, so that a report of a device that left is never taken
// for one of its successor's.
std::atomic<std::uint32_t> nextHandle{1};

// A report longer than this is cut by the read; no HID device has one.
constexpr std::size_t kReadBuffer = 16384;
// Reports read in one go before the other devices and the watch get their turn.
constexpr int kReportsPerRound = 64;
// How long a write waits for a full node to take the next report.
constexpr int kWriteWaitMs = 2000;

} // namespace

struct HidrawDevices::Device {
    Device(std::string p, int f, std::uint32_t h) : path(std::move(p)), fd(f), handle(h) {}
    ~Device() { ::close(fd); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const std::string path;
    const int fd;
    const std::uint32_t handle;
    std::mutex writeMutex; // the reports of one write stay together
};

HidrawDevices::HidrawDevices(HidNodes& nodes, const HidLayout& layout) : nodes_(nodes), layout_(layout) {}

HidrawDevices::~HidrawDevices() {
    Stop();
}

void HidrawDevices::Start() {
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        // Made here, so that the thread counts as busy until it first waits.
        party_ = std::make_unique<rtl::ClockParty>("the USB devices' reader");
    }
    thread_ = std::thread([this] { Run(); });
}

void HidrawDevices::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        party_->Rouse();
    }
    thread_.join();
    std::unique_ptr<rtl::ClockParty> party;
    {
        std::lock_guard lock(mutex_);
        party = std::move(party_);
    }
}

void HidrawDevices::Run() {
    const int watch = nodes_.Watch();
    for (const HidNode& node : nodes_.Present())
        Consider(node);
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<Device>> polled;
    for (;;) {
        fds.clear();
        polled.clear();
        if (watch >= 0) fds.push_back({watch, POLLIN, 0});
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            for (const auto& [path, device] : open_) {
                fds.push_back({device->fd, POLLIN, 0});
                polled.push_back(device);
            }
        }
        if (party_->Wait(fds.data(), fds.size()) < 0 && errno != EINTR) break;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
        }
        const std::size_t first = watch >= 0 ? 1 : 0;
        if (first == 1 && (fds[0].revents & POLLIN) != 0)
            for (const HidNodeChange& change : nodes_.TakeChanges()) {
                if (change.added)
                    Consider(change.node);
                else
                    Drop(change.node.path);
            }
        for (std::size_t d = 0; d < polled.size(); ++d) {
            const short revents = fds[first + d].revents;
            // Reports that came before the end are the device's still.
            const bool gone = (revents & POLLIN) != 0 ? !ReadReports(*polled[d])
                                                      : (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
            if (gone) Drop(polled[d]->path);
        }
    }
    nodes_.Unwatch();
    std::map<std::string, std::shared_ptr<Device>> closing;
    {
        std::lock_guard lock(mutex_);
        closing.swap(open_);
    }
    for (const auto& [path, device] : closing)
        UsbDeviceRemoved(device->handle);
}

void HidrawDevices::Consider(const HidNode& node) {
    // Another device is never opened.
    if (node.vendorId != layout_.vendorId || node.productId != layout_.productId) return;
    {
        std::lock_guard lock(mutex_);
        if (open_.count(node.path) != 0) return;
    }
    const int fd = nodes_.Open(node.path);
    if (fd < 0) {
        UsbDeviceRefused(node.path, errno);
        return;
    }
    auto device = std::make_shared<Device>(node.path, fd, nextHandle++);
    {
        std::lock_guard lock(mutex_);
        open_[node.path] = device;
    }
    UsbDeviceArrived(device->handle);
}

void HidrawDevices::Drop(const std::string& path) {
    std::shared_ptr<Device> device;
    {
        std::lock_guard lock(mutex_);
        auto it = open_.find(path);
        if (it == open_.end()) return;
        device = std::move(it->second);
        open_.erase(it);
    }
    UsbDeviceRemoved(device->handle);
}

bool HidrawDevices::ReadReports(Device& device) {
    std::vector<std::uint8_t> report(std::max(kReadBuffer, layout_.reportSize + 2));
    std::vector<std::uint8_t> bytes;
    bool open = true;
    for (int n = 0; n < kReportsPerRound; ++n) {
        const ssize_t got = ::read(device.fd, report.data(), report.size());
        if (got > 0) {
            TakeInputReport(layout_, std::span(report.data(), static_cast<std::size_t>(got)), bytes);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // Nothing more waits, or the file ended (the device left: 0, EIO, ENODEV).
        open = got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        break;
    }
    // The reports of one look go to the program together.
    if (!bytes.empty()) UsbDeviceData(device.handle, bytes.data(), bytes.size());
    return open;
}

void HidrawDevices::Write(std::uint32_t handle, const std::uint8_t* data, std::size_t n) {
    std::shared_ptr<Device> device;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [path, d] : open_)
            if (d->handle == handle) device = d;
    }
    if (!device || data == nullptr || n == 0) return;
    std::lock_guard writing(device->writeMutex);
    for (const std::vector<std::uint8_t>& r : OutputReports(layout_, std::span(data, n))) {
        for (;;) {
            if (::write(device->fd, r.data(), r.size()) >= 0) break;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return; // gone: the reader tells
            pollfd out{device->fd, POLLOUT, 0};
            if (::poll(&out, 1, kWriteWaitMs) <= 0) return;
        }
    }
}

bool HidrawDevices::Register(std::uint32_t handle) {
    std::lock_guard lock(mutex_);
    return std::any_of(open_.begin(), open_.end(), [&](const auto& e) { return e.second->handle == handle; });
}

void HidrawDevices::Unregister(std::uint32_t) {
    // The node stays open: what the device sends meanwhile is read and dropped, so that a
    // later registration does not get stale reports.
}

} // namespace io
