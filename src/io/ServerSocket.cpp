#include "io/ServerSocket.h"

#include "io/SocketPoller.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace io {

namespace {

// The poll thread holds the socket inside its poll() until it wakes to the removal, and a
// close alone ends the listening only then: a client connecting in between was taken by the
// system and then reset. Shutting the socket down first refuses it at once.
void StopListening(int fd) {
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace

TServerSocket::TServerSocket() = default;

TServerSocket::~TServerSocket() {
    *alive_ = false;
    for (auto& connection : connections_)
        RetireConnection(std::move(connection));
    connections_.clear();
    if (fd_ >= 0) {
        SocketPoller::Get().Remove(watch_);
        StopListening(fd_);
    }
}

bool TServerSocket::Open(int* error) {
    if (fd_ >= 0) return true;
    auto fail = [&](int code, int fd) {
        if (error) *error = code;
        if (fd >= 0) ::close(fd);
        return false;
    };
    sockaddr_in at{};
    at.sin_family = AF_INET;
    if (Port < 0 || Port > 65535) return fail(EINVAL, -1);
    at.sin_port = htons(static_cast<std::uint16_t>(Port));
    if (::inet_pton(AF_INET, BindAddress.c_str(), &at.sin_addr) != 1) return fail(EINVAL, -1);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(errno, -1);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) return fail(errno, fd);
    if (::listen(fd, 8) != 0) return fail(errno, fd);
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
    listeningPort_ = ntohs(bound.sin_port);
    fd_ = fd;
    watch_ = SocketPoller::Get().Add(fd_, [this](short) { OnAcceptReady(); });
    SocketPoller::Get().Arm(watch_, POLLIN);
    if (OnListen) OnListen(*this);
    return true;
}

void TServerSocket::Close() {
    const std::shared_ptr<bool> alive = alive_;
    // Each end is reported, as the framework does when its server socket is switched off.
    while (!connections_.empty()) {
        SocketConnection& connection = *connections_.front();
        if (!connection.Connected()) {
            Drop(connection);
            continue;
        }
        connection.Close(); // its onDisconnect drops it from the list
        if (!*alive) return;
    }
    if (fd_ >= 0) {
        SocketPoller::Get().Remove(watch_);
        StopListening(fd_);
        fd_ = -1;
    }
    listeningPort_ = 0;
}

SocketConnection* TServerSocket::Connection(int index) const {
    if (index < 0 || index >= ActiveConnections()) return nullptr;
    return connections_[static_cast<std::size_t>(index)].get();
}

void TServerSocket::Drop(SocketConnection& connection) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const auto& held) { return held.get() == &connection; });
    if (it == connections_.end()) return;
    std::unique_ptr<SocketConnection> gone = std::move(*it);
    connections_.erase(it);
    RetireConnection(std::move(gone));
}

void TServerSocket::OnAcceptReady() {
    if (fd_ < 0) return;
    const std::shared_ptr<bool> alive = alive_;
    for (;;) {
        sockaddr_in peer{};
        socklen_t peerLen = sizeof peer;
        const int fd =
            ::accept4(fd_, reinterpret_cast<sockaddr*>(&peer), &peerLen, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        // Small answered frames go out at once on accepted connections too.
        const int noDelay = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        if (AcceptFrom) {
            int port = 0;
            const std::string address = peer.sin_family == AF_INET ? Ipv4Text(&peer, &port) : std::string();
            if (!AcceptFrom(*this, address)) {
                ::close(fd);
                if (OnRefused) OnRefused(*this, address, port);
                if (!*alive || fd_ < 0) return;
                continue;
            }
        }
        SocketConnection::Events events;
        events.onRead = [this](SocketConnection& c) {
            if (OnClientRead) OnClientRead(*this, c);
        };
        events.onDisconnect = [this](SocketConnection& c) {
            const std::shared_ptr<bool> live = alive_;
            if (OnClientDisconnect) OnClientDisconnect(*this, c);
            if (*live) Drop(c);
        };
        events.onError = [this](SocketConnection& c, SocketErrorKind kind, int& code) {
            const std::shared_ptr<bool> live = alive_;
            if (OnClientError) OnClientError(*this, c, kind, code);
            if (*live) Drop(c);
        };
        connections_.push_back(std::make_unique<SocketConnection>(fd, std::move(events)));
        SocketConnection& connection = *connections_.back();
        if (OnGetSocket) OnGetSocket(*this, connection);
        if (!*alive || fd_ < 0) return;
        if (OnAccept) OnAccept(*this, connection);
        if (!*alive || fd_ < 0) return;
        if (OnClientConnect) OnClientConnect(*this, connection);
        if (!*alive || fd_ < 0) return;
    }
    SocketPoller::Get().Arm(watch_, POLLIN);
}

} // namespace io
