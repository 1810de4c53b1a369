/*
 * Runs the TCP link against loopback sockets on which the test plays the device, the external
 * software or a port that refuses. The host's flags and settings choose the mode and are set
 * before the link is built. The link then works through the loop, while the recording owner
 * collects its messages and the recording host its log and displayed texts. Tests that claim
 * nothing more is reported first wait for the client socket to close and drain the loop, since a
 * count taken earlier could miss a late message.
 */
#include "link/Formtcpport.h"

#include "LinkTestSupport.h"
#include "LoopbackPeer.h"
#include "support/PollerFence.h"
#include "support/TestLoop.h"

using namespace linktest;
using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<std::pair<UINT, WPARAM>>;

namespace {
// A recognisable value without an object behind it. One test checks that this very pointer comes
// back through the host, so it may be compared but never dereferenced.
Cfg_Daten_Fkt* const kEngine = reinterpret_cast<Cfg_Daten_Fkt*>(0x5150);

class FormTcpPortTest : public testing_support::LoopTest {
protected:
    std::unique_ptr<TFormTCPPort> OpenLink(const std::string& address) {
        return std::make_unique<TFormTCPPort>(kEngine, address, "", owner.Handle(), host);
    }
    // Counts all messages recorded so far, including earlier ones, until a test clears
    // owner.messages.
    bool WaitFor(UINT msg, std::size_t count = 1) {
        return loop.RunUntil([&] { return owner.Count(msg) >= count; }, std::chrono::seconds(5));
    }
    // Nothing more can come once the link's client socket is closed: a closed socket's events
    // are dropped, also those already queued. What the loop holds then still runs.
    void Settle(TFormTCPPort& link) {
        EXPECT_TRUE(loop.RunUntil([&] { return !link.ClSocketTCPTerm.Active(); }, std::chrono::seconds(5)))
            << "the link kept its socket open";
        loop.RunUntilIdle();
    }
    std::string Local(int port) const { return "127.0.0.1:" + std::to_string(port); }
    // Keeps both ends together so that a test can unpack them. The members are destroyed in
    // reverse order, the device's end before the link.
    struct Connected {
        std::unique_ptr<TFormTCPPort> link;
        LoopbackSocket device;
    };
    /// A link whose device has taken the connection.
    Connected ConnectToDevice() {
        int port = 0;
        LoopbackSocket listener = LoopbackSocket::Listen(port);
        Connected c{OpenLink(Local(port)), {}};
        if (!WaitFor(WM_LINK_CONNECTED)) {
            // A function with a return value cannot use the fatal ASSERT macros. The failure is
            // noted and the device stays empty, which callers can detect with device.Ok().
            ADD_FAILURE() << "not connected";
            return c;
        }
        // The connection has been waiting in the listener's queue since the link connected. Once
        // accepted it is independent of the listener, which closes when this function returns.
        c.device = listener.Accept();
        return c;
    }

    RecordingHost host;
    RecordingOwner owner;
};
} // namespace

TEST_F(FormTcpPortTest, ConnectsToTheAddressAndReportsIt) {
    int port = 0;
    LoopbackSocket listener = LoopbackSocket::Listen(port);
    auto link = OpenLink(Local(port));
    // Set by the constructor from the text before the colon, so it can be checked before the loop
    // has run.
    EXPECT_EQ(link->ClSocketTCPTerm.Address, "127.0.0.1");
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    EXPECT_EQ(owner.messages[0].wParam, 0u);
    EXPECT_EQ(host.info, (std::vector<std::string>{"<MsgServerRecog>", "<MsgTCPConnect>"}));
    ASSERT_FALSE(host.curConn.empty());
    EXPECT_EQ(host.curConn.back(), kEngine);
    EXPECT_TRUE(listener.Accept().Ok());
}

TEST_F(FormTcpPortTest, DataGoBothWaysInOrder) {
    auto [link, device] = ConnectToDevice();
    ASSERT_TRUE(device.Ok());

    // Byte i holds i modulo 256. As 1000 is no multiple of 256, the second write starts with 232
    // and not 0, so swapped or lost parts would show.
    Bytes toDevice(5000);
    for (std::size_t i = 0; i < toDevice.size(); ++i)
        toDevice[i] = static_cast<std::uint8_t>(i);
    link->Write(toDevice.data(), 1000);
    link->Write(toDevice.data() + 1000, 4000);
    EXPECT_EQ(device.Receive(toDevice.size()), toDevice);
    EXPECT_TRUE(host.Logged("Sende: (ClSocketTCPTerm)"));

    Bytes fromDevice;
    // Thirty parts of 100 to 129 bytes, each filled with its own number. The link may hand them on
    // in other portions, so only the joined bytes are compared.
    for (int i = 0; i < 30; ++i) {
        Bytes part(100 + i, static_cast<std::uint8_t>(i));
        device.Send(part);
        fromDevice.insert(fromDevice.end(), part.begin(), part.end());
    }
    ASSERT_TRUE(loop.RunUntil([&] { return owner.AllData().size() >= fromDevice.size(); }));
    EXPECT_EQ(owner.AllData(), fromDevice);
}

TEST_F(FormTcpPortTest, APeerThatClosesIsReportedAsALostLinkOnce) {
    auto [link, device] = ConnectToDevice();
    device.Close();
    ASSERT_TRUE(WaitFor(WM_LINK_ERROR));
    // The counts below mean "exactly once", which holds only after a possible second report has
    // had its chance to arrive.
    Settle(*link);
    EXPECT_EQ(owner.Events(), (Events{{WM_LINK_CONNECTED, 0}, {WM_LINK_ERROR, 99}}));
    EXPECT_EQ(std::count(host.info.begin(), host.info.end(), "<MsgTCPDisconnect>"), 1);
    EXPECT_FALSE(link->ClSocketTCPTerm.Active());
}

TEST_F(FormTcpPortTest, InServiceCentreClientModeALostLinkAlsoAbortsUnlessItIsKept) {
    // When the link is not kept, the loss brings an abort besides the error. When it is kept, the
    // error stands alone.
    for (bool keep : {false, true}) {
        host.serviceCenter = true;
        host.keepLink = keep;
        // Both rounds share one owner, so the messages of the first would otherwise be counted in
        // the second.
        owner.messages.clear();
        auto [link, device] = ConnectToDevice();
        device.Close();
        ASSERT_TRUE(WaitFor(WM_LINK_ERROR));
        Settle(*link);
        EXPECT_EQ(owner.Count(WM_LINK_ABORT), keep ? 0u : 1u) << "keep link " << keep;
    }
}

TEST_F(FormTcpPortTest, ALostLinkIsNotReportedWhileACallBackIsAwaited) {
    host.callbackPending = true;
    Connected connected = ConnectToDevice();
    // The lambda below captures this name. A structured binding, as used in the other tests,
    // cannot be captured before C++20.
    auto& link = connected.link;
    connected.device.Close();
    // No message is expected, so the closed socket serves as the sign that the link has noticed
    // the loss.
    ASSERT_TRUE(loop.RunUntil([&] { return !link->ClSocketTCPTerm.Active(); }));
    EXPECT_EQ(owner.Count(WM_LINK_ERROR), 0u);
}

TEST_F(FormTcpPortTest, ARefusedConnectIsALinkErrorWithItsCode) {
    auto link = OpenLink(Local(LoopbackSocket::FreePort()));
    // The owner must not hear of a failure while the link is still being constructed. The refusal
    // reaches it only when the loop runs.
    EXPECT_TRUE(owner.messages.empty()) << "reported after the constructor returned";
    ASSERT_TRUE(WaitFor(WM_LINK_ERROR));
    Settle(*link);
    EXPECT_EQ(owner.Events(), (Events{{WM_LINK_ERROR, 99}}));
    EXPECT_TRUE(host.Logged("<-- TCP Error Code:" + std::to_string(ECONNREFUSED)));
    EXPECT_EQ(host.info.back(), "<MsgTCPDisconnect>");
}

TEST_F(FormTcpPortTest, InServiceCentreClientModeTheFirstErrorReconnectsAndTheSecondAborts) {
    host.serviceCenter = true;
    auto link = OpenLink(Local(LoopbackSocket::FreePort()));
    EXPECT_EQ(link->ReconnectOnce, 1);
    // The port refuses both times: the first error uses up the one reconnect, and the second is
    // followed by the abort.
    ASSERT_TRUE(WaitFor(WM_LINK_ERROR, 2));
    Settle(*link);
    EXPECT_EQ(owner.Events(), (Events{{WM_LINK_ERROR, 99}, {WM_LINK_ERROR, 99}, {WM_LINK_ABORT, 99}}));
    // Two errors but one displayed text, so the attempt that is still followed by a reconnect is
    // not shown as a disconnect.
    EXPECT_EQ(std::count(host.info.begin(), host.info.end(), "<MsgTCPDisconnect>"), 1);
}

TEST_F(FormTcpPortTest, TheAddressTextChoosesAddressOrHostAndPort) {
    // Exactly one of ip and hostName is filled in each case, because the link uses either a
    // numeric address or a name to be looked up.
    struct Case {
        std::string address, ip, hostName;
        int port;
    };
    // The loop is never run in this test, so no outcome of a connect matters. Only what the
    // constructor made of the text is examined.
    const int free = LoopbackSocket::FreePort();
    const Case cases[] = {
        {"127.0.0.1:" + std::to_string(free), "127.0.0.1", "", free},
        {"127.0.0.1:", "127.0.0.1", "", 23},
        {"127.0.0.1:telnet", "", "127.0.0.1", 23}, // a letter makes the text a name
        {"127.0.0.1", "", "127.0.0.1", 23},        // without ":" the text is taken as a name
        {"localhost:" + std::to_string(free), "", "localhost", free},
    };
    for (const Case& c : cases) {
        auto link = OpenLink(c.address);
        EXPECT_EQ(link->ClSocketTCPTerm.Address, c.ip) << c.address;
        EXPECT_EQ(link->ClSocketTCPTerm.Host, c.hostName) << c.address;
        EXPECT_EQ(link->ClSocketTCPTerm.Port, c.port) << c.address;
    }
}

TEST_F(FormTcpPortTest, AHostNameIsLookedUpFirst) {
    int port = 0;
    LoopbackSocket listener = LoopbackSocket::Listen(port);
    auto link = OpenLink("localhost:" + std::to_string(port));
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    // The search text comes first and appears for names only; a numeric address starts with the
    // second one.
    EXPECT_EQ(host.info,
              (std::vector<std::string>{"<MsgServerSearch>", "<MsgServerRecog>", "<MsgTCPConnect>"}));
}

TEST_F(FormTcpPortTest, InServerModeDevicesCallInOnTheConfiguredAddress) {
    host.serviceCenter = true;
    host.serverMode = true;
    host.settings["System/TCPBindAdr"] = "127.0.0.1";
    // No address is needed, as in this mode the link waits for the device instead of calling it.
    auto link = OpenLink("");
    ASSERT_TRUE(link->ServerSocket.Active());
    EXPECT_FALSE(link->ClSocketTCPTerm.Active());
    EXPECT_TRUE(host.Logged("<-- ServerSocket Listen"));

    // The settings name no port here, so the one actually in use is read from the socket.
    LoopbackSocket device = LoopbackSocket::Connect(link->ServerSocket.ListeningPort());
    ASSERT_TRUE(device.Ok());
    ASSERT_TRUE(WaitFor(WM_LINK_CONNECTED));
    EXPECT_TRUE(host.Logged("<-- ServerSocket Accept"));
    device.Send({0x06, 0x02});
    ASSERT_TRUE(loop.RunUntil([&] { return owner.AllData().size() >= 2; }));
    const Bytes answer{0x15};
    // The same Write as in client mode. With a device on the server socket the bytes go there,
    // which the log line confirms.
    link->Write(answer.data(), 1);
    EXPECT_EQ(device.Receive(1), answer);
    EXPECT_TRUE(host.Logged("Sende: (ServerSocket)"));
    device.Close();
    ASSERT_TRUE(WaitFor(WM_LINK_ABORT));
    // A device that leaves in server mode ends with an abort, where client mode reports an error.
    EXPECT_EQ(owner.Events().back(), (std::pair<UINT, WPARAM>{WM_LINK_ABORT, 99}));
}

TEST_F(FormTcpPortTest, TheServerSocketListensOnThePortOfTheSettings) {
    host.serviceCenter = true;
    host.serverMode = true;
    host.settings["System/TCPBindAdr"] = "127.0.0.1";
    const int port = LoopbackSocket::FreePort();
    host.settings["System/TCPPort"] = std::to_string(port);
    auto link = OpenLink("");
    EXPECT_EQ(link->ServerSocket.ListeningPort(), port);
    EXPECT_EQ(link->ServerSocket.BindAddress, "127.0.0.1");
}

TEST_F(FormTcpPortTest, TheExternalSoftwareListenerIsOffUnlessSwitchedOnAndThenOnLoopback) {
    int port = 0;
    // Gives the link's own client connection somewhere to go, so that the external software's
    // listener is the only thing under test.
    LoopbackSocket listener = LoopbackSocket::Listen(port);
    {
        auto link = OpenLink(Local(port));
        EXPECT_FALSE(link->ServerSocketGMA.Active());
    }
    host.externalSoftware = true;
    auto link = OpenLink(Local(port));
    ASSERT_TRUE(link->ServerSocketGMA.Active());
    EXPECT_EQ(link->ServerSocketGMA.BindAddress, "127.0.0.1");

    LoopbackSocket software = LoopbackSocket::Connect(link->ServerSocketGMA.ListeningPort());
    ASSERT_TRUE(software.Ok());
    software.Send({'G', 'M', 'A'});
    ASSERT_TRUE(WaitFor(WM_EXTSW_DATA));
    // The software's bytes have a message of their own and are collected separately from the
    // device's data.
    EXPECT_EQ(owner.AllData(WM_EXTSW_DATA), (Bytes{'G', 'M', 'A'}));
    EXPECT_EQ(link->ExtDataLength, 3u);
    EXPECT_EQ(host.info.back(), "Ext. Sw -> <MsgTCPConnect>");
    const Bytes reply{'o', 'k'};
    link->WriteExtSoftware(reply.data(), 2);
    EXPECT_EQ(software.Receive(2), reply);
}

TEST_F(FormTcpPortTest, DisconnectClosesTheClientAndLeavesAnIdleListenerOff) {
    auto [link, device] = ConnectToDevice();
    link->DisconnectSockets();
    EXPECT_FALSE(link->ClSocketTCPTerm.Active());
    EXPECT_FALSE(link->ServerSocket.Active()) << "no listener opened by a disconnect";
    // Closing the link deliberately is reported to the owner in the same way as a lost one.
    EXPECT_EQ(owner.Events().back(), (std::pair<UINT, WPARAM>{WM_LINK_ERROR, 99}));
    EXPECT_TRUE(device.Receive(1, 500).empty()); // the device sees the end
}

TEST_F(FormTcpPortTest, DeletingThePortSendsNothing) {
    auto [link, device] = ConnectToDevice();
    // Puts data on their way just before the link goes. The loop does not run in between, so they
    // are still undelivered at the deletion.
    device.Send({1, 2, 3});
    link.reset();
    // What the poll thread saw of the deleted link's socket reaches the UI thread and is dropped.
    EXPECT_TRUE(testing_support::PassPollerFence(loop));
    EXPECT_EQ(owner.Events(), (Events{{WM_LINK_CONNECTED, 0}}));
}
