#pragma once
// A non-blocking TCP client socket in the manner of the framework's client socket component:
// set Address (dotted IPv4) or Host (a name to look up) and Port, Open(), and the events
// follow on the UI thread: OnLookup, OnConnecting, OnConnect, OnRead, OnDisconnect, OnError.
#include "io/SocketConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace io {

class TClientSocket {
public:
    TClientSocket();
    /// Closes without events.
    ~TClientSocket();
    TClientSocket(const TClientSocket&) = delete;
    TClientSocket& operator=(const TClientSocket&) = delete;

    /// Dotted IPv4 address; when empty, Host is looked up.
    std::string Address;
    std::string Host;
    int Port = 0;

    /// Starts the lookup or the connect; failures come as OnError after Open returned.
    void Open();
    /// Ends a lookup, a connect or the connection; OnDisconnect follows when it was up.
    void Close();
    /// From Open until Close or until the connection failed or ended.
    bool Active() const { return state_ != State::Idle; }
    bool Connected() const { return state_ == State::Connected; }
    /// The peer's dotted IPv4 address while connected, else "".
    std::string RemoteAddress() const;

    /// Takes every byte received so far.
    std::vector<std::uint8_t> ReceiveAll();
    /// n, or -1 when not connected.
    long SendBuf(const std::uint8_t* data, std::size_t n);

    std::function<void(TClientSocket&)> OnLookup;
    std::function<void(TClientSocket&)> OnConnecting;
    std::function<void(TClientSocket&)> OnConnect;
    std::function<void(TClientSocket&)> OnRead;
    std::function<void(TClientSocket&)> OnDisconnect;
    /// `code` is errno's value (or a resolver code for Lookup); the socket is closed already.
    std::function<void(TClientSocket&, SocketErrorKind, int& code)> OnError;

private:
    enum class State { Idle, Lookup, Connecting, Connected };
    void StartConnect(std::uint32_t addressBe);
    void OnConnectReady();
    void Fail(SocketErrorKind kind, int code);
    void PostFailure(SocketErrorKind kind, int code);
    void Reset();

    State state_ = State::Idle;
    int fd_ = -1;
    std::uint64_t watch_ = 0;
    std::unique_ptr<SocketConnection> connection_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<int> attempt_ = std::make_shared<int>(0); // tells stale lookups apart
};

} // namespace io
