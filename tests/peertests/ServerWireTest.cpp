// The central server's message format, its cipher and its registration answer, against bytes
// written out by hand from the protocol description and against published AES vectors.
#include "PeerClient.h"

#include "ChainCipher.h"
#include "ServerRegistration.h"
#include "ServerWire.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using peertest::Bytes;
using peertest::Hex;

// EXPECT_TRUE is not fatal, so a string that does not parse is reported and the test still runs on
// with whatever k holds.
Key128 KeyOf(std::string_view hex) {
    Key128 k{};
    EXPECT_TRUE(ParseKey128(hex, k));
    return k;
}

// The length field counts what follows the flag: 4 number bytes, tag, type, 2 payload length bytes
// and 3 payload bytes make 11, or 000b. With the 4 bytes of length and flag in front, 15 go out.
TEST(ServerWire, PlainDataMessageOfThreeBytesIsFifteenOnTheWire) {
    const Bytes payload{0x06, 0x02, 0x03};
    EXPECT_EQ(EncodeServerMessage(KZVB_TK_DATA, 0x01020304, payload, nullptr),
              Hex("000b 0000 01020304 5a 40 0003 060203"));
}

// The 8 header bytes and 3 payload bytes make 11, filled with 5 zeros to one block of 16. Length
// (0010) and flag (0001) stay in the clear, so a reader can cut the message before deciphering it.
TEST(ServerWire, EncipheredDataMessageOfThreeBytesIsOneBlock) {
    ChainCipher c;
    c.SetKey(KeyOf("000102030405060708090a0b0c0d0e0f"));
    const Bytes wire = EncodeServerMessage(KZVB_TK_DATA, 7, Bytes{1, 2, 3}, &c);
    ASSERT_EQ(wire.size(), 20u);
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 4), Hex("0010 0001"));
    ChainCipher d;
    d.SetKey(KeyOf("000102030405060708090a0b0c0d0e0f"));
    EXPECT_EQ(d.Decrypt({wire.begin() + 4, wire.end()}), Hex("00000007 5a 40 0003 010203 0000000000"));
}

// NIST SP 800-38A, F.2.1: CBC-AES128 with IV 000102...0f. A chain that starts at zero takes the
// first plain block XOR the IV to reach the same cipher text; later calls chain on.
TEST(ChainCipher, ChainRunsOnAcrossCallsAndANewKeyKeepsIt) {
    const Key128 key = KeyOf("2b7e151628aed2a6abf7158809cf4f3c");
    // The IV's bytes count up from 0, so each byte is XORed with its own index: c1 XOR 01 gives
    // c0, and the last byte, 2a XOR 0f, gives 25.
    const Bytes p1 = Hex("6bc0bce12a459991e134741a7f9e1925"); // 6bc1...172a XOR the IV
    const Bytes p2 = Hex("ae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes c1 = Hex("7649abac8119b246cee98e9b12e9197d");
    const Bytes c2 = Hex("5086cb9b507219ee95db113a917678b2");
    ChainCipher enc;
    enc.SetKey(key);
    EXPECT_EQ(enc.Encrypt(p1), c1);
    enc.SetKey(key); // setting a key leaves the chain where it is
    // c2 comes out only if c1 is still held as the chain value; had SetKey put the chain back to
    // zero, this block would differ.
    EXPECT_EQ(enc.Encrypt(p2), c2);
    enc.RestartChain();
    EXPECT_EQ(enc.Encrypt(p1), c1);

    ChainCipher dec;
    dec.SetKey(key);
    EXPECT_EQ(dec.Decrypt(c1), p1);
    dec.SetKey(key);
    EXPECT_EQ(dec.Decrypt(c2), p2);
}

// Both chains start at zero, so equal results mean equal filled input: 2 bytes plus 14 zeros.
// Empty input gives empty output, not a block of zeros.
TEST(ChainCipher, FillsToWholeBlocksWithZeros) {
    ChainCipher a, b;
    a.SetKey(KeyOf("2b7e151628aed2a6abf7158809cf4f3c"));
    b.SetKey(KeyOf("2b7e151628aed2a6abf7158809cf4f3c"));
    EXPECT_EQ(a.Encrypt(Hex("0102")), b.Encrypt(Hex("0102 0000000000000000000000000000")));
    EXPECT_TRUE(a.Encrypt({}).empty());
}

// The messages are 12 and 14 bytes long (4 plus lengths 8 and 10). Next is asked after every byte,
// so a message that is only partly in must leave the reader waiting, with nothing lost.
TEST(ServerMessageReader, CutsMessagesFedByteByByte) {
    const Bytes stream =
        peertest::Join({Hex("0008 0000 00000000 5a 80 0000"), Hex("000a 0000 00000005 5a c0 0002 0203")});
    ServerMessageReader r;
    std::vector<ServerMessage> got;
    for (std::uint8_t b : stream) {
        r.Feed(Bytes{b});
        ServerMessage m;
        while (r.Next(nullptr, m) == ServerMessageReader::Status::Message)
            got.push_back(m);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, KZVB_KT_MODI);
    EXPECT_EQ(got[1].seq, 5u);
    EXPECT_EQ(got[1].payload, Hex("0203"));
    EXPECT_EQ(r.Buffered(), 0u);
}

TEST(ServerMessageReader, RefusesWhatBreaksTheFormatAndStaysBroken) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool enciphered;
        const char* error;
    };
    // 0609 is 1545, one above the limit, and is refused from the first 4 bytes without waiting for
    // a body. 0014 is 20 bytes, which is not a multiple of 16.
    const Case cases[] = {
        {"length 0", Hex("0000 0000 00000000"), false, "message length 0"},
        {"above the buffer", Hex("0609 0000"), false, "above 1544"},
        {"flag 2", Hex("0008 0002 00000000 5a 80 0000"), false, "encryption flag 2"},
        {"enciphered on a plain link", peertest::Join({Hex("0010 0001"), Bytes(16, 0)}), false,
         "enciphered message on a plain"},
        {"plain on an enciphered link", Hex("0008 0000 00000000 5a 80 0000"), true,
         "plain message on an enciphered"},
        {"payload longer than the message", Hex("0009 0000 00000000 5a c0 0002 01"), false, "disagrees"},
        {"payload shorter than the message", Hex("000a 0000 00000000 5a c0 0001 0102"), false, "disagrees"},
        {"too short for its head", Hex("0004 0000 00000000"), false, "below the 8 header bytes"},
        {"tag", Hex("0008 0000 00000000 59 80 0000"), false, "tag 0x59"},
        {"not whole blocks", peertest::Join({Hex("0014 0001"), Bytes(20, 0)}), true, "not whole blocks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerMessageReader r;
        ChainCipher cipher;
        r.Feed(c.bytes);
        ServerMessage m;
        EXPECT_EQ(r.Next(c.enciphered ? &cipher : nullptr, m), ServerMessageReader::Status::Error);
        EXPECT_NE(r.ErrorText().find(c.error), std::string::npos) << r.ErrorText();
        // A well-formed message after the error must not bring the reader back.
        r.Feed(Hex("0008 0000 00000000 5a 80 0000"));
        EXPECT_EQ(r.Next(nullptr, m), ServerMessageReader::Status::Error);
    }
}

TEST(ServerMessageReader, EncipheredBodyMustBeZeroFilled) {
    const Key128 key = KeyOf("000102030405060708090a0b0c0d0e0f");
    ChainCipher enc, dec;
    enc.SetKey(key);
    dec.SetKey(key);
    // Header and payload take offsets 0 to 8, so the fill runs from 9 to 15. The text given is 15
    // bytes long with the 01 at offset 14; Encrypt adds the last zero. A check of the final byte
    // alone would miss it.
    const Bytes body = enc.Encrypt(Hex("00000000 5a c0 0001 aa 0000000000 01")); // a stray fill byte
    ServerMessageReader r;
    r.Feed(peertest::Join({Hex("0010 0001"), body}));
    ServerMessage m;
    EXPECT_EQ(r.Next(&dec, m), ServerMessageReader::Status::Error);
    EXPECT_NE(r.ErrorText().find("fill bytes"), std::string::npos);
}

// The answer worked out apart from this code, with Python's hmac module.
TEST(ServerRegistration, AnswerMatchesAWorkedExample) {
    const Words6 challenge{0x01020304, 0x05060708, 0x090a0b0c, 0x0d0e0f10, 0x11121314, 0x15161718};
    const Words6 answer = RegistAnswer("geheim", challenge);
    EXPECT_EQ(answer, (Words6{0x7bf75734, 0x3d297570, 0xeced07c5, 0xaffc268c, 0xa905c096, 0xd2a6a771}));
    // Only the first 24 characters of the password count.
    EXPECT_EQ(RegistAnswer(std::string(24, 'x') + "tail", challenge),
              RegistAnswer(std::string(24, 'x'), challenge));
    EXPECT_NE(RegistAnswer("geheim", challenge), RegistAnswer("geheiM", challenge));
    // Characters are packed four to a word, the first in the highest byte, and unused words stay
    // zero. Six words hold 24 characters, which is why the password is cut there.
    EXPECT_EQ(RegistPasswordWords("1234"), (Words6{0x31323334, 0, 0, 0, 0, 0}));
}

TEST(ServerRegistration, ChallengesAreFresh) {
    EXPECT_NE(RandomChallenge(), RandomChallenge());
}

} // namespace
