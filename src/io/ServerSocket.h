#pragma once
// A non-blocking TCP listening socket in the manner of the framework's server socket
// component: it listens on BindAddress and Port, accepts connections and reports them and
// their data through events on the UI thread.
#include "io/SocketConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace io {

class TServerSocket {
public:
    TServerSocket();
    /// Closes the listener and every connection without events.
    ~TServerSocket();
    TServerSocket(const TServerSocket&) = delete;
    TServerSocket& operator=(const TServerSocket&) = delete;

    /// The local IPv4 address to listen on ("0.0.0.0" every interface).
    std::string BindAddress = "0.0.0.0";
    /// 0 lets the system choose (ListeningPort() tells which).
    int Port = 0;

    /// Starts listening; false (errno's value in `error`) when the address or port is refused.
    bool Open(int* error = nullptr);
    /// Ends every connection (OnClientDisconnect for each) and the listener.
    void Close();
    bool Active() const { return fd_ >= 0; }
    int ListeningPort() const { return listeningPort_; }

    int ActiveConnections() const { return static_cast<int>(connections_.size()); }
    /// The i-th open connection in the order they came, or nullptr.
    SocketConnection* Connection(int index) const;

    /// When set, a connection whose peer address (dotted IPv4) it refuses is closed at once,
    /// without any of the events below; OnRefused then tells who it was.
    std::function<bool(TServerSocket&, const std::string& address)> AcceptFrom;
    std::function<void(TServerSocket&, const std::string& address, int port)> OnRefused;

    std::function<void(TServerSocket&)> OnListen;
    /// A connection came in: get socket, accept, client connect, in this order.
    std::function<void(TServerSocket&, SocketConnection&)> OnGetSocket;
    std::function<void(TServerSocket&, SocketConnection&)> OnAccept;
    std::function<void(TServerSocket&, SocketConnection&)> OnClientConnect;
    std::function<void(TServerSocket&, SocketConnection&)> OnClientRead;
    std::function<void(TServerSocket&, SocketConnection&)> OnClientDisconnect;
    /// The connection is closed already; `code` is errno's value.
    std::function<void(TServerSocket&, SocketConnection&, SocketErrorKind, int& code)> OnClientError;

private:
    void OnAcceptReady();
    void Drop(SocketConnection& connection);

    int fd_ = -1;
    int listeningPort_ = 0;
    std::uint64_t watch_ = 0;
    std::vector<std::unique_ptr<SocketConnection>> connections_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace io
