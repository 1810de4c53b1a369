/*
 * Moves bytes between one connected TCP socket and two buffers, and tells the owner of data,
 * errors and closings through its callbacks. The constructor adds a poller watch and arms it; when
 * the socket is ready, OnReady runs on the UI thread, reads into rx_, flushes tx_, calls the
 * handlers and arms the watch again. A watch fires once, so a path that keeps the socket open has
 * to end in Arm. Closing sets fd_ to -1 and drops unsent bytes, while rx_ can still be taken.
 */
#include "io/SocketConnection.h"

#include "io/SocketPoller.h"
#include "rtl/EventLoop.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace io {

std::string Ipv4Text(const void* sockaddrIn, int* port) {
    const auto* in = static_cast<const sockaddr_in*>(sockaddrIn);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    // The port is kept in network byte order: the bytes 0x1F 0x90 give 8080 on any host.
    if (port) *port = ntohs(in->sin_port);
    return text;
}

void RetireConnection(std::unique_ptr<SocketConnection> connection) {
    if (!connection) return;
    connection->Abandon();
    SocketConnection* dying = connection.release();
    auto remove = [dying] { delete dying; };
    // The same deletion serves whether the loop runs the task or drops it, so the object is freed
    // either way.
    rtl::EventLoop::Get().Post(remove, remove);
}

SocketConnection::SocketConnection(int fd, Events events) : fd_(fd), events_(std::move(events)) {
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &len) == 0 && peer.sin_family == AF_INET)
        remoteAddress_ = Ipv4Text(&peer, &remotePort_);
    watch_ = SocketPoller::Get().Add(fd_, [this](short revents) { OnReady(revents); });
    Arm();
}

SocketConnection::~SocketConnection() {
    *alive_ = false;
    CloseFd();
}

std::vector<std::uint8_t> SocketConnection::ReceiveAll() {
    std::vector<std::uint8_t> out;
    out.swap(rx_);
    return out;
}

long SocketConnection::SendBuf(const std::uint8_t* data, std::size_t n) {
    if (fd_ < 0) return -1;
    if (!data || n == 0) return 0;
    tx_.insert(tx_.end(), data, data + n);
    // A failure shows in the next poll as the connection's error, as the network reports it:
    // the caller may not expect its own event handlers to run inside its send.
    int error = 0;
    Flush(error);
    Arm();
    return static_cast<long>(n);
}

bool SocketConnection::Flush(int& error) {
    std::size_t done = 0;
    bool ok = true;
    while (done < tx_.size()) {
        // With MSG_NOSIGNAL a peer that is gone gives EPIPE here instead of a SIGPIPE that would
        // end the process.
        const ssize_t n = ::send(fd_, tx_.data() + done, tx_.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        error = errno;
        ok = false;
        break;
    }
    // Only what the kernel took is removed: of 10000 bytes with 6000 taken before EAGAIN, the last
    // 4000 stay, and Arm then asks for POLLOUT.
    tx_.erase(tx_.begin(), tx_.begin() + static_cast<std::ptrdiff_t>(done));
    return ok;
}

bool SocketConnection::SetNoDelay() {
    const int yes = 1;
    return fd_ >= 0 && ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes) == 0;
}

void SocketConnection::Arm() {
    if (fd_ < 0) return;
    // POLLOUT is asked for only while bytes wait; an idle socket is nearly always writable and
    // would fire again and again.
    SocketPoller::Get().Arm(watch_, static_cast<short>(POLLIN | (tx_.empty() ? 0 : POLLOUT)));
}

void SocketConnection::CloseFd() {
    if (fd_ < 0) return;
    // The watch goes before the descriptor is closed, as the system may give the same number to a
    // new socket at once.
    SocketPoller::Get().Remove(watch_);
    ::close(fd_);
    fd_ = -1;
    tx_.clear();
}

void SocketConnection::Close() {
    if (fd_ < 0) return;
    CloseFd();
    if (events_.onDisconnect) events_.onDisconnect(*this);
}

void SocketConnection::OnReady(short revents) {
    if (fd_ < 0) return;
    // This copy outlives the object, so the flag its destructor clears can still be read after a
    // handler returns.
    const std::shared_ptr<bool> alive = alive_;
    bool peerClosed = false;
    int readError = 0;
    if (revents & (POLLIN | POLLHUP | POLLERR)) {
        std::uint8_t buffer[8192];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                rx_.insert(rx_.end(), buffer, buffer + n);
                continue;
            }
            if (n == 0)
                peerClosed = true;
            else if (errno == EINTR)
                continue;
            else if (errno != EAGAIN && errno != EWOULDBLOCK)
                readError = errno;
            break;
        }
    }
    int sendError = 0;
    if (!readError && !peerClosed && !tx_.empty()) Flush(sendError);

    // Handlers may close or delete this object: nothing of it is touched once one returned
    // and it is gone.
    if (!rx_.empty() && events_.onRead) {
        // Bytes that came together with the peer's close or an error are handed over first, while
        // the connection still counts as connected.
        events_.onRead(*this);
        if (!*alive || fd_ < 0) return;
    }
    if (readError || sendError) {
        // Closed before the handler runs, so that it finds Connected() false.
        CloseFd();
        int code = readError ? readError : sendError;
        if (events_.onError)
            events_.onError(*this, readError ? SocketErrorKind::Receive : SocketErrorKind::Send, code);
        return;
    }
    if (peerClosed) {
        CloseFd();
        if (events_.onDisconnect) events_.onDisconnect(*this);
        return;
    }
    Arm();
}

} // namespace io
