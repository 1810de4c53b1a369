// The central server's message format at its byte boundaries: messages as the program builds
// them, and the reader's refusals of whatever does not fit, each before it could wait for bytes
// that are not coming or write past its buffer.
#include "link/ServerMessage.h"
#include "crypto/Kzvaesfkt.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace srv = devlink::server;
using Bytes = std::vector<std::uint8_t>;
using Reader = srv::ServerFrameReader;

// Both cipher objects of a test get this key, so what one side produces can be checked against the
// other.
const std::uint8_t kKey[16] = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87,
                               0x98, 0xA9, 0xBA, 0xCB, 0xDC, 0xED, 0xFE, 0x0F};

/// A server message written out by hand from the format: head, sequence, tag, type, P, payload.
Bytes Plain(std::uint32_t seq, std::uint8_t type, const Bytes& payload, std::uint8_t tag = 'Z') {
    // N counts what follows the four head bytes: sequence 4, tag 1, type 1 and P 2, together 8,
    // plus the payload. Three payload bytes give N = 11 and a message of 15 bytes.
    const std::size_t n = 8 + payload.size();
    Bytes m{static_cast<std::uint8_t>(n >> 8),
            static_cast<std::uint8_t>(n),
            0,
            0,
            static_cast<std::uint8_t>(seq >> 24),
            static_cast<std::uint8_t>(seq >> 16),
            static_cast<std::uint8_t>(seq >> 8),
            static_cast<std::uint8_t>(seq),
            tag,
            type,
            static_cast<std::uint8_t>(payload.size() >> 8),
            static_cast<std::uint8_t>(payload.size())};
    m.insert(m.end(), payload.begin(), payload.end());
    return m;
}

/// The same body zero-filled to blocks and enciphered with the peer's own cipher.
Bytes Enciphered(crypto::KZVAES_Fkt& peer, std::uint32_t seq, std::uint8_t type, const Bytes& payload) {
    // The peer is taken by reference because its chain runs on from call to call, so messages must
    // be enciphered in the order in which they are used.
    const Bytes plain = Plain(seq, type, payload);
    // The head stays in clear and the body is rounded up to blocks of 16. For three payload bytes
    // the body of 11 becomes (11 + 15) / 16 * 16 = 16, so the message has 20 bytes.
    Bytes out(4 + (plain.size() - 4 + 15) / 16 * 16);
    std::uint32_t n = 0;
    // The cipher reports the filled-up length in n, and that length goes into the head as N, not
    // the 11 of the plain body.
    peer.EncryptCbc(plain.data() + 4, static_cast<std::uint32_t>(plain.size() - 4), out.data() + 4, n);
    out[0] = static_cast<std::uint8_t>(n >> 8);
    out[1] = static_cast<std::uint8_t>(n);
    // Marks the body as enciphered; the reader compares this flag with whether it was given a
    // cipher.
    out[3] = 1;
    return out;
}

/// Pushes the bytes; the statuses after each, as "More ... Message" in short.
struct Pushed {
    int more = 0;
    int messages = 0;
    int errors = 0;
    // Index of the first byte that was answered with Error; SIZE_MAX means there was none.
    std::size_t firstErrorAt = SIZE_MAX;
};
Pushed Push(Reader& r, const Bytes& bytes) {
    Pushed p;
    // The loop goes on after an error, so the count also shows that the bytes behind it are
    // refused.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        switch (r.Push(bytes[i])) {
        case Reader::Status::More:
            ++p.more;
            break;
        case Reader::Status::Message:
            ++p.messages;
            break;
        case Reader::Status::Error:
            if (p.errors++ == 0) p.firstErrorAt = i;
            break;
        }
    }
    return p;
}

TEST(ServerMessageTest, APlainDataMessageIsTheFormatByteForByte) {
    std::array<std::uint8_t, srv::kFrameSize> out{};
    const Bytes payload{0x02, 0x41, 0x03};
    // The null pointer asks for a plain message. Four different sequence bytes would reveal a
    // wrong byte order.
    const std::size_t n = srv::BuildServerMessage(0x01020304, srv::KZVB_KT_DATA, payload, nullptr, out);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + n), Plain(0x01020304, 0xC0, payload));
    EXPECT_EQ(n, 15u);
    EXPECT_EQ(out[1], 11); // N = 8 + P
}

TEST(ServerMessageTest, AnEncipheredMessageIsWholeBlocksAndItsChainRunsOn) {
    // Each side needs its own object: a shared one would move its chain on twice for each message,
    // and the results would differ.
    crypto::KZVAES_Fkt ours, peer;
    ours.SetKey(kKey);
    peer.SetKey(kKey);
    std::array<std::uint8_t, srv::kFrameSize> out{};
    const Bytes payload{0x02, 0x41, 0x03};
    for (std::uint32_t seq : {7u, 8u}) { // the second message continues both chains
        const std::size_t n = srv::BuildServerMessage(seq, srv::KZVB_KT_DATA, payload, &ours, out);
        EXPECT_EQ(Bytes(out.begin(), out.begin() + n), Enciphered(peer, seq, 0xC0, payload));
        // These are the four head bytes and one block, as N of 16 in the next check confirms.
        EXPECT_EQ(n, 20u);
        EXPECT_EQ(out[1], 16);
        EXPECT_EQ(out[3], 1);
    }
}

TEST(ServerMessageTest, PayloadsAboveTheLimitAreNotBuilt) {
    std::array<std::uint8_t, srv::kFrameSize> out{};
    const Bytes largest(srv::kMaxPayload, 0x55);
    crypto::KZVAES_Fkt cipher;
    cipher.SetKey(kKey);
    // The largest payload still fits when it is enciphered: rounded to whole blocks, the message
    // ends eight bytes before the end of the buffer.
    EXPECT_EQ(srv::BuildServerMessage(1, srv::KZVB_KT_DATA, largest, &cipher, out), srv::kFrameSize - 8);
    // One byte too many gives length 0 and not a shortened message, so a caller has to treat 0 as
    // nothing to send.
    EXPECT_EQ(srv::BuildServerMessage(1, srv::KZVB_KT_DATA, Bytes(srv::kMaxPayload + 1), nullptr, out), 0u);
}

TEST(ServerMessageTest, ReaderHandsOverPlainAndEncipheredMessages) {
    // A reader without a cipher takes plain messages only.
    Reader plain;
    const Bytes challenge(30, 0x11);
    EXPECT_EQ(Push(plain, Plain(5, srv::KZVB_TK_MPASS, challenge)).messages, 1);
    EXPECT_EQ(plain.Message().seq, 5u);
    EXPECT_EQ(plain.Message().type, srv::KZVB_TK_MPASS);
    EXPECT_EQ(Bytes(plain.Message().payload.begin(), plain.Message().payload.end()), challenge);
    // The same reader goes on with the next message without a reset. N is 8 here, the smallest
    // value it accepts, and the message is complete with P.
    EXPECT_EQ(Push(plain, Plain(9, srv::KZVB_TK_IDLE, {})).messages, 1); // an empty payload

    crypto::KZVAES_Fkt ours, peer;
    ours.SetKey(kKey);
    peer.SetKey(kKey);
    Reader enciphered(&ours);
    for (std::uint32_t seq : {100u, 101u}) {
        // Nine payload bytes make a body of 17, which is filled up to 32. The reader must cut the
        // 15 filler bytes off by P, so the payload has to come back with exactly nine bytes.
        const Bytes data{1, 2, 3, 4, 5, 6, 7, 8, 9};
        ASSERT_EQ(Push(enciphered, Enciphered(peer, seq, srv::KZVB_TK_DATA, data)).messages, 1);
        EXPECT_EQ(enciphered.Message().seq, seq);
        EXPECT_EQ(Bytes(enciphered.Message().payload.begin(), enciphered.Message().payload.end()), data);
    }
}

// Every refusal comes at the byte where it can first be told: a bad head after its 4 bytes.
TEST(ServerMessageTest, ReaderRefusesWhatDoesNotFitTheFormat) {
    // Only N is changed, and on a copy, so the remaining bytes still belong to a well-formed
    // message.
    auto withN = [](Bytes m, std::uint16_t n) {
        m[0] = static_cast<std::uint8_t>(n >> 8);
        m[1] = static_cast<std::uint8_t>(n);
        return m;
    };
    const Bytes good = Plain(1, srv::KZVB_TK_DATA, {0x06});
    Bytes badFlag = good;
    badFlag[3] = 2;
    Bytes enciphered = good;
    enciphered[3] = 1;
    struct Case {
        const char* what;
        Bytes bytes;
        Reader::Fault fault;
        std::size_t at;
    };
    // A bad N or flag is refused at index 3, the last head byte. A wrong P or tag shows when the
    // body announced by N is complete: N of 8 ends it at index 3 + 8 = 11, and N of 9 at 12.
    const Case cases[] = {
        {"N of 0", withN(good, 0), Reader::Fault::Length, 3},
        {"N shorter than a body", withN(good, 7), Reader::Fault::Length, 3},
        {"N above the buffer", withN(good, srv::kMaxPlainBody + 1), Reader::Fault::Overflow, 3},
        {"P longer than N allows", withN(good, 8), Reader::Fault::Length, 11},
        {"P shorter than N says", withN(Plain(1, 0x40, {1, 2, 3, 4}), 11), Reader::Fault::Length, 14},
        {"enciphered while plain is set", enciphered, Reader::Fault::EncryptionMismatch, 3},
        {"an unknown flag", badFlag, Reader::Fault::EncryptionMismatch, 3},
        {"a tag other than Z", Plain(1, 0x40, {0x06}, 'Y'), Reader::Fault::Tag, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r;
        const Pushed p = Push(r, c.bytes);
        EXPECT_EQ(r.LastFault(), c.fault);
        EXPECT_EQ(p.firstErrorAt, c.at);
        EXPECT_EQ(p.messages, 0);
        // Once refused, every byte is dropped, a good message too.
        EXPECT_EQ(Push(r, good).errors, static_cast<int>(good.size()));
        // Reset takes the reader out of the refused state; the good message that was dropped just
        // before now passes.
        r.Reset();
        EXPECT_EQ(Push(r, good).messages, 1);
    }
}

TEST(ServerMessageTest, ReaderRefusesEncipheredLengthsThatAreNoWholeBlocks) {
    crypto::KZVAES_Fkt cipher;
    cipher.SetKey(kKey);
    // No block at all, half a block, one byte over a block, and 1544 = 96 * 16 + 8, a long length
    // that still ends in half a block.
    for (std::uint16_t n : {0, 8, 17, 1544}) {
        SCOPED_TRACE(n);
        Reader r(&cipher);
        // Only the head is pushed, so the refusal cannot depend on a body byte.
        const Bytes head{static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), 0, 1};
        EXPECT_EQ(Push(r, head).firstErrorAt, 3u);
        EXPECT_EQ(r.LastFault(), Reader::Fault::Length);
    }
    // The mismatch works in this direction too: a reader with a cipher refuses a plain message.
    Reader plainExpected(&cipher);
    Push(plainExpected, Plain(1, 0, {}));
    EXPECT_EQ(plainExpected.LastFault(), Reader::Fault::EncryptionMismatch);
}

TEST(ServerMessageTest, SequenceNumbersMustMoveForward) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> seqs;
        int messages;
    };
    // The step is taken modulo 2^32, so 0xFFFFFFFF to 6 is 7 forward. A step of 0 is a repeat, 10
    // to 9 is 0xFFFFFFFF and counts as backwards, and 0x80000000 ahead is refused as well. The
    // first message may carry any number.
    const Case cases[] = {
        {"by a step", {0, 7, 14, 21}, 4},
        {"by varying steps", {5, 6, 100, 101}, 4},
        {"across 2^32", {0xFFFFFFF0u, 0xFFFFFFFFu, 6, 13}, 4},
        {"repeated", {3, 10, 10}, 2},
        {"backwards", {3, 10, 9}, 2},
        {"half the circle ahead", {3, 3 + 0x80000000u}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r;
        int got = 0;
        // In the refused cases the bad number comes last, so the count is that of the messages
        // before it.
        for (std::uint32_t seq : c.seqs)
            got += Push(r, Plain(seq, srv::KZVB_TK_IDLE, {})).messages;
        EXPECT_EQ(got, c.messages);
        EXPECT_EQ(r.Failed(), c.messages < static_cast<int>(c.seqs.size()));
        EXPECT_EQ(r.LastFault(), r.Failed() ? Reader::Fault::Sequence : Reader::Fault::None);
    }
    // A new numbering after the program's start message.
    Reader r;
    // After 50 a 0 would be a step backwards; RestartSequence drops the remembered number, so the
    // next message may start anew.
    Push(r, Plain(50, 0, {}));
    r.RestartSequence();
    EXPECT_EQ(Push(r, Plain(0, 0, {})).messages, 1);
}

} // namespace
