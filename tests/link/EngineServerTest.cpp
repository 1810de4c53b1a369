// The protocol engine on the central-server way against a small server of the test's own,
// written from the message format with its own cipher objects: registration plain and
// enciphered (module key, then the connection key, each direction its own chain), the device
// behind the server, the refusals that end the connection, and traces without secrets.
#include "crypto/HmacMd5.h"
#include "crypto/Kzvaesfkt.h"
#include "link/EngineHarness.h"
#include "support/TestLoop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enginetest::DeviceFrame;
using enginetest::Rig;
using Bytes = std::vector<std::uint8_t>;

// Both keys are 32 hexadecimal digits, so Hex() gives the 16 bytes that SetKey and the XOR loops
// read. Rig and FakeServer take the same constants, which is what lets the two sides agree.
constexpr const char* kModuleKey = "00112233445566778899aabbccddeeff";
constexpr const char* kBuiltInKey = "7b04c6e2a95d1f80c3b7e64a02d9815c";

Bytes Hex(const std::string& hex) {
    Bytes b;
    // Two digits make one byte, so "00112233" gives four. An odd last digit is dropped and empty
    // text gives an empty vector; a pair that does not begin with a hexadecimal digit makes
    // std::stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        b.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return b;
}

// A dash follows the last byte too: C0 C1 C2 C3 becomes "C0-C1-C2-C3-". The trace test searches
// the log for exactly this upper-case form, so a change of the engine's dump format must be
// followed here or the search finds nothing to object to.
std::string HexText(const Bytes& b) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t v : b) {
        s += digits[v >> 4];
        s += digits[v & 15];
        s += '-';
    }
    return s;
}

// The caller guarantees four readable bytes. The first one is widened to unsigned before the shift
// because a value from 0x80 up would otherwise reach the sign bit of an int.
std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

/// The server's side: it reads the program's messages and writes its own, each direction with
/// its own cipher when a module key is set.
class FakeServer {
public:
    // A message after deciphering. wireLen counts the bytes as written, with the 4-byte head and
    // any cipher padding, so it can exceed 12 plus the payload size. A failed read leaves the
    // fields it did not reach at their defaults.
    struct Msg {
        std::uint32_t seq = 0;
        std::uint8_t type = 0;
        Bytes payload;
        std::size_t wireLen = 0;
    };

    // A null in_ marks the plain server for its whole life: Read then expects flag 0 and
    // SwitchToConnectionKey does nothing. On the enciphered one out_ stays null until the switch,
    // so a Message built earlier would go out plain.
    explicit FakeServer(bool enciphered) {
        if (!enciphered) return;
        const Bytes module = Hex(kModuleKey);
        in_ = std::make_unique<crypto::KZVAES_Fkt>();
        in_->SetKey(module.data());
    }
    /// After the start message both directions use the built-in key XOR the module key.
    void SwitchToConnectionKey() {
        // Call this after reading the start message and before building the challenge. Earlier,
        // the start message would be deciphered with the wrong key; later, the challenge would
        // leave unenciphered. The early return lets Register call it for both kinds of server.
        if (!in_) return;
        const Bytes module = Hex(kModuleKey), builtIn = Hex(kBuiltInKey);
        std::uint8_t key[16];
        for (int i = 0; i < 16; ++i)
            key[i] = static_cast<std::uint8_t>(module[i] ^ builtIn[i]);
        in_->SetKey(key);
        out_ = std::make_unique<crypto::KZVAES_Fkt>();
        out_->SetKey(key);
    }

    /// Every message the program wrote since the last call, read in order (each direction's
    /// chain runs over all of them).
    std::vector<Msg> Take(const enginetest::WireLink& wire) {
        // taken_ is shared with Next, so messages read there do not come back here. It is an index
        // into wire.writes, which means one FakeServer belongs to one wire whose list only grows.
        std::vector<Msg> out;
        for (; taken_ < wire.writes.size(); ++taken_)
            out.push_back(Read(wire.writes[taken_]));
        return out;
    }
    /// The next message only.
    Msg Next(const enginetest::WireLink& wire) {
        // ADD_FAILURE does not stop the test, so the caller gets an empty Msg with type 0 and no
        // payload. Check the payload size before indexing into it.
        if (taken_ >= wire.writes.size()) {
            ADD_FAILURE() << "no message was written";
            return {};
        }
        return Read(wire.writes[taken_++]);
    }

    // The head is 4 bytes: the length N in bytes 0-1, high byte first, and the cipher flag in byte
    // 3. The body holds the sequence number (4 bytes), 'Z', the type, the payload length P (2
    // bytes) and the payload. The shortest message is therefore 4 + 8 = 12 bytes.
    Msg Read(const Bytes& wire) {
        Msg m;
        m.wireLen = wire.size();
        if (wire.size() < 12) {
            ADD_FAILURE() << "no server message: " << wire.size() << " bytes";
            return m;
        }
        // N counts what follows the head, after enciphering: a 24-byte payload gives N = 8 + 24 =
        // 32 and 36 bytes on the wire.
        const std::size_t n = static_cast<std::size_t>(wire[0] << 8 | wire[1]);
        EXPECT_EQ(n + 4, wire.size());
        EXPECT_EQ(wire[3], in_ ? 1 : 0);
        Bytes body(wire.begin() + 4, wire.end());
        // The sequence number, tag and lengths are enciphered along with the payload, so this must
        // come before any field is read. It works in place and moves the receiving chain on, which
        // is why a message may be read just once.
        if (in_) in_->DecryptCbc(body.data(), static_cast<std::uint32_t>(body.size()), body.data());
        m.seq = Be32(body.data());
        EXPECT_EQ(body[4], 'Z');
        m.type = body[5];
        const std::size_t p = static_cast<std::size_t>(body[6] << 8 | body[7]);
        // Padding may make the body longer than 8 + P, so only a P that is too large is a failure.
        // The return keeps assign() from running past the end of the body.
        if (8 + p > body.size()) {
            ADD_FAILURE() << "P " << p << " beyond the body of " << body.size();
            return m;
        }
        m.payload.assign(body.begin() + 8, body.begin() + 8 + static_cast<std::ptrdiff_t>(p));
        return m;
    }

    // Building a message uses up a sequence number and, once out_ exists, moves the sending chain
    // on. Messages therefore have to be delivered in the order they were built, and an enciphered
    // one that is built but not delivered puts the two sides out of step.
    Bytes Message(std::uint8_t type, const Bytes& payload) {
        Bytes body{static_cast<std::uint8_t>(seq_ >> 24),
                   static_cast<std::uint8_t>(seq_ >> 16),
                   static_cast<std::uint8_t>(seq_ >> 8),
                   static_cast<std::uint8_t>(seq_),
                   'Z',
                   type,
                   static_cast<std::uint8_t>(payload.size() >> 8),
                   static_cast<std::uint8_t>(payload.size())};
        // The numbers run 1000, 1003, 1006, so the engine has to accept gaps and cannot count on
        // steps of one.
        seq_ += 3;
        body.insert(body.end(), payload.begin(), payload.end());
        Bytes wire(4);
        if (out_) {
            // One spare block leaves room for padding. n reports the length really produced, and
            // the resize cuts the buffer to it.
            Bytes cipher(body.size() + 16);
            std::uint32_t n = 0;
            out_->EncryptCbc(body.data(), static_cast<std::uint32_t>(body.size()), cipher.data(), n);
            cipher.resize(n);
            body = cipher;
            wire[3] = 1;
        }
        // The length is filled in after enciphering because it has to describe the bytes on the
        // wire, not the shorter plain body.
        wire[0] = static_cast<std::uint8_t>(body.size() >> 8);
        wire[1] = static_cast<std::uint8_t>(body.size());
        wire.insert(wire.end(), body.begin(), body.end());
        return wire;
    }

    // The bytes run from 0xC0 to 0xD7. A fixed value lets ExpectedAnswer work out the answer on
    // its own and lets the trace test look for the challenge in the log.
    static Bytes Challenge() {
        Bytes c(24);
        for (std::size_t i = 0; i < c.size(); ++i)
            c[i] = static_cast<std::uint8_t>(0xC0 + i);
        return c;
    }
    /// The challenge message: bytes 4-27 the challenge, 28 the version refusal, 29 the interval.
    Bytes Mpass(std::uint8_t keepAlive = 60, std::uint8_t refuse = 0) {
        // The vector starts as zeros, so bytes 0-3 stay zero. keepAlive is the first parameter: a
        // refusal has to be written as Mpass(60, 1).
        Bytes p(30);
        const Bytes c = Challenge();
        std::copy(c.begin(), c.end(), p.begin() + 4);
        p[28] = refuse;
        p[29] = keepAlive;
        return Message(0x01, p);
    }
    /// The answer a server expects of the registration password.
    static Bytes ExpectedAnswer(const std::string& password) {
        // The password fills a 24-byte key from the left: "server-pass" gives 11 characters and 13
        // zeros, and a longer password is cut after 24.
        Bytes key(24, 0);
        std::copy_n(password.begin(), std::min<std::size_t>(password.size(), 24), key.begin());
        // The 24-byte answer is longer than one MD5 digest, so two are joined: the HMAC over the
        // challenge and a 1 gives 16 bytes, the one over the challenge and a 2 gives the last 8.
        // Only the final byte of msg changes between them.
        Bytes msg = Challenge();
        msg.push_back(1);
        const auto a = crypto::HmacMd5(key, msg);
        msg.back() = 2;
        const auto b = crypto::HmacMd5(key, msg);
        Bytes answer(a.begin(), a.end());
        answer.insert(answer.end(), b.begin(), b.begin() + 8);
        return answer;
    }

private:
    // Null on a plain server. The key changes from the module key to the connection key at the
    // switch.
    std::unique_ptr<crypto::KZVAES_Fkt> in_;
    std::unique_ptr<crypto::KZVAES_Fkt> out_;
    // It starts well above zero so that the refusal test can send a number older than the last
    // one.
    std::uint32_t seq_ = 1000;
    std::size_t taken_ = 0;
};

// The helpers build on each other: Register calls Start itself, and ConnectDevice expects an
// engine that Register has brought through. The enciphered argument must match the one given to
// FakeServer, or the two sides use different keys and flags.
class EngineServerTest : public testing_support::LoopTest {
protected:
    /// An engine on the server way, started as the owner does once the TCP link is up.
    Cfg_Daten_Fkt& Start(Rig& rig, bool enciphered) {
        // Without this assignment the engine stays on the plain way, although the built-in key
        // below is set in both cases.
        if (enciphered) rig.moduleKey = kModuleKey;
        rig.password = "server-pass";
        rig.host.userText = "Installer Berta Mustermann";
        rig.host.settings["Crypto/BuiltInServerKey"] = kBuiltInKey;
        rig.host.SetKZVState(1);
        Cfg_Daten_Fkt& e = rig.Make();
        // SendMessage returns after the handler has run, so the start message is already in
        // wire.writes and callers can count it at once.
        rtl::SendMessage(rig.owner.Handle(), WM_LINK_CONNECTED, 0, 0);
        return e;
    }
    /// Start, challenge, registration, confirmation.
    Cfg_Daten_Fkt& Register(Rig& rig, FakeServer& server, bool enciphered) {
        Cfg_Daten_Fkt& e = Start(rig, enciphered);
        EXPECT_EQ(rig.wire.writes.size(), 1u);
        // The start message is still under the module key, so it has to be read before the switch
        // on the next line.
        server.Next(rig.wire);
        server.SwitchToConnectionKey();
        rig.Deliver(server.Mpass());
        rig.Deliver(server.Message(0x00, {}));
        // Reading the registration here keeps the receiving chain in step and leaves later calls
        // of Take with new messages alone.
        server.Take(rig.wire);
        return e;
    }
    /// Connects the device behind the server; the device login starts as the dialog starts it.
    void ConnectDevice(Rig& rig, FakeServer& server, Cfg_Daten_Fkt& e) {
        // The callback runs inside the Deliver at the end of this helper, so the connect and the
        // first protocol request are both written by the time it returns. It holds a reference to
        // the engine, which must still exist whenever the host calls it.
        rig.host.onDeviceConnected = [&e] {
            e.Connected = 1;
            e.Connect();
        };
        // ServerSend picks the message by this state: 5 gives the connect (0x82), as 7 gives 0x86
        // and 3 a data message elsewhere in these tests.
        rig.host.SetKZVState(5);
        e.Password = enginetest::Scrambled("1234"); // the device's password, as the dialog sets it
        e.ServerDevId = "004711";
        e.ServerSend(0);
        rig.Deliver(server.Message(0x03, {}));
    }
};

TEST_F(EngineServerTest, RegistersPlainWithTheAnswerAndTheStepsSequence) {
    Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN);
    FakeServer server(false);
    Cfg_Daten_Fkt& e = Start(rig, false);
    ASSERT_EQ(rig.wire.writes.size(), 1u);
    const FakeServer::Msg modi = server.Next(rig.wire);
    EXPECT_EQ(modi.type, 0x80);
    EXPECT_EQ(modi.seq, 0u);
    ASSERT_EQ(modi.payload.size(), 24u);
    // The start message announces the step by which the engine's sequence numbers then grow. With
    // a step of 5 the three messages checked here would carry 0, 5 and 10.
    const std::uint32_t step = Be32(modi.payload.data());
    EXPECT_EQ(step % 2, 1u);
    EXPECT_LE(step, 32767u);
    EXPECT_EQ(Bytes(modi.payload.begin() + 4, modi.payload.end()),
              Bytes(20, 0)); // no key without a module key

    rig.Deliver(server.Mpass(60));
    EXPECT_EQ(rig.host.keepAliveSeconds, 60);
    ASSERT_EQ(rig.wire.writes.size(), 2u);
    const FakeServer::Msg regist = server.Next(rig.wire);
    EXPECT_EQ(regist.type, 0x81);
    EXPECT_EQ(regist.seq, step);
    // 24 bytes of answer and 16 of user text. The text set in Start is longer, so it arrives cut
    // to "Installer Berta " with its trailing blank.
    ASSERT_EQ(regist.payload.size(), 40u);
    EXPECT_EQ(Bytes(regist.payload.begin(), regist.payload.begin() + 24),
              FakeServer::ExpectedAnswer("server-pass"));
    EXPECT_EQ(std::string(regist.payload.begin() + 24, regist.payload.end()), "Installer Berta ");
    EXPECT_EQ(rig.host.KZVState(), 2u);

    rig.Deliver(server.Message(0x00, {}));
    EXPECT_EQ(rig.host.registered, 1);
    EXPECT_EQ(rig.host.KZVState(), 6u);
    rig.Deliver(server.Message(0x00, {})); // a keep-alive only restarts the supervision
    EXPECT_EQ(rig.host.registered, 1);
    // Three server messages have arrived so far: the challenge, the confirmation and the
    // keep-alive. Each is expected to restart the supervision.
    EXPECT_GE(rig.host.keepAliveRestarts, 3);

    rig.host.SetKZVState(5);
    e.ServerDevId = "1234567890123456"; // longer than an id: 12 characters go
    e.ServerSend(0);
    const FakeServer::Msg conn = server.Next(rig.wire);
    EXPECT_EQ(conn.type, 0x82);
    EXPECT_EQ(conn.seq, 2 * step);
    // The explicit length of 13 keeps the closing zero in the comparison; built from the literal
    // alone, the string would end before it.
    EXPECT_EQ(std::string(conn.payload.begin(), conn.payload.end()), std::string("123456789012\0", 13));
    rig.host.SetKZVState(7);
    e.ServerSend(0);
    const FakeServer::Msg congma = server.Next(rig.wire);
    EXPECT_EQ(congma.type, 0x86);
    ASSERT_EQ(congma.payload.size(), 32u);
    EXPECT_EQ(congma.payload[16], 7);
    EXPECT_EQ(rig.Only({"ERROR", "ABORT", "BOX"}), std::vector<std::string>{});
}

TEST_F(EngineServerTest, RegistersEncipheredUnderTheModuleKeyThenTheConnectionKey) {
    Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN);
    FakeServer server(true);
    Start(rig, true);
    ASSERT_EQ(rig.wire.writes.size(), 1u);
    const FakeServer::Msg modi = server.Next(rig.wire);
    EXPECT_EQ(modi.wireLen, 4u + 32u); // 8 + 24 bytes, two blocks
    // The built-in key travels in bytes 4-19, behind the step and under the module key.
    EXPECT_EQ(Bytes(modi.payload.begin() + 4, modi.payload.begin() + 20), Hex(kBuiltInKey));
    server.SwitchToConnectionKey();
    rig.Deliver(server.Mpass());
    ASSERT_EQ(rig.wire.writes.size(), 2u);
    // Reading this message under the new key proves that the engine switched as well: with
    // differing keys the tag and length checks in Read would fail.
    const FakeServer::Msg regist = server.Next(rig.wire);
    EXPECT_EQ(regist.type, 0x81);
    EXPECT_EQ(Bytes(regist.payload.begin(), regist.payload.begin() + 24),
              FakeServer::ExpectedAnswer("server-pass"));
    rig.Deliver(server.Message(0x00, {}));
    EXPECT_EQ(rig.host.registered, 1);
    EXPECT_EQ(rig.Only({"ERROR", "ABORT", "BOX"}), std::vector<std::string>{});
}

// The device's frames travel as data messages both ways; its lone ACK and NAK too, and a NAK
// brings the kept frame again.
TEST_F(EngineServerTest, CarriesTheDeviceTrafficAndResendsOnTheDevicesNak) {
    for (bool enciphered : {false, true}) {
        SCOPED_TRACE(enciphered);
        Rig rig(5, Cfg_Daten_Fkt::CFG_EMPF);
        FakeServer server(enciphered);
        Cfg_Daten_Fkt& e = Register(rig, server, enciphered);
        ConnectDevice(rig, server, e);
        EXPECT_EQ(rig.host.serverConn, &e);
        EXPECT_EQ(e.ServerDevConnected, 1);
        // The connect, then the protocol request inside a data message.
        const std::vector<FakeServer::Msg> sent = server.Take(rig.wire);
        // ConnectDevice's callback has already started the login, hence two messages and not the
        // connect alone.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].type, 0x82);
        const FakeServer::Msg protocol = sent[1];
        EXPECT_EQ(protocol.type, 0xC0);
        ASSERT_GE(protocol.payload.size(), 4u);
        EXPECT_EQ(protocol.payload[0], devlink::STX);
        EXPECT_EQ(protocol.payload[1], '0');
        EXPECT_EQ(protocol.payload[2], '%');

        rig.Deliver(server.Message(0x40, {devlink::NAK}));
        const std::vector<FakeServer::Msg> resent = server.Take(rig.wire);
        ASSERT_EQ(resent.size(), 1u);
        // Only the payload is compared, since the repeated frame travels in a new message with its
        // own sequence number and, when enciphered, other cipher bytes.
        EXPECT_EQ(resent[0].payload, protocol.payload);

        // The device's answer frame is acknowledged with a lone ACK in a data message.
        const Bytes frame = DeviceFrame('1', 'i');
        // One data message may carry several things: here the ACK for the repeated request and,
        // right behind it, the device's answer.
        Bytes data{devlink::ACK};
        data.insert(data.end(), frame.begin(), frame.end());
        rig.Deliver(server.Message(0x40, data));
        // The engine may write its next request along with the ACK, so every new message is looked
        // at and one match is enough.
        bool ackSent = false;
        for (const FakeServer::Msg& m : server.Take(rig.wire))
            ackSent |= m.type == 0xC0 && m.payload == Bytes{devlink::ACK};
        EXPECT_TRUE(ackSent);
        EXPECT_EQ(rig.Only({"ERROR", "ABORT", "BOX"}), std::vector<std::string>{});

        rig.Deliver(server.Message(0x04, {3}));
        EXPECT_TRUE(rig.Saw("DEVICE DISCONNECTED 3"));
        EXPECT_EQ(e.ServerDevConnected, 0);
    }
}

TEST_F(EngineServerTest, AFrameLongerThanOneMessageGoesOnInTheNext) {
    Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN);
    FakeServer server(true);
    Cfg_Daten_Fkt& e = Register(rig, server, true);
    Bytes frame(2000);
    // Neighbouring bytes differ, so a byte lost or doubled where the frame is split shows up in
    // the comparison.
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::uint8_t>(i * 7);
    std::copy(frame.begin(), frame.end(), e.FrameBuf.begin());
    rig.host.SetKZVState(3);
    // ServerSend gets just the length and takes the bytes from FrameBuf, so the copy has to come
    // first.
    e.ServerSend(static_cast<int>(frame.size()));
    const std::vector<FakeServer::Msg> sent = server.Take(rig.wire);
    ASSERT_EQ(sent.size(), 2u);
    Bytes carried;
    for (const FakeServer::Msg& m : sent) {
        EXPECT_LE(m.wireLen, 1548u);
        carried.insert(carried.end(), m.payload.begin(), m.payload.end());
    }
    EXPECT_EQ(carried, frame);
    // The whole frame is kept, not only the part in the second message, as a later NAK asks for
    // all of it.
    EXPECT_EQ(e.KeptLen, 2000u);
}

TEST_F(EngineServerTest, TheEndOfATerminalConnectionLetsOnlyTheDeviceGo) {
    Rig rig(5, Cfg_Daten_Fkt::TERMINAL);
    FakeServer server(false);
    Cfg_Daten_Fkt& e = Register(rig, server, false);
    ConnectDevice(rig, server, e);
    rig.Deliver(server.Message(0x40, {'o', 'k', '\r'}));
    EXPECT_EQ(rig.host.terminal, "ok\r");
    e.ExpectedAnswer = 12;
    rig.Deliver(server.Message(0x40, {devlink::ACK}));
    // The batch also holds the connect and the protocol request from ConnectDevice, so the message
    // in question is the last one.
    EXPECT_EQ(server.Take(rig.wire).back().type, 0x83);
    EXPECT_EQ(rig.Only({"ABORT"}), std::vector<std::string>{});
}

// Each refusal ends the connection with its message, drops every later byte (a good message
// too) and never waits for bytes of a length it cannot trust.
TEST_F(EngineServerTest, RefusedMessagesEndTheConnectionWithTheirText) {
    struct Case {
        const char* what;
        // A function rather than finished bytes, because the message has to take its sequence
        // number from the server of its own round, after the first message has been sent.
        std::function<Bytes(FakeServer&)> bytes;
        const char* box;
    };
    // Rewrites the length and the cipher flag of a finished message and leaves the body as built,
    // so each case breaks one rule at a time.
    auto withHead = [](Bytes m, std::uint16_t n, std::uint16_t flag) {
        m[0] = static_cast<std::uint8_t>(n >> 8);
        m[1] = static_cast<std::uint8_t>(n);
        m[3] = static_cast<std::uint8_t>(flag);
        return m;
    };
    const Case cases[] = {
        {"N of 0", [&](FakeServer& s) { return withHead(s.Message(0, {}), 0, 0); },
         "<MsgKZVLengthError>"},
        {"N above the buffer", [&](FakeServer& s) { return withHead(s.Message(0, {}), 2000, 0); },
         "<MsgKZVDataDropped>"},
        {"P against N",
         [&](FakeServer& s) {
             // Two payload bytes make a body of 8 + 2 = 10; with N set to 9, P reaches one byte
             // beyond it.
             return withHead(s.Message(0x40, {1, 2}), 9, 0);
         },
         "<MsgKZVLengthError>"},
        {"enciphered to a plain link", [&](FakeServer& s) { return withHead(s.Message(0, {}), 8, 1); },
         "<MsgKZVCipherError>"},
        {"a wrong tag",
         [&](FakeServer& s) {
             Bytes m = s.Message(0, {});
             // Index 8 is the tag 'Z', behind the 4-byte head and the 4-byte sequence number.
             m[8] = 'X';
             return m;
         },
         "<MsgKZVKennError>"},
        {"an old sequence number",
         [&](FakeServer& s) {
             Bytes m = s.Message(0, {});
             // These four bytes are the sequence number. The first message carried 1000, so 0 is
             // older.
             m[4] = m[5] = m[6] = m[7] = 0;
             return m;
         },
         "<MsgKZVSeqError>"},
        {"a short challenge", [&](FakeServer& s) { return s.Message(0x01, Bytes(20)); },
         "<MsgKZVLengthError>"},
        {"the server refuses the version", [&](FakeServer& s) { return s.Mpass(60, 1); },
         "<MsgKZVVersionError>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN);
        FakeServer server(false);
        Cfg_Daten_Fkt& e = Start(rig, false);
        rig.Deliver(server.Message(0x00, {})); // a first message sets the server's numbering
        Bytes bad = c.bytes(server);
        bad.resize(std::max<std::size_t>(bad.size(), 12));
        rig.Deliver(bad);
        EXPECT_EQ(rig.Only({"ERROR", "BOX", "ABORT"}),
                  (std::vector<std::string>{"ERROR 0", std::string("BOX ") + c.box, "ABORT 0"}));
        // The next number in line and otherwise valid. It goes in byte by byte so that the return
        // value can be checked for each one.
        const Bytes good = server.Message(0x00, {});
        for (std::uint8_t b : good)
            EXPECT_FALSE(e.ServerReceiveByte(b));
        EXPECT_EQ(rig.host.registered, 0);
    }
}

TEST_F(EngineServerTest, TheServersEndAndUnknownMessages) {
    Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN);
    FakeServer server(false);
    Register(rig, server, false);
    rig.Deliver(server.Message(0x33, {}));
    // An unknown type is reported but does not end the connection, which the message 0x02 then
    // does. Only() returns everything since the start, so the later list repeats this box.
    EXPECT_EQ(rig.Only({"ERROR", "BOX", "ABORT"}), std::vector<std::string>{"BOX Unbekanntes CMD"});
    rig.Deliver(server.Message(0x02, {}));
    EXPECT_EQ(rig.Only({"ERROR", "BOX", "ABORT"}),
              (std::vector<std::string>{"BOX Unbekanntes CMD", "ERROR 0", "ABORT 97"}));
}

TEST_F(EngineServerTest, KeysThatAreNoKeysSendNothing) {
    struct Case {
        const char* what;
        std::string moduleKey;
        std::string builtIn;
        const char* boxPart;
    };
    const Case cases[] = {
        {"module key too short", "00112233", kBuiltInKey, "<MsgKZVModulKeyError> (8)"},
        {"module key not hexadecimal", std::string(31, '0') + "g", kBuiltInKey, "<MsgKZVModulKeyError> (32)"},
        {"no built-in key", kModuleKey, "", "holds no value [Crypto] BuiltInServerKey"},
        {"a built-in key of the wrong form", kModuleKey, "7b04", "has 4 characters"},
    };
    // ServerStart is called directly, without the connected message. A key is judged by length and
    // by content: the 32-character one ending in g has the right length and still fails, and the
    // number in the box is the length found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN);
        rig.moduleKey = c.moduleKey;
        rig.host.settings["Crypto/BuiltInServerKey"] = c.builtIn;
        rig.host.SetKZVState(1);
        Cfg_Daten_Fkt& e = rig.Make();
        e.ServerStart();
        EXPECT_TRUE(rig.wire.writes.empty());
        ASSERT_TRUE(rig.Saw(c.boxPart)) << (rig.events.empty() ? "" : rig.events.back());
        EXPECT_TRUE(rig.Saw("ABORT 0"));
        EXPECT_FALSE(rig.host.Logged(c.moduleKey.substr(0, 8))) << "the key is in the log";
    }
}

// At the highest trace level every message is dumped, plain or enciphered: none of the keys,
// the challenge, the answer or the device's login shows.
TEST_F(EngineServerTest, TracesShowNoKeyAnswerChallengeOrLogin) {
    for (bool enciphered : {false, true}) {
        SCOPED_TRACE(enciphered);
        Rig rig(5, Cfg_Daten_Fkt::CFG_SENDEN);
        // Set before Register so that the registration is dumped too.
        rig.host.traceLevel = 9;
        FakeServer server(enciphered);
        Cfg_Daten_Fkt& e = Register(rig, server, enciphered);
        ConnectDevice(rig, server, e);
        // The login goes out on the device's user string.
        rig.Deliver(server.Message(0x40, {devlink::ACK}));
        const Bytes user = enginetest::UserString();
        rig.Deliver(server.Message(0x40, DeviceFrame('1', 'a', user)));
        // These four checks show that the dumps were really written. Without them an empty log
        // would pass the search below.
        ASSERT_TRUE(rig.host.Logged("--> BCTRL_LOGIN"));
        ASSERT_TRUE(rig.host.Logged("KZV_DATA"));
        ASSERT_TRUE(rig.host.Logged("--> Hex:"));
        EXPECT_EQ(rig.host.Logged("KZV_UnVers"), enciphered);
        const Bytes module = Hex(kModuleKey), builtIn = Hex(kBuiltInKey);
        // The connection key is worked out here because it is not sent in any message, yet it must
        // not appear in the log either.
        Bytes connection(16);
        for (int i = 0; i < 16; ++i)
            connection[i] = static_cast<std::uint8_t>(module[i] ^ builtIn[i]);
        const Bytes challenge = FakeServer::Challenge();
        const Bytes answer = FakeServer::ExpectedAnswer("server-pass");
        const std::string login = enginetest::Scrambled("1234");
        // Four bytes of a secret in a row are enough to tell it: every such window is looked for.
        std::vector<std::string> windows;
        // A 16-byte key gives 13 windows, a 24-byte challenge or answer 21. A secret shorter than
        // four bytes would give none and go unchecked.
        for (const Bytes& secret :
             {module, builtIn, connection, challenge, answer, Bytes(login.begin(), login.end())})
            for (std::size_t i = 0; i + 4 <= secret.size(); ++i)
                windows.push_back(HexText(Bytes(secret.begin() + static_cast<std::ptrdiff_t>(i),
                                                secret.begin() + static_cast<std::ptrdiff_t>(i + 4))));
        for (const std::string& line : rig.host.Log())
            for (const std::string& window : windows)
                EXPECT_EQ(line.find(window), std::string::npos) << line;
    }
}

} // namespace
