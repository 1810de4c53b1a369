/*
 * Runs a listening socket and a client socket against each other over the loopback address, on the
 * test's own event loop. The fixture's handlers only note what they are told, in its counters,
 * byte buffers and error list. The tests act on one end and pump the loop until those notes match.
 * A check made without pumping therefore shows what a call reports before it returns, and a check
 * after Until shows what arrives later through the loop.
 */
#include "io/ClientSocket.h"
#include "io/ServerSocket.h"

#include "support/PollerFence.h"
#include "support/TestLoop.h"

#include <cerrno>

using Bytes = std::vector<std::uint8_t>;

namespace {
class SocketTest : public testing_support::LoopTest {
protected:
    SocketTest() {
        server.BindAddress = "127.0.0.1";
        // Each new connection overwrites the pointer, so with two clients it names the one that
        // connected last.
        server.OnClientConnect = [this](io::TServerSocket&, io::SocketConnection& c) { accepted = &c; };
        server.OnClientRead = [this](io::TServerSocket&, io::SocketConnection& c) {
            // A stream keeps no message bounds: one send may arrive in several reads, so the
            // pieces are appended and the tests wait for a total size.
            const Bytes got = c.ReceiveAll();
            serverGot.insert(serverGot.end(), got.begin(), got.end());
        };
        server.OnClientDisconnect = [this](io::TServerSocket&, io::SocketConnection&) {
            ++serverDisconnects;
        };
        client.OnConnect = [this](io::TClientSocket&) { connected = true; };
        client.OnRead = [this](io::TClientSocket& s) {
            const Bytes got = s.ReceiveAll();
            clientGot.insert(clientGot.end(), got.begin(), got.end());
        };
        client.OnDisconnect = [this](io::TClientSocket&) { ++clientDisconnects; };
        client.OnError = [this](io::TClientSocket&, io::SocketErrorKind kind, int& code) {
            errors.push_back({kind, code});
        };
    }
    // The server opens first because its port is known only then. The wait covers both ends, since
    // the client's OnConnect and the server's OnClientConnect are separate events. A failed ASSERT
    // leaves only this helper, not the calling test.
    void Connect() {
        ASSERT_TRUE(server.Open());
        client.Address = "127.0.0.1";
        client.Port = server.ListeningPort();
        client.Open();
        ASSERT_TRUE(loop.RunUntil([&] { return connected && accepted; }));
    }
    bool Until(const std::function<bool()>& condition) {
        return loop.RunUntil(condition, std::chrono::seconds(10));
    }

    io::TServerSocket server;
    io::TClientSocket client;
    io::SocketConnection* accepted = nullptr;
    bool connected = false;
    Bytes serverGot, clientGot;
    int serverDisconnects = 0, clientDisconnects = 0;
    std::vector<std::pair<io::SocketErrorKind, int>> errors;
};
} // namespace

// Far more than the network takes at once: nothing may be dropped, nothing reordered.
TEST_F(SocketTest, ALargeSendArrivesWholeAndInOrder) {
    Connect();
    Bytes big(4 << 20);
    // i * 31 alone repeats every 256 bytes. The second term adds one per 4096 bytes, so index 0
    // gives 0 and index 4096 gives 1, and two swapped blocks show up as a difference.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
    // The full count comes back before the loop has run again, so SendBuf also accepts what still
    // has to wait for the network.
    EXPECT_EQ(client.SendBuf(big.data(), big.size()), static_cast<long>(big.size()));
    ASSERT_TRUE(Until([&] { return serverGot.size() >= big.size(); }));
    EXPECT_EQ(serverGot, big);

    accepted->SendBuf(big.data(), 1000);
    ASSERT_TRUE(Until([&] { return clientGot.size() >= 1000; }));
    EXPECT_EQ(clientGot, Bytes(big.begin(), big.begin() + 1000));
}

TEST_F(SocketTest, ALocalCloseReportsTheEndOnBothSides) {
    Connect();
    client.Close();
    // No pumping in between: the local end is reported inside Close, while the server learns of it
    // through the loop.
    EXPECT_EQ(clientDisconnects, 1);
    EXPECT_FALSE(client.Active());
    ASSERT_TRUE(Until([&] { return serverDisconnects == 1; }));
    EXPECT_EQ(server.ActiveConnections(), 0);
    EXPECT_EQ(client.SendBuf(reinterpret_cast<const std::uint8_t*>("x"), 1), -1);
}

TEST_F(SocketTest, SwitchingTheServerOffEndsEachConnection) {
    Connect();
    server.Close();
    EXPECT_EQ(serverDisconnects, 1);
    EXPECT_FALSE(server.Active());
    ASSERT_TRUE(Until([&] { return clientDisconnects == 1; }));
}

TEST_F(SocketTest, ErrorsComeAfterOpenReturned) {
    client.Address = "127.0.0.1";
    // 70000 is above 65535, the highest port. Even this error waits for the loop instead of coming
    // from inside Open.
    client.Port = 70000;
    client.Open();
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(Until([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0], (std::pair{io::SocketErrorKind::Connect, EINVAL}));

    errors.clear();
    // Opening and closing a listener yields a port number that was just released, so the next
    // connect is refused.
    io::TServerSocket probe;
    probe.BindAddress = "127.0.0.1";
    ASSERT_TRUE(probe.Open());
    client.Port = probe.ListeningPort();
    probe.Close(); // nobody listens there now
    client.Open();
    ASSERT_TRUE(Until([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0], (std::pair{io::SocketErrorKind::Connect, ECONNREFUSED}));
    EXPECT_FALSE(client.Active());
}

TEST_F(SocketTest, AListenerRefusesAnAddressItCannotBind) {
    io::TServerSocket bad;
    bad.BindAddress = "300.1.2.3";
    int error = 0;
    EXPECT_FALSE(bad.Open(&error));
    EXPECT_EQ(error, EINVAL);
    EXPECT_FALSE(bad.Active());
}

TEST_F(SocketTest, AHandlerMayDeleteItsSocket) {
    auto own = std::make_unique<io::TClientSocket>();
    own->Address = "127.0.0.1";
    ASSERT_TRUE(server.Open());
    own->Port = server.ListeningPort();
    bool gone = false;
    // The handler is a member of the socket: it touches nothing of its own after the delete.
    own->OnRead = [&](io::TClientSocket&) {
        gone = true;
        own.reset();
    };
    own->Open();
    ASSERT_TRUE(Until([&] { return accepted != nullptr; }));
    // The close follows the data at once, so more events can be under way when the handler deletes
    // the socket.
    accepted->SendBuf(reinterpret_cast<const std::uint8_t*>("bye"), 3);
    accepted->Close();
    ASSERT_TRUE(Until([&] { return gone; }));
    // What the poll thread still saw of the deleted socket reaches the UI thread and is dropped.
    EXPECT_TRUE(testing_support::PassPollerFence(loop));
}

TEST_F(SocketTest, DestroyingASocketReportsNothing) {
    Connect();
    {
        io::TClientSocket other;
        other.OnDisconnect = [](io::TClientSocket&) {
            ADD_FAILURE() << "a socket being deleted reported its end";
        };
        other.Address = "127.0.0.1";
        other.Port = server.ListeningPort();
        other.Open();
        // Both connections must stand before the scope ends, or the destructor would not meet an
        // open one.
        ASSERT_TRUE(Until([&] { return server.ActiveConnections() == 2; }));
    }
    ASSERT_TRUE(Until([&] { return serverDisconnects == 1; }));
}
