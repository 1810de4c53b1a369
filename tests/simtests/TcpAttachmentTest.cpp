// The device as a TCP server on the loopback address.
#include "LinkClient.h"

#include "DeviceIdentity.h"
#include "FrameEncoder.h"
#include "SimDevice.h"
#include "TcpAttachment.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

int ConnectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/// Bytes 1 and 2 of the answer to the user request: STX's neighbour is the counter byte.
std::uint8_t CounterOfUserString(int fd) {
    const Bytes got = simtest::ReadBytes(fd, 3);
    return got.size() == 3 ? got[2] : 0;
}

/// The rest of that answer, after the three bytes above: the whole user string frame.
void ReadRestOfUserString(int fd) {
    const std::size_t frame =
        sim::EncodeFrame('1', 'a', sim::UserStringPayload(sim::DeviceIdentity{}), 0xC0).size();
    EXPECT_EQ(simtest::ReadBytes(fd, frame - 2).size(), frame - 2);
}

class TcpAttachmentTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tcp.Listen(&error)) << error;
        ASSERT_NE(tcp.Port(), 0);
    }
    sim::SimDevice device;
    sim::TcpAttachment tcp{device};
};

TEST_F(TcpAttachmentTest, AnswersTheUserRequest) {
    const int fd = ConnectTo(tcp.Port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(simtest::WriteBytes(fd, simtest::kUserRequest));
    EXPECT_EQ(CounterOfUserString(fd), 0xC0);
    ::close(fd);
}

TEST_F(TcpAttachmentTest, NewConnectionReplacesTheOldAndStartsAFreshSession) {
    const int first = ConnectTo(tcp.Port());
    ASSERT_TRUE(simtest::WriteBytes(first, simtest::kUserRequest));
    ASSERT_EQ(CounterOfUserString(first), 0xC0);
    ReadRestOfUserString(first);
    const int second = ConnectTo(tcp.Port());
    ASSERT_GE(second, 0);
    // The old connection ends: it reads end of stream.
    EXPECT_TRUE(simtest::ReadBytes(first, 1).empty());
    ASSERT_TRUE(simtest::WriteBytes(second, simtest::kUserRequest));
    EXPECT_EQ(CounterOfUserString(second), 0xC0);
    EXPECT_EQ(tcp.Connections(), 2);
    ::close(first);
    ::close(second);
}

TEST_F(TcpAttachmentTest, HangUpEndsTheConnection) {
    const int fd = ConnectTo(tcp.Port());
    ASSERT_TRUE(simtest::WriteBytes(fd, simtest::kUserRequest));
    ASSERT_EQ(CounterOfUserString(fd), 0xC0);
    ReadRestOfUserString(fd);
    tcp.HangUp();
    EXPECT_TRUE(simtest::ReadBytes(fd, 1).empty());
    ::close(fd);
}

TEST(TcpAttachment, RefusesAnAddressThatIsNotIPv4) {
    sim::SimDevice device;
    sim::TcpAttachment tcp(device, "localhost", 0);
    std::string error;
    EXPECT_FALSE(tcp.Listen(&error));
    EXPECT_NE(error.find("not an IPv4 address"), std::string::npos);
}

} // namespace
