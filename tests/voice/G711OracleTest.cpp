// The G.711 coder against sox's, for every 16-bit value and every code.
#include "VoiceKit.h"
#include "voice/G711.h"

namespace voice_tests {
namespace {

// Builds raw inputs that cover every possible value, lets sox convert them, and compares sox's
// output byte for byte with the coder's own results. The input is in ascending order, so a place
// in sox's output tells which value it came from. A last test needs no sox and checks silence and
// values outside the 16-bit range.
Bytes AllSamples() {
    std::vector<std::int16_t> all;
    for (int v = -32768; v <= 32767; ++v)
        all.push_back(static_cast<std::int16_t>(v));
    return Pcm16(all);
}

Bytes AllCodes() {
    Bytes b;
    // The counter is an int, because an 8-bit one would wrap from 255 to 0 and the loop would
    // never end.
    for (int c = 0; c < 256; ++c)
        b.push_back(static_cast<std::uint8_t>(c));
    return b;
}

// Raw data has no header, so sox must be told the rate, channels, encoding and width. The options
// apply to the file name that follows, hence the space at the end.
std::string Raw(const char* encoding, int bits) {
    return std::string("-t raw -r 8000 -c 1 -e ") + encoding + " -b " + std::to_string(bits) + " ";
}

TEST(G711Oracle, EveryValueCodesAsSoxCodesIt) {
    REQUIRE_SOX();
    const TempFolder tmp;
    const std::string in = tmp.Write("all.s16", AllSamples());
    for (const bool ulaw : {false, true}) {
        SCOPED_TRACE(ulaw ? "u-law" : "A-law");
        const std::string out = tmp.Path() + "coded.raw";
        // -D: no dither, so sox codes each value as it is.
        ASSERT_EQ(Sox("-D " + Raw("signed", 16) + in + " " + Raw(ulaw ? "u-law" : "a-law", 8) + out), 0);
        const Bytes sox = tmp.Read(out);
        // One code for each 16-bit value; a shorter output would make the indexing below run past
        // its end.
        ASSERT_EQ(sox.size(), 65536u);
        int mismatches = 0;
        for (int v = -32768; v <= 32767; ++v) {
            const std::uint8_t mine = voice::Encode(v, ulaw);
            // Value -32768 is at index 0 and value 0 at index 32768. The count goes up for every
            // mismatch, but only the first five are printed.
            if (mine != sox[static_cast<std::size_t>(v + 32768)] && ++mismatches <= 5)
                ADD_FAILURE() << "value " << v << ": " << int(mine) << " != sox "
                              << int(sox[std::size_t(v + 32768)]);
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(G711Oracle, EveryCodeDecodesAndRecodesAsSoxDoes) {
    REQUIRE_SOX();
    const TempFolder tmp;
    const std::string in = tmp.Write("codes.raw", AllCodes());
    for (const bool ulaw : {false, true}) {
        SCOPED_TRACE(ulaw ? "from u-law" : "from A-law");
        const char* from = ulaw ? "u-law" : "a-law";
        ASSERT_EQ(Sox("-D " + Raw(from, 8) + in + " " + Raw("signed", 16) + tmp.Path() + "lin.raw"), 0);
        ASSERT_EQ(Sox("-D " + Raw(from, 8) + in + " " + Raw(ulaw ? "a-law" : "u-law", 8) + tmp.Path() +
                      "other.raw"),
                  0);
        const Bytes lin = tmp.Read("lin.raw");
        const Bytes other = tmp.Read("other.raw");
        ASSERT_EQ(lin.size(), 512u);
        ASSERT_EQ(other.size(), 256u);
        for (int c = 0; c < 256; ++c) {
            const auto code = static_cast<std::uint8_t>(c);
            // The bytes come low first, and the cast restores the sign: 0xFF, 0xFF gives 65535,
            // which becomes -1.
            const auto soxValue = static_cast<std::int16_t>(lin[2 * c] | lin[2 * c + 1] << 8);
            EXPECT_EQ(ulaw ? voice::ULawDecode(code) : voice::ALawDecode(code), soxValue) << "code " << c;
            // The direct conversion from one law to the other must give the very code sox gives,
            // not merely one of similar value.
            EXPECT_EQ(ulaw ? voice::ULawToALaw(code) : voice::ALawToULaw(code), other[std::size_t(c)])
                << "code " << c;
        }
    }
}

TEST(G711, SilenceAndSaturation) {
    EXPECT_EQ(voice::ALawEncode(0), voice::kALawSilence);
    EXPECT_EQ(voice::ULawEncode(0), voice::kULawSilence);
    // Values beyond the 16-bit range (a filter's overshoot) code as the extremes.
    EXPECT_EQ(voice::ALawEncode(40000), voice::ALawEncode(32767));
    EXPECT_EQ(voice::ALawEncode(-40000), voice::ALawEncode(-32768));
    EXPECT_EQ(voice::ULawEncode(1 << 30), voice::ULawEncode(32767));
    EXPECT_EQ(voice::ULawEncode(-(1 << 30)), voice::ULawEncode(-32768));
}

} // namespace
} // namespace voice_tests
