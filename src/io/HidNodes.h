#pragma once
// Where the USB library finds the system's HID devices: the hidraw nodes present, a watch for
// nodes that arrive and leave, and the node opened for its reports. On a running system udev
// answers (MakeUdevHidNodes); a test puts a stand-in in its place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace io {

/// A hidraw node and the ids of the USB device it belongs to (0 when it has none).
struct HidNode {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

struct HidNodeChange {
    bool added = false;
    HidNode node; ///< of a removal only the path is sure
};

class HidNodes {
public:
    virtual ~HidNodes() = default;
    /// Begins watching, before the nodes present are asked for, so that none falls between.
    /// Returns a descriptor that turns readable while changes wait, -1 when nothing can be
    /// watched (only the nodes present at the start are found then).
    virtual int Watch() = 0;
    /// Ends the watch; Watch's descriptor is gone afterwards.
    virtual void Unwatch() = 0;
    /// The hidraw nodes present now.
    virtual std::vector<HidNode> Present() = 0;
    /// The changes waiting, in order; empty when none.
    virtual std::vector<HidNodeChange> TakeChanges() = 0;
    /// The node opened for reading and writing its reports, non-blocking and closed on exec;
    /// -1 with errno set when it cannot be (EACCES: no permission).
    virtual int Open(const std::string& path) = 0;
};

/// udev's view of the hidraw nodes.
std::unique_ptr<HidNodes> MakeUdevHidNodes();

} // namespace io
