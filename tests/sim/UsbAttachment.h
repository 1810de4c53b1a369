#pragma once
// The simulated device behind our USB HID library stand-in: it becomes the library's backend,
// arrives as one device, takes what the program writes to it and reports its bytes as the
// device's data when they are due, from a thread of its own.
#include "io/Vezivu.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace rtl {
class ClockParty;
}

namespace sim {

class SimDevice;

class UsbAttachment : public io::UsbBackend {
public:
    explicit UsbAttachment(SimDevice& device, std::uint32_t handle = 1);
    ~UsbAttachment() override;
    UsbAttachment(const UsbAttachment&) = delete;
    UsbAttachment& operator=(const UsbAttachment&) = delete;

    /// Becomes the library's backend (starting the thread) and reports the device arrived.
    void Plug();
    /// Reports the device removed; it can be plugged again.
    void Unplug();
    /// Detaches from the library and ends the thread; idempotent.
    void Stop();

    std::uint32_t Handle() const { return handle_; }
    /// The program has taken the device.
    bool Taken() const { return taken_; }
    /// While set the device refuses to be taken.
    std::atomic<bool> refuseRegister{false};

    void Write(std::uint32_t handle, const std::uint8_t* data, std::size_t n) override;
    bool Register(std::uint32_t handle) override;
    void Unregister(std::uint32_t handle) override;

private:
    void Run();
    void Poke();

    SimDevice& device_;
    const std::uint32_t handle_;
    std::atomic<bool> taken_{false};
    std::atomic<bool> attached_{false};
    std::mutex mutex_;
    std::condition_variable cv_;
    bool poked_ = false;
    bool stop_ = false;
    std::unique_ptr<rtl::ClockParty> party_; // while the thread runs; under mutex_
    std::thread thread_;
};

} // namespace sim
