// The login exchange over a pseudo-terminal, the program side written out byte by byte.
#include "LinkClient.h"

#include "DeviceIdentity.h"
#include "FrameEncoder.h"
#include "PtyAttachment.h"
#include "SimDevice.h"
#include "support/TestLoop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// "1234" scrambled with 0x17; the sum 0x05 travels escaped.
const Bytes kLogin{0x02, 0x31, 0x42, 0x26, 0x25, 0x24, 0x23, 0x1B, 0x25, 0x03};
// ACK, then BSTAT_ACK carrying the first counter again (0x80): sum 0x80 + 0x31 + 0x62 = 0x113,
// 0x13 escaped.
const Bytes kLoginAccepted{0x06, 0x02, 0x80, 0x31, 0x62, 0x1B, 0x33, 0x03};

class PtyAttachmentTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(pty.Open(&error)) << error;
        fd = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override {
        if (fd >= 0) ::close(fd);
    }

    sim::SimDevice device;
    sim::PtyAttachment pty{device};
    int fd = -1;
};

TEST_F(PtyAttachmentTest, LoginExchange) {
    ASSERT_TRUE(simtest::WriteBytes(fd, simtest::kUserRequest));
    Bytes expected{0x06};
    const Bytes userString = sim::EncodeFrame('1', 'a', sim::UserStringPayload(sim::DeviceIdentity{}), 0xC0);
    expected.insert(expected.end(), userString.begin(), userString.end());
    EXPECT_EQ(simtest::ReadBytes(fd, expected.size()), expected);

    ASSERT_TRUE(simtest::WriteBytes(fd, {0x06}));
    ASSERT_TRUE(simtest::WriteBytes(fd, kLogin));
    EXPECT_EQ(simtest::ReadBytes(fd, kLoginAccepted.size()), kLoginAccepted);
    ASSERT_TRUE(simtest::WriteBytes(fd, {0x06}));
    // Once the device took the ACK it has nothing left to send, not even a resend.
    EXPECT_TRUE(testing_support::WaitUntil([&] { return !device.NextWake(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(simtest::QuietFor(fd, 0));
    EXPECT_TRUE(device.LoggedIn());
}

TEST_F(PtyAttachmentTest, LineStaysUsableWhenTheProgramReopensIt) {
    ::close(fd);
    fd = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(simtest::WriteBytes(fd, simtest::kUserRequest));
    const Bytes got = simtest::ReadBytes(fd, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], 0x06);
    EXPECT_EQ(got[1], 0x02);
}

TEST_F(PtyAttachmentTest, ReportsTheBaudRateTheProgramSet) {
    EXPECT_EQ(pty.LineBaud(), 19200u);
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &t), 0);
    EXPECT_EQ(pty.LineBaud(), 115200u);
}

TEST_F(PtyAttachmentTest, TerminalCharactersOutsideFramesAreIgnored) {
    // The program starts a serial connection with 0x03 and 'l' before its first frame.
    ASSERT_TRUE(simtest::WriteBytes(fd, {0x03, 'l'}));
    ASSERT_TRUE(simtest::WriteBytes(fd, simtest::kUserRequest));
    const Bytes got = simtest::ReadBytes(fd, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], 0x06);
    EXPECT_EQ(device.Commands().size(), 1u);
}

} // namespace
