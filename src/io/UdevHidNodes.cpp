// The hidraw nodes as udev knows them: enumerated from sysfs, watched through udev's monitor
// (the kernel's own events where no udev daemon runs, as in a container), and opened as the
// device files they are.
#include "io/HidNodes.h"

#include <libudev.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace io {
namespace {

std::uint16_t HexId(const char* text) {
    if (text == nullptr) return 0;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 16);
    return end != text && v <= 0xFFFF ? static_cast<std::uint16_t>(v) : 0;
}

// The USB device's ids; without a USB parent (a device made by uhid) those the HID layer
// names, when it says the bus is USB.
void ReadIds(udev_device* node, HidNode& out) {
    if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(node, "usb", "usb_device")) {
        out.vendorId = HexId(udev_device_get_sysattr_value(usb, "idVendor"));
        out.productId = HexId(udev_device_get_sysattr_value(usb, "idProduct"));
        return;
    }
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(node, "hid", nullptr);
    const char* id = hid != nullptr ? udev_device_get_property_value(hid, "HID_ID") : nullptr;
    unsigned bus = 0, vendor = 0, product = 0;
    if (id == nullptr || std::sscanf(id, "%x:%x:%x", &bus, &vendor, &product) != 3 || bus != 3) return;
    out.vendorId = static_cast<std::uint16_t>(vendor);
    out.productId = static_cast<std::uint16_t>(product);
}

HidNode NodeOf(udev_device* dev) {
    HidNode node;
    if (const char* path = udev_device_get_devnode(dev)) node.path = path;
    ReadIds(dev, node);
    return node;
}

class UdevHidNodes final : public HidNodes {
public:
    UdevHidNodes() : udev_(udev_new()) {}
    ~UdevHidNodes() override {
        Unwatch();
        if (udev_ != nullptr) udev_unref(udev_);
    }
    UdevHidNodes(const UdevHidNodes&) = delete;
    UdevHidNodes& operator=(const UdevHidNodes&) = delete;

    int Watch() override {
        if (udev_ == nullptr) return -1;
        if (monitor_ == nullptr) {
            // Without a udev daemon nobody forwards the events: the kernel's come straight.
            const bool daemon = ::access("/run/udev/control", F_OK) == 0;
            monitor_ = udev_monitor_new_from_netlink(udev_, daemon ? "udev" : "kernel");
            if (monitor_ == nullptr) return -1;
            if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
                udev_monitor_enable_receiving(monitor_) < 0) {
                Unwatch();
                return -1;
            }
        }
        return udev_monitor_get_fd(monitor_);
    }

    void Unwatch() override {
        if (monitor_ != nullptr) udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }

    std::vector<HidNode> Present() override {
        std::vector<HidNode> nodes;
        if (udev_ == nullptr) return nodes;
        udev_enumerate* e = udev_enumerate_new(udev_);
        if (e == nullptr) return nodes;
        udev_enumerate_add_match_subsystem(e, "hidraw");
        udev_enumerate_scan_devices(e);
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e)) {
            udev_device* dev = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
            if (dev == nullptr) continue;
            HidNode node = NodeOf(dev);
            udev_device_unref(dev);
            if (!node.path.empty()) nodes.push_back(std::move(node));
        }
        udev_enumerate_unref(e);
        return nodes;
    }

    std::vector<HidNodeChange> TakeChanges() override {
        std::vector<HidNodeChange> changes;
        if (monitor_ == nullptr) return changes;
        // The monitor's socket does not block: this ends when nothing more waits.
        while (udev_device* dev = udev_monitor_receive_device(monitor_)) {
            const char* action = udev_device_get_action(dev);
            // A change (new permissions, say) is a chance to open a node refused before.
            const bool added =
                action != nullptr && (std::strcmp(action, "add") == 0 || std::strcmp(action, "change") == 0);
            const bool removed = action != nullptr && std::strcmp(action, "remove") == 0;
            if (added || removed) {
                HidNodeChange change{added, {}};
                if (const char* path = udev_device_get_devnode(dev)) change.node.path = path;
                if (added) ReadIds(dev, change.node);
                if (!change.node.path.empty()) changes.push_back(std::move(change));
            }
            udev_device_unref(dev);
        }
        return changes;
    }

    int Open(const std::string& path) override { return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); }

private:
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

} // namespace

std::unique_ptr<HidNodes> MakeUdevHidNodes() {
    return std::make_unique<UdevHidNodes>();
}

} // namespace io
