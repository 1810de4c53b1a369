/*
 * Builds WAV files in memory, keeps them in a throwaway folder and runs the reader over them. The
 * byte builders nest: little-endian numbers go into chunks, chunks into a RIFF block, and
 * TempFolder::Write turns the result into a path that ReadAll takes. Declared sizes can be set
 * apart from the real ones, so damaged files come from the same builders as good ones.
 */
#include "VoiceKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace voice_tests {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::random_device rd;
    // The closing slash matters: Write and Read put the name straight behind it.
    path_ = (fs::temp_directory_path() / ("voice_tests_" + std::to_string(rd()) + std::to_string(rd())))
                .string() +
            "/";
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code form reports a file system error without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& name, const Bytes& bytes) const {
    const std::string p = path_ + name;
    // The unnamed stream is closed at the end of this statement, so the file is ready to be opened
    // by the returned path.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
}

Bytes TempFolder::Read(const std::string& name) const {
    // A name starting with a slash is taken as a full path, as Sox needs for its error file; a
    // file that cannot be opened gives no bytes.
    std::ifstream in(name.starts_with('/') ? name : path_ + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

Bytes Chunk(const char* id, const Bytes& body, std::int64_t declaredSize) {
    Bytes b(id, id + 4);
    PutU32(b, declaredSize < 0 ? static_cast<std::uint32_t>(body.size())
                               : static_cast<std::uint32_t>(declaredSize));
    b.insert(b.end(), body.begin(), body.end());
    // The fill byte is not counted in the size: a body of 3 bytes declares 3 and takes 12 with its
    // header.
    if (body.size() % 2 != 0) b.push_back(0);
    return b;
}

Bytes FmtChunk(const Fmt& f) {
    Bytes body;
    PutU16(body, f.tag);
    PutU16(body, f.channels);
    PutU32(body, f.rate);
    PutU32(body, f.avgBytes);
    PutU16(body, f.blockAlign);
    PutU16(body, f.bits);
    return Chunk("fmt ", body);
}

Bytes Riff(const Bytes& chunks, std::int64_t declaredSize) {
    Bytes b{'R', 'I', 'F', 'F'};
    PutU32(b, declaredSize < 0 ? static_cast<std::uint32_t>(chunks.size() + 4)
                               : static_cast<std::uint32_t>(declaredSize));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

Bytes Pcm16(const std::vector<std::int16_t>& samples) {
    Bytes b;
    for (const std::int16_t s : samples)
        PutU16(b, static_cast<std::uint16_t>(s));
    return b;
}

Bytes PcmWave(const std::vector<std::int16_t>& samples, std::uint32_t rate, std::uint16_t channels) {
    Fmt f;
    f.channels = channels;
    f.rate = rate;
    // Two channels at 8000 Hz give 4 bytes a frame and 32000 bytes a second.
    f.blockAlign = static_cast<std::uint16_t>(2 * channels);
    f.avgBytes = rate * f.blockAlign;
    Bytes b = FmtChunk(f);
    const Bytes data = Chunk("data", Pcm16(samples));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

ReadResult ReadAll(const std::string& file, std::uint8_t mode, std::uint16_t quality, std::uint16_t channel,
                   std::uint32_t rate, std::uint32_t flags) {
    voice::WavDateiLeseK r(file, mode, 0, quality, channel, rate, flags);
    ReadResult out;
    EXPECT_TRUE(r.WaitReady(60000));
    out.status = r.Status();
    out.mode = r.Mode();
    out.bytes.resize(r.OutputLength());
    std::size_t got = 0;
    while (got < out.bytes.size()) {
        const int n = r.Read(out.bytes.data() + got, static_cast<int>(out.bytes.size() - got));
        // A reader that ends early leaves the loop here and fails the count below instead of
        // looping forever.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(got, out.bytes.size());
    return out;
}

bool HaveSox() {
    static const bool have = std::system("sox --version >/dev/null 2>&1") == 0;
    return have;
}

int Sox(const std::string& args, std::string* err) {
    const TempFolder tmp;
    const std::string errFile = tmp.Path() + "err.txt";
    const int rc = std::system(("sox " + args + " 2>" + errFile).c_str());
    if (err != nullptr) {
        const Bytes e = tmp.Read(errFile);
        err->assign(e.begin(), e.end());
    }
    return rc;
}

} // namespace voice_tests
