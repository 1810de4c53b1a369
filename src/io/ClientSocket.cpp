/*
 * Takes one TCP connection at a time through lookup and connect, then hands the descriptor to a
 * SocketConnection and passes its events on. A dotted address and a lookup on a detached thread
 * both lead to StartConnect, after which the poller calls OnConnectReady. Calls posted to the
 * event loop carry a weak reference to alive_ and the value of attempt_, so they do nothing once
 * the object is gone or Reset has run. After OnLookup and OnConnecting state_ is tested again,
 * since a handler may call Close.
 */
#include "io/ClientSocket.h"

#include "io/SocketPoller.h"
#include "rtl/ClockParty.h"
#include "rtl/EventLoop.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace io {

TClientSocket::TClientSocket() = default;

TClientSocket::~TClientSocket() {
    *alive_ = false;
    Reset();
}

// Goes to Idle from whatever state without an event; counting attempt_ up makes lookups and
// failures still in the event loop's queue stale.
void TClientSocket::Reset() {
    ++*attempt_;
    if (fd_ >= 0) {
        // The watch goes before the close, because the system may give the same descriptor number
        // to the next file opened.
        SocketPoller::Get().Remove(watch_);
        ::close(fd_);
        fd_ = -1;
    }
    RetireConnection(std::move(connection_));
    state_ = State::Idle;
}

// Until the posted call runs state_ is left alone, so Active() stays true and a second Open does
// nothing; a Close meanwhile drops the failure.
void TClientSocket::PostFailure(SocketErrorKind kind, int code) {
    std::weak_ptr<bool> alive = alive_;
    const int attempt = *attempt_;
    rtl::EventLoop::Get().Post([this, alive, attempt, kind, code] {
        auto live = alive.lock();
        if (!live || !*live || *attempt_ != attempt) return;
        Fail(kind, code);
    });
}

void TClientSocket::Fail(SocketErrorKind kind, int code) {
    // Reset comes first, so that the handler finds the socket idle and may call Open again.
    Reset();
    int reported = code;
    if (OnError) OnError(*this, kind, reported);
}

void TClientSocket::Open() {
    if (Active()) return;
    // The port is later cut to 16 bits, where 70000 would become 4464, so a value outside 1 to
    // 65535 fails here with EINVAL.
    if (Port <= 0 || Port > 65535) {
        state_ = State::Connecting;
        PostFailure(SocketErrorKind::Connect, EINVAL);
        return;
    }
    if (!Address.empty()) {
        in_addr addr{};
        state_ = State::Connecting;
        if (::inet_pton(AF_INET, Address.c_str(), &addr) != 1) {
            PostFailure(SocketErrorKind::Lookup, EINVAL);
            return;
        }
        if (OnConnecting) OnConnecting(*this);
        if (state_ != State::Connecting) return; // closed by the handler
        StartConnect(addr.s_addr);
        return;
    }
    state_ = State::Lookup;
    if (OnLookup) OnLookup(*this);
    if (state_ != State::Lookup) return;
    // Name lookups block; one runs on a thread of its own and posts its answer, which is
    // dropped when the socket was closed or opened again meanwhile.
    std::weak_ptr<bool> alive = alive_;
    const int attempt = *attempt_;
    // A party of a test's virtual clock until its answer is posted.
    auto lookup = std::make_shared<rtl::ClockParty>("a name lookup");
    std::thread([this, alive, attempt, host = Host, lookup] {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
        std::uint32_t address = 0;
        // The hints ask for IPv4 only, which the cast relies on; of several addresses the first is
        // taken.
        if (rc == 0 && found) address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
        if (found) ::freeaddrinfo(found);
        rtl::EventLoop::Get().Post([this, alive, attempt, rc, address] {
            auto live = alive.lock();
            if (!live || !*live || *attempt_ != attempt || state_ != State::Lookup) return;
            if (rc != 0) {
                Fail(SocketErrorKind::Lookup, rc);
                return;
            }
            state_ = State::Connecting;
            if (OnConnecting) OnConnecting(*this);
            if (state_ != State::Connecting) return;
            StartConnect(address);
        });
    }).detach();
}

void TClientSocket::StartConnect(std::uint32_t addressBe) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        PostFailure(SocketErrorKind::Connect, errno);
        return;
    }
    // Every frame is small and answered: it goes out at once, never held back for the peer's
    // delayed acknowledgement.
    const int noDelay = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(Port));
    to.sin_addr.s_addr = addressBe;
    // The watch is added before connect is tried, because Reset removes watch_ whenever fd_ is
    // open.
    watch_ = SocketPoller::Get().Add(fd_, [this](short) { OnConnectReady(); });
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        PostFailure(SocketErrorKind::Connect, errno);
        return;
    }
    // Also a connect that completed at once is reported from the poll, after Open returned.
    SocketPoller::Get().Arm(watch_, POLLOUT);
}

void TClientSocket::OnConnectReady() {
    if (state_ != State::Connecting || fd_ < 0) return;
    int error = 0;
    socklen_t len = sizeof error;
    // Readiness only says that the attempt has ended; SO_ERROR tells how, with 0 for success.
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    if (error != 0) {
        Fail(SocketErrorKind::Connect, error);
        return;
    }
    // The descriptor changes owner: without its watch removed and fd_ cleared, a later Reset would
    // close what the connection now holds.
    SocketPoller::Get().Remove(watch_);
    const int fd = fd_;
    fd_ = -1;
    SocketConnection::Events events;
    events.onRead = [this](SocketConnection&) {
        if (OnRead) OnRead(*this);
    };
    events.onDisconnect = [this](SocketConnection&) {
        state_ = State::Idle;
        if (OnDisconnect) OnDisconnect(*this);
    };
    events.onError = [this](SocketConnection&, SocketErrorKind kind, int& code) {
        state_ = State::Idle;
        if (OnError) OnError(*this, kind, code);
    };
    RetireConnection(std::move(connection_));
    connection_ = std::make_unique<SocketConnection>(fd, std::move(events));
    state_ = State::Connected;
    if (OnConnect) OnConnect(*this);
}

void TClientSocket::Close() {
    if (state_ == State::Connected && connection_) {
        // The connection reports the end through OnDisconnect, as a local close does.
        state_ = State::Idle;
        ++*attempt_;
        connection_->Close();
        return;
    }
    Reset();
}

std::string TClientSocket::RemoteAddress() const {
    return state_ == State::Connected && connection_ ? connection_->RemoteAddress() : std::string();
}

std::vector<std::uint8_t> TClientSocket::ReceiveAll() {
    // Only the pointer is tested, not the state: a connection that has ended is kept until Reset
    // or the next successful connect, so it can still be asked for its bytes.
    if (!connection_) return {};
    return connection_->ReceiveAll();
}

long TClientSocket::SendBuf(const std::uint8_t* data, std::size_t n) {
    if (state_ != State::Connected || !connection_) return -1;
    return connection_->SendBuf(data, n);
}

} // namespace io
