#pragma once
// The stand-in for udev's view of the hidraw nodes: nodes a test adds and removes, each with
// the descriptor that opening it hands out (a copy each time, as opening a node gives a file
// of its own), and an event descriptor that turns readable while changes wait, as udev's
// monitor socket does.
#include "io/HidNodes.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace sim {

class SimHidNodes final : public io::HidNodes {
public:
    SimHidNodes();
    ~SimHidNodes() override;
    SimHidNodes(const SimHidNodes&) = delete;
    SimHidNodes& operator=(const SimHidNodes&) = delete;

    /// The node appears; opening it gives a copy of `fd` (not owned, open while the node is).
    void Add(const io::HidNode& node, int fd);
    /// The node leaves.
    void Remove(const std::string& path);
    /// Opening the node fails with `error` (0: it opens again).
    void Refuse(const std::string& path, int error);
    /// The node changes (its permissions, say), as udev reports it.
    void Change(const std::string& path);
    /// How often the node was opened.
    int Opens(const std::string& path) const;
    /// A watch runs.
    bool Watching() const;

    int Watch() override;
    void Unwatch() override;
    std::vector<io::HidNode> Present() override;
    std::vector<io::HidNodeChange> TakeChanges() override;
    int Open(const std::string& path) override;

private:
    struct Entry {
        io::HidNode node;
        int fd = -1;
        int refuse = 0;
        int opens = 0;
    };
    void QueueLocked(io::HidNodeChange change);

    mutable std::mutex mutex_;
    std::map<std::string, Entry> nodes_;
    std::deque<io::HidNodeChange> changes_;
    bool watching_ = false;
    int event_ = -1;
};

} // namespace sim
