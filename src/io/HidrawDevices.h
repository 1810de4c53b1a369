#pragma once
// The USB library's devices on the system: the hidraw nodes of the configured ids, found and
// watched through HidNodes and read on one thread that waits on the watch and every open node
// at once. A node that arrives is opened and reported arrived; one read is one input report,
// whose bytes are reported as the device's data; a node that leaves, or whose file ends, is
// reported removed. Writes go out as output reports from the writer's thread.
#include "io/HidReports.h"
#include "io/Vezivu.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rtl {
class ClockParty;
}

namespace io {

class HidNodes;
struct HidNode;

class HidrawDevices final : public UsbBackend {
public:
    /// `nodes` outlives this object and is used only by its thread.
    HidrawDevices(HidNodes& nodes, const HidLayout& layout);
    ~HidrawDevices() override;
    HidrawDevices(const HidrawDevices&) = delete;
    HidrawDevices& operator=(const HidrawDevices&) = delete;

    /// The thread starts: the nodes present arrive first, then those the watch reports.
    void Start();
    /// The thread ends; every node is closed and its device reported removed. Idempotent.
    void Stop();

    void Write(std::uint32_t handle, const std::uint8_t* data, std::size_t n) override;
    bool Register(std::uint32_t handle) override;
    void Unregister(std::uint32_t handle) override;

private:
    struct Device;
    void Run();
    void Consider(const HidNode& node);
    void Drop(const std::string& path);
    /// Reads what waits on the device; false when its file has ended.
    bool ReadReports(Device& device);

    HidNodes& nodes_;
    const HidLayout layout_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Device>> open_; // by path; the thread changes it
    bool stop_ = false;
    std::unique_ptr<rtl::ClockParty> party_;
    std::thread thread_;
};

} // namespace io
