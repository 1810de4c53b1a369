#include "SimHidNodes.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace sim {

SimHidNodes::SimHidNodes() : event_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // A socket stands in for the node: a write after the device left must fail as it does on
    // the node, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
}

SimHidNodes::~SimHidNodes() {
    if (event_ >= 0) ::close(event_);
}

// The caller holds mutex_. The eventfd adds its writes up, so three queued changes leave it
// readable and a single read clears it.
void SimHidNodes::QueueLocked(io::HidNodeChange change) {
    if (!watching_) return; // nobody listens: udev's monitor keeps nothing either
    changes_.push_back(std::move(change));
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(event_, &one, sizeof one);
}

void SimHidNodes::Add(const io::HidNode& node, int fd) {
    std::lock_guard lock(mutex_);
    Entry& e = nodes_[node.path];
    e.node = node;
    e.fd = fd;
    QueueLocked({true, node});
}

void SimHidNodes::Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (nodes_.erase(path) == 0) return;
    QueueLocked({false, io::HidNode{path, 0, 0}});
}

void SimHidNodes::Refuse(const std::string& path, int error) {
    std::lock_guard lock(mutex_);
    // An unknown path gets an entry here with fd -1, which Present skips and Open answers with
    // ENOENT. A later Add fills it in and keeps the refusal.
    nodes_[path].refuse = error;
}

void SimHidNodes::Change(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = nodes_.find(path);
    if (it != nodes_.end()) QueueLocked({true, it->second.node});
}

int SimHidNodes::Opens(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = nodes_.find(path);
    return it != nodes_.end() ? it->second.opens : 0;
}

bool SimHidNodes::Watching() const {
    std::lock_guard lock(mutex_);
    return watching_;
}

int SimHidNodes::Watch() {
    std::lock_guard lock(mutex_);
    watching_ = true;
    return event_;
}

void SimHidNodes::Unwatch() {
    std::lock_guard lock(mutex_);
    watching_ = false;
    changes_.clear();
    std::uint64_t v = 0;
    // Clears the leftover wake-up, so that the next watch does not start readable with an empty
    // queue.
    [[maybe_unused]] const auto n = ::read(event_, &v, sizeof v);
}

std::vector<io::HidNode> SimHidNodes::Present() {
    std::lock_guard lock(mutex_);
    std::vector<io::HidNode> out;
    for (const auto& [path, e] : nodes_)
        if (e.fd >= 0) out.push_back(e.node);
    return out;
}

std::vector<io::HidNodeChange> SimHidNodes::TakeChanges() {
    std::lock_guard lock(mutex_);
    std::uint64_t v = 0;
    [[maybe_unused]] const auto n = ::read(event_, &v, sizeof v);
    std::vector<io::HidNodeChange> out(changes_.begin(), changes_.end());
    changes_.clear();
    return out;
}

int SimHidNodes::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = nodes_.find(path);
    if (it == nodes_.end() || it->second.fd < 0) {
        errno = ENOENT;
        return -1;
    }
    Entry& e = it->second;
    if (e.refuse != 0) {
        errno = e.refuse;
        return -1;
    }
    // The duplicate shares its status flags with e.fd, so O_NONBLOCK set below holds for both.
    const int fd = ::fcntl(e.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return -1;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ++e.opens;
    return fd;
}

} // namespace sim
