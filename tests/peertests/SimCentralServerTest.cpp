// The stand-in central server against a program written by hand: every message the program
// sends is spelled out byte by byte as the protocol describes it, and the server's answers are
// compared byte for byte where they are fixed (the enciphered ones were worked out with the
// openssl tool, apart from this code).
#include "PeerClient.h"

#include "ChainCipher.h"
#include "DeviceIdentity.h"
#include "FrameEncoder.h"
#include "ServerWire.h"
#include "SimCentralServer.h"
#include "SimDevice.h"
#include "support/TestLoop.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using peertest::Bytes;
using peertest::Fd;
using peertest::Hex;
using peertest::Join;
using peertest::kUserRequest;
using peertest::UserStringAnswer;

// Fixed so that the MPASS and the answer to it can be written out as constants; with a fresh
// challenge for each connection neither could be compared byte for byte.
const Words6 kChallenge{0x01020304, 0x05060708, 0x090a0b0c, 0x0d0e0f10, 0x11121314, 0x15161718};

// The plain exchange, the program's step being 5.
const Bytes kModi = Join({Hex("0020 0000 00000000 5a 80 0018 00000005"), Bytes(20, 0)});
// The 30 payload bytes (001e) are 4 zeros, the 24 challenge bytes, the version refusal at offset
// 28 and the keep-alive seconds at offset 29, here 3c for 60.
const Bytes kMpass = Hex("0026 0000 00000005 5a 01 001e 00000000"
                         "01020304 05060708 090a0b0c 0d0e0f10 11121314 15161718 00 3c");
// The answer for password "geheim" and the challenge above.
const Bytes kAnswer = Hex("7bf75734 3d297570 eced07c5 affc268c a905c096 d2a6a771");
// The 40 payload bytes (0028) are the 24-byte answer and a 16-byte name field: 7 letters and 9
// zeros.
const Bytes kRegist =
    Join({Hex("0030 0000 00000005 5a 81 0028"), kAnswer, peertest::Text("Monteur"), Bytes(9, 0)});
// Each side counts its own messages in steps of 5. The program starts at 0 and the server at 5, so
// this second server message carries 10, and so does the program's third message below.
const Bytes kIdle = Hex("0008 0000 0000000a 5a 00 0000");
const Bytes kConn = Hex("0015 0000 0000000a 5a 82 000d 34373131 000000000000000000"); // "4711"
const Bytes kTkConn = Hex("0008 0000 0000000f 5a 03 0000");
const Bytes kUserRequestData = Hex("000d 0000 0000000f 5a c0 0005 0231417203");

// Without a module key the link is plain. Tests that need something else change the returned copy
// before they pass it to Start.
ServerSettings Basic() {
    ServerSettings s;
    EXPECT_TRUE(ParseKey128("000102030405060708090a0b0c0d0e0f", s.builtInServerKey));
    s.password = "geheim";
    s.fixedChallenge = kChallenge;
    return s;
}

/// One whole message off the socket, as it came; empty when none came within the bound.
Bytes ReadMessage(int fd, int boundMs = 5000) {
    Bytes head = simtest::ReadBytes(fd, 4, boundMs);
    if (head.size() < 4) return {};
    // The length leaves out the 4 bytes already read: 0020 means 32 more, 36 in all. The time
    // bound holds for each of the two reads, not for both together.
    const std::size_t n = static_cast<std::size_t>(head[0] << 8 | head[1]);
    Bytes body = simtest::ReadBytes(fd, n, boundMs);
    if (body.size() < n) return {};
    return Join({head, body});
}

/// The device's bytes of the plain KZVB_TK_DATA messages that come until `want` bytes are in.
Bytes ReadDeviceBytes(int fd, std::size_t want, std::vector<std::uint32_t>* seqs = nullptr) {
    Bytes got;
    // One answer may be spread over several messages. A timeout or a message of another type ends
    // the loop and that message is dropped, so the result can be shorter than `want`; callers find
    // out by comparing it.
    while (got.size() < want) {
        const Bytes m = ReadMessage(fd);
        // 12 is the 4 bytes of length and flag plus the 8 header bytes; the type stands at offset
        // 9, after the number and the tag.
        if (m.size() < 12 || m[9] != KZVB_TK_DATA) break;
        if (seqs) seqs->push_back(GetU32(m, 4));
        got.insert(got.end(), m.begin() + 12, m.end());
    }
    return got;
}

// Start brings up the server with one device, "4711", and connects a socket; Register and
// RegisterAndConnect then speak the program's side. Both compare with constants that carry
// sequence numbers, so they work only as the first exchange on a connection. A failed ASSERT in a
// helper returns from that helper only, and the test body runs on.
class CentralServerTest : public testing::Test {
protected:
    void Start(ServerSettings s = Basic()) {
        server = std::make_unique<SimCentralServer>(std::move(s));
        server->AddDevice("4711", device);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        fd = peertest::ConnectTo(server->Port());
        ASSERT_GE(fd, 0);
    }
    /// MODI to IDLE in the plain exchange.
    void Register() {
        ASSERT_TRUE(peertest::Send(fd, kModi));
        ASSERT_EQ(ReadMessage(fd), kMpass);
        ASSERT_TRUE(peertest::Send(fd, kRegist));
        ASSERT_EQ(ReadMessage(fd), kIdle);
    }
    // Afterwards the program's next number is 15 and the server's is 20, which the tests below
    // count on from.
    void RegisterAndConnect() {
        Register();
        ASSERT_TRUE(peertest::Send(fd, kConn));
        ASSERT_EQ(ReadMessage(fd), kTkConn);
    }
    bool Wait(const std::function<bool()>& done) { return testing_support::WaitUntil(done); }

    // Declared before the server that is given it, so that it is destroyed after the server.
    SimDevice device;
    std::unique_ptr<SimCentralServer> server;
    Fd fd;
};

TEST_F(CentralServerTest, PlainExchangeFromRegistrationToDeviceBytes) {
    Start();
    RegisterAndConnect();
    EXPECT_TRUE(server->Registered());
    EXPECT_EQ(server->RegisteredUser(), "Monteur");
    EXPECT_EQ(server->ProgramStep(), 5u);
    EXPECT_EQ(server->ConnectedDeviceId(), "4711");
    ASSERT_TRUE(peertest::Send(fd, kUserRequestData));
    std::vector<std::uint32_t> seqs;
    const Bytes expected = UserStringAnswer();
    EXPECT_EQ(ReadDeviceBytes(fd, expected.size(), &seqs), expected);
    ASSERT_FALSE(seqs.empty());
    // MPASS, IDLE and the connect confirmation used up 5, 10 and 15, so the device's bytes start
    // at 20 and go on with 25, 30 and so forth.
    for (std::size_t i = 0; i < seqs.size(); ++i)
        EXPECT_EQ(seqs[i], 20u + 5u * i);
    EXPECT_EQ(device.Commands().at(0), (TakenCommand{'1', 'A', -1}));

    // The program's ACK, then the disconnect; the server confirms with reason 0.
    ASSERT_TRUE(peertest::Send(fd, Hex("0009 0000 00000014 5a c0 0001 06")));
    ASSERT_TRUE(peertest::Send(fd, Hex("0008 0000 00000019 5a 83 0000")));
    const Bytes trenn = ReadMessage(fd);
    ASSERT_EQ(trenn.size(), 13u);
    EXPECT_EQ(Bytes(trenn.begin() + 8, trenn.end()), Hex("5a 04 0001 00"));
    // The confirmation takes the number after the last data message: 25 if the answer came in one
    // message, 30 if in two.
    EXPECT_EQ(GetU32(trenn, 4), 20u + 5u * seqs.size());
    EXPECT_TRUE(Wait([&] { return !server->DeviceConnected(); }));
    const ServerStats st = server->Stats();
    EXPECT_EQ(st.deviceDisconnects, 1);
    // The two data messages are the request with 5 bytes and the ACK with 1, hence 6 bytes to the
    // device.
    EXPECT_EQ(st.dataIn, 2);
    EXPECT_EQ(st.bytesToDevice, 6u);
}

TEST_F(CentralServerTest, EncipheredExchangeUsesModuleKeyThenConnectionKeyWithTheChainsAsDescribed) {
    ServerSettings s = Basic();
    // The optional must hold a key before ParseKey128 can write into it. A module key being set is
    // what makes the server expect an enciphered link.
    s.moduleKey.emplace();
    ASSERT_TRUE(ParseKey128("00112233445566778899aabbccddeeff", *s.moduleKey));
    Start(s);
    // MODI under the module key, chain from zero; the MPASS under the connection key (built-in
    // key XOR module key) as a new chain; the REGIST chains on from the MODI; the IDLE from
    // the MPASS.
    const Bytes modi = Hex("00200001 c534f5937a7572354bff30f9437ba09d f302cb58a661858ac6b23758fe2c356c");
    // 38 bytes of MPASS are filled to 48 (0030), and the 8 bytes of IDLE to 16 (0010). The MODI's
    // 32 need no filling.
    const Bytes mpass = Hex("00300001 309dfa56d7d36d1fe868290cb2ffe7e2 a779ee7d2135aae9321c2bfd4e9fae88"
                            "19836d6983522e543083dadc235b8010");
    const Bytes regist = Hex("00300001 53675620c963ae388b5c30cafa845511 1b0b19591b430882892dfd85b16e27b2"
                             "b502433e33a2239f4546e57bb90b969d");
    const Bytes idle = Hex("00100001 d0a38110b2f6cb701b49694e10f40b52");
    ASSERT_TRUE(peertest::Send(fd, modi));
    EXPECT_EQ(ReadMessage(fd), mpass);
    ASSERT_TRUE(peertest::Send(fd, regist));
    EXPECT_EQ(ReadMessage(fd), idle);
    ASSERT_TRUE(Wait([&] { return server->Registered(); }));

    // The program's side from here on, with the cipher checked above, both chains brought to
    // where the exchange left them.
    Key128 connection{};
    // The built-in key XOR the module key, byte by byte: 01 XOR 11 is 10, 02 XOR 22 is 20, and so
    // on to 0f XOR ff, which is f0.
    ASSERT_TRUE(ParseKey128("00102030405060708090a0b0c0d0e0f0", connection));
    // One cipher for each direction, because the two chains run independently of each other.
    ChainCipher out, in;
    out.SetKey(*s.moduleKey);
    // Enciphering the program's messages again checks the constants above and also moves the chain
    // on, so these calls cannot be left out. The program's step is 7 here, and the MODI carries
    // the built-in key where the plain one has zeros.
    ASSERT_EQ(out.Encrypt(Join({Hex("00000000 5a 80 0018 00000007"),
                                Bytes(s.builtInServerKey.begin(), s.builtInServerKey.end()), Bytes(4, 0)})),
              Bytes(modi.begin() + 4, modi.end()));
    // Only the key changes; the chain still holds the last block of the MODI. The order matters,
    // as the REGIST would come out differently on a chain that starts at zero.
    out.SetKey(connection);
    ASSERT_EQ(
        out.Encrypt(Join({Hex("00000007 5a 81 0028"), kAnswer, peertest::Text("Monteur"), Bytes(9, 0)})),
        Bytes(regist.begin() + 4, regist.end()));
    // No module key is used in this direction, as the MPASS already opens its chain under the
    // connection key. The two results are dropped; the calls only bring the chain to the end of
    // the IDLE.
    in.SetKey(connection);
    (void)in.Decrypt({mpass.begin() + 4, mpass.end()});
    (void)in.Decrypt({idle.begin() + 4, idle.end()});

    // The program's third message, so 14 after 0 and 7; the server's third answers with 21, or 15
    // in hex.
    ASSERT_TRUE(peertest::Send(
        fd, EncodeServerMessage(KZVB_KT_CONN, 14, peertest::Text(std::string("4711") + std::string(9, '\0')),
                                &out)));
    const Bytes conn = ReadMessage(fd);
    ASSERT_EQ(conn.size(), 20u);
    EXPECT_EQ(in.Decrypt({conn.begin() + 4, conn.end()}), Join({Hex("00000015 5a 03 0000"), Bytes(8, 0)}));
    ASSERT_TRUE(peertest::Send(fd, EncodeServerMessage(KZVB_KT_DATA, 21, Hex("0231417203"), &out)));
    Bytes fromDevice;
    const Bytes expected = UserStringAnswer();
    while (fromDevice.size() < expected.size()) {
        const Bytes m = ReadMessage(fd);
        ASSERT_GE(m.size(), 20u);
        const Bytes plain = in.Decrypt({m.begin() + 4, m.end()});
        ASSERT_EQ(plain[4], kServerTag);
        ASSERT_EQ(plain[5], KZVB_TK_DATA);
        // The deciphered text still ends in fill bytes, so only as many as the payload length at
        // offset 6 says belong to the device.
        const std::size_t p = GetU16(plain, 6);
        fromDevice.insert(fromDevice.end(), plain.begin() + 8,
                          plain.begin() + 8 + static_cast<std::ptrdiff_t>(p));
    }
    EXPECT_EQ(fromDevice, expected);
}

// Each case has a server of its own and sends its messages without reading the answers. The last
// one breaks a rule, and the server must close, count exactly one protocol error and name the
// cause.
TEST_F(CentralServerTest, RefusesWhatBreaksTheProtocolAndEndsTheConnection) {
    struct Case {
        const char* name;
        std::function<void(ServerSettings&)> setup;
        std::vector<Bytes> send;
        const char* error;
    };
    const Bytes regist6 = Join({Hex("0030 0000 00000006 5a 81 0028"), kAnswer, Bytes(16, 0)});
    // Apart from the cases about numbers, the offending message carries the number that is due, so
    // that another rule refuses it. The second REGIST, for example, has the right number 10 and
    // the right answer, but the first one has used up the challenge.
    const std::vector<Case> cases = {
        {"sequence number off", {}, {kModi, regist6}, "sequence number 6 where 5 was due"},
        {"first number not 0",
         {},
         {Join({Hex("0020 0000 00000001 5a 80 0018 00000005"), Bytes(20, 0)})},
         "where 0 was due"},
        {"connect before the registration",
         {},
         {Hex("0015 0000 00000000 5a 82 000d 34373131 000000000000000000")},
         "before KZVB_KT_MODI"},
        {"length 0", {}, {Hex("0000 0000")}, "message length 0"},
        {"plain on an enciphered link",
         [](ServerSettings& s) { s.moduleKey = Key128{}; },
         {kModi},
         "plain message on an enciphered link"},
        {"MODI of the wrong size",
         {},
         {Hex("000c 0000 00000000 5a 80 0004 00000005")},
         "KZVB_KT_MODI with 4"},
        {"unknown type", {}, {kModi, Hex("0008 0000 00000005 5a 99 0000")}, "unknown message type 0x99"},
        {"registration twice",
         {},
         {kModi, kRegist, Join({Hex("0030 0000 0000000a 5a 81 0028"), kAnswer, Bytes(16, 0)})},
         "without a challenge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSettings s = Basic();
        // Most cases leave setup empty, and calling an empty std::function throws.
        if (c.setup) c.setup(s);
        Start(s);
        for (const Bytes& b : c.send)
            ASSERT_TRUE(peertest::Send(fd, b));
        EXPECT_TRUE(peertest::ClosedByPeer(fd));
        // Waited for, since the socket can be seen closed before the server has finished its own
        // bookkeeping.
        EXPECT_TRUE(Wait([&] { return server->Stats().protocolErrors == 1 && !server->ClientConnected(); }));
        EXPECT_NE(server->LastError().find(c.error), std::string::npos) << server->LastError();
        server.reset();
    }
}

TEST_F(CentralServerTest, WrongAnswerEndsTheConnectionWithTrkzv) {
    Start();
    ASSERT_TRUE(peertest::Send(fd, kModi));
    ASSERT_EQ(ReadMessage(fd), kMpass);
    Bytes wrong = kRegist;
    // Offset 12 is the first byte of the answer. Length, number and type stay valid, so this is
    // refused as a wrong answer and not as a protocol error.
    wrong[12] ^= 1;
    ASSERT_TRUE(peertest::Send(fd, wrong));
    EXPECT_EQ(ReadMessage(fd), Hex("0008 0000 0000000a 5a 02 0000"));
    EXPECT_TRUE(peertest::ClosedByPeer(fd));
    EXPECT_EQ(server->Stats().refusedRegistrations, 1);
    EXPECT_FALSE(server->Registered());
}

TEST_F(CentralServerTest, UnknownDeviceGetsTrennWithItsReasonAndTheRegistrationStays) {
    Start();
    Register();
    // 39393939 is "9999", an id that was not added. The refusal uses up number 15 on the server's
    // side and the refused request 10 on the program's, so the second try goes out as 15 and is
    // answered with 20.
    ASSERT_TRUE(peertest::Send(fd, Hex("0015 0000 0000000a 5a 82 000d 39393939 000000000000000000")));
    EXPECT_EQ(ReadMessage(fd), Hex("0009 0000 0000000f 5a 04 0001 01"));
    ASSERT_TRUE(peertest::Send(fd, Hex("0015 0000 0000000f 5a 82 000d 34373131 000000000000000000")));
    EXPECT_EQ(ReadMessage(fd), Hex("0008 0000 00000014 5a 03 0000"));
    EXPECT_EQ(server->Stats().refusedDeviceConnects, 1);
}

TEST_F(CentralServerTest, ForwardingConnectNeedsItsMarkByte) {
    Start();
    Register();
    Bytes congma = Join({Hex("0028 0000 0000000a 5a 86 0020 34373131"), Bytes(28, 0)});
    // The mark is at payload offset 16, after the 12 bytes of head and header.
    congma[12 + 16] = 7;
    ASSERT_TRUE(peertest::Send(fd, congma));
    EXPECT_EQ(ReadMessage(fd), kTkConn);
    EXPECT_TRUE(server->Forwarding());
}

TEST_F(CentralServerTest, KeepAlivesOnRequestAndOnTheirPeriod) {
    Start();
    Register();
    server->SendKeepAlive();
    EXPECT_EQ(ReadMessage(fd), Hex("0008 0000 0000000f 5a 00 0000"));
    // Changes the running server. The new connection counts from the start again, so Register
    // finds its 5 and 10 and the periodic messages follow with 15 and 20.
    server->Configure([](ServerSettings& c) { c.keepAliveEveryMs = 20; });
    fd = peertest::ConnectTo(server->Port()); // the period starts with a registration
    Register();
    EXPECT_EQ(ReadMessage(fd), Hex("0008 0000 0000000f 5a 00 0000"));
    EXPECT_EQ(ReadMessage(fd), Hex("0008 0000 00000014 5a 00 0000"));
    // One on request and two on the period; more may go out before the count is read, hence no
    // exact number.
    EXPECT_GE(server->Stats().keepAlivesSent, 3);
}

TEST_F(CentralServerTest, ServerSideEndsAndANewConnectionStartsAfresh) {
    Start();
    RegisterAndConnect();
    server->DisconnectDevice(7);
    EXPECT_EQ(ReadMessage(fd), Hex("0009 0000 00000014 5a 04 0001 07"));
    server->EndConnection();
    EXPECT_EQ(ReadMessage(fd), Hex("0008 0000 00000019 5a 02 0000"));
    EXPECT_TRUE(peertest::ClosedByPeer(fd));

    fd = peertest::ConnectTo(server->Port());
    // Passes only if the numbers start afresh, because the constants begin at 0 for the program
    // and 5 for the server.
    RegisterAndConnect();
    server->DropConnection();
    EXPECT_TRUE(peertest::ClosedByPeer(fd));
    EXPECT_TRUE(Wait([&] { return !server->ClientConnected(); }));

    fd = peertest::ConnectTo(server->Port());
    Register();
    const ServerStats st = server->Stats();
    EXPECT_EQ(st.connections, 3);
    EXPECT_EQ(st.registrations, 3);
    // Only EndConnection, which announces the end with a message, is counted here; DropConnection
    // is not.
    EXPECT_EQ(st.connectionsEnded, 1);
}

TEST_F(CentralServerTest, NumbersItsMessagesWithAGivenStepOrSkipsOne) {
    ServerSettings s = Basic();
    // Concerns the server's numbers only. The program's MODI still announces 5, and its REGIST
    // with number 5 is still accepted.
    s.sequenceStep = 1;
    Start(s);
    ASSERT_TRUE(peertest::Send(fd, kModi));
    EXPECT_EQ(GetU32(ReadMessage(fd), 4), 1u);
    // The IDLE would have been 2; skipping makes it 3, and counting goes on from there with 4.
    server->SkipSequenceNumber();
    ASSERT_TRUE(peertest::Send(fd, kRegist));
    EXPECT_EQ(GetU32(ReadMessage(fd), 4), 3u);
    // SendMessage wraps any type in a regular, numbered message, while SendRaw puts the bytes on
    // the wire just as they are.
    server->SendMessage(0x55, {1, 2});
    EXPECT_EQ(ReadMessage(fd), Hex("000a 0000 00000004 5a 55 0002 0102"));
    server->SendRaw(Hex("0000 0000"));
    EXPECT_EQ(simtest::ReadBytes(fd, 4), Hex("0000 0000"));
}

TEST_F(CentralServerTest, ChallengeCarriesVersionRefusalAndKeepAliveSeconds) {
    ServerSettings s = Basic();
    s.refuseVersion = true;
    s.keepAliveSeconds = 0;
    Start(s);
    ASSERT_TRUE(peertest::Send(fd, kModi));
    const Bytes mpass = ReadMessage(fd);
    ASSERT_EQ(mpass.size(), kMpass.size());
    // The offsets count from the payload's start: 4 zeros and 24 challenge bytes come first, then
    // the refusal and the seconds, which are 00 and 3c in kMpass.
    EXPECT_EQ(mpass[12 + 28], 1);
    EXPECT_EQ(mpass[12 + 29], 0);
}

TEST_F(CentralServerTest, SilenceAndRefusals) {
    struct Case {
        const char* name;
        std::function<void(ServerFaults&)> fault;
        int answered; ///< messages of the exchange answered before it stops
        bool closes;
    };
    const Case cases[] = {
        {"silent", [](ServerFaults& f) { f.silent = true; }, 0, false},
        {"silent after the MODI", [](ServerFaults& f) { f.silentAfterMessages = 1; }, 1, false},
        {"drops TCP after the MODI", [](ServerFaults& f) { f.dropAfterMessages = 1; }, 1, true},
        {"refuses the registration", [](ServerFaults& f) { f.refuseRegistration = true; }, 1, true},
        {"refuses connections", [](ServerFaults& f) { f.refuseConnections = true; }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerSettings s = Basic();
        c.fault(s.faults);
        Start(s);
        // The result is ignored on purpose, here and for the REGIST: in some cases the server has
        // closed by then and the send may fail.
        peertest::Send(fd, kModi);
        if (c.answered >= 1) {
            EXPECT_EQ(ReadMessage(fd), kMpass);
        }
        peertest::Send(fd, kRegist);
        if (c.closes) {
            EXPECT_TRUE(peertest::ClosedByPeer(fd));
        } else {
            // Silence has to be told from a close, so the connection must stay open without a byte
            // for 300 ms.
            EXPECT_TRUE(simtest::QuietFor(fd, 300));
        }
        // The plain "silent" case is left out, so nothing is asserted about whether it counts as a
        // fault.
        if (c.answered > 0 || c.closes) {
            EXPECT_GE(server->Stats().faults, 1);
        }
        server.reset();
    }
}

TEST_F(CentralServerTest, DeviceBytesLostOrCorruptedOnTheWayToTheProgram) {
    ServerSettings s = Basic();
    // Even at 100 percent the registration and the connect confirmation get through, as
    // RegisterAndConnect shows; the loss concerns the device's bytes.
    s.faults.dropToProgramPct = 100;
    Start(s);
    RegisterAndConnect();
    ASSERT_TRUE(peertest::Send(fd, kUserRequestData));
    // Waiting for the fault first makes sure the quiet that follows comes from dropped bytes and
    // not from an answer still on its way.
    EXPECT_TRUE(Wait([&] { return server->Stats().faults >= 1; }));
    EXPECT_TRUE(simtest::QuietFor(fd, 200));

    // A flip in the head of every message: the message never reads as the one sent.
    server->Configure([](ServerSettings& c) {
        c.faults.dropToProgramPct = 0;
        c.faults.corruptToProgramPct = 100;
    });
    fd = peertest::ConnectTo(server->Port());
    RegisterAndConnect();
    ASSERT_TRUE(peertest::Send(fd, kUserRequestData));
    // Exactly 12 bytes are read, because ReadMessage would follow the length field, which may be
    // the part that was flipped.
    const Bytes head = simtest::ReadBytes(fd, 12);
    ASSERT_EQ(head.size(), 12u);
    // True only if every header field is as sent, with 20 as the number of the first data message;
    // one changed field is enough to make it false.
    const bool asSent = GetU16(head, 0) == 8 + GetU16(head, 10) && GetU16(head, 2) == 0 &&
                        GetU32(head, 4) == 20 && head[8] == kServerTag && head[9] == KZVB_TK_DATA;
    EXPECT_FALSE(asSent);
}

TEST(ReadBuiltInServerKey, TakesTheKeyFromTheShippedSettingsAndRefusesWhatIsNotOne) {
    Key128 k{};
    std::string error;
    EXPECT_TRUE(ReadBuiltInServerKey(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini", k, &error))
        << error;
    // k starts as all zeros, so this shows that a key was really written into it.
    EXPECT_NE(k, Key128{});
    EXPECT_FALSE(ReadBuiltInServerKey("/nonexistent/settings.ini", k, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

} // namespace
