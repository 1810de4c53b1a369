// Feeds arbitrary bytes to the readers of the older generations, in version-only and in full
// mode. The checksum of the input is set right first, so that the fuzzer reaches the
// converters. With ORVELL_FUZZ_WRITE_SEEDS=<folder> it only writes its seed images there.
#include "legacy/HandImage.h"
#include "legacy/LegacyReader.h"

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

using legacytest::Bytes;
using legacytest::HandImage;

namespace {

// Builds one document, one program context and seven readers when the fuzzer starts, then hands
// each input to all seven. The setup works in a temporary folder that is removed when the process
// exits normally. Seed writing is a separate path: SeedImage assembles a linked image, WriteSeeds
// stores one per version, device type and variant, and the process ends before a reader is
// created. The document and context are shared by the readers and live as long as the process, so
// they are not set up anew for each input.
TCfgDocument* gDoc = nullptr;
// Like the document, this is never deleted, so both still exist when the readers built on them are
// destroyed at exit.
TProgramContext* gCtx = nullptr;
std::unique_ptr<legacy::TLegacyReader> gReader680;
std::unique_ptr<legacy::TLegacyReader> gReader700;
// The generations before 6.80 test no checksum: they read the input as it is.
std::unique_ptr<legacy::TLegacyReader> gReaderOld[5];
// Global because an exit handler takes no arguments. It stays empty until the folder has been
// created.
std::string gFolder;

// The error_code form of remove_all reports a file system error without throwing, since an
// exception leaving an exit handler would terminate the process.
void RemoveFolder() {
    std::error_code ec;
    if (!gFolder.empty()) std::filesystem::remove_all(gFolder, ec);
}

// One image per device type with the records random changes rarely build: a system record,
// messages, routines and fault calls, destinations, module slots of each kind with a line and a
// port, and the LAN side of the IP block.
Bytes SeedImage(int devTyp, std::uint16_t version, int variant) {
    // The image is built from the inside out: Record and Text return the reference under which
    // their bytes can be found, so a record has to be added before the one that points to it is
    // filled in.
    HandImage h(devTyp, version);
    h.C16(4, h.Text(1, "0;1;1;1;1;0;1;0;0;0;1;0;0;0;0;1;0;0;0;0;0;0;0;Kunde;;;;;;;;;;;;;SN;"));
    h.C16(124, h.Record(Bytes(13, 1)));
    Bytes event(56, 0);
    event[0] = 0xFF;
    const std::uint16_t ev = h.Record(event);
    Bytes sys(31, 0);
    legacytest::Put16(sys, 0, ev);
    h.C16(1112, h.Record(sys));
    Bytes sched(24, 0);
    sched[3] = 5;
    Bytes routine(14, 0);
    legacytest::Put16(routine, 0, h.Record(sched));
    h.C16(1192, h.Record(routine));
    Bytes fault(6, 0);
    legacytest::Put16(fault, 0, h.Record(Bytes(84, 0)));
    h.C16(1276, h.Record(fault));
    Bytes nsl(132, 0);
    nsl[29] = static_cast<std::uint8_t>(variant == 0 ? 1 : 4);
    nsl[28] = 1;
    legacytest::Put16(nsl, 4, h.Text(0, "10.0.0.1:80"));
    h.C16(696, h.Record(nsl));
    // Module slots: each kind of record with one line (with a function record and routing) and
    // one port (with a function record).
    static const int kTypes[2][6] = {{1, 2, 5, 11, 10, 6}, {3, 4, 9, 12, 14, 13}};
    // The two variants together cover twelve different module types, six slots each.
    for (int s = 0; s < 6; ++s) {
        const int typ = kTypes[variant][s];
        Bytes fn(26, 0);
        fn[0] = 0x08;
        Bytes line(26, 0);
        // Slots 0 to 5 give 1, 2, 3, 4, 5 and 1 again.
        line[9] = static_cast<std::uint8_t>(1 + s % 5);
        legacytest::Put16(line, 10, h.Record(fn));
        legacytest::Put16(line, 20, h.Record(Bytes(20, 0)));
        legacytest::Put16(line, 22, h.Record(Bytes(20, 3)));
        Bytes port(12, 0);
        port[0] = static_cast<std::uint8_t>(s);
        // Gives 6, 1, 2, 3, 4, 5 over the slots, so that each port in the image has a different
        // value and none has 0.
        port[9] = static_cast<std::uint8_t>(s == 0 ? 6 : s);
        legacytest::Put16(port, 10, h.Record(Bytes(28, 0)));
        Bytes mod(773, 0);
        const std::uint16_t lineRef = h.Record(line), portRef = h.Record(port);
        // The port reference lies at a different place for each kind of slot record; 16 is left
        // for types 1 and 4. The buffer of 773 bytes has room for the largest offset used, 512.
        int portAt = 16;
        if (typ == 2 || typ == 6) portAt = 32;
        if (typ == 3 || typ == 5 || typ == 14) portAt = 4;
        if (typ == 9) portAt = 64;
        // The two seed versions fall on either side of this limit: 0x660 gives 480, 0x690 gives
        // 512.
        if (typ == 10) portAt = version >= 0x67A ? 512 : 480;
        if (typ == 11 || typ == 12) portAt = 38;
        if (typ == 13) portAt = 0;
        // Type 13 has its port reference at 0, where most other types have the line reference, so
        // it gets no line.
        if (typ != 13) legacytest::Put16(mod, typ == 11 || typ == 12 ? 20 : 0, lineRef);
        legacytest::Put16(mod, static_cast<std::size_t>(portAt), portRef);
        // Slot entries are 20 bytes apart and hold the type from bit 2 upwards. Slot 2 with type 5
        // writes 20 to byte 337, and its record reference goes to 338.
        h.common[static_cast<std::size_t>(296 + 20 * s + 1)] = static_cast<std::uint8_t>(typ << 2);
        h.C16(static_cast<std::size_t>(296 + 20 * s + 2), h.Record(mod));
    }
    Bytes lan(84, 0);
    lan[0] = 3;
    legacytest::Put16(lan, 68, h.Record(Bytes(78, 0)));
    legacytest::Put16(lan, 52, h.Record(Bytes(128, 0)));
    const std::uint16_t lanRef = h.Record(lan);
    // Only a block of 352 bytes takes the LAN reference; in an image without one the LAN record
    // stays unlinked.
    for (Bytes* block : {&h.first, &h.second})
        if (block->size() == 352) legacytest::Put16(*block, 0, lanRef);
    return h.Build({"", "Ansage"});
}

// Two versions, 13 device types and two variants make 52 files, such as hand-660-0-0.kfg. The
// first failed write ends the run with -1 and leaves the files written so far.
int WriteSeeds(const std::string& folder) {
    int written = 0;
    for (const std::uint16_t version : {std::uint16_t{0x660}, std::uint16_t{0x690}})
        for (int devTyp = 0; devTyp <= 12; ++devTyp)
            for (int variant = 0; variant < 2; ++variant) {
                const Bytes b = SeedImage(devTyp, version, variant);
                char name[64];
                std::snprintf(name, sizeof name, "/hand-%x-%d-%d.kfg", version, devTyp, variant);
                if (!rtl::WriteFileAtomic(folder + name, b)) return -1;
                ++written;
            }
    return written;
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = "/tmp/orvell-legacyfuzz-XXXXXX";
    // mkdtemp replaces the six X in the string itself, so the string holds the real folder name
    // afterwards.
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    gFolder = folder;
    std::atexit(RemoveFolder);
    if (const char* seeds = std::getenv("ORVELL_FUZZ_WRITE_SEEDS"); seeds != nullptr && *seeds != 0) {
        const int written = WriteSeeds(seeds);
        std::printf("%d hand-made seeds written to %s\n", written, seeds);
        // Ending here also runs the exit handler, so the temporary folder goes even when only
        // seeds were written.
        std::exit(written > 0 ? 0 : 1);
    }
    std::string bytes;
    rtl::ForceDirectories(folder + "/user");
    // A file that cannot be read is left out, and the setup goes on without it.
    for (const char* name : {"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk.ini"})
        if (rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/" + name, bytes))
            rtl::WriteFileAtomic(folder + "/user/" + name, bytes);
    gDoc = new TCfgDocument;
    gCtx = new TProgramContext;
    gCtx->SetUserFolder(ToProgramPath(folder + "/user") + "\\");
    gCtx->ReadSettings();
    gCtx->ReadTexts();
    gCtx->LoadTxtFormate();
    // Both special-function sets are read.
    gCtx->IsEspa = 1;
    gReader680 = std::make_unique<legacy::TLegacyReader>(legacy::TGeneration::V680, *gDoc, *gCtx);
    gReader700 = std::make_unique<legacy::TLegacyReader>(legacy::TGeneration::V700, *gDoc, *gCtx);
    const legacy::TGeneration old[5] = {legacy::TGeneration::V430, legacy::TGeneration::V425,
                                        legacy::TGeneration::V330, legacy::TGeneration::V328,
                                        legacy::TGeneration::V291};
    for (int i = 0; i < 5; ++i)
        gReaderOld[i] = std::make_unique<legacy::TLegacyReader>(old[i], *gDoc, *gCtx);
    return 0;
}

// Results are ignored, as a refusal is a normal outcome for arbitrary bytes; only a crash or a
// sanitizer report counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (auto& reader : gReaderOld) {
        reader->ReadCfgBuffer(data, size, 1);
        reader->ReadCfgBuffer(data, size, 0);
    }
    // The input belongs to the fuzzer and must not be changed, so the checksum is set in a copy.
    Bytes b(data, data + size);
    if (b.size() >= 4) {
        // The length is stored low byte first: 0x34 0x02 means 0x0234, or 564 bytes.
        const std::size_t length = b[2] | (b[3] << 8);
        // An input whose stored length is below 2 or beyond its end is passed on unsealed, so the
        // readers meet such lengths as well.
        if (length <= b.size() && length >= 2) HandImage::Seal(b);
    }
    for (legacy::TLegacyReader* reader : {gReader680.get(), gReader700.get()}) {
        reader->ReadCfgBuffer(b.data(), b.size(), 1);
        reader->ReadCfgBuffer(b.data(), b.size(), 0);
    }
    return 0;
}
