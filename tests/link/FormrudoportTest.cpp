// The dial-program link against a dial program played by the test on loopback sockets: the
// version query and both schemes, calls that fail and are dialled again, a dial program that
// is not there (or comes late), call-back, hang-up, and who may connect to the listener.
#include "link/Formrudoport.h"

#include "LinkTestSupport.h"
#include "LoopbackPeer.h"
#include "support/TestLoop.h"

#include <arpa/inet.h>

using namespace linktest;
using Bytes = std::vector<std::uint8_t>;

namespace rudotest {

// An arbitrary value that serves purely as an identity. There is no object behind it, so code
// reached from these tests must pass it on and never dereference it.
Cfg_Daten_Fkt* const kRudoEngine = reinterpret_cast<Cfg_Daten_Fkt*>(0x4711);

// Takes the characters as they are, without a terminating zero. A literal with an embedded zero
// byte would be cut there on its way into the std::string.
Bytes DialText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

/// A listener on 127.0.0.1 at a given port (the dial program starting late).
LoopbackSocket ListenOn(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets the bind succeed on a port that has just been in use, where old connections may still
    // linger in the system.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(fd, 4);
    return LoopbackSocket(fd);
}

/// A connection to 127.0.0.1 from another loopback address: not the dial program's.
LoopbackSocket ConnectFrom(const char* from, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zero-initialised, so the local port stays 0 and the system picks one. Binding before the
    // connect is what fixes the source address the listener will see.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    // On failure no LoopbackSocket owns the descriptor yet, so it is closed by hand and an empty
    // socket is returned. Callers tell the two apart with Ok().
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return LoopbackSocket();
    }
    return LoopbackSocket(fd);
}

// Plays the dial program with two listeners, one for commands and one for data, whose ports reach
// the link through the host's settings. The usual order in a test is Open, AcceptCommand, then
// either an old version answer or DialNewScheme followed by ConnectData. Settings and host flags
// that a test changes must be in place before Open, because the link is built from them there.
class FormRudoPortTest : public testing_support::LoopTest {
protected:
    FormRudoPortTest() {
        // Listen writes the port it got back into its argument, so the settings below can be
        // filled only after both listeners exist.
        cmdListener = LoopbackSocket::Listen(cmdPort);
        dataListener = LoopbackSocket::Listen(dataPort);
        host.settings["Rudo/CmdPort"] = std::to_string(cmdPort);
        host.settings["Rudo/DataPort"] = std::to_string(dataPort);
        // No fixed port for the link's own listener. The tests read the real one from
        // ListeningPort() or from the dial command.
        host.settings["Rudo/ServerPort"] = "0";
    }
    // The default number is also spelled out in the command DialNewScheme expects, so a test that
    // opens with another number cannot use that helper.
    std::unique_ptr<TFormRudoPort> Open(const std::string& number = "0301234") {
        return std::make_unique<TFormRudoPort>(kRudoEngine, TFormRudoPort::kDataPort, number, owner.Handle(),
                                               host);
    }
    bool Pump(const std::function<bool()>& done) { return loop.RunUntil(done, std::chrono::seconds(30)); }
    // Counts what has been recorded since the start or the last clear of owner.messages. To wait
    // for a second message of the same kind, pass count 2 or clear the list first.
    bool WaitFor(UINT msg, std::size_t count = 1) {
        return Pump([&] { return owner.Count(msg) >= count; });
    }
    /// What the link sent on `peer` until it holds `text` (or 5 s passed), the loop pumped.
    std::string ReadUntil(LoopbackSocket& peer, const std::string& text) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Short receives alternate with pumping because the link needs the loop to run before it
        // can answer. One long receive would leave the loop standing still. On a timeout the
        // partial text is returned, so the caller's comparison shows what did arrive.
        while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
            loop.RunUntilIdle();
            const Bytes b = peer.Receive(4096, 10);
            got.append(b.begin(), b.end());
        }
        return got;
    }
    /// The dial program's side of the command socket once the link asked for the version.
    LoopbackSocket AcceptCommand(TFormRudoPort& link) {
        // EXPECT instead of ASSERT, since the fatal macros cannot be used in a function that
        // returns a value. The helper therefore carries on after a failure.
        EXPECT_TRUE(Pump([&] { return link.Connected; })) << "the command socket did not connect";
        LoopbackSocket cmd = cmdListener.Accept();
        EXPECT_EQ(ReadUntil(cmd, "AT&S\n"), "AT&S\n");
        return cmd;
    }
    /// The new scheme up to the dial: the port the dial command names.
    int DialNewScheme(TFormRudoPort& link, LoopbackSocket& cmd) {
        // The version answer chooses the scheme: 3.26 makes the link dial on the command socket
        // and name its own listening port, while 3.25 sends it to the data socket.
        cmd.Send(DialText("v=3.26\r\n"));
        const std::string dial = ReadUntil(cmd, "\n");
        const std::string head = "ATDT&R0301234&tt";
        // rfind from position 0 can match at the very start only, so this is a prefix test.
        EXPECT_EQ(dial.rfind(head, 0), 0u) << dial;
        // The digits behind the head are the port: "ATDT&R0301234&tt40123\n" gives 40123, and atoi
        // stops at the line end.
        const int port = std::atoi(dial.c_str() + head.size());
        EXPECT_EQ(port, link.RudoServerSocket.ListeningPort());
        return port;
    }
    /// The dial program's data connection to the listener (new scheme).
    LoopbackSocket ConnectData(TFormRudoPort& link, int port) {
        // The system completes this connect before the link has looked at it, so the pump below
        // waits until the link has accepted it as its data connection.
        LoopbackSocket data = LoopbackSocket::Connect(port);
        EXPECT_TRUE(Pump([&] { return link.ServerClientUp; })) << "the data connection was not taken";
        return data;
    }
    // Compares whole entries, so a text with something added to it does not count as shown.
    bool Shown(const std::string& text) const {
        return std::find(host.info.begin(), host.info.end(), text) != host.info.end();
    }

    int cmdPort = 0;
    int dataPort = 0;
    LoopbackSocket cmdListener;
    LoopbackSocket dataListener;
    // The link takes the host by reference and the owner's handle. Both are fixture members while
    // the link is a local of the test, so they outlive it.
    RecordingHost host;
    RecordingOwner owner;
};

// In the old scheme results and device bytes share one socket, and the link has to tell them
// apart. The test sends result words both as lines of their own and inside a device frame.
TEST_F(FormRudoPortTest, OldSchemeDialsOnTheDataSocketAndTellsResultsFromDeviceBytes) {
    auto link = Open();
    LoopbackSocket cmd = AcceptCommand(*link);
    cmd.Send(DialText("v=3.25\r\n"));
    ASSERT_TRUE(Pump([&] { return link->ClSocketRudoTerm.Connected(); }));
    // The version is held as a whole number: "3.25" becomes 325.
    EXPECT_EQ(link->Version, 325);
    EXPECT_FALSE(link->ClSocketRudoCmd.Active());
    LoopbackSocket data = dataListener.Accept();
    // The old dial command carries the bare number, without the "&R" and "&tt" parts of the new
    // scheme.
    EXPECT_EQ(ReadUntil(data, "\n"), "ATDT0301234\n");
    EXPECT_EQ(owner.Count(WM_LINK_ERROR), 0u) << "leaving the command socket is no failure";

    data.Send(DialText("CONNECT 64000\r\n"));
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    EXPECT_EQ(owner.messages.back().wParam, 1u);
    // A device frame that spells results, and the device's "OK" line: both the device's.
    const Bytes frame = DialText("\x02"
                                 "1aDISCONNECT CONNECT_FAIL 34\x03");
    data.Send(frame);
    data.Send(DialText("\r\nOK\r\n"));
    // The six extra bytes are the "\r\nOK\r\n" sent after the frame.
    ASSERT_TRUE(Pump([&] { return owner.AllData().size() >= frame.size() + 6; }));
    // The collected data begin with the frame, which also shows that the "CONNECT 64000" line
    // before it was consumed as a result and not handed on.
    EXPECT_EQ(owner.AllData(), [&] {
        Bytes all = frame;
        const Bytes ok = DialText("\r\nOK\r\n");
        all.insert(all.end(), ok.begin(), ok.end());
        return all;
    }());
    // The literal is split because a \x escape takes every hex digit that follows: "\x021A" would
    // be a single escape instead of the byte 2, '1' and 'A'.
    const Bytes out = DialText("\x02"
                               "1A\x03");
    link->WriteRudo(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(ReadUntil(data, "\x03"), "\x02"
                                       "1A\x03");

    data.Send(DialText("DISCONNECT \r\n"));
    ASSERT_TRUE(WaitFor(WM_LINK_ABORT));
    // A hang-up is told as an error with 0 and then an abort with 99. Events() leaves out the data
    // messages that came in between.
    EXPECT_EQ(owner.Events(), (std::vector<std::pair<UINT, WPARAM>>{
                                  {WM_LINK_CONNECTED, 1}, {WM_LINK_ERROR, 0}, {WM_LINK_ABORT, 99}}));
    EXPECT_TRUE(Shown("<MsgRudoDisconnect>"));
}

TEST_F(FormRudoPortTest, NewSchemeTakesTheDialProgramsDataConnectionAndNoOther) {
    auto link = Open();
    LoopbackSocket cmd = AcceptCommand(*link);
    const int port = DialNewScheme(*link, cmd);
    EXPECT_EQ(link->WriteMode, 2u);
    const Bytes early = DialText("early");
    link->WriteRudo(early.data(), static_cast<int>(early.size())); // dropped: no data connection yet

    // Connecting succeeds even for a stranger, as the system finishes the handshake before the
    // link decides. The refusal shows in the log and in the closed connection.
    LoopbackSocket stranger = ConnectFrom("127.0.0.2", port);
    ASSERT_TRUE(stranger.Ok());
    EXPECT_TRUE(Pump([&] { return host.Logged("RudoServerSocket Verbindung abgewiesen: 127.0.0.2"); }));
    EXPECT_TRUE(stranger.PeerClosed()) << "a stranger's connection stays open";
    EXPECT_FALSE(link->ServerClientUp);

    // The stranger must not have used up the single place, so the dial program's own connection is
    // still taken after the refusal.
    LoopbackSocket data = ConnectData(*link, port);
    LoopbackSocket second = LoopbackSocket::Connect(port); // one connection only
    EXPECT_TRUE(Pump([&] { return host.Logged("abgewiesen: 127.0.0.1"); }));
    EXPECT_TRUE(second.PeerClosed());

    // Results arrive on the command socket here, which leaves the data connection to the device
    // alone. That is why the "CALL_END" inside the frame below is passed on as data.
    cmd.Send(DialText("CONNECT 64000\r\n"));
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    data.Send(DialText("\x02"
                       "1aCALL_END\x03"));
    // Twelve bytes: the leading 2, the ten characters "1aCALL_END" and the closing 3.
    ASSERT_TRUE(Pump([&] { return owner.AllData().size() >= 12; }));
    EXPECT_EQ(owner.AllData(), DialText("\x02"
                                        "1aCALL_END\x03"));
    const Bytes out = DialText("\x02"
                               "1B\x03");
    link->WriteRudo(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(ReadUntil(data, "\x03"), "\x02"
                                       "1B\x03")
        << "the early bytes are gone";

    // The hang-up goes to the command socket.
    link->NextWriteToCmd = true;
    const Bytes ath = DialText("ATH\n");
    link->WriteRudo(ath.data(), static_cast<int>(ath.size()));
    EXPECT_EQ(ReadUntil(cmd, "ATH\n"), "ATH\n");
    // The same word that was plain data above ends the call when it comes on the command socket.
    cmd.Send(DialText("CALL_END\r\n"));
    ASSERT_TRUE(WaitFor(WM_LINK_ABORT));
    EXPECT_EQ(owner.Events().back(), (std::pair<UINT, WPARAM>{WM_LINK_ABORT, 99}));
}

TEST_F(FormRudoPortTest, AFailedCallIsDialledAgainUntilTheAttemptsAreUsed) {
    auto link = Open();
    LoopbackSocket cmd = AcceptCommand(*link);
    DialNewScheme(*link, cmd);
    int dials = 1;
    // Six rounds are more than the link should need. The bound keeps a link that never gives up
    // from looping here forever, and the count of dials then fails the test.
    for (int round = 0; round < 6 && owner.Count(WM_LINK_ABORT) == 0; ++round) {
        cmd.Send(DialText("CONNECT_FAIL '34 no line\r\n"));
        loop.RunUntilIdle();
        // Each failure leads to one of two outcomes: the retry timer is armed, or the link gives
        // up with an abort. Advancing the clock before the timer runs would have no effect.
        Pump([&] { return link->TimerRetryServer.Enabled() || owner.Count(WM_LINK_ABORT) > 0; });
        if (owner.Count(WM_LINK_ABORT)) break;
        loop.Advance(1000);
        if (ReadUntil(cmd, "\n").rfind("ATDT&R0301234&tt", 0) == 0) ++dials;
    }
    // DialNewScheme saw the first dial and rounds one to three add one each. The fourth failure
    // brings the abort, and the loop ends without another dial.
    EXPECT_EQ(dials, 4); // the first dial and three more
    // Four failed calls, yet a single error: the attempts in between are not reported to the
    // owner.
    EXPECT_EQ(owner.Events(),
              (std::vector<std::pair<UINT, WPARAM>>{{WM_LINK_ERROR, 0}, {WM_LINK_ABORT, 99}}));
    // The number after the apostrophe in "CONNECT_FAIL '34" chooses the text, so the neighbouring
    // 33 must not appear.
    EXPECT_TRUE(Shown("<MsgCapi34>"));
    EXPECT_FALSE(Shown("<MsgCapi33>"));
}

TEST_F(FormRudoPortTest, ADialProgramThatIsNotThereEndsAfterTheRetriesAndOneThatComesLateIsReached) {
    {
        // Nothing listens on a free port, so the connect is refused at once. The setting replaces
        // the fixture's port and has to precede Open.
        host.settings["Rudo/CmdPort"] = std::to_string(LoopbackSocket::FreePort());
        auto link = Open();
        for (int i = 0; i < 5 && owner.Count(WM_LINK_ABORT) == 0; ++i) {
            Pump([&] { return link->TimerRetryServer.Enabled() || owner.Count(WM_LINK_ABORT) > 0; });
            loop.Advance(1000);
        }
        // The abort carries 0 when the dial program was never reached, against 99 after failed
        // calls.
        EXPECT_EQ(owner.Events(),
                  (std::vector<std::pair<UINT, WPARAM>>{{WM_LINK_ERROR, 0}, {WM_LINK_ABORT, 0}}));
        // With why it did not answer: nothing took the connection.
        EXPECT_TRUE(Shown("<MsgNoRudoConnect>: <ECONNREFUSED>"));
    }
    // Drops the error and abort of the first half, which would otherwise spoil the count at the
    // end.
    owner.messages.clear();
    const int late = LoopbackSocket::FreePort();
    host.settings["Rudo/CmdPort"] = std::to_string(late);
    auto link = Open();
    // An armed timer proves that the first attempt has already failed. Were the listener opened
    // earlier, that attempt would succeed and the retry would go untested.
    ASSERT_TRUE(Pump([&] { return link->TimerRetryServer.Enabled(); }));
    LoopbackSocket listener = ListenOn(late); // the dial program has started meanwhile
    loop.Advance(1000);
    ASSERT_TRUE(Pump([&] { return link->Connected; }));
    LoopbackSocket cmd = listener.Accept();
    EXPECT_EQ(ReadUntil(cmd, "AT&S\n"), "AT&S\n");
    EXPECT_EQ(owner.Count(WM_LINK_ABORT), 0u);
}

TEST_F(FormRudoPortTest, NewSchemeCallBackIsTakenWithACheckedCallReference) {
    host.callbackPending = true;
    auto link = Open();
    LoopbackSocket cmd = AcceptCommand(*link);
    const int port = DialNewScheme(*link, cmd);
    LoopbackSocket data = ConnectData(*link, port);
    cmd.Send(DialText("CONNECT 64000\r\n"));
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    cmd.Send(DialText("DISCONNECT \r\n")); // the device hangs up to call back: no message
    data.Close();
    // Waits for both the logged result and the end of the call, so that the check for missing
    // messages comes after the link has dealt with the hang-up.
    ASSERT_TRUE(Pump([&] { return host.Logged("STR_DISCONNECT") && !link->CallUp; }));
    // The one event is the connect. With a call-back pending, the hang-up is neither an error nor
    // an abort.
    EXPECT_EQ(owner.Events().size(), 1u);

    // The reference is copied into the answer "ATC<reference>&tt<port>". One that itself contains
    // "&tt1" would put a second port into the command, so the link refuses it.
    cmd.Send(DialText("CALL_TERM '12&tt1 '1 '4711\r\n"));
    EXPECT_TRUE(Pump([&] { return host.Logged("ohne gültige Rufkennung"); }));
    cmd.Send(DialText("CALL_TERM '0301234 '1 '4711\r\n"));
    const std::string take = ReadUntil(cmd, "\n");
    // Read again rather than reusing the first port, since the listener may have been opened anew
    // for the call-back.
    const int newPort = link->RudoServerSocket.ListeningPort();
    // An exact comparison: anything sent for the refused reference would stand in front of this
    // command.
    EXPECT_EQ(take, "ATC0301234&tt" + std::to_string(newPort) + "\n") << "the refused reference sent nothing";
    LoopbackSocket back = ConnectData(*link, newPort);
    cmd.Send(DialText("CONNECT 64000\r\n"));
    // The connect of the first call is still recorded, hence the count of two.
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED, 2));
}

TEST_F(FormRudoPortTest, OldSchemeCallBackComesOnTheNamedPort) {
    host.callbackPending = true;
    auto link = Open();
    LoopbackSocket cmd = AcceptCommand(*link);
    cmd.Send(DialText("v=3.10\r\n"));
    ASSERT_TRUE(Pump([&] { return link->ClSocketRudoTerm.Connected(); }));
    LoopbackSocket data = dataListener.Accept();
    ASSERT_TRUE(WaitFor(WM_LINK_CALLBACK)); // with a call-back pending the connect is the call-back
    // Without this the wait further down would be met by the message that has just arrived.
    owner.messages.clear();
    int backPort = 0;
    LoopbackSocket backListener = LoopbackSocket::Listen(backPort);
    data.Send(DialText("CALL_TERM '0301234 '1 'x4711\r\n")); // no port: nothing happens
    EXPECT_TRUE(Pump([&] { return host.Logged("ohne gültigen Port"); }));
    // In the old scheme the third field is the port the link must connect to. "'x4711" above is
    // not a number, while this one names a listener of the test.
    data.Send(DialText("CALL_TERM '0301234 '1 '" + std::to_string(backPort) + "\r\n"));
    ASSERT_TRUE(WaitFor(WM_LINK_CALLBACK));
    EXPECT_EQ(owner.messages.back().wParam, 0u);
    // Accepting a connection proves that the link really dialled the named port and did not merely
    // post the message.
    EXPECT_TRUE(backListener.Accept().Ok());
    EXPECT_EQ(owner.Count(WM_LINK_ERROR), 0u);
}

TEST_F(FormRudoPortTest, NoCallBackInTimeEndsTheConnection) {
    auto link = Open();
    LoopbackSocket cmd = AcceptCommand(*link);
    // Armed by hand, so the timeout is tested without first playing a whole call that ends in a
    // call-back.
    link->TimerCallBack.SetEnabled(true);
    loop.Advance(20000);
    EXPECT_EQ(owner.Events(), (std::vector<std::pair<UINT, WPARAM>>{{WM_LINK_ERROR, 0}, {WM_LINK_ABORT, 0}}));
    EXPECT_TRUE(Shown("<MsgNoCallBack>"));
}

TEST_F(FormRudoPortTest, ANumberThatIsNoNumberIsNotDialled) {
    // Put into the dial command as it stands, the line break would end that command early and turn
    // "ATH" into a command of its own.
    auto link = Open("0301234\nATH");
    LoopbackSocket cmd = AcceptCommand(*link);
    cmd.Send(DialText("v=3.26\r\n"));
    ASSERT_TRUE(WaitFor(WM_LINK_ABORT));
    EXPECT_EQ(owner.Events(), (std::vector<std::pair<UINT, WPARAM>>{{WM_LINK_ERROR, 0}, {WM_LINK_ABORT, 0}}));
    EXPECT_TRUE(Shown("<MsgRudoNumberError>"));
    // Waits 200 ms for a single byte, so that a dial command sent in spite of the abort would be
    // noticed.
    EXPECT_TRUE(cmd.Receive(1, 200).empty());
    EXPECT_FALSE(link->CallActive());
}

TEST_F(FormRudoPortTest, ADialProgramThatGoesAwayIsReported) {
    auto link = Open();
    LoopbackSocket cmd = AcceptCommand(*link);
    DialNewScheme(*link, cmd);
    // Closed after the dial, while a call is under way, so the link has to report the loss and
    // also give up the call.
    cmd.Close();
    ASSERT_TRUE(WaitFor(WM_LINK_ERROR));
    EXPECT_TRUE(host.Logged("Rudo CMD Socket Disconnect"));
    EXPECT_FALSE(link->CallActive());
}

} // namespace rudotest
