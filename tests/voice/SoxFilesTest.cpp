// WAV files written by sox in each accepted form read to the samples sox reads from them, and
// the WAV files written back from a .pcm stream are read by sox without complaint.
#include "VoiceKit.h"
#include "voice/G711.h"
#include "voice/WavDateiSchrK.h"

namespace voice_tests {
namespace {

using voice::WavDateiLeseK;

// One form of WAV file for sox to write. The channel count must agree with the -c in the options,
// since the tones and the expected samples are worked out from it.
struct SoxForm {
    const char* name;
    const char* options; ///< sox's output options for the WAV file
    int channels;
    bool companded;
};

// Joins low and high bytes to signed samples. The size is halved as a whole number, so a single
// byte left at the end is dropped: 5 bytes give 2 samples.
std::vector<std::int16_t> S16(const Bytes& raw) {
    std::vector<std::int16_t> v(raw.size() / 2);
    for (std::size_t k = 0; k < v.size(); ++k)
        v[k] = static_cast<std::int16_t>(raw[2 * k] | raw[2 * k + 1] << 8);
    return v;
}

TEST(SoxFiles, EachAcceptedFormReadsToSoxsSamples) {
    REQUIRE_SOX();
    const std::vector<SoxForm> forms = {
        {"16-bit mono", "-e signed -b 16 -c 1", 1, false},
        {"8-bit mono", "-e unsigned -b 8 -c 1", 1, false},
        {"16-bit stereo", "-e signed -b 16 -c 2", 2, false},
        {"8-bit stereo", "-e unsigned -b 8 -c 2", 2, false},
        {"16-bit, 3 channels", "-e signed -b 16 -c 3", 3, false},
        {"A-law", "-e a-law -c 1", 1, true},
        {"u-law", "-e u-law -c 1", 1, true},
    };
    const TempFolder tmp;
    for (const SoxForm& form : forms) {
        SCOPED_TRACE(form.name);
        const std::string wav = tmp.Path() + "f.wav";
        // Each channel its own tone, so that mixing and selecting show.
        std::string synth = " synth 0.3";
        // The tones are 300, 470 and 640 Hz, one sine for each channel.
        for (int c = 0; c < form.channels; ++c)
            synth += " sine " + std::to_string(300 + 170 * c);
        ASSERT_EQ(Sox("-D -n -r 8000 " + std::string(form.options) + " " + wav + synth + " gain -2"), 0);
        for (const bool ulaw : {false, true}) {
            SCOPED_TRACE(ulaw ? "to u-law" : "to A-law");
            const std::uint32_t flags = ulaw ? WavDateiLeseK::kULaw : 0;
            // Channel 0 asks for the mix of all channels, as the expected bytes below are built;
            // further down a channel number asks for that channel alone.
            const ReadResult mine = ReadAll(wav, WavDateiLeseK::kWaveOnly, 2, 0, 8000, flags);
            ASSERT_EQ(mine.status, 0);
            Bytes expect;
            // A companded file is compared with sox's direct recoding, because a way through
            // 16-bit samples need not give the same codes.
            if (form.companded) {
                // sox's own recoding of the file's bytes.
                ASSERT_EQ(Sox("-D " + wav + " -t raw -e " + (ulaw ? "u-law" : "a-law") + " " + tmp.Path() +
                              "o.raw"),
                          0);
                expect = tmp.Read("o.raw");
            } else {
                ASSERT_EQ(Sox("-D " + wav + " -t raw -e signed -b 16 " + tmp.Path() + "o.raw"), 0);
                const std::vector<std::int16_t> s = S16(tmp.Read("o.raw"));
                // Steps by whole frames, and the condition keeps an incomplete last frame from
                // being read past the end.
                for (std::size_t k = 0; k + form.channels <= s.size(); k += form.channels) {
                    // The sum needs an int: three channels at 32767 make 98301, far beyond 16
                    // bits.
                    int sum = 0;
                    for (int c = 0; c < form.channels; ++c)
                        sum += s[k + c];
                    // The mean is rounded towards zero, so a sum of -5 over three channels gives
                    // -1. The reader has to round the same way for the bytes to match.
                    expect.push_back(voice::Encode(sum / form.channels, ulaw));
                }
                if (form.channels == 1) {
                    // And for one channel sox's coding of the file equals ours end to end.
                    ASSERT_EQ(Sox("-D " + wav + " -t raw -e " + (ulaw ? "u-law" : "a-law") + " " +
                                  tmp.Path() + "c.raw"),
                              0);
                    EXPECT_EQ(mine.bytes, tmp.Read("c.raw"));
                }
            }
            // 0.3 seconds at 8000 samples a second, with one byte each.
            ASSERT_EQ(mine.bytes.size(), 2400u);
            EXPECT_EQ(mine.bytes, expect);
        }
        if (form.channels > 1) {
            // The last channel alone.
            ASSERT_EQ(Sox("-D " + wav + " -t raw -e signed -b 16 " + tmp.Path() + "o.raw"), 0);
            const std::vector<std::int16_t> s = S16(tmp.Read("o.raw"));
            Bytes expect;
            // Starts at the last channel of the first frame: with three channels the samples 2, 5,
            // 8 and so on are taken.
            for (std::size_t k = form.channels - 1u; k < s.size(); k += form.channels)
                expect.push_back(voice::ALawEncode(s[k]));
            // Channels are numbered from 1 here, so the count is also the number of the last one.
            const auto channel = static_cast<std::uint16_t>(form.channels);
            EXPECT_EQ(ReadAll(wav, WavDateiLeseK::kWaveOnly, 2, channel, 8000, 0).bytes, expect);
        }
    }
}

TEST(SoxFiles, WrittenBackWavIsReadBySoxAsWritten) {
    REQUIRE_SOX();
    const TempFolder tmp;
    // An odd A-law stream and an even u-law stream, so that both the file with a fill byte and the
    // one without are read back.
    for (const auto& [rate, tag, bytes] :
         {std::tuple<std::uint32_t, std::uint16_t, Bytes>{8000, 6, {1, 2, 3, 4, 5, 6, 7}},
          {9600, 7, Bytes(9600, 0x7E)}}) {
        const std::string wav = tmp.Path() + "back.wav";
        {
            voice::WavDateiSchrK w(wav, rate, tag);
            ASSERT_EQ(w.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), bytes.size());
            // The file has to be closed before it is read back below.
            ASSERT_TRUE(w.Close());
        }
        const Bytes file = tmp.Read("back.wav");
        const std::size_t n = bytes.size();
        // 46 bytes of header, the data, and a fill byte if the length is odd: 7 bytes give 54,
        // 9600 give 9646.
        ASSERT_EQ(file.size(), 46 + n + n % 2);
        std::string err;
        ASSERT_EQ(Sox(wav + " -t raw " + tmp.Path() + "back.raw", &err), 0);
        // sox can warn and still return 0, so its messages are checked as well as its status.
        EXPECT_EQ(err, "") << "sox complained";
        // The fill byte must not come back as a sample: seven bytes in, seven bytes out.
        EXPECT_EQ(tmp.Read("back.raw"), bytes);
        ASSERT_EQ(Sox("--i -r " + wav + " >" + tmp.Path() + "rate.txt", &err), 0);
        const Bytes r = tmp.Read("rate.txt");
        EXPECT_EQ(std::string(r.begin(), r.end()), std::to_string(rate) + "\n");
    }
}

TEST(WavWriter, HeaderOfAnOddStreamAndRefusedRates) {
    const TempFolder tmp;
    const Bytes seven = {9, 8, 7, 6, 5, 4, 3};
    voice::WavDateiSchrK w(tmp.Path() + "s.wav", 8000, 6);
    w.Write(seven.data(), 7);
    // Taken before Close, to be compared with the file on disk afterwards.
    const Bytes f = w.FileBytes();
    ASSERT_EQ(f.size(), 54u);
    // The RIFF size leaves out the first 8 bytes: 54 - 8 = 46. Two bytes of the field are enough
    // for numbers this small.
    EXPECT_EQ(f[4] | f[5] << 8, 46);  // RIFF size with the fill byte
    EXPECT_EQ(f[42] | f[43] << 8, 7); // data size without it
    EXPECT_EQ(f[20], 6);              // A-law
    EXPECT_EQ(f.back(), 0);
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(tmp.Read("s.wav"), f);
    // Each pair has one wrong part: a rate of 8001 with a permitted tag, then a permitted rate
    // with tag 1.
    for (const auto& [rate, tag] : {std::pair<std::uint32_t, std::uint16_t>{8001, 6}, {8000, 1}}) {
        voice::WavDateiSchrK bad(tmp.Path() + "no.wav", rate, tag);
        EXPECT_EQ(bad.Status(), voice::WavDateiSchrK::kNotAllowed);
        // A refused writer takes no bytes and reports failure on Close, so a caller that did not
        // ask for the status still finds out.
        EXPECT_EQ(bad.Write(seven.data(), 7), 0u);
        EXPECT_FALSE(bad.Close());
    }
    // Neither refused writer has left any data under that name.
    EXPECT_TRUE(tmp.Read("no.wav").empty());
}

} // namespace
} // namespace voice_tests
