#pragma once
// Plain blocking sockets on 127.0.0.1 for the TCP tests: a listener the link connects to, and
// a client that calls the link's listeners. Independent of the socket layer under test.
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace linktest {

class LoopbackSocket {
public:
    LoopbackSocket() = default;
    explicit LoopbackSocket(int fd) : fd_(fd) {}
    LoopbackSocket(LoopbackSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    LoopbackSocket& operator=(LoopbackSocket&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~LoopbackSocket() { Close(); }

    /// A listener on 127.0.0.1 with a port of the system's choice.
    static LoopbackSocket Listen(int& port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
        ::listen(fd, 4);
        socklen_t len = sizeof at;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len);
        port = ntohs(at.sin_port);
        return LoopbackSocket(fd);
    }
    /// A port on 127.0.0.1 where nobody listens.
    static int FreePort() {
        int port = 0;
        LoopbackSocket probe = Listen(port);
        return port;
    }
    static LoopbackSocket Connect(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd);
            return LoopbackSocket();
        }
        return LoopbackSocket(fd);
    }

    bool Ok() const { return fd_ >= 0; }
    /// The next connection, or an empty socket after `ms`.
    LoopbackSocket Accept(int ms = 2000) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return LoopbackSocket();
        return LoopbackSocket(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
    }
    void Send(const std::vector<std::uint8_t>& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    /// Reads until `count` bytes came, the peer closed or `ms` passed.
    std::vector<std::uint8_t> Receive(std::size_t count, int ms = 2000) const {
        std::vector<std::uint8_t> out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            std::uint8_t buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.insert(out.end(), buf, buf + n);
        }
        return out;
    }
    /// The peer closed the connection within `ms` (nothing was sent before).
    bool PeerClosed(int ms = 2000) const {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        std::uint8_t b = 0;
        return ::recv(fd_, &b, 1, 0) == 0;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

} // namespace linktest
