// Feeds arbitrary bytes to the image reader, in version-only and in full mode. The checksum
// of the input is set right first, so that the fuzzer reaches the block readers.
// With ORVELL_FUZZ_WRITE_SEEDS=<folder> it only writes its module seeds there and ends.
#include "ModuleSeeds.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "core/UserFolder.h"
#include "rtl/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A document and a context as a started program has them; no window.
TCfgDocument* gDoc = nullptr;
TProgramContext* gCtx = nullptr;
std::unique_ptr<Dyna_Speicher_Fkt> gImage;
std::string gFolder;

// Every worker of a run makes its own folder; it goes when the worker ends.
void RemoveFolder() {
    std::error_code ec;
    if (!gFolder.empty()) std::filesystem::remove_all(gFolder, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = "/tmp/orvell-imagefuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    gFolder = folder;
    std::atexit(RemoveFolder);
    std::string bytes;
    rtl::ForceDirectories(folder + "/user");
    for (const char* name : {"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk.ini"})
        if (rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/" + name, bytes))
            rtl::WriteFileAtomic(folder + "/user/" + name, bytes);
    gDoc = new TCfgDocument;
    gCtx = new TProgramContext;
    gCtx->SetUserFolder(ToProgramPath(folder + "/user") + "\\");
    gCtx->ReadSettings();
    gCtx->ReadTexts();
    gCtx->LoadTxtFormate();
    if (const char* seeds = std::getenv("ORVELL_FUZZ_WRITE_SEEDS"); seeds != nullptr && *seeds != 0) {
        const int written = WriteModuleSeeds(*gDoc, *gCtx, seeds);
        std::printf("%d module seeds written to %s\n", written, seeds);
        std::exit(written > 0 ? 0 : 1);
    }
    gImage = std::make_unique<Dyna_Speicher_Fkt>(*gDoc, *gCtx);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> b(data, data + size);
    if (b.size() >= 4) {
        const std::size_t length = b[2] | (b[3] << 8);
        if (length <= b.size() && length >= 2) {
            b[0] = b[1] = 0;
            const std::uint16_t sum =
                Dyna_Speicher_Fkt::CalcChecksum(b.data(), static_cast<std::uint32_t>(length));
            b[0] = static_cast<std::uint8_t>(sum);
            b[1] = static_cast<std::uint8_t>(sum >> 8);
        }
    }
    gImage->ReadCfgBuffer(b.data(), b.size(), 1);
    gImage->ReadCfgBuffer(b.data(), b.size(), 0);
    return 0;
}
