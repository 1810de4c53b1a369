// Feeds arbitrary bytes to the WAV reader as a file, with the settings taken from the input's
// last byte, and checks that what it delivers is what it announced. With
// ORVELL_FUZZ_WRITE_SEEDS=<folder> it only writes seed files (one per accepted form) and ends.
#include "rtl/Files.h"
#include "voice/WavDateiLeseK.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string gFolder;
std::string gFile;

void RemoveFolder() {
    std::error_code ec;
    if (!gFolder.empty()) std::filesystem::remove_all(gFolder, ec);
}

void Put(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<char>(v >> (8 * i)));
}

/// RIFF/WAVE with one format and one data chunk of `frames` frames of a falling ramp.
std::string Wave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 int frames) {
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    std::string data;
    for (int k = 0; k < frames * align; ++k)
        data.push_back(static_cast<char>(k * 37));
    std::string b = "RIFF";
    Put(b, static_cast<std::uint32_t>(4 + 26 + 8 + data.size() + data.size() % 2), 4);
    b += "WAVEfmt ";
    Put(b, 18, 4);
    Put(b, tag, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    Put(b, rate * align, 4);
    Put(b, align, 2);
    Put(b, bits, 2);
    Put(b, 0, 2);
    b += "data";
    Put(b, static_cast<std::uint32_t>(data.size()), 4);
    b += data;
    if (data.size() % 2 != 0) b.push_back(0);
    return b;
}

int WriteSeeds(const std::string& folder) {
    rtl::ForceDirectories(folder);
    const std::vector<std::string> seeds = {
        Wave(1, 1, 8000, 16, 200),
        Wave(1, 2, 44100, 16, 900),
        Wave(1, 1, 11025, 8, 500),
        Wave(1, 3, 22050, 16, 300),
        Wave(6, 1, 8000, 8, 100),
        Wave(7, 1, 9600, 8, 101),
        Wave(1, 1, 8000, 16, 3) + Wave(1, 2, 16000, 8, 40),
    };
    int n = 0;
    for (const std::string& s : seeds)
        if (rtl::WriteFileAtomic(folder + "/wav-seed-" + std::to_string(n) + ".wav", s)) ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("ORVELL_FUZZ_WRITE_SEEDS"); seeds != nullptr && *seeds != 0) {
        const int written = WriteSeeds(seeds);
        std::printf("%d WAV seeds written to %s\n", written, seeds);
        std::exit(written > 0 ? 0 : 1);
    }
    std::string folder = "/tmp/orvell-wavfuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    gFolder = folder;
    gFile = folder + "/in.wav";
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The last byte chooses the settings; the rest is the file.
    const std::uint8_t s = data[size - 1];
    if (!rtl::WriteFileAtomic(gFile, std::string(reinterpret_cast<const char*>(data), size - 1)))
        std::abort();
    const std::uint8_t mode =
        (s & 1) != 0 ? voice::WavDateiLeseK::kWaveOrRaw : voice::WavDateiLeseK::kWaveOnly;
    const auto quality = static_cast<std::uint16_t>((s >> 1) % 6);
    const auto channel = static_cast<std::uint16_t>((s >> 4) & 3);
    const std::uint32_t rate = (s & 0x40) != 0 ? 9600 : 8000;
    const std::uint32_t flags = (s & 0x80) != 0 ? voice::WavDateiLeseK::kULaw : 0;
    voice::WavDateiLeseK reader(gFile, mode, 0, quality, channel, rate, flags);
    if (!reader.WaitReady(60000)) std::abort();
    const int status = reader.Status();
    if (status != 0 && reader.OutputLength() != 0) std::abort(); // a failed reader delivers nothing
    std::vector<std::uint8_t> out(4096);
    std::uint64_t total = 0;
    for (;;) {
        const int n = reader.Read(out.data(), static_cast<int>(out.size()));
        if (n <= 0) break;
        total += static_cast<std::uint64_t>(n);
    }
    if (total != reader.OutputLength()) std::abort(); // everything announced is delivered
    if (reader.Read(out.data(), -1) != 0) std::abort();
    return 0;
}
