// The protocol engine with its own dial-program link against the stand-in dial program over
// 127.0.0.1, with a simulated device on the line: ISDN and modem calls on the dial program's
// new and old scheme, a configuration sent and received byte for byte, the device's call-back,
// the hang-up at the end; and the dial program's faults, none of which may end in a success
// with other data.
#include "link/EngineHarness.h"
#include "link/Formrudoport.h"
#include "rtl/ManualLoop.h"

#include "SimDevice.h"
#include "SimDialProgram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dialpeer {

using enginetest::Rig;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kNumber = "0301234567";

struct Line {
    sim::CallKind kind;
    const char* version; ///< the dial program's: 3.26 on is the new scheme
};

void PrintTo(const Line& line, std::ostream* os) {
    *os << (line.kind == sim::CallKind::Isdn ? "ISDN " : "modem ") << line.version;
}

Bytes ReadImage(const std::string& path) {
    Bytes b;
    rtl::ReadFileBytes(path, b);
    return b;
}

class EngineDialPeerTest : public ::testing::TestWithParam<Line> {
protected:
    EngineDialPeerTest() {
        loop.SetStuckHandler([](const std::string& why) { ADD_FAILURE() << why; });
    }

    void StartDialProgram(sim::DialFaults faults = {}) {
        sim::DialSettings s;
        s.commandPort = 0;
        s.dataPort = 0;
        s.version = GetParam().version;
        s.callBackHangUpMs = 20;
        s.callBackDelayMs = 50;
        s.faults = std::move(faults);
        s.seed = 23;
        dial = std::make_unique<sim::SimDialProgram>(s);
        dial->AddNumber(kNumber, device, GetParam().kind);
        std::string error;
        ASSERT_TRUE(dial->Start(&error)) << error;
    }
    /// An engine on the dial-up way (0 ISDN, 1 modem); its link asks the dial program for its
    /// version and dials.
    Cfg_Daten_Fkt& Make(Rig& rig) {
        rig.host.settings["Rudo/CmdPort"] = std::to_string(dial->CommandPort());
        rig.host.settings["Rudo/DataPort"] = std::to_string(dial->DataPort());
        rig.host.settings["Rudo/ServerPort"] = "0";
        return rig.Make(true);
    }
    static int LinkType() { return GetParam().kind == sim::CallKind::Isdn ? 0 : 1; }
    bool NewScheme() const { return std::string(GetParam().version) >= "3.26"; }

    static bool Succeeded(const Rig& rig, int mode) {
        return rig.Saw(mode == Cfg_Daten_Fkt::CFG_SENDEN ? "INFO <MsgKonfigOK>" : "INFO <MsgKonfKomplett>");
    }
    /// Until the connection ends; the virtual clock moves on whenever the engine, the dial
    /// program and the device all wait, so that supervision timers fire only then.
    bool RunToEnd(Rig& rig) {
        return loop.AdvanceUntil([&] { return rig.owner.ended || rig.owner.errors > 0; }, 400000);
    }
    bool WaitFor(const std::function<bool()>& done) { return loop.AdvanceUntil(done, 60000); }
    /// The owner ends the connection: the engine goes and hangs up a call that stands.
    void End(Rig& rig) {
        rig.engine.reset();
        EXPECT_TRUE(WaitFor([&] { return !dial->CallUp(); }));
    }
    std::string Story(const Rig& rig) const {
        std::string s = "engine:";
        for (const std::string& e : rig.events)
            s += " [" + e + "]";
        s += "\ndial program:";
        for (const std::string& line : dial->Transcript())
            s += "\n  " + line;
        return s;
    }
    int HangUps() const {
        const std::vector<std::string> c = dial->Commands();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [](const std::string& line) {
            return line.find("ATH") != std::string::npos;
        }));
    }

    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
    sim::SimDevice device;
    std::unique_ptr<sim::SimDialProgram> dial;
};

TEST_P(EngineDialPeerTest, CallsSendsAndReceivesTheImageAndHangsUp) {
    StartDialProgram();
    const Bytes image = enginetest::ImageWithSum(4000, 3);
    {
        Rig rig(LinkType(), Cfg_Daten_Fkt::CFG_SENDEN, kNumber);
        ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image));
        Make(rig);
        ASSERT_TRUE(RunToEnd(rig)) << Story(rig);
        EXPECT_TRUE(Succeeded(rig, Cfg_Daten_Fkt::CFG_SENDEN)) << Story(rig);
        EXPECT_EQ(device.StoredImage(), image);
        EXPECT_EQ(rig.host.deviceSerial, "12345678");
        EXPECT_EQ(dial->NewScheme(), NewScheme());
        EXPECT_EQ(dial->LastNumber(), kNumber);
        End(rig);
    }
    EXPECT_EQ(HangUps(), 1);
    {
        Rig rig(LinkType(), Cfg_Daten_Fkt::CFG_EMPF, kNumber);
        Make(rig);
        ASSERT_TRUE(RunToEnd(rig)) << Story(rig);
        EXPECT_TRUE(Succeeded(rig, Cfg_Daten_Fkt::CFG_EMPF)) << Story(rig);
        EXPECT_EQ(ReadImage(rig.dir.Path() + "Konfig.bin"), image);
        End(rig);
    }
    const sim::DialStats stats = dial->Stats();
    EXPECT_EQ(stats.dials, 2);
    EXPECT_EQ(stats.callsUp, 2);
    EXPECT_EQ(stats.hangUps, 2);
    EXPECT_EQ(stats.errors, 0);
}

// The device hangs up after its user string and calls back; the program takes the call and
// logs in again, then the configuration goes through on the call-back.
TEST_P(EngineDialPeerTest, TakesTheCallBackAndSendsOnIt) {
    StartDialProgram();
    device.Configure([](sim::SimSettings& s) { s.identity.callback = true; });
    const Bytes image = enginetest::ImageWithSum(3000, 4);
    Rig rig(LinkType(), Cfg_Daten_Fkt::CFG_SENDEN, kNumber);
    ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image));
    Make(rig);
    ASSERT_TRUE(RunToEnd(rig)) << Story(rig);
    if (NewScheme()) {
        // The call is taken with its own command, and it comes up as a call of its own.
        EXPECT_EQ(rig.Only({"CONNECTED"}).size(), 2u) << Story(rig);
        const std::vector<std::string> c = dial->Commands();
        EXPECT_TRUE(
            std::any_of(c.begin(), c.end(), [](const std::string& l) { return l.rfind("ATC", 0) == 0; }));
    } else {
        EXPECT_TRUE(rig.Saw("CALLBACK 0")) << Story(rig);
    }
    EXPECT_TRUE(Succeeded(rig, Cfg_Daten_Fkt::CFG_SENDEN)) << Story(rig);
    EXPECT_EQ(device.StoredImage(), image);
    End(rig);
    const sim::DialStats stats = dial->Stats();
    EXPECT_EQ(stats.incomingCalls, 1);
    EXPECT_EQ(stats.callsTaken, 1);
    EXPECT_EQ(stats.lineDrops, 1); // the device's hang-up before it calls back
    EXPECT_EQ(stats.hangUps, 1);
}

// Each fault of the dial program in a send and in a receive: the connection may fail but
// never report success with other data, the failure is reported, and the next call works.
TEST_P(EngineDialPeerTest, FaultsNeverGiveSuccessWithOtherDataAndTheNextCallWorks) {
    struct Case {
        const char* name;
        std::function<void(sim::DialFaults&)> fault;
        bool mustFail;
    };
    const Case cases[] = {
        {"device bytes lost, now and then", [](sim::DialFaults& f) { f.dropToProgramPct = 10; }, false},
        {"the program's bytes lost, now and then", [](sim::DialFaults& f) { f.dropToDevicePct = 10; }, false},
        {"damaged bytes both ways",
         [](sim::DialFaults& f) {
             f.corruptToProgramPct = 10;
             f.corruptToDevicePct = 10;
         },
         false},
        {"every dial fails", [](sim::DialFaults& f) { f.failDials = -1; }, true},
        {"a call that never connects", [](sim::DialFaults& f) { f.neverConnect = true; }, true},
        {"a dial program that stops answering", [](sim::DialFaults& f) { f.silent = true; }, true},
        {"the line drops during the call", [](sim::DialFaults& f) { f.hangUpAfterBytes = 80; }, true},
        {"a command connection closed at once", [](sim::DialFaults& f) { f.refuseCommandConnections = true; },
         true},
    };
    StartDialProgram();
    const Bytes old = enginetest::ImageWithSum(3000, 5);
    const Bytes image = enginetest::ImageWithSum(3000, 6);
    for (const Case& c : cases) {
        for (const int mode : {Cfg_Daten_Fkt::CFG_SENDEN, Cfg_Daten_Fkt::CFG_EMPF}) {
            SCOPED_TRACE(std::string(c.name) + (mode == Cfg_Daten_Fkt::CFG_SENDEN ? ", send" : ", receive"));
            device.SetStoredImage(mode == Cfg_Daten_Fkt::CFG_SENDEN ? old : image);
            dial->Configure([&](sim::DialSettings& s) { c.fault(s.faults); });
            {
                Rig rig(LinkType(), mode, kNumber);
                if (mode == Cfg_Daten_Fkt::CFG_SENDEN) {
                    ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image));
                }
                Make(rig);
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
                    EXPECT_TRUE(rig.owner.errors > 0 || rig.Saw("NOANSWER") || rig.Saw("CTRL") ||
                                rig.Saw("NOUSER") || rig.Saw("NOLOGIN"))
                        << Story(rig);
                }
                dial->Configure([](sim::DialSettings& s) { s.faults = {}; });
                rig.engine.reset();
                EXPECT_TRUE(WaitFor([&] { return !dial->CallUp(); })) << Story(rig);
            }
            Rig rig(LinkType(), Cfg_Daten_Fkt::CFG_EMPF, kNumber);
            Make(rig);
            ASSERT_TRUE(RunToEnd(rig)) << Story(rig);
            EXPECT_TRUE(Succeeded(rig, Cfg_Daten_Fkt::CFG_EMPF)) << Story(rig);
            EXPECT_EQ(ReadImage(rig.dir.Path() + "Konfig.bin"), device.StoredImage());
            End(rig);
        }
    }
}

// The dial program closes a connection of the call without a word while the image comes in:
// the receive fails and says so, no image is kept, and the next call works.
TEST_P(EngineDialPeerTest, AConnectionDroppedDuringTheCallFailsItAndTheNextCallWorks) {
    StartDialProgram();
    device.SetStoredImage(enginetest::ImageWithSum(20000, 7));
    for (const bool dataSide : {true, false}) {
        SCOPED_TRACE(dataSide ? "the data connection" : "the command connection");
        {
            Rig rig(LinkType(), Cfg_Daten_Fkt::CFG_EMPF, kNumber);
            Make(rig);
            ASSERT_TRUE(WaitFor([&] { return rig.owner.rxBytes > 2000 || rig.owner.ended; })) << Story(rig);
            if (dataSide)
                dial->DropDataConnection();
            else
                dial->DropCommandConnection();
            ASSERT_TRUE(RunToEnd(rig)) << Story(rig);
            // On the old scheme the command socket is closed once the call is placed: nothing
            // of the call goes there, and the call goes on.
            const bool callGoesOn = !dataSide && !NewScheme();
            EXPECT_EQ(Succeeded(rig, Cfg_Daten_Fkt::CFG_EMPF), callGoesOn) << Story(rig);
            EXPECT_EQ(rtl::FileExists(rig.dir.Path() + "Konfig.bin"), callGoesOn);
            if (!callGoesOn) {
                EXPECT_GT(rig.owner.errors, 0) << Story(rig);
            }
            rig.engine.reset();
            EXPECT_TRUE(WaitFor([&] { return !dial->CallUp(); })) << Story(rig);
        }
        Rig rig(LinkType(), Cfg_Daten_Fkt::CFG_EMPF, kNumber);
        Make(rig);
        ASSERT_TRUE(RunToEnd(rig)) << Story(rig);
        EXPECT_EQ(ReadImage(rig.dir.Path() + "Konfig.bin"), device.StoredImage());
        End(rig);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, EngineDialPeerTest,
                         ::testing::Values(Line{sim::CallKind::Isdn, "3.26"},
                                           Line{sim::CallKind::Modem, "3.26"},
                                           Line{sim::CallKind::Isdn, "3.20"},
                                           Line{sim::CallKind::Modem, "3.20"}),
                         [](const ::testing::TestParamInfo<Line>& p) {
                             return std::string(p.param.kind == sim::CallKind::Isdn ? "Isdn" : "Modem") +
                                    (std::string(p.param.version) >= "3.26" ? "NewScheme" : "OldScheme");
                         });

} // namespace dialpeer
