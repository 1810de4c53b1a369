#pragma once
// The link object of the TCP way (link type 3) and of the central server (link type 5): a
// client socket to the device or server, a listener for devices that call in (service-centre
// server mode) and a listener for external software. Received bytes reach the owner window as
// WM_LINK_DATA (WM_EXTSW_DATA from the external software), sent while the bytes are alive.
//
// The listeners bind the address a setting names: [System] TCPBindAdr (default every
// interface: taking devices from the network is the service-centre listener's job) and
// [System] TCPGMABindAdr (default the loopback address: what the external software sends is
// passed on to the central server unchecked, so by default only programs on this computer
// may reach it).
#include "io/ClientSocket.h"
#include "io/ServerSocket.h"
#include "link/SecretMask.h"
#include "rtl/WinTypes.h"

#include <cstdint>
#include <string>

class Cfg_Daten_Fkt;
namespace devlink {
class LinkHost;
}

class TFormTCPPort {
public:
    /// `address` is "host:port" or "a.b.c.d:port" (port 23 when its text is no number);
    /// `moduleKey` is not used.
    TFormTCPPort(Cfg_Daten_Fkt* engine, const std::string& address, const std::string& moduleKey, HWND owner,
                 devlink::LinkHost& host);
    /// Closes every socket without further messages.
    ~TFormTCPPort();
    TFormTCPPort(const TFormTCPPort&) = delete;
    TFormTCPPort& operator=(const TFormTCPPort&) = delete;

    /// To the device or server: the first device that called in (server mode) or the client.
    void Write(const std::uint8_t* p, std::uint32_t n);
    /// To the first connection of the external software.
    void WriteExtSoftware(const std::uint8_t* p, std::uint32_t n);
    /// The engine's disconnect: the device listener off and on again when it was listening
    /// (so the device that called in is let go and the next one can call), the client closed.
    void DisconnectSockets();

    io::TClientSocket ClSocketTCPTerm;
    io::TServerSocket ServerSocket;
    io::TServerSocket ServerSocketGMA;

    /// MsgTCPConnect, MsgTCPDisconnect, MsgServerSearch, MsgServerRecog, MsgTcpError.
    std::string Texts[10];
    /// One automatic reconnect is left (service-centre client mode).
    int ReconnectOnce = 0;
    /// Length of the last chunk from the external software.
    std::uint32_t ExtDataLength = 0;
    /// MsgTCPDisconnect was shown.
    bool DisconnectShown = false;
    /// The link carries central-server messages (link type 5): their bytes are traced by the
    /// engine, which knows which of them are secret, so this link traces only their count.
    bool ServerFraming = false;

    // Event handlers of the sockets.
    void ClSocketTCPTermLookup(io::TClientSocket& socket);
    void ClSocketTCPTermConnecting(io::TClientSocket& socket);
    void ClSocketTCPTermConnect(io::TClientSocket& socket);
    void ClSocketTCPTermRead(io::TClientSocket& socket);
    void ClSocketTCPTermDisconnect(io::TClientSocket& socket);
    void ClSocketTCPTermError(io::TClientSocket& socket, io::SocketErrorKind kind, int& code);
    void ServerSocketClientConnect(io::TServerSocket& server, io::SocketConnection& client);
    void ServerSocketClientRead(io::TServerSocket& server, io::SocketConnection& client);
    void ServerSocketClientDisconnect(io::TServerSocket& server, io::SocketConnection& client);
    void ServerSocketClientError(io::TServerSocket& server, io::SocketConnection& client,
                                 io::SocketErrorKind kind, int& code);
    void ServerSocketGMAClientConnect(io::TServerSocket& server, io::SocketConnection& client);
    void ServerSocketGMAClientRead(io::TServerSocket& server, io::SocketConnection& client);
    void ServerSocketGMAClientDisconnect(io::TServerSocket& server, io::SocketConnection& client);
    void ServerSocketGMAClientError(io::TServerSocket& server, io::SocketConnection& client,
                                    io::SocketErrorKind kind, int& code);

    enum TextIdx { MsgTCPConnect, MsgTCPDisconnect, MsgServerSearch, MsgServerRecog, MsgTcpError };
    /// The console's next echo of its password is masked in the receive trace.
    void ExpectEcho(const std::string& secret) { rxMasker_.ExpectEcho(secret); }

private:
    bool ServerModeActive() const;
    void Send(UINT msg, WPARAM wParam, LPARAM lParam = 0);
    void ShowDisconnectOnce();
    /// `shown` with what the socket error means and what to check.
    std::string ErrorLine(const std::string& shown, io::SocketErrorKind kind, int code) const;
    void Listen(io::TServerSocket& server, const char* name);
    void TraceReceived(const std::vector<std::uint8_t>& data);

    Cfg_Daten_Fkt* engine_;
    HWND owner_;
    devlink::LinkHost& host_;
    devlink::SecretMasker rxMasker_;
    devlink::SecretMasker extMasker_;
};
