#pragma once
// The link object of the dial-up ways (link types 0 and 1): the separate dial program owns the
// ISDN and modem lines, and this link asks it over local sockets to call, learns when the call
// is up or down and carries the device's bytes. It opens the command socket first and asks for
// the version; a dial program below 3.26 carries results and device bytes on one data socket
// (old scheme), a newer one keeps the command socket for commands and results and opens a data
// connection of its own to this link's listener (new scheme). It reports to the owner window
// with the link messages, sent while their bytes are alive.
//
// Ports: the command port 4712, the data port the engine names (4711) and the listener 4717,
// unless [Rudo] CmdPort, DataPort and ServerPort say otherwise (ServerPort 0: a port of the
// system's choice, named in the dial command). The listener binds the loopback address when
// the dial program runs on this computer, and takes only a connection from the dial program's
// own address, only one, and only while a call is being placed or taken.
#include "io/ClientSocket.h"
#include "io/ServerSocket.h"
#include "link/RudoReply.h"
#include "link/SecretMask.h"
#include "rtl/Timer.h"
#include "rtl/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

class Cfg_Daten_Fkt;
namespace devlink {
class LinkHost;
}

class TFormRudoPort {
public:
    static constexpr int kDataPort = 4711;
    static constexpr int kCmdPort = 4712;
    static constexpr int kServerPort = 4717;
    /// The first dial program of the new scheme (3.26).
    static constexpr int kNewSchemeVersion = 326;

    /// Opens the command socket; `number` is the call number.
    TFormRudoPort(Cfg_Daten_Fkt* engine, int dataPort, const std::string& number, HWND ownerWnd,
                  devlink::LinkHost& host);
    /// Shows MsgRudoDisconnect unless shown, stops the timers and closes every socket without
    /// further messages.
    ~TFormRudoPort();
    TFormRudoPort(const TFormRudoPort&) = delete;
    TFormRudoPort& operator=(const TFormRudoPort&) = delete;

    /// The engine's bytes (and its hang-up), by WriteMode; nothing for no bytes.
    void WriteRudo(const std::uint8_t* data, int len);
    /// The engine wrote the hang-up: the call is over as far as this link is concerned, and
    /// the listener takes no data connection any more.
    void HungUp();
    /// A dial or call-taking command went out and the call has not ended since.
    bool CallActive() const { return CallUp || callPlaced_; }

    io::TClientSocket ClSocketRudoCmd;
    io::TClientSocket ClSocketRudoTerm;
    io::TClientSocket ClSocketRudoVerb1;
    io::TServerSocket RudoServerSocket;
    TTimer TimerWdhl{nullptr};
    TTimer TimerCallBack{nullptr};
    TTimer TimerRetryServer{nullptr};

    HWND OwnerWnd = 0;
    Cfg_Daten_Fkt* Engine = nullptr;
    /// The call number; the old scheme's dial replaces it with the dial command.
    std::string Number;
    /// The last command sent to the dial program (at most 99 characters); the retries repeat it.
    std::string DialCmd;
    enum TextIdx {
        MsgRudoConnect,
        MsgRudoDisconnect,
        MsgIsdnConnect,
        MsgNoRudoConnect,
        MsgRudoIpConnet,
        MsgRudoTryCnt,
        MsgNoCallBack,
        MsgRudoConnect1,
        MsgCapi33,
        MsgCapi10,
        MsgCapi40,
        MsgCapi30,
        MsgCapi34,
        kTextCount
    };
    std::string Texts[kTextCount];
    bool Connected = false;
    bool CallUp = false;
    bool DisconnectShown = false;
    /// 0 the data socket, 1 the second data socket, 2 the command socket or the accepted data
    /// connection.
    std::uint32_t WriteMode = 0;
    std::int32_t WdhlCnt = 3;
    bool NextWriteToCmd = false;
    std::uint32_t ServerPort = kServerPort;
    bool ServerClientUp = false;
    /// The dial program's data connection (new scheme), null when there is none.
    io::SocketConnection* RudoServerClient = nullptr;
    /// The dial program's version (326 for 3.26), -1 until it answered.
    int Version = -1;

    // Event handlers.
    void ClSocketRudoCmdConnect();
    void ClSocketRudoCmdRead();
    void ClSocketRudoCmdDisconnect();
    void ClSocketRudoCmdError(int code);
    void ClSocketRudoTermConnect();
    void ClSocketRudoTermRead();
    void ClSocketRudoTermDisconnect();
    void ClSocketRudoTermError(int code);
    void ClSocketRudoVerb1Connect();
    void ClSocketRudoVerb1Read();
    void ClSocketRudoVerb1Disconnect();
    void TimerWdhlTimer();
    void TimerRetryServerTimer();
    void TimerCallBackTimer();
    /// The console's next echo of its password is masked in the receive trace.
    void ExpectEcho(const std::string& secret) { rxMasker_.ExpectEcho(secret); }

private:
    enum class Side { Data, Command };
    /// MsgNoRudoConnect, with what the last socket error means when there was one.
    std::string NoAnswerText() const;
    int lastSocketError_ = 0;
    void Send(UINT msg, WPARAM wParam, LPARAM lParam = 0);
    void Fail(WPARAM abortReason);
    void ShowDisconnectOnce();
    void SendCommand(io::TClientSocket& socket, const std::string& text);
    void Deliver(std::string_view bytes);
    void HandleResults(std::string_view text, Side side);
    void HandleResult(devlink::rudo::Result result, std::string_view text, std::size_t at, Side side);
    void CallEnd(Side side);
    void ConnectFail(std::string_view text, Side side);
    void CallUpNow(Side side);
    void IncomingCall(std::string_view text, std::size_t at, Side side);
    void StartNewScheme();
    void Listen();
    bool DialNumberOk();
    void StartRetry(Side side);
    void StopRetry(Side side);
    void CloseQuietly(io::TClientSocket& socket);
    void TraceLines(std::string_view prefix, std::string_view text, const int* levels, std::size_t count);
    void SetUpSockets();

    devlink::LinkHost& host_;
    std::string number_; // as the owner gave it: every dial builds its command from it
    std::string dialHost_;
    bool callPlaced_ = false;
    bool closingSelf_ = false; // a socket this link closes itself reports no failure
    bool accepting_ = false;   // a call is being placed or taken: the listener takes a connection
    // "CONNECT " came on the command socket before the dial program's data connection was
    // taken (the two sockets are read apart): the call is reported up once that connection is in.
    bool connectAwaitsData_ = false;
    devlink::rudo::CallDataScanner callData_;
    devlink::SecretMasker rxMasker_;
};
