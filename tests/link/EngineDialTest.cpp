// The protocol engine on the dial-up ways with its own dial-program link, the dial program
// played by the test: the engine's frames reach the call, its disconnect and its end hang up
// (also a call that is still being placed), and the call-back supervision.
#include "link/EngineHarness.h"
#include "link/Formrudoport.h"

#include "LoopbackPeer.h"
#include "support/TestLoop.h"

#include <gtest/gtest.h>

namespace dialtest {

using enginetest::Rig;
using linktest::LoopbackSocket;

class EngineDialTest : public testing_support::LoopTest {
protected:
    EngineDialTest() {
        cmdListener = LoopbackSocket::Listen(cmdPort);
        dataListener = LoopbackSocket::Listen(dataPort);
    }
    Cfg_Daten_Fkt& Make(Rig& rig) {
        rig.host.settings["Rudo/CmdPort"] = std::to_string(cmdPort);
        rig.host.settings["Rudo/DataPort"] = std::to_string(dataPort);
        rig.host.settings["Rudo/ServerPort"] = "0";
        return rig.Make(true);
    }
    bool Pump(const std::function<bool()>& done) { return loop.RunUntil(done, std::chrono::seconds(30)); }
    std::string ReadUntil(LoopbackSocket& peer, const std::string& text) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (got.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
            loop.RunUntilIdle();
            const auto b = peer.Receive(4096, 10);
            got.append(b.begin(), b.end());
        }
        return got;
    }
    void Send(LoopbackSocket& peer, const std::string& text) {
        peer.Send(std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    /// The dial program answers the version query with `version`; its command connection.
    LoopbackSocket Answer(Cfg_Daten_Fkt& e, const std::string& version) {
        EXPECT_NE(e.RudoPort, nullptr);
        EXPECT_TRUE(Pump([&] { return e.RudoPort && e.RudoPort->Connected; }));
        LoopbackSocket cmd = cmdListener.Accept();
        EXPECT_EQ(ReadUntil(cmd, "\n"), "AT&S\n");
        Send(cmd, "v=" + version + "\r\n");
        return cmd;
    }

    int cmdPort = 0;
    int dataPort = 0;
    LoopbackSocket cmdListener;
    LoopbackSocket dataListener;
};

TEST_F(EngineDialTest, NewSchemeCarriesTheFramesAndDisconnectHangsUpOnTheCommandSocket) {
    Rig rig(0, Cfg_Daten_Fkt::CFG_EMPF, "0301234");
    Cfg_Daten_Fkt& e = Make(rig);
    LoopbackSocket cmd = Answer(e, "3.26");
    const std::string dial = ReadUntil(cmd, "\n");
    const int port = e.RudoPort->RudoServerSocket.ListeningPort();
    EXPECT_EQ(dial, "ATDT&R0301234&tt" + std::to_string(port) + "\n");
    LoopbackSocket data = LoopbackSocket::Connect(port);
    ASSERT_TRUE(Pump([&] { return e.RudoPort->ServerClientUp; }));
    Send(cmd, "CONNECT 64000\r\n");
    ASSERT_TRUE(Pump([&] { return rig.Saw("CONNECTED"); }));
    // The login begins with the protocol request, on the dial program's data connection.
    const std::string first = ReadUntil(data, "\x03");
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first.substr(0, 3), "\x02"
                                  "0%");
    e.Disconnect();
    EXPECT_EQ(ReadUntil(cmd, "ATH\n"), "ATH\n");
    EXPECT_TRUE(rig.host.Logged("-->Rudo Verbindung trennen"));
    EXPECT_FALSE(e.RudoPort->CallActive());
}

// The command socket and the data connection are read apart: a "CONNECT " read before the
// dial program's data connection is in must not let the engine's first frame go nowhere.
TEST_F(EngineDialTest, NewSchemeConnectBeforeTheDataConnectionWaitsForIt) {
    Rig rig(0, Cfg_Daten_Fkt::CFG_EMPF, "0301234");
    Cfg_Daten_Fkt& e = Make(rig);
    LoopbackSocket cmd = Answer(e, "3.26");
    ReadUntil(cmd, "\n");
    Send(cmd, "CONNECT 64000\r\n");
    ASSERT_TRUE(Pump([&] { return e.RudoPort->CallUp; }));
    loop.RunUntilIdle();
    EXPECT_FALSE(rig.Saw("CONNECTED"));
    LoopbackSocket data = LoopbackSocket::Connect(e.RudoPort->RudoServerSocket.ListeningPort());
    ASSERT_TRUE(Pump([&] { return rig.Saw("CONNECTED"); }));
    EXPECT_EQ(ReadUntil(data, "\x03").substr(0, 3), "\x02"
                                                    "0%");
    EXPECT_EQ(rig.Only({"CONNECTED"}).size(), 1u);
}

TEST_F(EngineDialTest, OldSchemeDisconnectSendsTheEscapeAndHangUpOnTheDataSocket) {
    Rig rig(1, Cfg_Daten_Fkt::CFG_EMPF, "0301234");
    Cfg_Daten_Fkt& e = Make(rig);
    EXPECT_EQ(e.RudoPort->TimerCallBack.Interval(), 120000u); // the modem ways wait longer
    LoopbackSocket cmd = Answer(e, "3.20");
    ASSERT_TRUE(Pump([&] { return e.RudoPort->ClSocketRudoTerm.Connected(); }));
    LoopbackSocket data = dataListener.Accept();
    EXPECT_EQ(ReadUntil(data, "\n"), "ATDT0301234\n");
    Send(data, "CONNECT 9600\r\n");
    ASSERT_TRUE(Pump([&] { return rig.Saw("CONNECTED"); }));
    ReadUntil(data, "\x03");
    rig.engine.reset(); // the end of the connection disconnects
    EXPECT_NE(ReadUntil(data, "+++ATH\n").find("+++ATH\n"), std::string::npos);
}

// The owner may end the connection while the call is still being placed: the dial program
// must not keep the line.
TEST_F(EngineDialTest, EndingWhileTheCallIsPlacedStillHangsUp) {
    Rig rig(0, Cfg_Daten_Fkt::CFG_EMPF, "0301234");
    Cfg_Daten_Fkt& e = Make(rig);
    LoopbackSocket cmd = Answer(e, "3.26");
    ReadUntil(cmd, "\n");
    ASSERT_TRUE(e.RudoPort->CallActive());
    EXPECT_EQ(e.Connected, 0);
    rig.engine.reset();
    EXPECT_EQ(ReadUntil(cmd, "\n"), "+++ATH\n"); // no data connection yet: the escape and hang-up
}

// The device announces that it calls back: the supervision of the call-back starts with the
// whole interval, and a device that does not call ends the connection.
TEST_F(EngineDialTest, ACallBackAnnouncementStartsTheCallBackSupervision) {
    Rig rig(1, Cfg_Daten_Fkt::CFG_EMPF, "0301234");
    Cfg_Daten_Fkt& e = Make(rig);
    LoopbackSocket cmd = Answer(e, "3.26");
    ReadUntil(cmd, "\n");
    LoopbackSocket data = LoopbackSocket::Connect(e.RudoPort->RudoServerSocket.ListeningPort());
    ASSERT_TRUE(Pump([&] { return e.RudoPort->ServerClientUp; }));
    Send(cmd, "CONNECT 9600\r\n");
    ASSERT_TRUE(Pump([&] { return rig.Saw("CONNECTED"); }));
    e.ProtokollDone = 1; // as after the protocol request
    std::vector<std::uint8_t> user = enginetest::UserString();
    user[39] = 1; // byte 40: the device calls back
    const auto frame = enginetest::DeviceFrame('1', 'a', user);
    data.Send(frame);
    ASSERT_TRUE(Pump([&] { return rig.host.callbackPending; }));
    EXPECT_TRUE(e.RudoPort->TimerCallBack.Enabled());
    EXPECT_EQ(e.Connected, 0);
    Send(cmd, "DISCONNECT \r\n"); // the first call ends without a message
    loop.RunUntilIdle();
    EXPECT_FALSE(rig.Saw("ABORT"));
    loop.Advance(120000);
    EXPECT_EQ(rig.Only({"ERROR", "ABORT"}), (std::vector<std::string>{"ERROR 0", "ABORT 0"}));
    EXPECT_TRUE(rig.Saw("INFO <MsgNoCallBack>"));
}

} // namespace dialtest
