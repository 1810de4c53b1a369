/*
 * Plays a USB HID device to the program over a packet socket pair. Plug makes the pair, starts the
 * device's session and a thread, and lists the node; from then on Run alternates between packing
 * the device's due bytes into input reports and handing the contents of output reports to the
 * device. The device's wake hook and Close both rouse the thread out of its wait, under the mutex
 * that also guards the stop flag and the clock party.
 */
#include "UsbAttachment.h"

#include "Attachment.h"
#include "SimDevice.h"
#include "SimHidNodes.h"

#include "rtl/ClockParty.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

namespace sim {

UsbAttachment::UsbAttachment(SimDevice& device, SimHidNodes& nodes, io::HidNode node, UsbReportLayout layout)
    : device_(device), nodes_(nodes), node_(std::move(node)), layout_(layout) {}

UsbAttachment::~UsbAttachment() {
    Unplug();
}

bool UsbAttachment::Plug(std::string* error) {
    if (thread_.joinable()) return true;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        if (error) *error = std::string("socketpair: ") + std::strerror(errno);
        return false;
    }
    deviceEnd_ = ends[0];
    programEnd_ = ends[1];
    // Close leaves the flag set and may leave unsent reports behind; with the flag still set the
    // new thread would return at once. No thread runs yet, so no lock is needed.
    stop_ = false;
    pending_.clear();
    device_.Connected(PeerClockMs());
    party_ = std::make_unique<rtl::ClockParty>("the simulated USB device");
    device_.SetWakeHook([this] {
        std::lock_guard lock(mutex_);
        if (party_) party_->Rouse();
    });
    // The party must exist before this, as Run waits on it without a null check.
    thread_ = std::thread([this] { Run(); });
    nodes_.Add(node_, programEnd_);
    return true;
}

void UsbAttachment::Close() {
    if (!thread_.joinable()) return;
    device_.SetWakeHook(nullptr);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        party_->Rouse();
    }
    // Joined without the lock held: Run takes the mutex to look at the flag and would otherwise
    // block for good.
    thread_.join();
    // Moved out under the lock, so a wake hook still under way finds either a whole party or null,
    // and destroyed only after the lock is released.
    std::unique_ptr<rtl::ClockParty> party;
    {
        std::lock_guard lock(mutex_);
        party = std::move(party_);
    }
    ::close(deviceEnd_);
    deviceEnd_ = -1;
}

void UsbAttachment::Sever() {
    Close();
}

void UsbAttachment::Unplug() {
    Close();
    // Negative when never plugged or already unplugged, so the destructor may follow an explicit
    // Unplug. After Sever it is still open, and the rest runs.
    if (programEnd_ < 0) return;
    nodes_.Remove(node_.path);
    ::close(programEnd_);
    programEnd_ = -1;
}

// An output report as the node carries it: the report number (0 without numbers), the
// count, the bytes, zeros to the report's size.
void UsbAttachment::TakeReport(const std::uint8_t* p, std::size_t n) {
    ++reportsIn_;
    const std::size_t size = 1 + layout_.reportSize;
    // One byte of the report holds the count, which itself cannot exceed 255: a size of 64 leaves
    // 63 bytes, a size of 300 leaves 255.
    const std::size_t most = std::min<std::size_t>(layout_.reportSize - 1, 255);
    if (n != size || p[0] != layout_.reportId || p[1] > most) {
        ++badReports_;
        return;
    }
    const std::size_t count = p[1];
    // Dirty filling only counts as a bad report; the counted bytes still reach the device, unlike
    // those of a report refused above.
    if (std::any_of(p + 2 + count, p + n, [](std::uint8_t b) { return b != 0; })) ++badReports_;
    if (count > 0) device_.Receive(std::span(p + 2, count), PeerClockMs());
}

// Input reports: the number only for a numbering device, then the count and the bytes.
void UsbAttachment::QueueReports(const std::vector<std::uint8_t>& bytes) {
    const std::size_t most = std::min<std::size_t>(layout_.reportSize - 1, 255);
    const std::size_t head = layout_.reportId != 0 ? 1 : 0;
    // With 63 bytes to a report, 100 bytes become reports of 63 and 37; no bytes make no report.
    for (std::size_t at = 0; at < bytes.size(); at += most) {
        const std::size_t count = std::min(most, bytes.size() - at);
        std::vector<std::uint8_t> report(head + layout_.reportSize, 0);
        if (head) report[0] = layout_.reportId;
        report[head] = static_cast<std::uint8_t>(count);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, report.begin() + 1 + head);
        pending_.push_back(std::move(report));
    }
}

void UsbAttachment::Run() {
    std::vector<std::uint8_t> buf(16384);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        QueueReports(device_.TakeDue(PeerClockMs()));
        while (!pending_.empty()) {
            const auto& r = pending_.front();
            // A full socket leaves the report at the front, so the order holds and the next round
            // tries again.
            if (::send(deviceEnd_, r.data(), r.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0) break;
            pending_.pop_front();
            ++reportsOut_;
        }
        // POLLOUT is asked for only while reports are left, since a writable socket would end
        // every wait at once.
        pollfd fd{deviceEnd_, static_cast<short>(POLLIN | (pending_.empty() ? 0 : POLLOUT)), 0};
        if (party_->Wait(&fd, 1, device_.NextWake()) < 0 && errno != EINTR) return;
        if ((fd.revents & POLLIN) == 0) continue;
        for (;;) {
            const ssize_t n = ::recv(deviceEnd_, buf.data(), buf.size(), MSG_DONTWAIT);
            if (n <= 0) break;
            TakeReport(buf.data(), static_cast<std::size_t>(n));
        }
    }
}

} // namespace sim
