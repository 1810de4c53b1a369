// The hidraw nodes as udev knows them: enumerated from sysfs, watched through udev's monitor
// (the kernel's own events where no udev daemon runs, as in a container), and opened as the
// device files they are.
#include "io/HidNodes.h"
#include "rtl/RunTimeLibrary.h"

#include <libudev.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace io {
namespace {

/// udev's routines, from the library loaded when nodes are first listed or watched: a start
/// that never looks for a USB device neither loads nor relocates it. Null when it cannot be
/// loaded, as if udev had no context to give.
struct Udev {
#define ORVELL_UDEV_ROUTINES(X) X(udev_device_get_action) X(udev_device_get_devnode) X(udev_device_get_parent_with_subsystem_devtype) X(udev_device_get_property_value) X(udev_device_get_sysattr_value) X(udev_device_new_from_syspath) X(udev_device_unref) X(udev_enumerate_add_match_subsystem) X(udev_enumerate_get_list_entry) X(udev_enumerate_new) X(udev_enumerate_scan_devices) X(udev_enumerate_unref) X(udev_list_entry_get_name) X(udev_list_entry_get_next) X(udev_monitor_enable_receiving) X(udev_monitor_filter_add_match_subsystem_devtype) X(udev_monitor_get_fd) X(udev_monitor_new_from_netlink) X(udev_monitor_receive_device) X(udev_monitor_unref) X(udev_new) X(udev_unref)
    ORVELL_UDEV_ROUTINES(ORVELL_ROUTINE_MEMBER)
    bool Find(void* library) { return true ORVELL_UDEV_ROUTINES(ORVELL_ROUTINE_FIND); }
#undef ORVELL_UDEV_ROUTINES
};

const Udev* LoadedUdev() {
    return rtl::LoadRoutines<Udev>(ORVELL_UDEV_LIBRARY);
}

std::uint16_t HexId(const char* text) {
    if (text == nullptr) return 0;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 16);
    return end != text && v <= 0xFFFF ? static_cast<std::uint16_t>(v) : 0;
}

// The USB device's ids; without a USB parent (a device made by uhid) those the HID layer
// names, when it says the bus is USB.
void ReadIds(const Udev& u, udev_device* node, HidNode& out) {
    if (udev_device* usb = u.udev_device_get_parent_with_subsystem_devtype(node, "usb", "usb_device")) {
        out.vendorId = HexId(u.udev_device_get_sysattr_value(usb, "idVendor"));
        out.productId = HexId(u.udev_device_get_sysattr_value(usb, "idProduct"));
        return;
    }
    udev_device* hid = u.udev_device_get_parent_with_subsystem_devtype(node, "hid", nullptr);
    const char* id = hid != nullptr ? u.udev_device_get_property_value(hid, "HID_ID") : nullptr;
    unsigned bus = 0, vendor = 0, product = 0;
    if (id == nullptr || std::sscanf(id, "%x:%x:%x", &bus, &vendor, &product) != 3 || bus != 3) return;
    out.vendorId = static_cast<std::uint16_t>(vendor);
    out.productId = static_cast<std::uint16_t>(product);
}

HidNode NodeOf(const Udev& u, udev_device* dev) {
    HidNode node;
    if (const char* path = u.udev_device_get_devnode(dev)) node.path = path;
    ReadIds(u, dev, node);
    return node;
}

class UdevHidNodes final : public HidNodes {
public:
    UdevHidNodes() : lib_(LoadedUdev()), udev_(lib_ != nullptr ? lib_->udev_new() : nullptr) {}
    ~UdevHidNodes() override {
        Unwatch();
        if (udev_ != nullptr) lib_->udev_unref(udev_);
    }
    UdevHidNodes(const UdevHidNodes&) = delete;
    UdevHidNodes& operator=(const UdevHidNodes&) = delete;

    int Watch() override {
        if (udev_ == nullptr) return -1;
        if (monitor_ == nullptr) {
            // Without a udev daemon nobody forwards the events: the kernel's come straight.
            const bool daemon = ::access("/run/udev/control", F_OK) == 0;
            monitor_ = lib_->udev_monitor_new_from_netlink(udev_, daemon ? "udev" : "kernel");
            if (monitor_ == nullptr) return -1;
            if (lib_->udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
                lib_->udev_monitor_enable_receiving(monitor_) < 0) {
                Unwatch();
                return -1;
            }
        }
        return lib_->udev_monitor_get_fd(monitor_);
    }

    void Unwatch() override {
        if (monitor_ != nullptr) lib_->udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }

    std::vector<HidNode> Present() override {
        std::vector<HidNode> nodes;
        if (udev_ == nullptr) return nodes;
        udev_enumerate* e = lib_->udev_enumerate_new(udev_);
        if (e == nullptr) return nodes;
        lib_->udev_enumerate_add_match_subsystem(e, "hidraw");
        lib_->udev_enumerate_scan_devices(e);
        for (udev_list_entry* entry = lib_->udev_enumerate_get_list_entry(e); entry != nullptr;
             entry = lib_->udev_list_entry_get_next(entry)) {
            udev_device* dev = lib_->udev_device_new_from_syspath(udev_, lib_->udev_list_entry_get_name(entry));
            if (dev == nullptr) continue;
            HidNode node = NodeOf(*lib_, dev);
            lib_->udev_device_unref(dev);
            if (!node.path.empty()) nodes.push_back(std::move(node));
        }
        lib_->udev_enumerate_unref(e);
        return nodes;
    }

    std::vector<HidNodeChange> TakeChanges() override {
        std::vector<HidNodeChange> changes;
        if (monitor_ == nullptr) return changes;
        // The monitor's socket does not block: this ends when nothing more waits.
        while (udev_device* dev = lib_->udev_monitor_receive_device(monitor_)) {
            const char* action = lib_->udev_device_get_action(dev);
            // A change (new permissions, say) is a chance to open a node refused before.
            const bool added =
                action != nullptr && (std::strcmp(action, "add") == 0 || std::strcmp(action, "change") == 0);
            const bool removed = action != nullptr && std::strcmp(action, "remove") == 0;
            if (added || removed) {
                HidNodeChange change{added, {}};
                if (const char* path = lib_->udev_device_get_devnode(dev)) change.node.path = path;
                if (added) ReadIds(*lib_, dev, change.node);
                if (!change.node.path.empty()) changes.push_back(std::move(change));
            }
            lib_->udev_device_unref(dev);
        }
        return changes;
    }

    int Open(const std::string& path) override { return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); }

private:
    // Every use of the routines comes after a context or monitor was made with them.
    const Udev* lib_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

} // namespace

std::unique_ptr<HidNodes> MakeUdevHidNodes() {
    return std::make_unique<UdevHidNodes>();
}

} // namespace io
