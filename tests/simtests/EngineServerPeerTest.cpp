// The protocol engine with its own TCP link on the central-server way, against the stand-in
// central server with a simulated device behind it, over 127.0.0.1: registration, the device
// connection, a configuration both ways byte for byte, keep-alive on the virtual clock, the
// end; and the server's faults, none of which may end in a success with other data.
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include "SimCentralServer.h"
#include "SimDevice.h"

#include <gtest/gtest.h>

namespace serverpeer {

using enginetest::Rig;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kModuleKey = "00112233445566778899aabbccddeeff";
constexpr const char* kDeviceId = "004711";

std::string HexOf(const sim::Key128& key) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : key) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

Bytes ReadImage(const std::string& path) {
    Bytes b;
    rtl::ReadFileBytes(path, b);
    return b;
}

class EngineServerPeerTest : public ::testing::TestWithParam<bool> {
protected:
    EngineServerPeerTest() {
        loop.SetStuckHandler([](const std::string& why) { ADD_FAILURE() << why; });
        std::string error;
        EXPECT_TRUE(sim::ReadBuiltInServerKey(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini",
                                              settings.builtInServerKey, &error))
            << error;
        settings.password = "reg-pass-2026";
        if (Enciphered()) {
            sim::Key128 module{};
            EXPECT_TRUE(sim::ParseKey128(kModuleKey, module));
            settings.moduleKey = module;
        }
    }
    bool Enciphered() const { return GetParam(); }

    void StartServer() {
        server = std::make_unique<sim::SimCentralServer>(settings);
        server->AddDevice(kDeviceId, device);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
    }

    /// An engine on the server way, as the transfer dialog makes it; the TCP link connects and
    /// the owner starts the registration.
    Cfg_Daten_Fkt& Make(Rig& rig) {
        rig.password = settings.password;
        if (Enciphered()) rig.moduleKey = kModuleKey;
        rig.host.userText = "Installer Berta";
        rig.host.settings["Crypto/BuiltInServerKey"] = HexOf(settings.builtInServerKey);
        rig.host.SetKZVState(1);
        rig.host.keepAliveTimer = &keepAlive;
        keepAlive.SetEnabled(false);
        keepAlive.OnTimer = [&rig, this](TObject*) {
            keepAlive.SetEnabled(false);
            rig.owner.End("KEEPALIVE LOST");
        };
        Cfg_Daten_Fkt& e = rig.Make(true);
        rig.host.onDeviceConnected = [&e] {
            e.Connected = 1;
            e.Connect();
        };
        return e;
    }
    bool Register(Rig& rig) {
        const bool ok = loop.AdvanceUntil(
            [&] { return rig.host.registered > 0 || rig.owner.ended || rig.owner.errors; }, 60000);
        keepAlive.SetEnabled(true);
        return ok && rig.host.registered == 1;
    }
    /// Asks the server for the device; the owner starts the login once the server connected it.
    void ConnectDevice(Rig& rig, Cfg_Daten_Fkt& e) {
        rig.host.SetKZVState(5);
        e.Password = enginetest::Scrambled("1234"); // the device's password, as the dialog sets it
        e.ServerDevId = kDeviceId;
        e.ServerSend(0);
    }
    /// Until the connection ends; the virtual clock moves on whenever the engine, the server
    /// and the device all wait, so that supervision timers fire only then.
    bool RunToEnd(Rig& rig) {
        return loop.AdvanceUntil([&] { return rig.owner.ended || rig.owner.errors > 0; }, 400000);
    }
    /// What both sides saw, for a failure message.
    std::string Story(const Rig& rig) const {
        std::string s = "engine:";
        for (const std::string& e : rig.events)
            s += " [" + e + "]";
        s += "\nserver:";
        for (const std::string& line : server->Transcript())
            s += "\n  " + line;
        return s + "\nserver error: " + server->LastError();
    }
    bool WaitFor(const std::function<bool()>& done) { return loop.AdvanceUntil(done, 60000); }
    /// The device's verdict on a sent image, or a received image that passed its sum.
    static bool Succeeded(const Rig& rig, int mode) {
        return !rig.Saw("KEEPALIVE LOST") &&
               rig.Saw(mode == Cfg_Daten_Fkt::CFG_SENDEN ? "INFO <MsgKonfigOK>" : "INFO <MsgKonfKomplett>");
    }
    /// The owner ends the connection: the engine goes, the TCP link with it.
    void End(Rig& rig) {
        rig.engine.reset();
        EXPECT_TRUE(WaitFor([&] { return !server->ClientConnected(); })) << Story(rig);
    }

    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
    TTimer keepAlive{nullptr};
    sim::ServerSettings settings;
    sim::SimDevice device;
    std::unique_ptr<sim::SimCentralServer> server;
};

TEST_P(EngineServerPeerTest, RegistersConnectsMovesTheImageBothWaysAndStaysAlive) {
    StartServer();
    const std::string address = "127.0.0.1:" + std::to_string(server->Port());
    const Bytes image = enginetest::ImageWithSum(5000, 9);
    {
        Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN, address);
        Cfg_Daten_Fkt& e = Make(rig);
        ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image));
        ASSERT_TRUE(Register(rig)) << Story(rig);
        EXPECT_EQ(rig.host.keepAliveSeconds, 60);
        EXPECT_EQ(server->RegisteredUser(), "Installer Berta");

        // Keep-alives across three periods of the announced interval keep the session; the
        // supervision runs on the virtual clock.
        for (int period = 0; period < 3; ++period) {
            const int before = rig.host.keepAliveRestarts;
            loop.Advance(55000);
            server->SendKeepAlive();
            ASSERT_TRUE(WaitFor([&] { return rig.host.keepAliveRestarts > before; }));
        }
        EXPECT_FALSE(rig.owner.ended);

        ConnectDevice(rig, e);
        ASSERT_TRUE(RunToEnd(rig)) << rig.events.size();
        EXPECT_TRUE(rig.Saw("DEVICE CONNECTED"));
        EXPECT_TRUE(rig.Saw("INFO <MsgKonfigOK>")) << Story(rig);
        EXPECT_EQ(device.StoredImage(), image);
        EXPECT_EQ(rig.host.deviceSerial, "12345678");
        EXPECT_EQ(server->LastError(), "");
        End(rig);
    }
    {
        Rig rig(5, Cfg_Daten_Fkt::CFG_EMPF, address);
        Cfg_Daten_Fkt& e = Make(rig);
        ASSERT_TRUE(Register(rig)) << Story(rig);
        ConnectDevice(rig, e);
        ASSERT_TRUE(RunToEnd(rig));
        EXPECT_EQ(ReadImage(rig.dir.Path() + "Konfig.bin"), image);
        EXPECT_EQ(server->LastError(), "");

        // The device is disconnected; the server confirms, and with no keep-alive after that
        // the supervision ends the session once the interval and its 20 s have run out.
        rig.owner.ended = false;
        rig.host.SetKZVState(4);
        e.ServerSend(0);
        ASSERT_TRUE(WaitFor([&] { return rig.Saw("DEVICE DISCONNECTED"); }));
        EXPECT_EQ(e.ServerDevConnected, 0);
        loop.Advance(79000);
        EXPECT_FALSE(rig.Saw("KEEPALIVE LOST"));
        loop.Advance(2000);
        EXPECT_TRUE(rig.Saw("KEEPALIVE LOST"));
        End(rig);
    }
    const sim::ServerStats stats = server->Stats();
    EXPECT_EQ(stats.registrations, 2);
    EXPECT_EQ(stats.deviceConnects, 2);
    EXPECT_EQ(stats.deviceDisconnects, 1);
    EXPECT_EQ(stats.protocolErrors, 0);
}

// Each fault of the server, switched on once the device is connected, in a send and in a
// receive: the connection may fail but never report success with other data, a failure is
// reported, and the next connection without the fault moves the image byte for byte.
TEST_P(EngineServerPeerTest, FaultsNeverGiveSuccessWithOtherDataAndTheNextConnectionWorks) {
    struct Case {
        const char* name;
        std::function<void(sim::ServerFaults&)> fault;
        bool mustFail; ///< the fault leaves no way to succeed
    };
    const Case cases[] = {
        {"a damaged message head", [](sim::ServerFaults& f) { f.corruptToProgramPct = 100; }, true},
        {"damaged device bytes, now and then",
         [](sim::ServerFaults& f) {
             f.corruptToProgramPct = 20;
             f.corruptHeader = false;
         },
         false},
        {"device bytes lost, now and then", [](sim::ServerFaults& f) { f.dropToProgramPct = 20; }, false},
        {"the program's bytes lost, now and then", [](sim::ServerFaults& f) { f.dropToDevicePct = 20; },
         false},
        {"every program byte lost", [](sim::ServerFaults& f) { f.dropToDevicePct = 100; }, true},
        {"a server that stops answering", [](sim::ServerFaults& f) { f.silentAfterMessages = 6; }, true},
        {"a dropped TCP connection", [](sim::ServerFaults& f) { f.dropAfterMessages = 6; }, true},
    };
    settings.seed = 17;
    StartServer();
    const std::string address = "127.0.0.1:" + std::to_string(server->Port());
    const Bytes old = enginetest::ImageWithSum(3000, 1);
    const Bytes image = enginetest::ImageWithSum(3000, 2);
    for (const Case& c : cases) {
        for (const int mode : {Cfg_Daten_Fkt::CFG_SENDEN, Cfg_Daten_Fkt::CFG_EMPF}) {
            SCOPED_TRACE(std::string(c.name) + (mode == Cfg_Daten_Fkt::CFG_SENDEN ? ", send" : ", receive"));
            device.SetStoredImage(mode == Cfg_Daten_Fkt::CFG_SENDEN ? old : image);
            {
                Rig rig(5, mode, address);
                Cfg_Daten_Fkt& e = Make(rig);
                if (mode == Cfg_Daten_Fkt::CFG_SENDEN) {
                    ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image));
                }
                ASSERT_TRUE(Register(rig)) << Story(rig);
                server->Configure([&](sim::ServerSettings& s) { c.fault(s.faults); });
                ConnectDevice(rig, e);
                ASSERT_TRUE(RunToEnd(rig)) << Story(rig);
                const bool ok = Succeeded(rig, mode);
                if (c.mustFail) {
                    EXPECT_FALSE(ok) << Story(rig);
                }
                if (mode == Cfg_Daten_Fkt::CFG_SENDEN) {
                    if (ok || device.StoredImage() != old) {
                        EXPECT_EQ(device.StoredImage(), image);
                    }
                } else {
                    const std::string file = rig.dir.Path() + "Konfig.bin";
                    EXPECT_EQ(ok, rtl::FileExists(file)) << Story(rig);
                    if (rtl::FileExists(file)) {
                        EXPECT_EQ(ReadImage(file), image);
                    }
                }
                if (!ok) {
                    // An error exit of the engine, or one of the owner's supervisions.
                    EXPECT_TRUE(rig.owner.errors > 0 || rig.Saw("KEEPALIVE LOST") || rig.Saw("NOANSWER") ||
                                rig.Saw("CTRL") || rig.Saw("NOUSER") || rig.Saw("NOLOGIN"))
                        << Story(rig);
                }
                server->Configure([](sim::ServerSettings& s) { s.faults = {}; });
                End(rig);
            }
            Rig rig(5, Cfg_Daten_Fkt::CFG_EMPF, address);
            Cfg_Daten_Fkt& e = Make(rig);
            ASSERT_TRUE(Register(rig)) << Story(rig);
            ConnectDevice(rig, e);
            ASSERT_TRUE(RunToEnd(rig)) << Story(rig);
            EXPECT_TRUE(Succeeded(rig, Cfg_Daten_Fkt::CFG_EMPF)) << Story(rig);
            EXPECT_EQ(ReadImage(rig.dir.Path() + "Konfig.bin"), device.StoredImage());
            End(rig);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndEnciphered, EngineServerPeerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Enciphered" : "Plain";
                         });

} // namespace serverpeer
