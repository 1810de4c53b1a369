/*
 * Carries TCP for a peer without blocking its loop: listener, stream and pending connect each
 * register their socket with PeerLoop and act when poll reports it. Accepted or connected sockets
 * are handed over as plain descriptors, which the receiver then owns and can wrap in a PeerStream.
 * A stream tries to write at once and leaves the rest to POLLOUT. Its handlers may destroy it, so
 * they run from copies, and members are read afterwards only once the stream is known to live.
 */
#include "PeerNet.h"

#include "PeerLoop.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {

bool ToAddress(const std::string& address, std::uint16_t port, sockaddr_in& out) {
    out = {};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    // inet_pton returns 1 only for a dotted IPv4 address, so host names are refused here.
    return ::inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1;
}

void NoDelay(int fd) {
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

} // namespace

PeerListener::~PeerListener() {
    Close();
}

bool PeerListener::Listen(const std::string& address, std::uint16_t port, std::function<void(int)> onAccept,
                          std::string* error) {
    Close();
    auto fail = [&](const std::string& what) {
        // The message is built before Close, which could overwrite errno.
        if (error) *error = what + ": " + std::strerror(errno);
        Close();
        return false;
    };
    sockaddr_in addr{};
    if (!ToAddress(address, port, addr)) {
        if (error) *error = "not an IPv4 address: " + address;
        return false;
    }
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return fail("socket");
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return fail("bind " + address + ":" + std::to_string(port));
    if (::listen(fd_, 8) != 0) return fail("listen");
    socklen_t len = sizeof addr;
    // With port 0 the kernel picks the port at bind, so the real number has to be read back.
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return fail("getsockname");
    port_ = ntohs(addr.sin_port);
    const int fd = fd_;
    loop_.Watch(fd_, POLLIN, [fd, onAccept = std::move(onAccept)](short) {
        // Takes one connection per event; poll reports the socket again on the next turn while
        // more are waiting.
        const int c = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c < 0) return;
        NoDelay(c);
        onAccept(c);
    });
    return true;
}

void PeerListener::Close() {
    if (fd_ < 0) return;
    loop_.Unwatch(fd_);
    ::close(fd_);
    fd_ = -1;
}

PeerStream::PeerStream(PeerLoop& loop, int fd, std::function<void(std::span<const std::uint8_t>)> onData,
                       std::function<void()> onClosed)
    : loop_(loop), fd_(fd), onData_(std::move(onData)), onClosed_(std::move(onClosed)) {
    loop_.Watch(fd_, POLLIN, [this](short revents) { OnEvents(revents); });
}

PeerStream::~PeerStream() {
    Close();
}

void PeerStream::Send(std::span<const std::uint8_t> bytes) {
    // Once CloseWhenSent has been called, further bytes are ignored, so the queue can only shrink
    // until the socket closes.
    if (fd_ < 0 || closeWhenSent_) return;
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    Flush();
}

void PeerStream::Send(std::string_view text) {
    Send(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void PeerStream::Close() {
    if (fd_ < 0) return;
    loop_.Unwatch(fd_);
    ::close(fd_);
    fd_ = -1;
    out_.clear();
}

void PeerStream::CloseWhenSent() {
    if (fd_ < 0) return;
    closeWhenSent_ = true;
    if (out_.empty()) Close();
}

void PeerStream::UpdateEvents() {
    // POLLOUT is asked for only while bytes are queued; an idle socket is nearly always writable
    // and would end every wait at once.
    if (fd_ >= 0) loop_.SetEvents(fd_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)));
}

void PeerStream::Flush() {
    while (fd_ >= 0 && !out_.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a
        // SIGPIPE that would end the process.
        const ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
            GoneLater();
            return;
        }
        // The socket may take only part: of 10000 queued bytes with 6000 taken, 4000 stay at the
        // front for the next try.
        out_.erase(out_.begin(), out_.begin() + n);
    }
    if (closeWhenSent_ && out_.empty()) {
        Close();
        return;
    }
    UpdateEvents();
}

void PeerStream::GoneLater() {
    Close();
    std::weak_ptr<int> alive = alive_;
    auto closed = onClosed_;
    // The weak pointer expires with the stream, so a stream destroyed before this task runs gets
    // no call.
    loop_.Post([alive, closed] {
        if (!alive.expired() && closed) closed();
    });
}

void PeerStream::Gone() {
    // Closing first removes the watch, so no later event can report the same end again, and the
    // handler already sees the stream as closed.
    Close();
    auto closed = onClosed_; // the handler may destroy this stream
    if (closed) closed();
}

void PeerStream::OnEvents(short revents) {
    if (revents & POLLOUT) {
        Flush();
        // Flush may have closed the socket, after a failed write or the last byte before a
        // requested close.
        if (fd_ < 0) return;
    }
    if (revents & (POLLIN | POLLHUP | POLLERR)) {
        std::uint8_t buf[4096];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Gone();
            return;
        }
        if (n > 0) {
            auto data = onData_; // the handler may destroy this stream
            data(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(n)));
        }
    }
}

void PeerStream::Drain() {
    const std::weak_ptr<int> alive = alive_;
    // The token is tested before fd_, because the handler of the previous round may have destroyed
    // the stream and its members.
    while (!alive.expired() && fd_ >= 0) {
        std::uint8_t buf[4096];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) {
            Gone();
            return;
        }
        auto data = onData_; // the handler may destroy this stream
        data(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(n)));
    }
}

int ConnectTcp(PeerLoop& loop, const std::string& address, std::uint16_t port,
               std::function<void(int)> done) {
    sockaddr_in addr{};
    const int fd = ToAddress(address, port, addr)
                       ? ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)
                       : -1;
    const int rc = fd >= 0 ? ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) : -1;
    if (fd >= 0 && rc == 0) {
        NoDelay(fd);
        // Posted rather than called, so that a caller on the loop's thread has the returned
        // descriptor before the handler runs.
        loop.Post([fd, done = std::move(done)] { done(fd); });
        return fd;
    }
    if (fd < 0 || errno != EINPROGRESS) {
        if (fd >= 0) ::close(fd);
        loop.Post([done = std::move(done)] { done(-1); });
        return -1;
    }
    loop.Watch(fd, POLLOUT, [&loop, fd, done = std::move(done)](short) {
        int err = 0;
        // Writable only means that the attempt has ended; SO_ERROR tells whether it succeeded.
        socklen_t len = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        auto finish = done; // Unwatch drops the handler that holds `done`
        // Must come before the handler, which may watch the same descriptor for a new stream; a
        // later Unwatch would remove that watch.
        loop.Unwatch(fd);
        if (err != 0) {
            ::close(fd);
            finish(-1);
            return;
        }
        NoDelay(fd);
        finish(fd);
    });
    return fd;
}

// Only for a connect whose handler has not run yet: afterwards the socket belongs to the handler's
// side. The handler of a cancelled connect is not called.
void CancelConnect(PeerLoop& loop, int fd) {
    if (fd < 0) return;
    loop.Unwatch(fd);
    ::close(fd);
}

} // namespace sim
