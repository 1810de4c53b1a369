// The WAV reader on files built field by field: what it accepts, how it walks RIFF blocks,
// and how it refuses what it cannot convert.
#include "VoiceKit.h"
#include "voice/G711.h"

#include <cmath>

namespace voice_tests {
namespace {

using voice::WavDateiLeseK;

constexpr auto kWave = WavDateiLeseK::kWaveOnly;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

// Gives one companded byte per sample through voice::Encode, so a comparison with it checks how
// the reader finds and orders the samples, not the companding values themselves.
Bytes Coded(const std::vector<std::int16_t>& samples, bool ulaw) {
    Bytes b;
    for (const std::int16_t s : samples)
        b.push_back(voice::Encode(s, ulaw));
    return b;
}

TEST(WavReader, PcmAtTheOutputRateCodesEachSample) {
    const TempFolder tmp;
    // Both ends of the 16-bit range and the neighbours of zero are here, where sign and clipping
    // mistakes would show.
    const std::vector<std::int16_t> s = {0, 1, -1, 1000, -1000, 32767, -32768, 12345};
    const std::string f = tmp.Write("a.wav", Riff(PcmWave(s, 8000)));
    for (const bool ulaw : {false, true}) {
        const ReadResult r = ReadAll(f, kWave, 2, 0, 8000, ulaw ? WavDateiLeseK::kULaw : 0);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.bytes, Coded(s, ulaw));
    }
}

TEST(WavReader, ChannelsAreAveragedOrSelected) {
    const TempFolder tmp;
    // Frames of two channels: (100, 300), (-7, 0), (32767, 32767).
    const std::string f = tmp.Write("st.wav", Riff(PcmWave({100, 300, -7, 0, 32767, 32767}, 8000, 2)));
    // Channel 0 means the average. The sum is cut towards zero, so (-7 + 0) / 2 gives -3 and not
    // -4, and 32767 + 32767 must be added in more than 16 bits to come out as 32767.
    EXPECT_EQ(ReadAll(f, kWave, 2, 0, 8000, 0).bytes, Coded({200, -3, 32767}, false));
    // Other channel numbers count from 1: 2 takes the second sample of each frame, and 3 is
    // refused for a file of two channels.
    EXPECT_EQ(ReadAll(f, kWave, 2, 2, 8000, 0).bytes, Coded({300, 0, 32767}, false));
    const ReadResult third = ReadAll(f, kWave, 2, 3, 8000, 0);
    EXPECT_EQ(third.status, WavDateiLeseK::kBadChannel);
    EXPECT_TRUE(third.bytes.empty());
}

TEST(WavReader, EightBitSamplesAreUnsigned) {
    const TempFolder tmp;
    Fmt fmt;
    fmt.bits = 8;
    fmt.blockAlign = 1;
    fmt.avgBytes = 8000;
    const std::string f =
        tmp.Write("8.wav", Riff(Concat({FmtChunk(fmt), Chunk("data", {128, 0, 255, 129})})));
    // The middle value 128 is silence, and the distance from it is scaled by 256: 0 gives -128 *
    // 256 = -32768, 255 gives 127 * 256 = 32512.
    EXPECT_EQ(ReadAll(f, kWave, 2, 0, 8000, 0).bytes, Coded({0, -32768, 127 * 256, 256}, false));
}

TEST(WavReader, CompandedDataPassesOrIsRecoded) {
    const TempFolder tmp;
    const Bytes data = {0x00, 0x55, 0xD5, 0x2A, 0xAA, 0x13};
    // Tag 6 is A-law and 7 is u-law. With the two output forms this makes four cases: equal laws
    // must leave the bytes untouched, different laws go straight from one code to the other.
    for (const std::uint16_t tag : {6, 7}) {
        Fmt fmt{tag, 1, 8000, 8000, 1, 8};
        const std::string f = tmp.Write("c.wav", Riff(Concat({FmtChunk(fmt), Chunk("data", data)})));
        const bool isULaw = tag == 7;
        for (const bool wantULaw : {false, true}) {
            Bytes expect = data;
            for (auto& b : expect)
                if (isULaw != wantULaw) b = isULaw ? voice::ULawToALaw(b) : voice::ALawToULaw(b);
            EXPECT_EQ(ReadAll(f, kWave, 2, 0, 8000, wantULaw ? WavDateiLeseK::kULaw : 0).bytes, expect)
                << "tag " << tag << " to " << (wantULaw ? "u-law" : "A-law");
        }
    }
}

TEST(WavReader, WalksSeveralRiffBlocksAndSkipsOtherChunks) {
    const TempFolder tmp;
    // The LIST body has 3 bytes and so a fill byte behind it; a walk that did not step over that
    // byte would miss the format chunk.
    const Bytes first = Riff(Concat({Chunk("LIST", {'a', 'b', 'c'}), PcmWave({1000, 2000}, 8000)}));
    // A complete RIFF block of another type, its size 4 covering just the type name. It must be
    // passed over without ending the walk, so that the samples of the block behind it still follow
    // the first ones.
    const Bytes other{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '};
    const Bytes second = Riff(PcmWave({-3000}, 8000));
    const std::string f = tmp.Write("m.wav", Concat({first, other, second}));
    const ReadResult r = ReadAll(f, kWave, 2, 0, 8000, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.bytes, Coded({1000, 2000, -3000}, false));
}

TEST(WavReader, DataBehindTheDeclaredRiffSizeCountsInWaveMode) {
    const TempFolder tmp;
    // A recorder wrote the RIFF size up to the data chunk's header only.
    const Bytes fmt = PcmWave({}, 8000);
    // Cuts off the 8-byte header of the empty data chunk and leaves the 24 bytes of the format
    // chunk.
    const Bytes head(fmt.begin(), fmt.end() - 8);
    // The declared size is 4 + 24 + 8 = 36 and ends with the data header, which itself announces 4
    // bytes. The two samples are appended afterwards and so lie outside the RIFF block.
    Bytes file = Riff(Concat({head, Chunk("data", {}, 4)}), static_cast<std::int64_t>(4 + head.size() + 8));
    const Bytes samples = Pcm16({500, -500});
    file.insert(file.end(), samples.begin(), samples.end());
    const std::string f = tmp.Write("late.wav", file);
    const ReadResult r = ReadAll(f, kWave, 2, 0, 8000, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.bytes, Coded({500, -500}, false));
    // Without the WAVE-only promise the same file is taken as it is.
    const ReadResult raw = ReadAll(f, WavDateiLeseK::kWaveOrRaw, 2, 0, 8000, 0);
    EXPECT_EQ(raw.mode, WavDateiLeseK::kRawCopy);
    // A raw copy takes in the headers too: all 48 bytes, not just the 4 of the samples.
    EXPECT_EQ(raw.bytes, file);
}

TEST(WavReader, EmptyDataGivesNothingWithoutError) {
    const TempFolder tmp;
    const std::string f = tmp.Write("e.wav", Riff(PcmWave({}, 8000)));
    const ReadResult r = ReadAll(f, kWave, 2, 0, 8000, 0);
    // An empty recording is not an error to the reader, so a caller that needs sound must look at
    // the length as well as the status.
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.bytes.empty());
}

TEST(WavReader, NoWaveFileIsCopiedOrRefusedByMode) {
    const TempFolder tmp;
    const std::string text = "This is no recording at all.";
    const std::string f = tmp.Write("t.wav", Bytes(text.begin(), text.end()));
    const ReadResult copy = ReadAll(f, WavDateiLeseK::kWaveOrRaw, 2, 0, 8000, 0);
    EXPECT_EQ(copy.status, 0);
    EXPECT_EQ(std::string(copy.bytes.begin(), copy.bytes.end()), text);
    const ReadResult refused = ReadAll(f, kWave, 2, 0, 8000, 0);
    EXPECT_EQ(refused.status, WavDateiLeseK::kNotRiff);
    EXPECT_TRUE(refused.bytes.empty());
    // A missing file has its own status, apart from a file that is there but is no RIFF file.
    EXPECT_EQ(ReadAll(tmp.Path() + "missing.wav", kWave, 2, 0, 8000, 0).status, WavDateiLeseK::kCannotOpen);
}

struct Refusal {
    const char* what;
    Bytes file;
    int status;
};

// The default data is 8 valid bytes, so in the cases that use it the refusal comes from the format
// fields.
Bytes WithFmt(const Fmt& f, const Bytes& data = Pcm16({1, 2, 3, 4})) {
    return Riff(Concat({FmtChunk(f), Chunk("data", data)}));
}

// The block alignment comes before the byte rate here, the other way round than in Fmt. Both are
// passed in and not worked out, so that a case can make them contradict the rate and channels.
Fmt Pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t align, std::uint32_t avg,
        std::uint16_t bits = 16) {
    return Fmt{1, channels, rate, avg, align, bits};
}

TEST(WavReader, RefusesWhatItCannotConvertWithoutReadingPastTheFile) {
    const Bytes shortFmt = Riff(Concat({Chunk("fmt ", Bytes(14, 0)), Chunk("data", {1, 2})}));
    // The RIFF size is true, but the data chunk announces 400 bytes where the block holds 2.
    const Bytes pastBlock = Riff(Concat({FmtChunk(Pcm(1, 8000, 2, 16000)), Chunk("data", {1, 2}, 400)}));
    // Built like the late data above, with the RIFF size ending at the data header, but the 4000
    // announced bytes do not exist. Data behind the block counts only as far as the file reaches.
    const Bytes pastFile = [] {
        const Bytes head = FmtChunk(Pcm(1, 8000, 2, 16000));
        return Riff(Concat({head, Chunk("data", {}, 4000)}), static_cast<std::int64_t>(4 + head.size() + 8));
    }();
    // Where a limit is tested, the value lies close to it: 15999 is one below the 8000 * 2 bytes a
    // second of the format. A RIFF size that is too large counts as no RIFF file, not as a bad
    // format, and the last case is a sound file that only the chosen quality refuses.
    const std::vector<Refusal> cases = {
        {"zero channels", WithFmt(Pcm(0, 8000, 2, 16000)), WavDateiLeseK::kBadFormat},
        {"zero block alignment", WithFmt(Pcm(1, 8000, 0, 16000)), WavDateiLeseK::kBadFormat},
        {"block alignment not channels x bytes", WithFmt(Pcm(2, 8000, 2, 32000)), WavDateiLeseK::kBadFormat},
        {"average byte rate below the format's", WithFmt(Pcm(1, 8000, 2, 15999)), WavDateiLeseK::kBadFormat},
        {"zero average byte rate", WithFmt(Pcm(1, 22050, 2, 0)), WavDateiLeseK::kBadFormat},
        {"zero sample rate", WithFmt(Pcm(1, 0, 2, 0)), WavDateiLeseK::kBadFormat},
        {"24 bits", WithFmt(Pcm(1, 8000, 3, 24000, 24)), WavDateiLeseK::kBadFormat},
        {"unknown format tag", WithFmt(Fmt{2, 1, 8000, 16000, 2, 16}), WavDateiLeseK::kBadFormat},
        {"A-law at another rate", WithFmt(Fmt{6, 1, 16000, 16000, 1, 8}), WavDateiLeseK::kBadFormat},
        {"stereo A-law", WithFmt(Fmt{6, 2, 8000, 16000, 2, 8}), WavDateiLeseK::kBadFormat},
        {"format chunk under 16 bytes", shortFmt, WavDateiLeseK::kBadFormat},
        {"data before format", Riff(Concat({Chunk("data", {1, 2}), FmtChunk(Pcm(1, 8000, 2, 16000))})),
         WavDateiLeseK::kBadFormat},
        {"no format chunk", Riff(Chunk("LIST", {1, 2})), WavDateiLeseK::kBadFormat},
        {"chunk past its RIFF block", pastBlock, WavDateiLeseK::kBadFormat},
        {"data chunk past the end of the file", pastFile, WavDateiLeseK::kBadFormat},
        {"RIFF size past the end of the file", Riff(PcmWave({1}, 8000), 5000), WavDateiLeseK::kNotRiff},
        {"16000 Hz at quality 2", WithFmt(Pcm(1, 16000, 2, 32000)), WavDateiLeseK::kBadFormat},
    };
    const TempFolder tmp;
    for (const Refusal& c : cases) {
        const std::string f = tmp.Write("bad.wav", c.file);
        const ReadResult r = ReadAll(f, kWave, 2, 0, 8000, 0);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_TRUE(r.bytes.empty()) << c.what;
    }
}

TEST(WavReader, ResampledRatesByQuality) {
    const TempFolder tmp;
    std::vector<std::int16_t> s(16000);
    for (std::size_t k = 0; k < s.size(); ++k)
        s[k] = static_cast<std::int16_t>(8000 * std::sin(0.05 * k));
    const std::string f16 = tmp.Write("16k.wav", Riff(PcmWave(s, 16000)));
    // Any rate converts with the two simple roads; the filters take only their three rates.
    for (const std::uint16_t q : {0, 1}) {
        // Halving the rate turns 16000 samples into about 8000; the margin of 2 leaves room for
        // rounding at the ends.
        const ReadResult r = ReadAll(f16, kWave, q, 0, 8000, 0);
        EXPECT_EQ(r.status, 0) << "quality " << q;
        EXPECT_NEAR(static_cast<double>(r.bytes.size()), 8000, 2) << "quality " << q;
    }
    EXPECT_EQ(ReadAll(f16, kWave, 2, 0, 8000, 0).status, WavDateiLeseK::kBadFormat);
    EXPECT_EQ(ReadAll(f16, kWave, 3, 0, 9600, 0).status, WavDateiLeseK::kBadFormat);
    // One second of a constant level, so about 8000 bytes are expected at the output rate.
    std::vector<std::int16_t> t(22050, 1000);
    const std::string f22 = tmp.Write("22k.wav", Riff(PcmWave(t, 22050)));
    // 9 lies above the best quality, 4, and must still convert and pass the same checks.
    for (const std::uint16_t q : {2, 3, 4, 9}) {
        const ReadResult r = ReadAll(f22, kWave, q, 0, 8000, 0);
        EXPECT_EQ(r.status, 0) << "quality " << q;
        // The filter needs its half length on either side of each output.
        EXPECT_NEAR(static_cast<double>(r.bytes.size()), 8000, 60) << "quality " << q;
        // A steady level comes out as that level (7/8 of it, the room for the filter's
        // overshoot); the short quality 2 set lets 4 % more through.
        if (q != 2) {
            // The middle byte is far from both ends, where the filter lacks samples on one side;
            // 1000 * 7 / 8 is 875.
            EXPECT_EQ(r.bytes[r.bytes.size() / 2], voice::ALawEncode(875)) << "quality " << q;
        }
    }
}

TEST(WavReader, ChunkTooShortForTheFilterGivesSilence) {
    const TempFolder tmp;
    const std::string f = tmp.Write("s.wav", Riff(PcmWave(std::vector<std::int16_t>(100, 9000), 44100)));
    const ReadResult r = ReadAll(f, kWave, 4, 0, 8000, 0);
    EXPECT_EQ(r.status, 0);
    // The length still follows the rates, cut to a whole number: 100 * 8000 / 44100 gives 18
    // bytes, delivered as A-law silence with status 0.
    EXPECT_EQ(r.bytes, Bytes(100 * 8000 / 44100, voice::kALawSilence));
}

} // namespace
} // namespace voice_tests

namespace voice_tests {
namespace {

TEST(WavReader, DeletedWhileItsWorkerRunsStopsIt) {
    const TempFolder tmp;
    // Ten seconds of sound at the best quality give the worker enough to do that it is likely
    // still busy when the reader goes.
    const std::string f =
        tmp.Write("long.wav", Riff(PcmWave(std::vector<std::int16_t>(441000, 1234), 44100)));
    for (int k = 0; k < 3; ++k) {
        voice::WavDateiLeseK reader(f, voice::WavDateiLeseK::kWaveOnly, 0, 4, 0, 8000, 0);
        // Gone before it is ready: the destructor ends the worker and waits for it.
    }
    // The same file must still convert in full after the broken-off runs: 441000 samples at 44100
    // Hz give about 80000 bytes at 8000 Hz, less what the filter needs at the ends.
    const ReadResult r = ReadAll(f, voice::WavDateiLeseK::kWaveOnly, 4, 0, 8000, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(static_cast<double>(r.bytes.size()), 80000, 50);
}

} // namespace
} // namespace voice_tests
