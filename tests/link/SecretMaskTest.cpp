/*
 * Checks which bytes of the link's traffic are hidden in its dumps and how the dump lines are laid
 * out. The frames come from the real codec, so stuffing, run coding and the wrapped form are
 * covered as they occur on the line. They go through HexDumpLines or straight into a SecretMasker,
 * whose mask holds one flag for each byte, true where the byte is hidden. A masker keeps its place
 * in the stream between calls, so it must be given the bytes in order, through Mask when they are
 * shown and through Follow when they are not.
 */
#include "link/SecretMask.h"
#include "link/CommandCatalogue.h"
#include "link/FrameCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <span>

using namespace devlink;
using Bytes = std::vector<std::uint8_t>;

namespace {
Bytes Encode(CommandCode code, const Bytes& payload) {
    // The buffer starts at the codec's upper bound and is then cut to the length BuildFrame
    // returns; without the cut, zero bytes would trail the frame.
    Bytes out(MaxFrameLen(payload.size()));
    out.resize(BuildFrame(code.type, code.cmd, payload, out));
    return out;
}
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
std::string Joined(const std::vector<std::string>& lines) {
    return std::accumulate(lines.begin(), lines.end(), std::string(),
                           [](std::string a, const std::string& b) { return a + b + "\n"; });
}
// The hex dump of a frame and whether the secret's bytes show in it.
bool DumpShows(const Bytes& frame, const Bytes& secret) {
    std::string dump;
    // Lines after the first carry no prefix, so joining them keeps neighbouring bytes side by
    // side.
    for (const std::string& line : HexDumpLines(frame, "--> Hex:"))
        dump += line; // a secret may run over a line end
    // The needle is written just as the dump writes bytes, two hex digits and a dash: "Ge" becomes
    // 47-65-. The field holds these three characters and the closing zero.
    std::string needle;
    for (std::uint8_t b : secret) {
        char field[4];
        std::snprintf(field, sizeof field, "%02X-", b);
        needle += field;
    }
    return dump.find(needle) != std::string::npos;
}
} // namespace

TEST(SecretMask, SecretsOfEveryKindAreMaskedAndOtherFramesShowWhole) {
    const Bytes password = Text("Geh31m!");
    Bytes pwdFct(kHdReqAreaSize, 0);
    pwdFct[0] = HDREQ_PWD_FCT;
    std::copy(password.begin(), password.end(), pwdFct.begin() + kPwdFctTextAt);
    Bytes keyReq(kKeyReqSize, 0);
    keyReq[0] = 1;
    // Neighbouring bytes differ, so run coding cannot fold the key, and any part left unmasked
    // would show as it is.
    for (std::size_t i = kKeyReqKeyAt; i < keyReq.size(); ++i)
        keyReq[i] = static_cast<std::uint8_t>(0xA0 + i);
    const Bytes key(keyReq.begin() + kKeyReqKeyAt, keyReq.begin() + kKeyReqKeyAt + 6);

    EXPECT_FALSE(DumpShows(Encode(BCTRL_LOGIN, password), password));
    // Eight equal letters can shrink to one run group that names the letter once. The needle is
    // therefore a single letter: one 61- in the dump fails the check.
    EXPECT_FALSE(DumpShows(Encode(BCTRL_LOGIN, Text("aaaaaaaa")), Text("a"))) << "a run-coded password";
    EXPECT_FALSE(DumpShows(Encode(HDREQ, pwdFct), password));
    EXPECT_FALSE(DumpShows(Encode(BKMD_KEY_REQ, keyReq), key));

    Bytes wrapped(MaxWrappedFrameLen(password.size()));
    wrapped.resize(BuildWrappedFrame(BCTRL_LOGIN.type, BCTRL_LOGIN.cmd, password, wrapped));
    EXPECT_FALSE(DumpShows(wrapped, Text("Geh31m"))) << "wrapped for remote block mode";

    // Not secret: a help call's number and a system-info request show as they are.
    const Bytes number = Text("0301234567");
    Bytes helpCall(kHelpCallSize, 0);
    std::copy(number.begin(), number.end(), helpCall.begin() + kHelpCallNumberAt);
    EXPECT_TRUE(DumpShows(Encode(BKMD_HELPCALL, helpCall), number));
    // The payload byte 03 would look like an ETX, so it is stuffed as 1B-23. The 86 is the sum of
    // type, command and the unstuffed payload: 32 + 51 + 03 in hex.
    EXPECT_EQ(Joined(HexDumpLines(Encode(HDREQ, {3}), "--> Hex:")), "--> Hex:02-32-51-1B-23-86-03-\n");
}

TEST(SecretMask, TheFrameAroundTheSecretStaysReadable) {
    const Bytes frame = Encode(BKMD_KEY_REQ, Bytes(kKeyReqSize, 0x41));
    SecretMasker masker;
    const std::vector<bool> mask = masker.Mask(frame);
    // STX, type, command and the first four payload bytes (a run group that stops short of the
    // key would still be shown; here the run covers it and is masked).
    EXPECT_FALSE(mask[0]);
    EXPECT_FALSE(mask[1]);
    EXPECT_FALSE(mask[2]);
    EXPECT_FALSE(mask.back()) << "ETX";
    // The sum is taken over the payload too, so with the other bytes in view it would narrow down
    // the hidden ones.
    EXPECT_TRUE(mask[mask.size() - 2]) << "the sum tells about the key";

    // Unlike the even payload above, the leading bytes differ here, so no run reaches from them
    // into the key and they can be shown.
    Bytes keyReq(kKeyReqSize, 0);
    keyReq[0] = 2;
    keyReq[1] = 1;
    keyReq[4] = 0x99;
    const Bytes split = Encode(BKMD_KEY_REQ, keyReq);
    const std::vector<bool> splitMask = SecretMasker().Mask(split);
    EXPECT_EQ(std::count(splitMask.begin(), splitMask.begin() + 5, true), 0) << "function and kind show";
}

TEST(SecretMask, AFrameSplitOverTwoDumpsIsMaskedInBoth) {
    const Bytes frame = Encode(BCTRL_LOGIN, Text("SecretPass"));
    // The cut falls behind STX, type, command and the first letters, so the second part begins in
    // the middle of the password and has no STX to announce it.
    const Bytes head(frame.begin(), frame.begin() + 6);
    const Bytes tail(frame.begin() + 6, frame.end());
    // Both dumps must share this masker. A new one for the tail would start outside any frame and
    // take the rest of the password for plain text.
    SecretMasker masker;
    std::string dump = Joined(HexDumpLines(head, "A:", "", &masker));
    dump += Joined(HexDumpLines(tail, "B:", "", &masker));
    EXPECT_EQ(dump.find("50-61-73-73"), std::string::npos) << dump; // "Pass"
    // A hidden byte is two stars and its dash, so the columns of the dump keep their width.
    EXPECT_NE(dump.find("B:**-"), std::string::npos);
}

TEST(SecretMask, DumpFormats) {
    // Seventeen bytes are one more than a line holds: sixteen fill the first line, and 1A starts
    // the second without the prefix.
    Bytes bytes(17);
    std::iota(bytes.begin(), bytes.end(), 0x0A);
    const auto hex = HexDumpLines(bytes, "--> Hex:");
    ASSERT_EQ(hex.size(), 2u);
    EXPECT_EQ(hex[0], "--> Hex:0A-0B-0C-0D-0E-0F-10-11-12-13-14-15-16-17-18-19-");
    EXPECT_EQ(hex[1], "1A-");

    // In the text dump a CR ends a line and empty lines are dropped, so the leading CR leaves no
    // line behind.
    EXPECT_EQ(TextDumpLines(Text("\rOK\rJQ 4.31\r"), "SerielVERB:"),
              (std::vector<std::string>{"SerielVERB:OK", "SerielVERB:JQ 4.31"}));
    EXPECT_TRUE(TextDumpLines({}, "SerielVERB:").empty());
    EXPECT_EQ(TextDumpLines(Bytes{'a', 0x02, 'b'}, "T:"), std::vector<std::string>{"T:a.b"});

    // The trace treats a control byte differently from the text dump: 01 appears in the hex line
    // and is left out of the ASCII line, where the dump above puts a point.
    const auto trace = ByteTraceLines(Text("ab\x01"), "<-- USB Hex ", "<-- USB ASCII ");
    EXPECT_EQ(trace, (std::vector<std::string>{"<-- USB Hex 61 62 01 ", "<-- USB ASCII ab"}));
    // An empty prefix switches its line off, so only the ASCII line remains.
    EXPECT_EQ(ByteTraceLines(Text("ab"), "", "A "), std::vector<std::string>{"A ab"});
}

TEST(SecretMask, FollowingUntracedBytesKeepsTheMaskerInStepAtEverySplit) {
    // A stream with every kind of frame, runs, lone acknowledgements and text between frames.
    Bytes keyReq(kKeyReqSize, 0x41);
    keyReq[0] = 1;
    Bytes pwdFct(kHdReqAreaSize, 0);
    pwdFct[0] = HDREQ_PWD_FCT;
    // The zeros give a long run, and the counting part from 100 on holds the values 0 to 139,
    // among them STX, ETX and the stuffing byte, which the codec must stuff.
    Bytes block(240, 0);
    block[0] = DKMD_DAFCT_WRITE;
    std::iota(block.begin() + 100, block.end(), 0);
    Bytes stream = Encode(DKMD_DAFCT, block);
    for (const Bytes& part :
         {Bytes{ACK}, Text("\rOK\r"), Encode(BCTRL_LOGIN, Text("aaaaSecret")), Encode(BKMD_KEY_REQ, keyReq),
          Encode(HDREQ, pwdFct), Encode(HDREQ, {3}), Bytes{NAK}}) {
        stream.insert(stream.end(), part.begin(), part.end());
    }
    Bytes wrapped(MaxWrappedFrameLen(8));
    wrapped.resize(BuildWrappedFrame(BCTRL_LOGIN.type, BCTRL_LOGIN.cmd, Text("Geh31m!!"), wrapped));
    stream.insert(stream.end(), wrapped.begin(), wrapped.end());

    const std::vector<bool> whole = SecretMasker().Mask(stream);
    // Without this check a masker that hides nothing would pass the comparison below at every
    // split.
    ASSERT_GT(std::count(whole.begin(), whole.end(), true), 0);
    // The end value is included: at 0 nothing is followed, and at the full size nothing is left to
    // mask.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        SecretMasker masker;
        // Follow has to move the state exactly as Mask does, even when the split falls inside a
        // stuffed pair, a run group or a wrapped frame.
        masker.Follow(std::span(stream).first(split));
        const std::vector<bool> rest = masker.Mask(std::span(stream).subspan(split));
        ASSERT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + static_cast<std::ptrdiff_t>(split)))
            << "split at " << split;
    }
}

// The echo is looked for only behind its lead, the L, which stays visible. Each matching letter is
// then hidden at once, before the word is known to be complete: in "LkonX" the three letters are
// already stars when the X breaks the match.
TEST(SecretMask, TheConsolePasswordsEchoIsMaskedOnceAndNothingElse) {
    struct Case {
        const char* what;
        std::string received;
        std::string shown;
    };
    const Case cases[] = {
        {"the echo", "Lkonsole\r\n", "L*******\r\n"},
        {"a prompt before it", "login: Lkonsole\r\ns0", "login: L*******\r\ns0"},
        {"its letters before the lead pass", "ok Lkonsole", "ok L*******"},
        {"a broken echo waits for the lead again", "LkonXLkonsole", "L***XL*******"},
        {"only the next echo", "LkonsoleLkonsole", "L*******Lkonsole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SecretMasker masker;
        masker.ExpectEcho("konsole");
        std::string shown;
        const Bytes bytes = Text(c.received);
        const std::vector<bool> mask = masker.Mask(bytes);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            shown += mask[i] ? '*' : static_cast<char>(bytes[i]);
        EXPECT_EQ(shown, c.shown);
    }
    // Inside a frame nothing is taken for the echo; an empty password marks nothing.
    SecretMasker masker;
    masker.ExpectEcho("konsole");
    // The frame is of a kind that is not masked itself, so a marked byte here could only come from
    // the expected echo.
    const std::vector<bool> inFrame = masker.Mask(Encode(BMLD_HELPDESK, Text("Lkonsole")));
    EXPECT_EQ(std::count(inFrame.begin(), inFrame.end(), true), 0);
    EchoMask none;
    // An empty password must not arm the mask, or the next lead would start a match with nothing
    // to compare.
    none.Expect("");
    EXPECT_FALSE(none.Masked('L'));
    EXPECT_FALSE(none.Armed());
}
