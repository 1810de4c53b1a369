// The stand-in dial program against a program written by hand: the command lines are typed out
// as the link sends them, the result texts compared as the link searches them, and a device's
// bytes carried both ways.
#include "PeerClient.h"

#include "DeviceIdentity.h"
#include "FrameDecoder.h"
#include "FrameEncoder.h"
#include "SimDevice.h"
#include "SimDialProgram.h"
#include "support/TestLoop.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using peertest::Bytes;
using peertest::Conn;
using peertest::Fd;
using peertest::kUserRequest;
using peertest::ReadUntil;
using peertest::UserStringAnswer;
using peertest::Write;

// Port 0 lets the system pick free ports, so a test reads the real ones from CommandPort() and
// DataPort() once the program runs. The version decides the scheme: 3.26 takes
// "ATDT&R<number>&tt<port>" on the command socket, 3.25 a plain "ATDT<number>" on the data socket.
DialSettings FreePorts(std::string version = "3.26") {
    DialSettings s;
    s.commandPort = 0;
    s.dataPort = 0;
    s.version = std::move(version);
    return s;
}

/// The port in "CALL_TERM '<id> '<caller> '<port>"; 0 when the text has none.
std::uint16_t CallTermPort(const std::string& text) {
    const auto at = text.find("CALL_TERM");
    if (at == std::string::npos) return 0;
    // The last quote in the text is the one before the port: "CALL_TERM '1 '0301234567 '4711\r\n"
    // gives "4711\r\n", and stoi stops at the line end. The text must therefore end with the
    // CALL_TERM line, as ExpectLine leaves it; a quote in a later line would be taken instead.
    const auto quote = text.rfind('\'');
    return static_cast<std::uint16_t>(std::stoi(text.substr(quote + 1)));
}

// The test plays the program's side of the link: `cmd` carries commands and result texts,
// `program` is the port the new scheme connects back to, and `data` holds the call's bytes. Start
// must come first, then CallNew or CallOld according to the version, then UserString. An ASSERT in
// a helper leaves only that helper; the test body goes on after it.
class DialProgramTest : public testing::Test {
protected:
    void Start(DialSettings s = FreePorts()) {
        dial = std::make_unique<SimDialProgram>(std::move(s));
        // The default line answers numbers that have no device of their own; without it a dial
        // ends in CONNECT_FAIL '10. It is set before Start so that it stands when the first
        // command arrives.
        dial->SetDefaultLine(device);
        std::string error;
        ASSERT_TRUE(dial->Start(&error)) << error;
        cmd = peertest::ConnectTo(dial->CommandPort());
        ASSERT_GE(cmd, 0);
    }
    /// Reads up to and including `text`; fails the test when it does not come.
    std::string Expect(Conn& c, const std::string& text) {
        // What came before `text` is returned too, so a caller can also check earlier lines, such
        // as the DISCONNECT ahead of a CALL_TERM.
        const std::string got = c.Until(text);
        EXPECT_NE(got.find(text), std::string::npos) << "got: " << got << "\n" << Transcript();
        return got;
    }
    /// Reads through the line that begins with `word`.
    std::string ExpectLine(Conn& c, const std::string& word) {
        std::string got = Expect(c, word);
        // Until stops right behind `word`, so this second read fetches the rest of the same line.
        // A `word` that already held the line end would pull in the next line.
        return got + c.Until("\r\n");
    }
    /// The new scheme up to the call: version, dial, data connection, connect.
    void CallNew(const std::string& number = "0301234567", const std::string& connect = "CONNECT 64000\r\n") {
        ASSERT_TRUE(Write(cmd, "AT&S\n"));
        ASSERT_EQ(cmd.Until("OK\r\n"), "v=3.26\r\nOK\r\n");
        ASSERT_TRUE(Write(cmd, "ATDT&R" + number + "&tt" + std::to_string(program.Port()) + "\n"));
        // CALL_START comes before the dial program connects to our port and the connect text only
        // after it, so the accept has to stand between the two reads.
        Expect(cmd, "CALL_START\r\n");
        data = program.Accept();
        ASSERT_GE(data, 0);
        Expect(cmd, connect);
    }
    /// The old scheme up to the call, on the data socket.
    void CallOld(const std::string& number = "0301234567") {
        ASSERT_TRUE(Write(cmd, "AT&S\n"));
        Expect(cmd, "v=3.25\r\n");
        data = peertest::ConnectTo(dial->DataPort());
        ASSERT_GE(data, 0);
        ASSERT_TRUE(Write(data, "ATDT" + number + "\n"));
        // Under the old scheme the result texts come back on the socket that dialled, and the same
        // socket then carries the device's bytes.
        EXPECT_EQ(data.Until("CONNECT 64000\r\n"), "CALL_START\r\nCONNECT 64000\r\n");
    }
    /// The user request and the device's whole answer on the data path.
    void UserString(const DeviceIdentity& id = {}) {
        ASSERT_TRUE(peertest::Send(data, kUserRequest));
        // The expected answer is built from the identity, so a device that announces a call-back
        // needs an `id` with that flag set.
        const Bytes want = UserStringAnswer(id);
        EXPECT_EQ(data.Read(want.size()), want);
    }
    bool Wait(const std::function<bool()>& done) { return testing_support::WaitUntil(done); }
    std::string Transcript() const {
        std::string all;
        // `dial` is null before Start and after a reset, which gives an empty transcript. Both
        // branches yield a temporary list that lives as long as the loop.
        for (const std::string& l : dial ? dial->Transcript() : std::vector<std::string>{})
            all += l + "\n";
        return all;
    }

    // Members are destroyed in reverse order: the sockets go first, then the listener, then the
    // dial program, and last the device it was given in Start.
    SimDevice device;
    std::unique_ptr<SimDialProgram> dial;
    peertest::LocalListener program; // the program's server port
    Conn cmd, data;
};

TEST_F(DialProgramTest, NewSchemeCallFromVersionToHangUp) {
    Start();
    CallNew();
    EXPECT_TRUE(dial->CallUp());
    UserString();
    ASSERT_TRUE(Write(cmd, "ATH\n"));
    EXPECT_EQ(cmd.Until("CALL_END\r\n"), "OK\r\nCALL_END\r\n");
    EXPECT_TRUE(data.Closed());
    EXPECT_FALSE(dial->CallUp());
    const std::string dialLine = "ATDT&R0301234567&tt" + std::to_string(program.Port());
    EXPECT_EQ(dial->Commands(), (std::vector<std::string>{"AT&S", dialLine, "ATH"}));
    const DialStats st = dial->Stats();
    EXPECT_EQ(st.dials, 1);
    EXPECT_EQ(st.callsUp, 1);
    EXPECT_EQ(st.hangUps, 1);
    // Only bytes on the data path count; the ATH went over the command socket and adds nothing.
    EXPECT_EQ(st.bytesToDevice, kUserRequest.size());
    EXPECT_TRUE(dial->NewScheme());
    EXPECT_EQ(dial->LastNumber(), "0301234567");
}

TEST_F(DialProgramTest, ModemLineAnswersWithItsConnectTextAndHangsUpOnTheEscape) {
    SimDevice modem;
    Start();
    dial->AddNumber("0815", modem, CallKind::Modem);
    CallNew("0815", "CONNECT 9600\r\n");
    EXPECT_EQ(dial->LastKind(), CallKind::Modem);
    ASSERT_TRUE(peertest::Send(data, kUserRequest));
    EXPECT_EQ(data.Read(UserStringAnswer().size()), UserStringAnswer());
    // The number chose the modem's own device, so the default one must have seen no command.
    EXPECT_TRUE(device.Commands().empty());
    ASSERT_TRUE(Write(cmd, "+++ATH\n")); // the hang-up before the data connection is known
    Expect(cmd, "CALL_END\r\n");
}

TEST_F(DialProgramTest, OldSchemeCarriesTheCallOnTheDataSocketUntilTheEscape) {
    Start(FreePorts("3.25"));
    CallOld();
    EXPECT_FALSE(dial->NewScheme());
    UserString();
    // A '+' that begins no hang-up reaches the device once it is clear.
    ASSERT_TRUE(Write(data, "+"));
    // The single '+' has to be through before the escape is sent; still held back, it would run
    // together with the "+++ATH" that follows.
    EXPECT_TRUE(Wait([&] { return dial->Stats().bytesToDevice == kUserRequest.size() + 1; }));
    ASSERT_TRUE(Write(data, "+++ATH\n"));
    EXPECT_EQ(data.Until("CALL_END\r\n"), "OK\r\nCALL_END\r\n");
    // The socket takes commands again: a second call.
    ASSERT_TRUE(Write(data, "ATDT0301234567\n"));
    Expect(data, "CONNECT 64000\r\n");
    EXPECT_EQ(dial->Stats().callsUp, 2);
}

TEST_F(DialProgramTest, AnswersErrorToWhatItDoesNotTake) {
    struct Case {
        const char* name;
        const char* version;
        bool onData;
        std::string line;
    };
    // The first three cases show that a dial form is tied to both the version and the socket: the
    // plain ATDT fails under 3.26 even on the data socket, and under 3.25 on the command socket.
    const Case cases[] = {
        {"old dial under 3.26", "3.26", true, "ATDT0301234\n"},
        {"new dial under 3.25", "3.25", false, "ATDT&R0301234&tt4717\n"},
        {"old dial on the command socket", "3.25", false, "ATDT0301234\n"},
        {"unknown command", "3.26", false, "ATX1\n"},
        {"overlong line", "3.26", false, std::string(500, '7') + "\n"},
        {"take without an incoming call", "3.26", false, "ATC1&tt4717\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(FreePorts(c.version));
        Fd sock(c.onData ? peertest::ConnectTo(dial->DataPort()) : -1);
        const int fd = c.onData ? static_cast<int>(sock) : static_cast<int>(cmd);
        ASSERT_TRUE(Write(fd, c.line));
        EXPECT_EQ(ReadUntil(fd, "ERROR\r\n"), "ERROR\r\n");
        EXPECT_EQ(dial->Stats().errors, 1);
        EXPECT_FALSE(dial->CallUp());
        // Each case gets a new program, so the error count of 1 belongs to that case alone.
        dial.reset();
    }
}

TEST_F(DialProgramTest, CallBackOnTheNewScheme) {
    device.Configure([](SimSettings& s) { s.identity.callback = true; });
    Start();
    CallNew();
    DeviceIdentity announcing;
    announcing.callback = true;
    UserString(announcing);
    // The acknowledge completes the exchange; after it the device drops the line and calls back.
    ASSERT_TRUE(peertest::Send(data, Bytes{kAck}));
    // The device hangs up, then calls in; the program takes the call on its port.
    const std::string text = ExpectLine(cmd, "CALL_TERM");
    EXPECT_NE(text.find("DISCONNECT 16\r\n"), std::string::npos) << text;
    EXPECT_TRUE(data.Closed());
    // Without a CALL_TERM, find gives npos and substr would throw; the min turns that into an
    // empty string, and the comparison below fails with a readable message.
    const std::string callTerm = text.substr(std::min(text.find("CALL_TERM"), text.size()));
    EXPECT_EQ(callTerm, "CALL_TERM '1 '0301234567 '" + std::to_string(dial->DataPort()) + "\r\n");
    // The 1 after ATC is the call id from the CALL_TERM line, and the port is where the program
    // wants the data connection.
    ASSERT_TRUE(Write(cmd, "ATC1&tt" + std::to_string(program.Port()) + "\n"));
    data = program.Accept();
    ASSERT_GE(data, 0);
    Expect(cmd, "CONNECT 64000\r\n");
    UserString(); // without the announcement now
    const DialStats st = dial->Stats();
    EXPECT_EQ(st.incomingCalls, 1);
    EXPECT_EQ(st.callsTaken, 1);
    // The device's own hang-up before the call-back counts as a line drop.
    EXPECT_EQ(st.lineDrops, 1);
}

TEST_F(DialProgramTest, CallBackOnTheOldScheme) {
    device.Configure([](SimSettings& s) { s.identity.callback = true; });
    Start(FreePorts("3.25"));
    CallOld();
    DeviceIdentity announcing;
    announcing.callback = true;
    UserString(announcing);
    ASSERT_TRUE(peertest::Send(data, Bytes{kAck}));
    const std::string text = ExpectLine(data, "CALL_TERM");
    EXPECT_NE(text.find("DISCONNECT 16\r\n"), std::string::npos) << text;
    const std::uint16_t port = CallTermPort(text);
    ASSERT_NE(port, 0);
    // The program re-aims its data socket at the port named; the call stands on connect.
    data = peertest::ConnectTo(port);
    ASSERT_GE(data, 0);
    UserString();
    ASSERT_TRUE(Write(data, "+++ATH\n"));
    Expect(data, "CALL_END\r\n");
    EXPECT_EQ(dial->Stats().callsTaken, 1);
}

TEST_F(DialProgramTest, DialsThatFail) {
    DialSettings s = FreePorts();
    // Each fault is a count of dials it spoils. The error is used up first, so the three dials
    // below give ERROR, then CONNECT_FAIL '34, then a call.
    s.faults.failDials = 1;
    s.faults.errorDials = 1;
    Start(s);
    ASSERT_TRUE(Write(cmd, "AT&S\n"));
    Expect(cmd, "OK\r\n");
    const std::string dialLine = "ATDT&R0301234567&tt" + std::to_string(program.Port()) + "\n";
    ASSERT_TRUE(Write(cmd, dialLine));
    EXPECT_EQ(cmd.Until("ERROR\r\n"), "ERROR\r\n");
    ASSERT_TRUE(Write(cmd, dialLine));
    EXPECT_EQ(cmd.Until("'34\r\n"), "CALL_START\r\nCONNECT_FAIL '34\r\n");
    ASSERT_TRUE(Write(cmd, dialLine));
    Expect(cmd, "CALL_START\r\n");
    data = program.Accept();
    Expect(cmd, "CONNECT 64000\r\n");
    ASSERT_TRUE(Write(cmd, "ATH\n"));
    Expect(cmd, "CALL_END\r\n");

    // A port where nobody listens, and a number nobody answers.
    ASSERT_TRUE(Write(cmd, "ATDT&R0301234567&tt1\n"));
    EXPECT_EQ(cmd.Until("'40\r\n"), "CALL_START\r\nCONNECT_FAIL '40\r\n");
    dial.reset();
    // This program is given no device, so no number is answered and the dial ends with '10 instead
    // of the '40 for an unreachable port.
    SimDialProgram alone(FreePorts());
    ASSERT_TRUE(alone.Start());
    cmd = peertest::ConnectTo(alone.CommandPort());
    ASSERT_TRUE(Write(cmd, "ATDT&R0301234567&tt4717\n"));
    EXPECT_EQ(cmd.Until("'10\r\n"), "CALL_START\r\nCONNECT_FAIL '10\r\n");
    EXPECT_EQ(alone.Stats().failedDials, 1);
}

TEST_F(DialProgramTest, LineDropsAndLostConnections) {
    Start();
    CallNew();
    dial->DropLine();
    EXPECT_EQ(cmd.Until("\r\n"), "DISCONNECT 16\r\n");
    EXPECT_TRUE(data.Closed());

    dial->Configure([](DialSettings& s) { s.faults.hangUpAfterBytes = 10; });
    ASSERT_TRUE(Write(cmd, "ATDT&R0301234567&tt" + std::to_string(program.Port()) + "\n"));
    data = program.Accept();
    Expect(cmd, "CONNECT 64000\r\n");
    ASSERT_TRUE(peertest::Send(data, kUserRequest));
    Expect(cmd, "DISCONNECT 16\r\n");
    EXPECT_TRUE(data.Closed());

    dial->DropCommandConnection();
    EXPECT_TRUE(cmd.Closed());
    dial->Configure([](DialSettings& s) { s.faults.refuseCommandConnections = true; });
    cmd = peertest::ConnectTo(dial->CommandPort());
    EXPECT_TRUE(cmd.Closed());
    // The two drops are DropLine and the byte limit; losing the command connection adds none.
    EXPECT_EQ(dial->Stats().lineDrops, 2);
}

TEST_F(DialProgramTest, ProgramThatClosesTheDataConnectionEndsTheCall) {
    Start();
    CallNew();
    // Assigning -1 closes the program's end of the data connection. The result is CALL_END, not
    // the DISCONNECT of a dropped line.
    data = -1;
    EXPECT_EQ(cmd.Until("\r\n"), "CALL_END\r\n");
    EXPECT_TRUE(Wait([&] { return !dial->CallUp(); }));
}

TEST_F(DialProgramTest, SilenceAndCallsThatNeverConnect) {
    DialSettings s = FreePorts();
    // The count covers answered commands: AT&S still gets its reply, and the dial after it gets
    // none.
    s.faults.silentAfterCommands = 1;
    Start(s);
    ASSERT_TRUE(Write(cmd, "AT&S\n"));
    Expect(cmd, "OK\r\n");
    ASSERT_TRUE(Write(cmd, "ATDT&R0301234567&tt" + std::to_string(program.Port()) + "\n"));
    EXPECT_TRUE(cmd.Quiet(300));
    // The quiet wait has already given a connection time to arrive, so an accept that does not
    // wait is enough.
    EXPECT_EQ(program.Accept(0), -1);

    dial->Configure([](DialSettings& c) {
        c.faults.silentAfterCommands = -1;
        c.faults.neverConnect = true;
    });
    ASSERT_TRUE(Write(cmd, "ATDT&R0301234567&tt" + std::to_string(program.Port()) + "\n"));
    // The first line read is this dial's CALL_START, which also shows that the silenced dial left
    // no late answer behind.
    EXPECT_EQ(cmd.Until("\r\n"), "CALL_START\r\n");
    EXPECT_TRUE(cmd.Quiet(300));
    EXPECT_EQ(program.Accept(0), -1);
    EXPECT_FALSE(dial->CallUp());
}

TEST_F(DialProgramTest, DeviceBytesLostOrCorruptedOnTheLine) {
    DialSettings s = FreePorts();
    // At 100 percent the loss does not depend on chance, so the outcome is the same on every run.
    s.faults.dropToDevicePct = 100;
    Start(s);
    CallNew();
    ASSERT_TRUE(peertest::Send(data, kUserRequest));
    EXPECT_TRUE(Wait([&] { return dial->Stats().faults >= 1; }));
    EXPECT_TRUE(data.Quiet(200));
    EXPECT_TRUE(device.Commands().empty());

    // Every chunk toward the program damaged: the frame arrives but never as a good one.
    dial->Configure([](DialSettings& c) {
        c.faults.dropToDevicePct = 0;
        c.faults.corruptToProgramPct = 100;
    });
    ASSERT_TRUE(peertest::Send(data, kUserRequest));
    const Bytes got = data.Read(UserStringAnswer().size());
    // Damage changes bytes but not their number. The length is asserted because an empty read
    // would let the loop below pass without checking anything.
    ASSERT_EQ(got.size(), UserStringAnswer().size());
    FrameDecoder d;
    for (std::uint8_t b : got)
        EXPECT_NE(d.Feed(b), DecodeEvent::Frame);
}

} // namespace
