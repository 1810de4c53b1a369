#pragma once
// The program's side of the stand-in peers' tests, by hand: a loopback client, a listening
// socket the dial program connects to, and reads with a bound on real time.
#include "DeviceIdentity.h"
#include "FrameEncoder.h"
#include "simtests/LinkClient.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace peertest {

using Bytes = std::vector<std::uint8_t>;

/// "00 2a ff" as bytes; blanks are ignored.
inline Bytes Hex(std::string_view text) {
    Bytes out;
    int hi = -1;
    for (char c : text) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) continue;
        if (hi < 0) {
            hi = v;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(hi << 4 | v));
        hi = -1;
    }
    return out;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes Text(std::string_view t) {
    return Bytes(t.begin(), t.end());
}

/// The program's first frame, the user request, and the device's answer to it: its lone ACK
/// and the user string frame.
inline const Bytes kUserRequest{0x02, 0x31, 0x41, 0x72, 0x03};

inline Bytes UserStringAnswer(const sim::DeviceIdentity& id = {}) {
    return Join({Bytes{sim::kAck}, sim::EncodeFrame('1', 'a', sim::UserStringPayload(id), 0xC0)});
}

inline int ConnectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// Writes all bytes; false when the peer has gone (never a SIGPIPE).
inline bool Send(int fd, const Bytes& bytes) {
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

inline bool Write(int fd, std::string_view text) {
    return Send(fd, Text(text));
}

/// Reads until `needle` has arrived (or `boundMs` passed, or the peer closed); returns all
/// that came, so that a test can also see what arrived around it.
inline std::string ReadUntil(int fd, std::string_view needle, int boundMs = 5000) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (got.find(needle) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

/// True when the peer closes the connection within `boundMs` (bytes before the end are read
/// and dropped).
inline bool ClosedByPeer(int fd, int boundMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return true;
    }
}

/// A listening socket on a free loopback port, as the program opens one for the dial program.
class LocalListener {
public:
    LocalListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~LocalListener() { ::close(fd_); }
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    std::uint16_t Port() const { return port_; }
    /// The next connection, or -1 when none came within `boundMs`.
    int Accept(int boundMs = 5000) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, boundMs) <= 0) return -1;
        return ::accept(fd_, nullptr, nullptr);
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

/// Closes a descriptor when the test ends, however it ends.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
        return *this;
    }
    operator int() const { return fd_; }

private:
    int fd_;
};

/// A connection read as text and bytes alike: what arrived beyond what a read asked for stays
/// for the next read, so replies that come together in one chunk are taken one by one.
class Conn {
public:
    Conn() = default;
    Conn& operator=(int fd) {
        fd_ = fd;
        buf_.clear();
        return *this;
    }
    operator int() const { return fd_; }

    /// The text up to and including `needle`; all that came (and nothing is kept) when it did
    /// not come within the bound.
    std::string Until(std::string_view needle, int boundMs = 5000) {
        auto at = buf_.find(needle);
        if (at == std::string::npos) {
            buf_ += ReadUntil(fd_, needle, boundMs);
            at = buf_.find(needle);
        }
        std::string out;
        if (at == std::string::npos) {
            out.swap(buf_);
            return out;
        }
        out = buf_.substr(0, at + needle.size());
        buf_.erase(0, at + needle.size());
        return out;
    }
    /// Exactly `n` bytes, or fewer when they did not come within the bound.
    Bytes Read(std::size_t n, int boundMs = 5000) {
        const std::size_t have = std::min(n, buf_.size());
        Bytes out(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(have));
        buf_.erase(0, have);
        if (out.size() < n) {
            const Bytes more = simtest::ReadBytes(fd_, n - out.size(), boundMs);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
    bool Quiet(int ms) { return buf_.empty() && simtest::QuietFor(fd_, ms); }
    bool Closed(int boundMs = 5000) {
        buf_.clear();
        return ClosedByPeer(fd_, boundMs);
    }

private:
    Fd fd_;
    std::string buf_;
};

} // namespace peertest
