#pragma once
// One connected, non-blocking TCP stream: the client socket's connection and each connection
// a server socket accepted. Events run on the UI thread. Received bytes are read as they come
// and kept until the owner takes them; bytes to send that the network does not take at once
// are kept and sent as it can (never dropped, unlike a plain non-blocking send).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace io {

/// What failed, as the framework's socket error events name it.
enum class SocketErrorKind { General, Send, Receive, Connect, Disconnect, Accept, Lookup };

class SocketConnection {
public:
    struct Events {
        /// Bytes arrived; ReceiveAll() takes them.
        std::function<void(SocketConnection&)> onRead;
        /// The peer closed, or Close() ended a connection that was up.
        std::function<void(SocketConnection&)> onDisconnect;
        /// The connection failed and is closed; `code` is errno's value.
        std::function<void(SocketConnection&, SocketErrorKind, int& code)> onError;
    };

    /// Takes a connected socket.
    SocketConnection(int fd, Events events);
    /// Closes without events.
    ~SocketConnection();
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    std::size_t ReceiveLength() const { return rx_.size(); }
    /// Takes every byte received so far.
    std::vector<std::uint8_t> ReceiveAll();
    /// Sends or keeps the bytes for sending; n, or -1 when the connection is not up.
    long SendBuf(const std::uint8_t* data, std::size_t n);
    /// Bytes kept for sending.
    std::size_t SendPending() const { return tx_.size(); }
    /// Ends the connection; onDisconnect follows when it was up.
    void Close();
    /// Ends the connection without events.
    void Abandon() { CloseFd(); }
    std::string RemoteAddress() const { return remoteAddress_; }
    /// Small writes go out at once (TCP_NODELAY); false when the system refused.
    bool SetNoDelay();
    int RemotePort() const { return remotePort_; }

private:
    void OnReady(short revents);
    void Arm();
    void CloseFd();
    bool Flush(int& error);

    int fd_;
    Events events_;
    std::uint64_t watch_ = 0;
    std::vector<std::uint8_t> rx_;
    std::vector<std::uint8_t> tx_;
    std::string remoteAddress_;
    int remotePort_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Deletes the connection when the loop runs next (its own event handler may be on the stack),
/// closed at once and without events.
void RetireConnection(std::unique_ptr<SocketConnection> connection);

/// "a.b.c.d" and the port of an IPv4 socket address given as sockaddr_in bytes.
std::string Ipv4Text(const void* sockaddrIn, int* port = nullptr);

} // namespace io
