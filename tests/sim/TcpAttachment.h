#pragma once
// The simulated device as a TCP server: it listens on one address (the loopback address unless
// told otherwise) and serves one program connection at a time; a new connection replaces the
// old one and starts a new link session.
#include "Attachment.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace sim {

class TcpAttachment : public Attachment {
public:
    /// Port 0 takes a free port; Port() tells which.
    TcpAttachment(SimDevice& device, std::string bindAddress = "127.0.0.1", std::uint16_t port = 0);
    ~TcpAttachment() override;

    bool Listen(std::string* error = nullptr);
    std::uint16_t Port() const { return port_; }
    bool ClientConnected() const { return client_.load() >= 0; }
    int Connections() const { return connections_.load(); }
    /// Closes the current connection, as a device that hangs up.
    void HangUp();
    /// Closes the current connection with a reset, as a line that breaks: the program's next
    /// read fails rather than ends.
    void Reset();
    /// Hangs up and takes no connection any more, as a device that has gone.
    void Unplug();

protected:
    int DataFd() const override { return client_.load(); }
    int ListenFd() const override { return listen_; }
    void OnListenReady() override;
    void OnDataGone() override;
    void OnWake() override;

private:
    void CloseClient();

    std::string address_;
    std::uint16_t port_;
    int listen_ = -1;
    std::atomic<int> client_{-1};
    std::atomic<int> connections_{0};
    std::atomic<bool> hangUp_{false};
    std::atomic<bool> reset_{false};
    std::atomic<bool> unplug_{false};
};

} // namespace sim
