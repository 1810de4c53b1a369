#include "UsbAttachment.h"

#include "Attachment.h"
#include "SimDevice.h"

#include "rtl/ClockParty.h"

#include <algorithm>
#include <chrono>
#include <span>

namespace sim {

namespace {
constexpr std::chrono::milliseconds kLook{1000};
}

UsbAttachment::UsbAttachment(SimDevice& device, std::uint32_t handle) : device_(device), handle_(handle) {}

UsbAttachment::~UsbAttachment() {
    Stop();
}

void UsbAttachment::Plug() {
    if (!thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            party_ = std::make_unique<rtl::ClockParty>("the simulated USB device", [this] { Poke(); });
        }
        device_.SetWakeHook([this] { Poke(); });
        thread_ = std::thread([this] { Run(); });
    }
    if (!attached_.exchange(true)) io::SetUsbBackend(this);
    io::UsbDeviceArrived(handle_);
}

void UsbAttachment::Unplug() {
    taken_ = false;
    io::UsbDeviceRemoved(handle_);
}

void UsbAttachment::Stop() {
    if (attached_.exchange(false)) {
        io::UsbDeviceRemoved(handle_);
        io::SetUsbBackend(nullptr);
    }
    taken_ = false;
    if (thread_.joinable()) {
        device_.SetWakeHook(nullptr);
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
        // Not under mutex_: the party's wake takes it.
        std::unique_ptr<rtl::ClockParty> party;
        {
            std::lock_guard lock(mutex_);
            party = std::move(party_);
        }
    }
}

void UsbAttachment::Write(std::uint32_t handle, const std::uint8_t* data, std::size_t n) {
    if (handle != handle_ || !taken_) return;
    device_.Receive(std::span<const std::uint8_t>(data, n), PeerClockMs());
    Poke();
}

bool UsbAttachment::Register(std::uint32_t handle) {
    if (handle != handle_ || refuseRegister) return false;
    device_.Connected(PeerClockMs());
    taken_ = true;
    return true;
}

void UsbAttachment::Unregister(std::uint32_t handle) {
    if (handle == handle_) taken_ = false;
}

void UsbAttachment::Poke() {
    {
        std::lock_guard lock(mutex_);
        poked_ = true;
        if (party_) party_->Rouse();
    }
    cv_.notify_all();
}

void UsbAttachment::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        lock.unlock();
        const std::uint64_t now = PeerClockMs();
        const std::vector<std::uint8_t> out = device_.TakeDue(now);
        if (!out.empty() && taken_) io::UsbDeviceData(handle_, out.data(), out.size());
        const auto wake = device_.NextWake();
        lock.lock();
        if (stop_) break;
        if (poked_) {
            poked_ = false;
            continue;
        }
        // Wake when the device has something due, or on a poke; with the real clock never
        // sleep past a second.
        party_->Park(wake);
        if (rtl::ClockParties::Virtual())
            cv_.wait(lock, [this] { return poked_ || stop_; });
        else
            cv_.wait_for(lock, std::min(rtl::ClockParty::RealTimeout(wake).value_or(kLook), kLook),
                         [this] { return poked_ || stop_; });
        party_->Unpark();
        poked_ = false;
    }
}

} // namespace sim
