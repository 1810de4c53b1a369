/*
 * Carries one engine's bytes over TCP, either through a client socket that dials out or, in
 * service-centre server mode, through a listener that a device calls in to. The constructor reads
 * the settings, hooks up the handlers and only then opens the socket the mode asks for, plus a
 * second listener when external software is in use. From then on the socket events drive
 * everything: each handler turns its event into log lines, a text for the user or a message to the
 * owner window. Received chunks live only as long as their handler, so the owner has to finish
 * with them before its message returns. Bytes going out pick their socket by the same mode test
 * the constructor used.
 */
#include "link/Formtcpport.h"

#include "link/LinkHost.h"
#include "rtl/Messages.h"
#include "rtl/SystemError.h"

#include <charconv>
#include <string_view>

namespace {
// The order must match the TextIdx enum in the header, because the constructor stores the text of
// key i in Texts[i].
constexpr std::string_view kPortTextKeys[] = {"MsgTCPConnect", "MsgTCPDisconnect", "MsgServerSearch",
                                              "MsgServerRecog", "MsgTcpError"};

// A number as the settings and the address are read: the whole text, else `fallback`.
int IntOr(std::string_view text, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "4000" gives 4000. "40x" stops before the end, an empty text has no digits and a number too
    // large for int sets ec, so each of these gives the fallback.
    if (text.empty() || ec != std::errc() || ptr != end) return fallback;
    return value;
}

// False with a letter; true when the counts of "." and ":" are 3 and 1, 2 and 2, or 1 and 3.
bool IsNumericIpPortText(std::string_view text) {
    int dots = 0, colons = 0;
    for (char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
        dots += c == '.';
        colons += c == ':';
    }
    return (dots == 3 && colons == 1) || (dots == 2 && colons == 2) || (dots == 1 && colons == 3);
}
} // namespace

std::string TFormTCPPort::ErrorLine(const std::string& shown, io::SocketErrorKind kind, int code) const {
    const rtl::TextOf text = [this](std::string_view section, std::string_view key) {
        return host_.Text(section, key);
    };
    // A name that cannot be resolved carries the resolver's own number, no system error.
    if (kind == io::SocketErrorKind::Lookup) return shown + ": " + text("SystemError", "ELOOKUP");
    // The text lambda lets the helper fetch its wording through the host, so this line follows the
    // same text source as the rest of the link.
    return rtl::WithSystemError(shown, code, text);
}

TFormTCPPort::TFormTCPPort(Cfg_Daten_Fkt* engine, const std::string& address,
                           const std::string& /*moduleKey*/, HWND owner, devlink::LinkHost& host)
    : engine_(engine), owner_(owner), host_(host) {
    for (std::size_t i = 0; i < std::size(kPortTextKeys); ++i)
        Texts[i] = host_.Text(devlink::kTextSection, kPortTextKeys[i]);
    // A setting that is not wholly a number counts as port 0. Ports and bind addresses have to be
    // in place before Listen is called further down.
    ServerSocket.Port = IntOr(host_.Setting("System", "TCPPort", "0"), 0);
    ServerSocket.BindAddress = host_.Setting("System", "TCPBindAdr", "0.0.0.0");
    ServerSocketGMA.Port = IntOr(host_.Setting("System", "TCPGMAPort", "0"), 0);
    ServerSocketGMA.BindAddress = host_.Setting("System", "TCPGMABindAdr", "127.0.0.1");

    // The handlers are set before any socket is opened, so an event raised while opening already
    // finds its handler.
    ClSocketTCPTerm.OnLookup = [this](io::TClientSocket& s) { ClSocketTCPTermLookup(s); };
    ClSocketTCPTerm.OnConnecting = [this](io::TClientSocket& s) { ClSocketTCPTermConnecting(s); };
    ClSocketTCPTerm.OnConnect = [this](io::TClientSocket& s) { ClSocketTCPTermConnect(s); };
    ClSocketTCPTerm.OnRead = [this](io::TClientSocket& s) { ClSocketTCPTermRead(s); };
    ClSocketTCPTerm.OnDisconnect = [this](io::TClientSocket& s) { ClSocketTCPTermDisconnect(s); };
    ClSocketTCPTerm.OnError = [this](io::TClientSocket& s, io::SocketErrorKind k, int& c) {
        ClSocketTCPTermError(s, k, c);
    };

    // The inner lambda takes any arguments, so one helper fits events of different signatures. It
    // keeps only the pointer to the text, which therefore has to be a string literal or something
    // else that outlives the socket.
    auto logOnly = [this](const char* line) { return [this, line](auto&&...) { host_.WriteLog(line); }; };
    ServerSocket.OnListen = logOnly("<-- ServerSocket Listen");
    ServerSocket.OnGetSocket = logOnly("<-- ServerSocket Get Socket");
    ServerSocket.OnAccept = logOnly("<-- ServerSocket Accept");
    ServerSocket.OnClientConnect = [this](io::TServerSocket& s, io::SocketConnection& c) {
        ServerSocketClientConnect(s, c);
    };
    ServerSocket.OnClientRead = [this](io::TServerSocket& s, io::SocketConnection& c) {
        ServerSocketClientRead(s, c);
    };
    ServerSocket.OnClientDisconnect = [this](io::TServerSocket& s, io::SocketConnection& c) {
        ServerSocketClientDisconnect(s, c);
    };
    ServerSocket.OnClientError = [this](io::TServerSocket& s, io::SocketConnection& c, io::SocketErrorKind k,
                                        int& code) { ServerSocketClientError(s, c, k, code); };

    ServerSocketGMA.OnListen = logOnly("<-- ServerSocketGMA Listen");
    ServerSocketGMA.OnGetSocket = logOnly("<-- ServerSocketGMA Get Socket");
    ServerSocketGMA.OnAccept = logOnly("<-- ServerSocketGMA Accept");
    ServerSocketGMA.OnClientConnect = [this](io::TServerSocket& s, io::SocketConnection& c) {
        ServerSocketGMAClientConnect(s, c);
    };
    ServerSocketGMA.OnClientRead = [this](io::TServerSocket& s, io::SocketConnection& c) {
        ServerSocketGMAClientRead(s, c);
    };
    ServerSocketGMA.OnClientDisconnect = [this](io::TServerSocket& s, io::SocketConnection& c) {
        ServerSocketGMAClientDisconnect(s, c);
    };
    ServerSocketGMA.OnClientError = [this](io::TServerSocket& s, io::SocketConnection& c,
                                           io::SocketErrorKind k,
                                           int& code) { ServerSocketGMAClientError(s, c, k, code); };

    // Set before the client opens, so that a failure of the very first connection can already use
    // the one reconnect.
    if (host_.ServiceCenterMode() && !host_.ServerMode()) ReconnectOnce = 1;
    if (ServerModeActive()) {
        Listen(ServerSocket, "<-- ServerSocket Listen Error:");
    } else {
        const std::size_t colon = address.find(':');
        const std::string hostPart = address.substr(0, colon);
        const std::string portPart = colon == std::string::npos ? std::string() : address.substr(colon + 1);
        if (IsNumericIpPortText(address))
            ClSocketTCPTerm.Address = hostPart;
        else
            ClSocketTCPTerm.Host = hostPart;
        // An empty or non-numeric port part gives 23.
        ClSocketTCPTerm.Port = IntOr(portPart, 23);
        ClSocketTCPTerm.Open();
    }
    // Does not depend on the mode: external software can be served beside the client socket as
    // well as beside the device listener.
    if (host_.ExternalSoftware()) Listen(ServerSocketGMA, "<-- ServerSocketGMA Listen Error:");
}

// The sockets' destructors close without events: no message leaves a port being deleted.
TFormTCPPort::~TFormTCPPort() = default;

bool TFormTCPPort::ServerModeActive() const {
    // Both flags are needed; server mode without service-centre mode still works as a client.
    return host_.ServiceCenterMode() && host_.ServerMode();
}

void TFormTCPPort::Listen(io::TServerSocket& server, const char* failLine) {
    int error = 0;
    // A listener that cannot open is only logged. The owner gets no message and the port object
    // goes on without it.
    if (!server.Open(&error)) host_.WriteLog(failLine + std::string(" ") + std::to_string(error));
}

void TFormTCPPort::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The host is told which engine is concerned before the owner handles the message, so the two
    // calls must keep this order.
    host_.SetCurConn(engine_);
    rtl::SendMessage(owner_, msg, wParam, lParam);
}

void TFormTCPPort::ShowDisconnectOnce() {
    if (DisconnectShown) return;
    // An error and the disconnect that may follow it both come here, and the user sees the text
    // once. The flag is set before the text goes out.
    DisconnectShown = true;
    host_.AddVerbInfo(Texts[MsgTCPDisconnect]);
}

void TFormTCPPort::Write(const std::uint8_t* p, std::uint32_t n) {
    if (!p || n == 0) return;
    if (ServerModeActive()) {
        host_.WriteLog("Sende: (ServerSocket)");
        // While no device has called in there is no connection 0, and the bytes are dropped.
        if (io::SocketConnection* device = ServerSocket.Connection(0)) device->SendBuf(p, n);
        return;
    }
    host_.WriteLog("Sende: (ClSocketTCPTerm)");
    ClSocketTCPTerm.SendBuf(p, n);
}

void TFormTCPPort::WriteExtSoftware(const std::uint8_t* p, std::uint32_t n) {
    if (!p || n == 0) return;
    // Dropped in the same way when no external software is connected.
    if (io::SocketConnection* peer = ServerSocketGMA.Connection(0)) peer->SendBuf(p, n);
}

void TFormTCPPort::DisconnectSockets() {
    // A listener that is not active stays closed, so a port in client mode does not start
    // listening here.
    if (ServerSocket.Active()) {
        ServerSocket.Close();
        Listen(ServerSocket, "<-- ServerSocket Listen Error:");
    }
    if (ClSocketTCPTerm.Active()) ClSocketTCPTerm.Close();
}

void TFormTCPPort::TraceReceived(const std::vector<std::uint8_t>& data) {
    const int level = host_.TraceLevel();
    if (level != 9 && level != 10) {
        // The masker is fed even when nothing is traced, so that it keeps its place in the
        // received stream if the level changes later.
        rxMasker_.Follow(data);
        return;
    }
    host_.WriteLog("TCP ReadSize: " + std::to_string(data.size()));
    if (ServerFraming) return;
    const char* hexHeader = level == 9 ? "<-- TCP (ClSocketTCPTerm) Hex " : "";
    // Here the masker gets the chunk through this call instead of through Follow; feeding it both
    // ways would count the bytes twice.
    for (const std::string& line :
         devlink::ByteTraceLines(data, hexHeader, "<-- TCP (ClSocketTCPTerm) ASCII ", &rxMasker_))
        host_.WriteLog(line);
}

void TFormTCPPort::ClSocketTCPTermLookup(io::TClientSocket&) {
    host_.AddVerbInfo(Texts[MsgServerSearch]);
}

void TFormTCPPort::ClSocketTCPTermConnecting(io::TClientSocket&) {
    host_.AddVerbInfo(Texts[MsgServerRecog]);
}

void TFormTCPPort::ClSocketTCPTermConnect(io::TClientSocket&) {
    host_.AddVerbInfo(Texts[MsgTCPConnect]);
    Send(WM_LINK_CONNECTED, 0);
}

void TFormTCPPort::ClSocketTCPTermRead(io::TClientSocket& socket) {
    const std::vector<std::uint8_t> data = socket.ReceiveAll();
    if (data.empty()) return;
    // Traced before the owner sees the chunk, so the trace comes ahead of any reply. A secret
    // announced through ExpectEcho while the owner handles the message applies from the next chunk
    // on.
    TraceReceived(data);
    // The message carries a pointer into the local vector, so the receiver must copy what it wants
    // to keep.
    Send(WM_LINK_DATA, data.size(), reinterpret_cast<LPARAM>(data.data()));
}

void TFormTCPPort::ClSocketTCPTermDisconnect(io::TClientSocket&) {
    // While a callback is pending the owner is not told, and only the disconnect text appears.
    // Otherwise the error goes out, and the abort follows only for a service-centre client that is
    // not to keep its link.
    if (!host_.CallbackPending()) {
        Send(WM_LINK_ERROR, 99);
        if (host_.ServiceCenterMode() && !host_.ServerMode() && !host_.KeepLink()) Send(WM_LINK_ABORT, 99);
    }
    // Uses the object after the messages, so the owner must not delete the port while handling
    // them.
    ShowDisconnectOnce();
}

void TFormTCPPort::ClSocketTCPTermError(io::TClientSocket& socket, io::SocketErrorKind kind, int& code) {
    Send(WM_LINK_ERROR, 99);
    host_.WriteLog("<-- TCP Error Code:" + std::to_string(code));
    host_.AddVerbInfo(ErrorLine(Texts[MsgTcpError] + " Error:" + std::to_string(code), kind, code));
    ShowDisconnectOnce();
    // Cleared only now, because the log line and the shown text above still need the value.
    code = 0; // handled
    if (!host_.ServiceCenterMode() || host_.ServerMode()) return;
    if (ReconnectOnce) {
        // Cleared before reopening, so the retry cannot repeat itself: the first error takes the
        // flag from 1 to 0 and reopens, the second one falls through to the abort.
        ReconnectOnce = 0;
        socket.Close();
        socket.Open();
        return;
    }
    Send(WM_LINK_ABORT, 99);
}

void TFormTCPPort::ServerSocketClientConnect(io::TServerSocket&, io::SocketConnection&) {
    host_.WriteLog("<-- ServerSocketClient Connect");
    host_.AddVerbInfo(Texts[MsgTCPConnect]);
    Send(WM_LINK_CONNECTED, 0);
}

void TFormTCPPort::ServerSocketClientRead(io::TServerSocket&, io::SocketConnection& client) {
    host_.WriteLog("<-- ServerSocketClient Read");
    const std::vector<std::uint8_t> data = client.ReceiveAll();
    if (data.empty()) return;
    // Device bytes in server mode are not traced at any level, but the masker still follows them.
    rxMasker_.Follow(data);
    Send(WM_LINK_DATA, data.size(), reinterpret_cast<LPARAM>(data.data()));
}

void TFormTCPPort::ServerSocketClientDisconnect(io::TServerSocket&, io::SocketConnection&) {
    // Unlike the client's disconnect, this one aborts whatever the callback and keep-link states
    // are.
    Send(WM_LINK_ABORT, 99);
    host_.WriteLog("<-- ServerSocketClient Disconnect");
    ShowDisconnectOnce();
}

void TFormTCPPort::ServerSocketClientError(io::TServerSocket&, io::SocketConnection&, io::SocketErrorKind kind,
                                           int& code) {
    Send(WM_LINK_ERROR, 0);
    host_.WriteLog("<-- TCP Error Code:" + std::to_string(code));
    host_.AddVerbInfo(ErrorLine(Texts[MsgTcpError] + " Error:" + std::to_string(code), kind, code));
    code = 0;
    // There is no reconnect on this side: the device has to call in again, so every connection
    // error ends in an abort.
    Send(WM_LINK_ABORT, 99);
}

void TFormTCPPort::ServerSocketGMAClientConnect(io::TServerSocket&, io::SocketConnection&) {
    host_.WriteLog("<-- ServerSocketGMA Connect");
    // The owner gets no message when external software comes or goes; only the log and the shown
    // text tell of it.
    host_.AddVerbInfo("Ext. Sw -> " + Texts[MsgTCPConnect]);
}

void TFormTCPPort::ServerSocketGMAClientDisconnect(io::TServerSocket&, io::SocketConnection&) {
    host_.WriteLog("<-- ServerSocketGMA Disconnect");
    host_.AddVerbInfo("Ext. Sw -> " + Texts[MsgTCPDisconnect]);
}

void TFormTCPPort::ServerSocketGMAClientRead(io::TServerSocket&, io::SocketConnection& client) {
    host_.WriteLog("<-- ServerSocketGMA Read");
    const std::vector<std::uint8_t> data = client.ReceiveAll();
    if (data.empty()) return;
    // Set before the message goes out, so the length is already current when the owner handles it.
    ExtDataLength = static_cast<std::uint32_t>(data.size());
    const int level = host_.TraceLevel();
    if (level == 7 || level == 9)
        for (const std::string& line : devlink::HexDumpLines(data, "Ext. Sw ", "Ext. Sw ", &extMasker_))
            host_.WriteLog(line);
    else
        extMasker_.Follow(data);
    Send(WM_EXTSW_DATA, data.size(), reinterpret_cast<LPARAM>(data.data()));
}

void TFormTCPPort::ServerSocketGMAClientError(io::TServerSocket&, io::SocketConnection&, io::SocketErrorKind kind,
                                              int& code) {
    host_.WriteLog("<-- ServerSocketGMA Error Code:" + std::to_string(code));
    // The link to the device is left alone: an error here sends neither WM_LINK_ERROR nor
    // WM_LINK_ABORT.
    host_.AddVerbInfo(ErrorLine(Texts[MsgTcpError] + " GMA Error:" + std::to_string(code), kind, code));
}
