/*
 * Places and takes calls through a separate dial program reached over sockets, and passes the
 * device's bytes to the owner window. The constructor opens the command socket, and the version
 * reply there picks one of two schemes. In the old scheme one data socket carries dial commands,
 * result texts and device bytes; in the new one the command socket stays open and the dial program
 * connects to a listener here for the bytes. Result texts of both sides meet in HandleResult,
 * which moves the shared call state (CallUp, accepting_, callPlaced_, WdhlCnt), while WriteMode
 * tells WriteRudo which socket leads to the device.
 */
#include "link/Formrudoport.h"

#include "link/LinkHost.h"
#include "rtl/Messages.h"
#include "rtl/SystemError.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>

namespace rudo = devlink::rudo;

namespace {

// The constructor loads entry i into Texts[i], so the order here is the order of the text indices.
// ConnectFail reaches five of them as MsgCapi33 + i beside rudo::kCauseCodes[i]; those entries
// must stay in the order of the codes.
constexpr std::string_view kRudoTextKeys[] = {
    "MsgRudoConnect", "MsgRudoDisconnect", "MsgIsdnConnect",  "MsgNoRudoConnect", "MsgRudoIpConnet",
    "MsgRudoTryCnt",  "MsgNoCallBack",     "MsgRudoConnect1", "MsgCapi33",        "MsgCapi10",
    "MsgCapi40",      "MsgCapi30",         "MsgCapi34"};
// Checks the count only; two swapped keys would still compile and show the wrong texts.
static_assert(std::size(kRudoTextKeys) == TFormRudoPort::kTextCount);

// SendCommand cuts a command here, and a cut would take the closing newline with it. With a
// five-digit port, "ATDT&R", "&tt" and the newline use 15 characters, which leaves 84 for the
// number.
constexpr std::size_t kDialCmdMax = 99;

// The whole text must be a number: "4712" gives 4712, while "", "4712x", " 4712" and a value too
// large for int give the fallback.
int RudoIntOr(std::string_view text, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return fallback;
    return value;
}

// inet_pton takes only the full four-part form, so a name such as "localhost" is no address here
// and the constructor sets it as Host instead.
bool IsDottedAddress(const std::string& text) {
    in_addr addr{};
    return ::inet_pton(AF_INET, text.c_str(), &addr) == 1;
}

// An empty host counts as local because the constructor then dials 127.0.0.1.
bool IsLocalHost(const std::string& host) {
    return host.empty() || host == "localhost" || host.rfind("127.", 0) == 0;
}

// A list of exact levels, not a threshold: level 4 traces nothing, and level 5 traces the command
// and data sockets but not the second data socket.
constexpr int kTraceLevelsData[] = {3, 5, 9};
constexpr int kTraceLevelsVerb1[] = {3, 9};

// Views the vector's bytes without a copy, so the vector must outlive every use of the view; the
// read handlers keep it as a local until they return.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

TFormRudoPort::TFormRudoPort(Cfg_Daten_Fkt* engine, int dataPort, const std::string& number, HWND ownerWnd,
                             devlink::LinkHost& host)
    : host_(host) {
    for (int i = 0; i < kTextCount; ++i)
        Texts[i] = host_.Text(devlink::kTextSection, kRudoTextKeys[i]);
    dialHost_ = host_.Setting("Rudo", "RudoHost", "");
    Engine = engine;
    OwnerWnd = ownerWnd;
    for (TTimer* timer : {&TimerWdhl, &TimerCallBack, &TimerRetryServer})
        timer->SetEnabled(false);
    TimerWdhl.SetInterval(2000);
    TimerCallBack.SetInterval(20000);
    TimerRetryServer.SetInterval(1000);
    TimerWdhl.OnTimer = [this](TObject*) { TimerWdhlTimer(); };
    TimerCallBack.OnTimer = [this](TObject*) { TimerCallBackTimer(); };
    TimerRetryServer.OnTimer = [this](TObject*) { TimerRetryServerTimer(); };

    const int cmdPort = RudoIntOr(host_.Setting("Rudo", "CmdPort", ""), kCmdPort);
    const int termPort = RudoIntOr(host_.Setting("Rudo", "DataPort", ""), dataPort);
    // A setting outside the port range is moved to its nearest end: 70000 becomes 65535 and -1
    // becomes 0.
    ServerPort = static_cast<std::uint32_t>(
        std::clamp(RudoIntOr(host_.Setting("Rudo", "ServerPort", ""), kServerPort), 0, 65535));
    for (io::TClientSocket* socket : {&ClSocketRudoCmd, &ClSocketRudoTerm, &ClSocketRudoVerb1}) {
        if (dialHost_.empty() || IsDottedAddress(dialHost_))
            socket->Address = dialHost_.empty() ? "127.0.0.1" : dialHost_;
        else
            socket->Host = dialHost_;
        // Both data sockets start on the same port; IncomingCall later aims one of them at the
        // port the dial program names.
        socket->Port = socket == &ClSocketRudoCmd ? cmdPort : termPort;
    }
    SetUpSockets();

    host_.WriteLog("RudoSocket geladen: " + std::to_string(termPort));
    ClSocketRudoCmd.Open();
    host_.ShowDialLinkStart();
    host_.AddVerbInfo(Texts[MsgRudoIpConnet]);
    Number = number;
    number_ = number;
    Connected = false;
    CallUp = false;
    // The retry timers count down before they test, so 3 allows two reopenings of a socket (at 2
    // and 1), and the third tick gives up.
    WdhlCnt = 3;
}

TFormRudoPort::~TFormRudoPort() {
    if (!DisconnectShown) host_.AddVerbInfo(Texts[MsgRudoDisconnect]);
    DisconnectShown = true;
    RudoServerClient = nullptr;
    TimerWdhl.SetEnabled(false);
    TimerRetryServer.SetEnabled(false);
    TimerCallBack.SetEnabled(false);
    // The sockets' destructors close without events.
}

// Binds the events of all four sockets. The handlers capture this, so the port object must stay at
// its address for as long as the sockets can raise events.
void TFormRudoPort::SetUpSockets() {
    ClSocketRudoCmd.OnConnect = [this](io::TClientSocket&) { ClSocketRudoCmdConnect(); };
    ClSocketRudoCmd.OnRead = [this](io::TClientSocket&) { ClSocketRudoCmdRead(); };
    ClSocketRudoCmd.OnDisconnect = [this](io::TClientSocket&) { ClSocketRudoCmdDisconnect(); };
    ClSocketRudoCmd.OnError = [this](io::TClientSocket&, io::SocketErrorKind, int& code) {
        ClSocketRudoCmdError(code);
        code = 0;
    };
    ClSocketRudoTerm.OnConnect = [this](io::TClientSocket&) { ClSocketRudoTermConnect(); };
    ClSocketRudoTerm.OnRead = [this](io::TClientSocket&) { ClSocketRudoTermRead(); };
    ClSocketRudoTerm.OnDisconnect = [this](io::TClientSocket&) { ClSocketRudoTermDisconnect(); };
    ClSocketRudoTerm.OnError = [this](io::TClientSocket&, io::SocketErrorKind, int& code) {
        ClSocketRudoTermError(code);
        code = 0;
    };
    ClSocketRudoVerb1.OnConnect = [this](io::TClientSocket&) { ClSocketRudoVerb1Connect(); };
    ClSocketRudoVerb1.OnRead = [this](io::TClientSocket&) { ClSocketRudoVerb1Read(); };
    ClSocketRudoVerb1.OnDisconnect = [this](io::TClientSocket&) { ClSocketRudoVerb1Disconnect(); };
    ClSocketRudoVerb1.OnError = [this](io::TClientSocket&, io::SocketErrorKind, int& code) {
        host_.WriteLog("RudoVerb1 Socket Error:" + std::to_string(code));
        code = 0;
    };

    // With a local dial program the listener is bound to the loopback address only; a remote one
    // has to reach it from outside, so then it listens on every interface.
    RudoServerSocket.BindAddress = IsLocalHost(dialHost_) ? "127.0.0.1" : "0.0.0.0";
    // Only the dial program, from its own address, with one connection, while a call is being
    // placed or taken: the listener hands whoever connects the device's traffic.
    RudoServerSocket.AcceptFrom = [this](io::TServerSocket&, const std::string& address) {
        if (!accepting_ || RudoServerClient) return false;
        // The peer of the command socket is the only address accepted. Without such a peer the
        // text is empty and there is nothing to compare with, so the connection is refused.
        const std::string dialAddress = ClSocketRudoCmd.RemoteAddress();
        return !dialAddress.empty() && address == dialAddress;
    };
    RudoServerSocket.OnRefused = [this](io::TServerSocket&, const std::string& address, int port) {
        host_.WriteLog("RudoServerSocket Verbindung abgewiesen: " + address + ":" + std::to_string(port));
    };
    RudoServerSocket.OnListen = [this](io::TServerSocket&) {
        host_.WriteLog("RudoServerSocket Listen");
        WriteMode = 2;
    };
    RudoServerSocket.OnGetSocket = [this](io::TServerSocket&, io::SocketConnection& c) {
        c.SetNoDelay();
        host_.WriteLog("RudoServerSocket Get Socket");
    };
    RudoServerSocket.OnAccept = [this](io::TServerSocket&, io::SocketConnection&) {
        host_.WriteLog("RudoServerSocket Accept");
    };
    RudoServerSocket.OnClientConnect = [this](io::TServerSocket&, io::SocketConnection& c) {
        RudoServerClient = &c;
        host_.WriteLog("RudoConnect ClientSocket " + c.RemoteAddress() + ":" +
                       std::to_string(c.RemotePort()));
        ServerClientUp = true;
        // CONNECT came on the command socket before this connection, and CallUpNow held its
        // message back. It goes out now, when the engine's first frame has a way to the device.
        if (connectAwaitsData_) {
            connectAwaitsData_ = false;
            accepting_ = false;
            Send(WM_LINK_CONNECTED, 1);
        }
    };
    RudoServerSocket.OnClientRead = [this](io::TServerSocket&, io::SocketConnection& c) {
        const std::vector<std::uint8_t> data = c.ReceiveAll();
        // Bytes of a connection that is no longer the current one are dropped, so a replaced call
        // cannot mix its data into the next.
        if (data.empty() || &c != RudoServerClient) return;
        // The pointer leads into a local vector: the receiver must take the bytes before the
        // message returns.
        Send(WM_LINK_DATA, data.size(), reinterpret_cast<LPARAM>(data.data()));
    };
    RudoServerSocket.OnClientDisconnect = [this](io::TServerSocket&, io::SocketConnection& c) {
        host_.WriteLog("RudoServerSocket Client DisConnect");
        // IncomingCall clears RudoServerClient when it replaces a connection, so the late end of
        // the old one does not touch the new call.
        if (&c != RudoServerClient) return;
        RudoServerClient = nullptr; // the listener deletes it
        // CallUp is read before it is cleared, because only the loss of a standing call is
        // reported below.
        const bool callStood = CallUp;
        CallUp = false;
        // The call's bytes are gone with it: unless the device is to call back, the call is
        // lost, whether or not the dial program says so on the command socket.
        if (callStood && !host_.CallbackPending()) {
            host_.WriteLog("RudoServerSocket: Datenverbindung im Ruf verloren");
            ShowDisconnectOnce();
            Send(WM_LINK_ERROR, 0);
        }
    };
    RudoServerSocket.OnClientError = [this](io::TServerSocket&, io::SocketConnection& c, io::SocketErrorKind,
                                            int& code) {
        host_.WriteLog("RudoServerSocket Client Error");
        if (&c == RudoServerClient) RudoServerClient = nullptr;
        code = 0;
    };
}

// ---- Messages and small services ------------------------------------------------------------

void TFormRudoPort::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    host_.SetCurConn(Engine);
    rtl::SendMessage(OwnerWnd, msg, wParam, lParam);
}

// Ends an attempt for good. The flags are cleared before the messages go out, so code that runs
// while they are handled already finds no call placed and the listener refusing connections.
void TFormRudoPort::Fail(WPARAM abortReason) {
    callPlaced_ = false;
    accepting_ = false;
    connectAwaitsData_ = false;
    Send(WM_LINK_ERROR, 0);
    Send(WM_LINK_ABORT, abortReason);
}

// Several events can report the same end of a call; the flag lets the text through once, and
// CallUpNow arms it again. WriteRudo also reads the flag: while it is set, nothing is written to
// the listener's client.
void TFormRudoPort::ShowDisconnectOnce() {
    if (DisconnectShown) return;
    DisconnectShown = true;
    host_.AddVerbInfo(Texts[MsgRudoDisconnect]);
}

void TFormRudoPort::SendCommand(io::TClientSocket& socket, const std::string& text) {
    // The last command is kept, whichever socket it went to, because the retry timers send DialCmd
    // again. After the connect that is "AT&S", so an ERROR reply to it repeats that query and not
    // a dial command.
    DialCmd = text.substr(0, kDialCmdMax);
    socket.SendBuf(reinterpret_cast<const std::uint8_t*>(DialCmd.data()), DialCmd.size());
}

void TFormRudoPort::Deliver(std::string_view bytes) {
    if (bytes.empty()) return;
    Send(WM_LINK_DATA, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()));
}

// Closes a socket as a planned step. The disconnect handlers of the command and data sockets
// return at once while closingSelf_ is set, so the owner is not told of a lost link; this covers
// only events raised inside Close.
void TFormRudoPort::CloseQuietly(io::TClientSocket& socket) {
    closingSelf_ = true;
    socket.Close();
    closingSelf_ = false;
}

void TFormRudoPort::TraceLines(std::string_view prefix, std::string_view text, const int* levels,
                               std::size_t count) {
    const int level = host_.TraceLevel();
    if (std::find(levels, levels + count, level) == levels + count) return;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    for (const std::string& line : devlink::TextDumpLines(bytes, prefix, &rxMasker_))
        host_.WriteLog(line);
}

// On a refused number the failure has already been logged, shown and sent to the owner when this
// returns false: the callers just return and must not call Fail again.
bool TFormRudoPort::DialNumberOk() {
    if (rudo::SafeCallNumber(number_)) return true;
    // The number goes into a command of the dial program: anything but dial characters could
    // change what it does.
    host_.WriteLog("Rudo Anwahl Nr ungültig, Länge:" + std::to_string(number_.size()));
    host_.AddVerbInfo(host_.Text(devlink::kTextSection, "MsgRudoNumberError"));
    Fail(0);
    return false;
}

// Each side has its own timer: the data side retries after 2 seconds with TimerWdhl, the command
// side after 1 second with TimerRetryServer.
void TFormRudoPort::StartRetry(Side side) {
    (side == Side::Data ? TimerWdhl : TimerRetryServer).SetEnabled(true);
}

void TFormRudoPort::StopRetry(Side side) {
    (side == Side::Data ? TimerWdhl : TimerRetryServer).SetEnabled(false);
}

void TFormRudoPort::WriteRudo(const std::uint8_t* data, int len) {
    if (!data || len <= 0) return;
    const auto n = static_cast<std::size_t>(len);
    // 0 is the data socket, 1 the second data socket, 2 the listener's client. The connect
    // handlers and the listener set the mode, so it follows the connection that came up last.
    switch (WriteMode) {
    case 0:
        ClSocketRudoTerm.SendBuf(data, n);
        break;
    case 1:
        ClSocketRudoVerb1.SendBuf(data, n);
        break;
    case 2:
        // Diverts a single block to the command socket; the flag is cleared before the send, so
        // the next block goes to the device again.
        if (NextWriteToCmd) {
            NextWriteToCmd = false;
            ClSocketRudoCmd.SendBuf(data, n);
        } else if (ServerClientUp) {
            if (RudoServerClient && !DisconnectShown && RudoServerClient->Connected())
                RudoServerClient->SendBuf(data, n);
            else
                host_.WriteLog("WriteRudo ClientSocket ohne Connect");
        }
        break;
    default:
        break;
    }
}

// Resets the call state only: no message is sent, no socket is closed and the timers keep their
// state.
void TFormRudoPort::HungUp() {
    CallUp = false;
    callPlaced_ = false;
    accepting_ = false;
    connectAwaitsData_ = false;
}

// ---- Command socket ---------------------------------------------------------------------------

void TFormRudoPort::ClSocketRudoCmdConnect() {
    Connected = true;
    TimerRetryServer.SetEnabled(false);
    host_.WriteLog("Rudo CMD ServerSocket Connect");
    // Nothing is dialled yet: the scheme is chosen, and with it the next step, when HandleResult
    // sees the version reply.
    SendCommand(ClSocketRudoCmd, "AT&S\n");
}

void TFormRudoPort::ClSocketRudoCmdRead() {
    const std::vector<std::uint8_t> data = ClSocketRudoCmd.ReceiveAll();
    if (data.empty()) return;
    const std::string_view text = AsText(data);
    TraceLines("RUDOVERB (4712):", text, kTraceLevelsData, std::size(kTraceLevelsData));
    // Replies that came together are taken one line at a time.
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        // The test skips the empty piece between "\r" and "\n": "OK\r\nERROR\r\n" gives two calls,
        // one with "OK" and one with "ERROR".
        if (end > begin) HandleResults(text.substr(begin, end - begin), Side::Command);
        begin = end + 1;
    }
}

void TFormRudoPort::ClSocketRudoCmdDisconnect() {
    if (closingSelf_) return; // the old scheme leaves the command socket
    host_.WriteLog("Rudo CMD Socket Disconnect");
    // With a callback pending, the loss of the connection is part of the plan and is not reported
    // as an error.
    if (!host_.CallbackPending()) Send(WM_LINK_ERROR, 0);
    if (Connected) ShowDisconnectOnce();
    Connected = false;
    CallUp = false;
    callPlaced_ = false;
    accepting_ = false;
    connectAwaitsData_ = false;
}

std::string TFormRudoPort::NoAnswerText() const {
    // 0 means that no socket error was recorded, so there is no system text to add.
    if (lastSocketError_ == 0) return Texts[MsgNoRudoConnect];
    return rtl::WithSystemError(Texts[MsgNoRudoConnect], lastSocketError_,
                                [this](std::string_view section, std::string_view key) {
                                    return host_.Text(section, key);
                                });
}

void TFormRudoPort::ClSocketRudoCmdError(int code) {
    lastSocketError_ = code;
    host_.WriteLog("Rudo CMD Socket");
    host_.WriteLog("Ip Socket Error  WdhlCnt:" + std::to_string(WdhlCnt) + " Code:" + std::to_string(code));
    ShowDisconnectOnce();
    Connected = false; // the socket is closed: the retry opens it again
    CallUp = false;
    TimerRetryServer.SetEnabled(true);
}

// Does two jobs, told apart by Connected: without a connection it opens the command socket again
// until WdhlCnt runs out, with one it repeats the last command once.
void TFormRudoPort::TimerRetryServerTimer() {
    host_.WriteLog("Fkt: TimerWdhlTimer Server");
    if (!Connected) {
        --WdhlCnt;
        if (WdhlCnt > 0) {
            ClSocketRudoCmd.Open();
            // Version is known here only if an earlier connection reported it; Listen does nothing
            // when the listener is still active.
            if (Version >= kNewSchemeVersion) Listen();
            host_.WriteLog("Ip Server Socket Aktiviert  WdhlCnt:" + std::to_string(WdhlCnt));
            host_.AddVerbInfo(std::to_string(WdhlCnt));
            return; // the timer keeps running until the socket connects
        }
        TimerRetryServer.SetEnabled(false);
        Send(WM_LINK_ERROR, 0);
        host_.AddVerbInfo(NoAnswerText());
        Send(WM_LINK_ABORT, 0);
        return;
    }
    --WdhlCnt;
    host_.RestartCfgDataTimer();
    host_.AddVerbInfo(Texts[MsgRudoTryCnt] + std::to_string(WdhlCnt) + " ");
    host_.WriteLog(Texts[MsgRudoTryCnt] + std::to_string(WdhlCnt));
    const std::string again = DialCmd;
    SendCommand(ClSocketRudoCmd, again);
    // One repeat per start: the next one needs a new ERROR or failed call, which turns the timer
    // on again through StartRetry.
    TimerRetryServer.SetEnabled(false);
}

// Can be called again at any time, since an active listener is left as it is. A failed open is
// only logged, and the caller goes on.
void TFormRudoPort::Listen() {
    if (RudoServerSocket.Active()) return;
    RudoServerSocket.Port = static_cast<int>(ServerPort);
    int error = 0;
    if (!RudoServerSocket.Open(&error))
        host_.WriteLog("RudoServerSocket Listen Error: " + std::to_string(error));
}

// The listener is opened before the dial command, because that command names the port the dial
// program has to connect to.
void TFormRudoPort::StartNewScheme() {
    ServerClientUp = false;
    Listen();
    host_.AddVerbInfo(number_ + "\n");
    WriteMode = 2;
    if (!DialNumberOk()) return;
    // The port the listener reports is preferred; the configured one is used only when it reports
    // 0.
    const int port =
        RudoServerSocket.ListeningPort() ? RudoServerSocket.ListeningPort() : static_cast<int>(ServerPort);
    // Must be set before the command goes out: AcceptFrom refuses the dial program's connection
    // without it.
    accepting_ = true;
    callPlaced_ = true;
    // Number 0123 and port 5000 give "ATDT&R0123&tt5000" and a newline.
    SendCommand(ClSocketRudoCmd, "ATDT&R" + number_ + "&tt" + std::to_string(port) + "\n");
}

// ---- Data sockets -----------------------------------------------------------------------------

void TFormRudoPort::ClSocketRudoTermConnect() {
    Connected = true;
    WriteMode = 0;
    host_.WriteLog("Rudo Term Connect");
    // From here the count is for dialling, no longer for connecting. If every attempt ends in a
    // failed connect, 5 gives the first call and five repeats, and 2 gives the first call and two.
    WdhlCnt = host_.ServiceCenterMode() ? 2 : 5;
    TimerWdhl.SetEnabled(false);
    host_.WriteLog("TimerWdhl gestoppt: WdhlCnt = " + std::to_string(WdhlCnt));
    callData_.Restart();
    // While a callback is awaited the device is the caller: the owner is told that the line is
    // back, and no number is dialled.
    if (host_.CallbackPending()) {
        host_.WriteLog("Callback:Connect nach Portänderung, Überwachungstimer angehalten");
        TimerCallBack.SetEnabled(false);
        Send(WM_LINK_CALLBACK, 0);
        return;
    }
    host_.AddVerbInfo(Texts[MsgRudoConnect]);
    host_.AddVerbInfo(Texts[MsgRudoConnect1]);
    host_.WriteLog("Rudo Anwahl Nr:" + number_);
    host_.AddVerbInfo(number_ + "\n");
    if (!DialNumberOk()) return;
    // Number now holds the full command, while number_ keeps the bare digits for the checks and
    // the new scheme.
    Number = "ATDT" + number_ + "\n";
    callPlaced_ = true;
    SendCommand(ClSocketRudoTerm, Number);
}

void TFormRudoPort::ClSocketRudoTermRead() {
    const std::vector<std::uint8_t> data = ClSocketRudoTerm.ReceiveAll();
    if (data.empty()) return;
    const std::string_view text = AsText(data);
    TraceLines("RUDOVERB:", text, kTraceLevelsData, std::size(kTraceLevelsData));
    // Before the call stands, the whole block is taken as text of the dial program and classified
    // in one piece.
    if (!CallUp) {
        HandleResults(text, Side::Data);
        return;
    }
    // While the call stands the socket carries the device's bytes: only a result line of its
    // own, outside a device frame, is the dial program's.
    std::string_view rest = text;
    while (!rest.empty()) {
        const rudo::CallDataScanner::Found found = callData_.Scan(rest);
        if (found.result == rudo::Result::None) {
            Deliver(rest);
            return;
        }
        Deliver(rest.substr(0, found.begin));
        const std::string_view line = rest.substr(found.begin, found.end - found.begin);
        // The view begins at the result itself, hence position 0. The bytes in front of it were
        // delivered first, so the engine gets them before the call's end is reported.
        HandleResult(found.result, line, 0, Side::Data);
        if (!CallUp) return; // the call ended: what follows is not the device's
        rest = rest.substr(found.end);
    }
}

void TFormRudoPort::ClSocketRudoTermDisconnect() {
    if (closingSelf_) return; // re-aimed at another port
    host_.WriteLog("Rudo Term Disconnect");
    if (!host_.CallbackPending()) Send(WM_LINK_ERROR, 0);
    if (Connected) ShowDisconnectOnce();
    Connected = false;
    CallUp = false;
    callPlaced_ = false;
    RudoServerClient = nullptr;
}

void TFormRudoPort::ClSocketRudoTermError(int code) {
    lastSocketError_ = code;
    host_.WriteLog("Ip Socket Error  WdhlCnt:" + std::to_string(WdhlCnt) + " Code:" + std::to_string(code));
    ShowDisconnectOnce();
    // Closed quietly because the error has just been reported; the disconnect handler would report
    // it a second time.
    CloseQuietly(ClSocketRudoTerm);
    Connected = false; // the socket is closed: the retry opens it again
    TimerWdhl.SetEnabled(true);
    CallUp = false;
    RudoServerClient = nullptr;
}

// Counterpart of TimerRetryServerTimer for the data socket. It stops after each Open, and
// ClSocketRudoTermError starts it again if that attempt fails too.
void TFormRudoPort::TimerWdhlTimer() {
    host_.WriteLog("Fkt: TimerWdhlTimer");
    if (!Connected) {
        --WdhlCnt;
        if (WdhlCnt > 0) {
            ClSocketRudoTerm.Open();
            host_.WriteLog("Ip Socket Aktiviert  WdhlCnt:" + std::to_string(WdhlCnt));
            host_.AddVerbInfo(std::to_string(WdhlCnt));
            TimerWdhl.SetEnabled(false);
            return;
        }
        Send(WM_LINK_ERROR, 0);
        TimerWdhl.SetEnabled(false);
        host_.AddVerbInfo(NoAnswerText());
        RudoServerClient = nullptr;
        callPlaced_ = false;
        Send(WM_LINK_ABORT, 0);
        return;
    }
    --WdhlCnt;
    host_.RestartCfgDataTimer();
    host_.AddVerbInfo(Texts[MsgRudoTryCnt] + std::to_string(WdhlCnt) + " ");
    host_.WriteLog(Texts[MsgRudoTryCnt] + std::to_string(WdhlCnt));
    const std::string again = DialCmd;
    // A repeated command places a call again, so the flag that a failure or a hang-up cleared has
    // to be set once more.
    callPlaced_ = true;
    SendCommand(ClSocketRudoTerm, again);
    TimerWdhl.SetEnabled(false);
}

void TFormRudoPort::ClSocketRudoVerb1Connect() {
    WriteMode = 1;
    if (host_.CallbackPending()) {
        host_.WriteLog("Callback:Connect nach Portänderung, Überwachungstimer angehalten");
        TimerCallBack.SetEnabled(false);
        host_.AddVerbInfo(Texts[MsgIsdnConnect]);
        // The value 1 marks the second data socket; the first one reports its callback with 0.
        Send(WM_LINK_CALLBACK, 1);
        return;
    }
    host_.AddVerbInfo(Texts[MsgRudoConnect]);
    host_.AddVerbInfo(Texts[MsgRudoConnect1]);
}

void TFormRudoPort::ClSocketRudoVerb1Read() {
    const std::vector<std::uint8_t> data = ClSocketRudoVerb1.ReceiveAll();
    if (data.empty()) return;
    TraceLines("RUDOVERB1:", AsText(data), kTraceLevelsVerb1, std::size(kTraceLevelsVerb1));
    // No scan for result texts here, unlike the first data socket: every byte goes to the owner.
    Send(WM_LINK_DATA, data.size(), reinterpret_cast<LPARAM>(data.data()));
}

void TFormRudoPort::ClSocketRudoVerb1Disconnect() {
    CloseQuietly(ClSocketRudoVerb1);
    // Writes go back to the first data socket, which IncomingCall leaves open when it uses the
    // second one.
    WriteMode = 0;
}

// The awaited callback did not come within 20 seconds. With accepting_ cleared, a data connection
// that arrives late is refused until a new incoming call sets it again.
void TFormRudoPort::TimerCallBackTimer() {
    host_.WriteLog("Timer abgelaufen kein Rückruf");
    Send(WM_LINK_ERROR, 0);
    TimerCallBack.SetEnabled(false);
    host_.AddVerbInfo(Texts[MsgNoCallBack]);
    CallUp = false;
    RudoServerClient = nullptr;
    callPlaced_ = false;
    accepting_ = false;
    connectAwaitsData_ = false;
    Send(WM_LINK_ABORT, 0);
}

// ---- Result texts -------------------------------------------------------------------------------

void TFormRudoPort::HandleResults(std::string_view text, Side side) {
    const bool cmd = side == Side::Command;
    const rudo::Reply reply = rudo::Classify(text, CallUp, cmd);
    if (reply.ok) host_.WriteLog(cmd ? "<--RudoCmd(4712): STR_OK" : "<--RudoCmd: STR_OK");
    if (reply.error) {
        host_.WriteLog(cmd ? "<--RudoCmd(4712): STR_ERROR" : "<--RudoCmd: STR_ERROR");
        // With the count used up, as it is after CallUpNow, an ERROR is logged but nothing is
        // repeated.
        if (WdhlCnt > 0) StartRetry(side);
    }
    if (reply.result == rudo::Result::None) {
        // The command socket carries no device bytes, so text without a result goes no further
        // there.
        if (!cmd) Deliver(text); // the old scheme's "OK" and "ERROR" reach the engine as well
        return;
    }
    HandleResult(reply.result, text, reply.at, side);
}

void TFormRudoPort::HandleResult(rudo::Result result, std::string_view text, std::size_t at, Side side) {
    const bool cmd = side == Side::Command;
    switch (result) {
    case rudo::Result::CallEnd:
        CallEnd(side);
        break;
    case rudo::Result::ConnectFail:
        ConnectFail(text, side);
        break;
    case rudo::Result::Connect:
        CallUpNow(side);
        break;
    case rudo::Result::CallTerm:
        IncomingCall(text, at, side);
        break;
    case rudo::Result::CallStart:
        StopRetry(side);
        host_.WriteLog(cmd ? "<--RudoCmd(4712): STR_CALL_START" : "<--RudoCmd STR_CALL_START");
        break;
    case rudo::Result::Version: {
        TimerRetryServer.SetEnabled(false);
        // The version picks the scheme: below kNewSchemeVersion the data socket is opened and the
        // command socket given up, otherwise the command socket stays and the number is dialled on
        // it.
        Version = rudo::ParseVersion(text, at);
        host_.WriteLog("<--Rudo Version(4712): " + std::to_string(Version));
        if (Version < kNewSchemeVersion) {
            ClSocketRudoTerm.Open();
            CloseQuietly(ClSocketRudoCmd);
            Connected = false; // the data socket's connect sets it again
        } else {
            StartNewScheme();
        }
        break;
    }
    case rudo::Result::None:
        break;
    }
}

// A hang-up before an expected callback is no failure: the method then leaves early, sends nothing
// and keeps accepting_ as it is. Otherwise the attempt ends with abort reason 99.
void TFormRudoPort::CallEnd(Side side) {
    StopRetry(side);
    host_.WriteLog(side == Side::Command ? "<--RudoCmd(4712): STR_DISCONNECT" : "<--RudoCmd: STR_DISCONNECT");
    ShowDisconnectOnce();
    CallUp = false; // the call is down: a later "CONNECT " is the next call's
    callPlaced_ = false;
    if (host_.CallbackPending() && !host_.ServiceCenterMode()) return; // the device calls back
    accepting_ = false;
    connectAwaitsData_ = false;
    if (side == Side::Data) RudoServerClient = nullptr;
    Send(WM_LINK_ERROR, 0);
    Send(WM_LINK_ABORT, 99);
}

void TFormRudoPort::ConnectFail(std::string_view text, Side side) {
    host_.WriteLog(side == Side::Command ? "<--RudoCmd(4712): STR_CONNECT_FAIL"
                                         : "<--RudoCmd: STR_CONNECT_FAIL");
    if (side == Side::Data) {
        // The last two characters are left off, so "AB\r\n" shows "AB"; a text shorter than two
        // characters shows nothing.
        host_.AddVerbInfo(rudo::Printable(text.substr(0, text.size() >= 2 ? text.size() - 2 : 0)));
        for (int i = 0; i < 5; ++i)
            if (text.find(rudo::kCauseCodes[i]) != std::string_view::npos)
                host_.AddVerbInfo(Texts[MsgCapi33 + i]);
    } else {
        const std::string cause = rudo::CommandFailCause(text);
        for (int i = 0; i < 5; ++i)
            if (cause == rudo::kCauseCodes[i]) host_.AddVerbInfo(Texts[MsgCapi33 + i]);
    }
    StartRetry(side);
    // accepting_ and callPlaced_ stay set here, so the repeated call can still get its data
    // connection through the same listener.
    if (WdhlCnt > 0) return; // the retry timer dials again
    StopRetry(side);
    if (side == Side::Data) RudoServerClient = nullptr;
    Fail(99);
}

void TFormRudoPort::CallUpNow(Side side) {
    CallUp = true;
    StopRetry(side);
    // The repeats belong to the dialling that has just succeeded: with 0, a later failure is final
    // until a new connect sets the count.
    WdhlCnt = 0;
    // Also opens the way for WriteRudo, which sends nothing to the listener's client while this
    // flag is set.
    DisconnectShown = false;
    // The scanner keeps state between blocks; a frame left unfinished by the last call must not
    // affect this one.
    callData_.Restart();
    host_.WriteLog(side == Side::Command ? "<--RudoCmd(4712): STR_CONNECT" : "<--RudoCmd STR_CONNECT");
    host_.AddVerbInfo(Texts[MsgIsdnConnect]);
    if (side == Side::Command && !RudoServerClient) {
        // The engine's first frame would be dropped without the data connection.
        host_.WriteLog("RudoServerSocket: CONNECT vor der Datenverbindung");
        connectAwaitsData_ = true;
        return;
    }
    accepting_ = false;
    connectAwaitsData_ = false;
    Send(WM_LINK_CONNECTED, 1);
}

// The data side is given a port and connects to it; the command side is given a call reference and
// answers with a command that names the port of its own listener.
void TFormRudoPort::IncomingCall(std::string_view text, std::size_t at, Side side) {
    StopRetry(side);
    host_.WriteLog(side == Side::Command ? "<--RudoCmd(4712): STR_CALL_TERM" : "<--RudoCmd STR_CALL_TERM");
    const std::optional<rudo::CallTerm> fields = rudo::ParseCallTerm(text, at);
    if (side == Side::Data) {
        const std::optional<int> port = fields ? rudo::ParsePort(fields->port) : std::nullopt;
        if (!port) {
            host_.WriteLog("<--in STR_CALL_TERM ohne gültigen Port: " + rudo::Printable(text, 60));
            return;
        }
        const bool second = host_.ServiceCenterMode();
        // In service center mode the second data socket takes the call, so the first one and its
        // Connected flag are left alone; otherwise the first is closed and aimed at the new port.
        io::TClientSocket& socket = second ? ClSocketRudoVerb1 : ClSocketRudoTerm;
        CloseQuietly(socket);
        socket.Port = *port;
        host_.WriteLog("<--in STR_CALL_TERM verbinden mit Port" + std::to_string(*port));
        host_.AddVerbInfo(Texts[MsgRudoIpConnet]);
        if (!second) Connected = false;
        socket.Open();
        return;
    }
    // The call reference goes into the call-taking command: it must be a plain reference.
    if (!fields || !rudo::SafeCallReference(fields->call)) {
        host_.WriteLog("<--in STR_CALL_TERM ohne gültige Rufkennung: " + rudo::Printable(text, 60));
        return;
    }
    // Listen would leave an active listener as it is, so it is closed first. Clearing the client
    // frees the single place that AcceptFrom allows, and this happens only after the reference has
    // passed its check.
    RudoServerSocket.Close();
    RudoServerClient = nullptr;
    Listen();
    // The call has arrived, so the wait must end here; otherwise TimerCallBackTimer would abort
    // it.
    TimerCallBack.SetEnabled(false);
    WriteMode = 2;
    const int port =
        RudoServerSocket.ListeningPort() ? RudoServerSocket.ListeningPort() : static_cast<int>(ServerPort);
    accepting_ = true;
    callPlaced_ = true;
    // Reference 7 and port 5000 give "ATC7&tt5000" and a newline; accepting_ is already set when
    // the dial program acts on it.
    SendCommand(ClSocketRudoCmd, "ATC" + fields->call + "&tt" + std::to_string(port) + "\n");
}
