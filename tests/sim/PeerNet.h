#pragma once
// TCP on a peer's loop: a listening socket, one buffered connection, and a connect that does
// not block. Every call belongs to the loop's thread (or comes before the loop starts).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class PeerLoop;

class PeerListener {
public:
    explicit PeerListener(PeerLoop& loop) : loop_(loop) {}
    ~PeerListener();
    PeerListener(const PeerListener&) = delete;
    PeerListener& operator=(const PeerListener&) = delete;

    /// Binds an IPv4 address and listens; port 0 takes a free port (Port() tells which).
    /// `onAccept` gets each accepted socket, non-blocking, with TCP no-delay set.
    bool Listen(const std::string& address, std::uint16_t port, std::function<void(int)> onAccept,
                std::string* error = nullptr);
    void Close();
    bool Listening() const { return fd_ >= 0; }
    std::uint16_t Port() const { return port_; }

private:
    PeerLoop& loop_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

/// One connection. Bytes to send are queued and written as the socket takes them; bytes read
/// go to `onData`, the peer's close or a socket error to `onClosed` (once). Either handler may
/// destroy the stream.
class PeerStream {
public:
    PeerStream(PeerLoop& loop, int fd, std::function<void(std::span<const std::uint8_t>)> onData,
               std::function<void()> onClosed);
    /// Closes the socket; `onClosed` is not called.
    ~PeerStream();
    PeerStream(const PeerStream&) = delete;
    PeerStream& operator=(const PeerStream&) = delete;

    void Send(std::span<const std::uint8_t> bytes);
    void Send(std::string_view text);
    /// Closes at once, dropping what is queued; `onClosed` is not called.
    void Close();
    /// Closes once the queued bytes are written.
    void CloseWhenSent();
    /// Handles at once what has already arrived, the peer's close included: a connection that
    /// takes this one's place must not overtake it.
    void Drain();
    bool IsOpen() const { return fd_ >= 0; }
    std::size_t Queued() const { return out_.size(); }

private:
    void OnEvents(short revents);
    void Flush();
    void UpdateEvents();
    void Gone();
    /// As Gone, with `onClosed` run on a later turn of the loop, for a write that failed: the
    /// writer (often inside a handler) goes on using the stream.
    void GoneLater();

    PeerLoop& loop_;
    int fd_;
    std::function<void(std::span<const std::uint8_t>)> onData_;
    std::function<void()> onClosed_;
    std::vector<std::uint8_t> out_;
    bool closeWhenSent_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // a later onClosed runs only while it lives
};

/// Starts a connection to address:port and returns the socket being connected (-1 when it
/// failed at once; `done` then runs on the next turn with -1). `done` gets the connected
/// socket, or -1 when the connection failed. CancelConnect drops one that is still pending.
int ConnectTcp(PeerLoop& loop, const std::string& address, std::uint16_t port, std::function<void(int)> done);
void CancelConnect(PeerLoop& loop, int fd);

} // namespace sim
