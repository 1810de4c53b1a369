// The protocol engine with its own link objects against the simulated device: over a
// pseudo-terminal at the serial line's 19,200 baud (8N1, paced as a cable) and over TCP.
#include "link/EngineHarness.h"
#include "rtl/ManualLoop.h"

#include "PtyAttachment.h"
#include "SimDevice.h"
#include "TcpAttachment.h"

#include <gtest/gtest.h>

namespace {

using enginetest::Rig;
using Bytes = std::vector<std::uint8_t>;

// Both tests keep one simulated device alive across several connections, each made by a Rig of its
// own, so the image stored by the first send is what the later receive reads back. Time is
// virtual, and a loop that gets stuck is recorded as a test failure through the handler.
class EngineLinkTest : public ::testing::Test {
protected:
    EngineLinkTest() {
        loop.SetStuckHandler([](const std::string& why) { ADD_FAILURE() << why; });
    }
    bool RunToEnd(Rig& rig) {
        // True means the connection came to an end, not that it went well: an error report stops
        // the wait as much as the owner's end does. The callers therefore check the events and the
        // image afterwards.
        return loop.AdvanceUntil([&] { return rig.owner.ended || rig.owner.errors > 0; }, 400000);
    }
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
};

Bytes ReadFile(const std::string& path) {
    Bytes b;
    rtl::ReadFileBytes(path, b);
    return b;
}

TEST_F(EngineLinkTest, SerialLineSendAndReceiveAt19200) {
    sim::SimDevice device;
    sim::PtyAttachment pty(device, /*paceToLineRate=*/true);
    std::string error;
    ASSERT_TRUE(pty.Open(&error)) << error;
    const Bytes image = enginetest::ImageWithSum(1500, 4);
    {
        Rig rig(2, Cfg_Daten_Fkt::CFG_SENDEN, pty.SlavePath());
        // The image must be in the rig's directory before Connect starts the send that reads it.
        ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image));
        Cfg_Daten_Fkt& e = rig.Make(true);
        ASSERT_NE(e.SerialPort, nullptr);
        EXPECT_EQ(pty.LineBaud(), 19200u);
        e.Connected = 1;
        e.Connect();
        ASSERT_TRUE(RunToEnd(rig)) << rig.events.size();
        // An error report belongs to a successful send too, here together with the message that
        // the configuration was accepted.
        EXPECT_TRUE(rig.Saw("ERROR 98"));
        EXPECT_TRUE(rig.Saw("INFO <MsgKonfigOK>"));
        EXPECT_EQ(device.StoredImage(), image);
        EXPECT_EQ(rig.host.deviceSerial, "12345678");
        EXPECT_TRUE(device.Clock().has_value());
    }
    {
        Rig rig(2, Cfg_Daten_Fkt::CFG_EMPF, pty.SlavePath());
        Cfg_Daten_Fkt& e = rig.Make(true);
        e.Connected = 1;
        e.Connect();
        ASSERT_TRUE(RunToEnd(rig));
        EXPECT_EQ(ReadFile(rig.dir.Path() + "Konfig.bin"), image);
    }
}

TEST_F(EngineLinkTest, TcpLogsInAndMovesTheImageBothWays) {
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    std::string error;
    ASSERT_TRUE(tcp.Listen(&error)) << error;
    const std::string address = "127.0.0.1:" + std::to_string(tcp.Port());
    const Bytes image = enginetest::ImageWithSum(3000, 8);
    {
        Rig rig(3, Cfg_Daten_Fkt::CFG_SENDEN, address);
        ASSERT_TRUE(rtl::WriteFileAtomic(rig.dir.Path() + "Konfig.bin", image));
        rig.Make(true);
        ASSERT_TRUE(RunToEnd(rig));
        EXPECT_TRUE(rig.Saw("CONNECTED"));
        EXPECT_TRUE(rig.Saw("INFO <MsgKonfigOK>"));
        EXPECT_EQ(device.StoredImage(), image);
    }
    // The next Rig connects to the same listener, so the test first gives the attachment time to
    // notice that the previous client has gone.
    loop.AdvanceUntil([&] { return !tcp.ClientConnected(); }, 2000);
    {
        Bytes bad = image;
        // One flipped bit leaves the stored sum wrong for the data, so the receive must show the
        // error box and leave no file behind.
        bad[5] ^= 1;
        device.SetStoredImage(bad);
        Rig rig(3, Cfg_Daten_Fkt::CFG_EMPF, address);
        rig.Make(true);
        ASSERT_TRUE(RunToEnd(rig));
        EXPECT_TRUE(rig.Saw("BOX <MsgKonfError>"));
        EXPECT_FALSE(rtl::FileExists(rig.dir.Path() + "Konfig.bin"));
    }
    loop.AdvanceUntil([&] { return !tcp.ClientConnected(); }, 2000);
    {
        device.SetStoredImage(image);
        Rig rig(3, Cfg_Daten_Fkt::CFG_EMPF, address);
        rig.Make(true);
        ASSERT_TRUE(RunToEnd(rig));
        EXPECT_EQ(ReadFile(rig.dir.Path() + "Konfig.bin"), image);
    }
}

} // namespace
