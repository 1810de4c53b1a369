#pragma once
// What the announcement tests share: a folder of their own, WAV files built field by field,
// the reader run to its end, and sox as an independent coder and WAV reader.
#include "voice/WavDateiLeseK.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace voice_tests {

using Bytes = std::vector<std::uint8_t>;

/// A fresh folder (ending with '/'), removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string Write(const std::string& name, const Bytes& bytes) const;
    Bytes Read(const std::string& name) const;

private:
    std::string path_;
};

/// The fields of a format chunk.
struct Fmt {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint32_t avgBytes = 16000;
    std::uint16_t blockAlign = 2;
    std::uint16_t bits = 16;
};

void PutU16(Bytes& b, std::uint32_t v);
void PutU32(Bytes& b, std::uint32_t v);
/// A chunk: id, size (the body's unless given), body, and the fill byte of an odd body.
Bytes Chunk(const char* id, const Bytes& body, std::int64_t declaredSize = -1);
Bytes FmtChunk(const Fmt& f);
/// "RIFF", size (the content's + 4 unless given), "WAVE" and the chunks.
Bytes Riff(const Bytes& chunks, std::int64_t declaredSize = -1);
/// A mono or multi-channel 16-bit PCM body.
Bytes Pcm16(const std::vector<std::int16_t>& samples);
/// The fmt and data chunks of 16-bit PCM at `rate` with `channels` interleaved channels.
Bytes PcmWave(const std::vector<std::int16_t>& samples, std::uint32_t rate, std::uint16_t channels = 1);

struct ReadResult {
    int status = 0;
    Bytes bytes;
    std::uint8_t mode = 0;
};
/// Runs a reader over the file to its end.
ReadResult ReadAll(const std::string& file, std::uint8_t mode, std::uint16_t quality, std::uint16_t channel,
                   std::uint32_t rate, std::uint32_t flags);

/// sox, when installed.
bool HaveSox();
/// Runs sox with `args`; its error output goes to `err`. The exit code.
int Sox(const std::string& args, std::string* err = nullptr);

#define REQUIRE_SOX()                                                                                        \
    do {                                                                                                     \
        if (!::voice_tests::HaveSox())                                                                       \
            GTEST_SKIP() << "sox is not installed (scripts/setup.sh test installs it)";                      \
    } while (0)

} // namespace voice_tests
