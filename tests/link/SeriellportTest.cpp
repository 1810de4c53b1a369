#include "link/Seriellport.h"

#include "LinkTestSupport.h"
#include "rtl/Clock.h"
#include "rtl/Registry.h"
#include "support/TestLoop.h"

#include <filesystem>
#include <termios.h>

using namespace linktest;
using Bytes = std::vector<std::uint8_t>;

namespace {
class SeriellPortTest : public testing_support::LoopTest {
protected:
    void SetUp() override { ASSERT_TRUE(pty.Ok()) << "no pseudo-terminal"; }

    std::unique_ptr<SeriellPort> OpenLink(const std::string& name) {
        return std::make_unique<SeriellPort>(owner.Handle(), name, true, host);
    }
    bool WaitForData(std::size_t bytes, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        return loop.RunUntil([&] { return owner.AllData().size() >= bytes; }, bound);
    }

    Pty pty;
    RecordingHost host;
    RecordingOwner owner;
};
} // namespace

TEST_F(SeriellPortTest, OpensThePortAt19200Baud8N1Raw) {
    auto port = OpenLink(pty.SlavePath());
    ASSERT_TRUE(port->IsOpen());
    // The settings belong to the terminal, so a second look at the device side shows them.
    const int fd = ::open(pty.SlavePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) GTEST_SKIP() << "the device side cannot be opened twice here";
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    ::close(fd);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B19200));
    EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B19200));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(tio.c_cflag & PARENB);
    EXPECT_FALSE(tio.c_cflag & CSTOPB);
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(tio.c_iflag & (IXON | ICRNL));
    EXPECT_FALSE(tio.c_oflag & OPOST);
}

TEST_F(SeriellPortTest, BytesWrittenArriveAtTheOtherEnd) {
    auto port = OpenLink(pty.SlavePath());
    Bytes frame(600);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::uint8_t>(i * 7); // every byte value, control bytes too
    port->Write(frame.data(), static_cast<std::uint32_t>(frame.size()));
    port->Write(frame.data(), 3);
    Bytes expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.begin() + 3);
    EXPECT_EQ(pty.Read(expected.size()), expected);
    EXPECT_EQ(port->Write(nullptr, 5), 0u);
}

TEST_F(SeriellPortTest, BytesFromTheDeviceReachTheOwnerInOrderOnTheUiThread) {
    auto port = OpenLink(pty.SlavePath());
    Bytes sent;
    for (int chunk = 0; chunk < 20; ++chunk) {
        Bytes part(37 + chunk, static_cast<std::uint8_t>(chunk));
        pty.Write(part);
        sent.insert(sent.end(), part.begin(), part.end());
    }
    ASSERT_TRUE(WaitForData(sent.size()));
    EXPECT_EQ(owner.AllData(), sent);
    for (const auto& m : owner.messages) {
        EXPECT_EQ(m.msg, static_cast<UINT>(WM_LINK_DATA));
        EXPECT_TRUE(m.onUiThread);
        EXPECT_EQ(m.wParam, m.bytes.size());
    }
}

TEST_F(SeriellPortTest, AChunkThatArrivesTogetherIsOneMessage) {
    auto port = OpenLink(pty.SlavePath());
    const Bytes block(300, 0x55);
    pty.Write(block);
    ASSERT_TRUE(WaitForData(block.size()));
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0].wParam, 300u);
}

TEST_F(SeriellPortTest, AFrameOrAcknowledgementEndsItsChunkAtOnce) {
    // Whatever came together: the device waits for the answer to a frame's ETX and to a lone
    // ACK or NAK, so each goes to the engine alone, and what follows starts the next chunk.
    auto port = OpenLink(pty.SlavePath());
    pty.Write({0x02, 'a', 'b', 0x03, 0x06, 0x15, 0x02, 'c', 'd'});
    ASSERT_TRUE(WaitForData(9));
    std::vector<Bytes> chunks;
    for (const auto& m : owner.messages)
        if (m.msg == WM_LINK_DATA) chunks.push_back(m.bytes);
    EXPECT_EQ(chunks, (std::vector<Bytes>{{0x02, 'a', 'b', 0x03}, {0x06}, {0x15}, {0x02, 'c', 'd'}}));
}

TEST_F(SeriellPortTest, ClosingEndsTheReaderAndNothingArrivesAfterwards) {
    auto port = OpenLink(pty.SlavePath());
    pty.Write({1, 2, 3});
    ASSERT_TRUE(WaitForData(3));
    port->Close();
    EXPECT_TRUE(port->Finished());
    pty.Write({4, 5, 6});
    // The reader has ended, so only what it queued before could still come.
    loop.RunUntilIdle();
    EXPECT_EQ(owner.AllData(), (Bytes{1, 2, 3}));
    port->Close(); // a second close does nothing
}

// The owner may end the link while it handles the link's own data.
TEST_F(SeriellPortTest, ClosingInsideTheDataHandlerDoesNotWaitForItself) {
    auto port = OpenLink(pty.SlavePath());
    owner.onMessage = [&](const LinkMessage&) { port->Close(); };
    pty.Write({9, 9});
    ASSERT_TRUE(WaitForData(2));
    EXPECT_TRUE(port->Finished());
    EXPECT_EQ(owner.AllData(), (Bytes{9, 9}));
}

// A peer that vanishes is not reported by the link: the engine's answer supervision ends the
// connection. The reader pauses instead of spinning and still closes at once.
TEST_F(SeriellPortTest, AVanishedPeerIsLoggedAndTheLinkStillCloses) {
    auto port = OpenLink(pty.SlavePath());
    pty.CloseMaster();
    EXPECT_TRUE(
        loop.RunUntil([&] { return host.Logged("SerielVERB: Lesefehler"); }, std::chrono::seconds(5)));
    // The reader tries again after its pause on the program's clock: the second failed read
    // is logged no more.
    EXPECT_TRUE(loop.AdvanceUntil([&] { return port->FailedReads() >= 2; }, 10 * SeriellPort::kErrorPauseMs));
    EXPECT_GE(rtl::GetTickCount64(), SeriellPort::kErrorPauseMs);
    loop.RunUntilIdle();
    EXPECT_TRUE(owner.messages.empty());
    std::size_t errorLines = 0;
    for (const auto& line : host.Log())
        errorLines += line.find("Lesefehler") != std::string::npos;
    EXPECT_EQ(errorLines, 1u);
    // How soon the close returns is measured in bench/ (LinkCloseBench).
    port->Close();
    EXPECT_TRUE(port->Finished());
}

TEST_F(SeriellPortTest, AMissingPortIsReportedWithTheNoPortText) {
    dialogs.ExpectBox("<MsgKeineCom>");
    auto port = OpenLink("COM250");
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(owner.Events(), (std::vector<std::pair<UINT, WPARAM>>{{WM_LINK_ERROR, 0}, {WM_LINK_ABORT, 0}}));
    port->Close(); // closes only what was opened
}

TEST_F(SeriellPortTest, APortInUseIsReportedLikeAMissingOne) {
    auto first = OpenLink(pty.SlavePath());
    dialogs.ExpectBox("<MsgKeineCom>");
    auto second = OpenLink(pty.SlavePath());
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(owner.Count(WM_LINK_ABORT), 1u);
}

TEST_F(SeriellPortTest, ADeviceThatIsNoSerialPortGetsTheInitErrorText) {
    dialogs.ExpectBox("<MsgInitComError>");
    auto port = OpenLink("/dev/null");
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(owner.Events(), (std::vector<std::pair<UINT, WPARAM>>{{WM_LINK_ABORT, 0}}));
}

TEST_F(SeriellPortTest, ACOMNameIsFoundInThePortList) {
    const auto registry =
        std::filesystem::temp_directory_path() / ("orvell-seriell-" + std::to_string(::getpid()));
    rtl::SetRegistryFile(registry.string());
    {
        rtl::TRegistry reg;
        reg.SetRootKey(rtl::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey("\\HARDWARE\\DEVICEMAP\\SERIALCOMM", true));
        ASSERT_TRUE(reg.WriteString(pty.SlavePath(), "COM77"));
    }
    auto port = OpenLink("com77");
    EXPECT_TRUE(port->IsOpen());
    rtl::SetRegistryFile("");
    std::filesystem::remove(registry);
}

TEST_F(SeriellPortTest, ReceivedTextIsTracedAtLevel9) {
    host.traceLevel = 9;
    auto port = OpenLink(pty.SlavePath());
    const std::string banner = "\rJQ Start\r";
    pty.Write(Bytes(banner.begin(), banner.end()));
    ASSERT_TRUE(WaitForData(banner.size()));
    EXPECT_TRUE(host.Logged("SerielVERB:JQ Start"));
}
