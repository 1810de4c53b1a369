/*
 * Serves the simulated device to one TCP client at a time over IPv4. Listen() opens the socket and
 * starts the pump, whose callbacks accept clients, drop them and handle wake-ups. HangUp(),
 * Reset() and Unplug() only set an atomic flag and poke; OnWake() does the closing.
 */
#include "TcpAttachment.h"

#include "SimDevice.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

TcpAttachment::TcpAttachment(SimDevice& device, std::string bindAddress, std::uint16_t port)
    : Attachment(device), address_(std::move(bindAddress)), port_(port) {}

TcpAttachment::~TcpAttachment() {
    Stop();
    CloseClient();
    if (listen_ >= 0) ::close(listen_);
}

bool TcpAttachment::Listen(std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port_);
    if (::inet_pton(AF_INET, address_.c_str(), &addr.sin_addr) != 1) {
        if (error) *error = "not an IPv4 address: " + address_;
        return false;
    }
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listen_ < 0) return fail("socket");
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return fail("bind " + address_);
    if (::listen(listen_, 4) != 0) return fail("listen");
    socklen_t len = sizeof addr;
    // Port 0 lets the kernel choose, so the bound port is read back for Port(): 0 might become
    // 49152.
    if (::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return fail("getsockname");
    port_ = ntohs(addr.sin_port);
    return StartPump(error);
}

void TcpAttachment::OnListenReady() {
    // The listening socket is non-blocking, so a client that gave up before this call yields -1
    // instead of a stall.
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The old client is closed only once a new one is accepted, so a failed accept leaves it
    // connected.
    CloseClient();
    client_ = fd;
    ++connections_;
    device_.Connected(PeerClockMs());
}

void TcpAttachment::CloseClient() {
    // The exchange hands the descriptor to exactly one caller, so repeated calls cannot close a
    // reused number.
    const int fd = client_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void TcpAttachment::OnDataGone() {
    CloseClient();
}

void TcpAttachment::HangUp() {
    hangUp_ = true;
    Poke();
}

void TcpAttachment::Reset() {
    reset_ = true;
    Poke();
}

void TcpAttachment::Unplug() {
    unplug_ = true;
    Poke();
}

void TcpAttachment::OnWake() {
    // Every flag is taken, so that a drop noted while a hang-up was pending is not left over.
    const bool hangUp = hangUp_.exchange(false);
    const bool reset = reset_.exchange(false);
    const bool unplug = unplug_.exchange(false);
    const bool dropped = device_.TakeLinkDrop();
    if (reset) {
        // No lingering: the close sends a reset.
        const linger now{1, 0};
        // Must precede CloseClient(), because the linger setting takes effect at close.
        if (const int fd = client_.load(); fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
    if (hangUp || reset || unplug || dropped) CloseClient();
    if (unplug && listen_ >= 0) {
        ::close(listen_);
        // With -1 the destructor does not close the number again.
        listen_ = -1;
    }
}

} // namespace sim
