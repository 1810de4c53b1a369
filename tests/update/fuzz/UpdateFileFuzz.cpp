// Feeds arbitrary bytes to the update file's reader and applies them to a record. A file that
// does not read must leave the record byte for byte; one that reads must, applied a second
// time, change nothing more. With ORVELL_FUZZ_WRITE_SEEDS=<folder> it only writes seed files
// (a file with every key, and small ones with the reader's corner cases) and ends.
#include "core/UpdateFile.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "update/FullUpdateFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TBlocks {
    std::unique_ptr<TCfgData> Data = std::make_unique<TCfgData>();
    std::unique_ptr<TCfgKunde> Kunde = std::make_unique<TCfgKunde>();
    TBlocks() {
        std::memset(static_cast<void*>(Data.get()), 0, sizeof(TCfgData));
        std::memset(static_cast<void*>(Kunde.get()), 0, sizeof(TCfgKunde));
        Data->Geraet.DevTyp = 3;
    }
    bool Same(const TBlocks& o) const {
        return std::memcmp(Data.get(), o.Data.get(), sizeof(TCfgData)) == 0 &&
               std::memcmp(Kunde.get(), o.Kunde.get(), sizeof(TCfgKunde)) == 0;
    }
    void CopyFrom(const TBlocks& o) const {
        std::memcpy(static_cast<void*>(Data.get()), o.Data.get(), sizeof(TCfgData));
        std::memcpy(static_cast<void*>(Kunde.get()), o.Kunde.get(), sizeof(TCfgKunde));
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("ORVELL_FUZZ_WRITE_SEEDS"); seeds != nullptr && *seeds != 0) {
        const std::string folder = std::string(seeds) + "/";
        rtl::ForceDirectories(folder);
        const std::vector<std::string> files = {
            rtl::Utf8ToCp1252(update_fixtures::FullUpdateFile()),
            "[Kunde]\nName=\"Meier\"\n[kunde]\nName=x\nName=y\n; comment\nno equals\n",
            "\xEF\xBB\xBF[Weg]\r\nIP_Fct=0x1F\r\nIpAdresse=1.2.3.4.5\r\nGateway=300.1\r\n",
            "[Routine]\nRo1AuslZeit=00\nRo1AuslMin=**\nRo2AuslZeit=\n[SysMeld]\nS1DevMask="
            "1x1010101010101010\n",
            "[Ziele]\nZiel2_ID=\nZiel1_ID=0123456789012345\n[Port]\nPoNr152Text=abcdefghijklmnopqrstuvwxyz\n",
        };
        for (std::size_t i = 0; i < files.size(); ++i)
            rtl::WriteFileAtomic(folder + "update-" + std::to_string(i) + ".ini", files[i]);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TBlocks fresh;
    static const TBlocks work;
    static const TBlocks once;
    work.CopyFrom(fresh);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const update::TUpdateResult first = update::ApplyUpdateText(*work.Data, *work.Kunde, bytes);
    if (!first.Read) {
        if (!work.Same(fresh) || !first.Changes.empty()) std::abort();
        return 0;
    }
    once.CopyFrom(work);
    const update::TUpdateResult second = update::ApplyUpdateText(*work.Data, *work.Kunde, bytes);
    if (!second.Read || !second.Changes.empty() || !work.Same(once)) std::abort();
    return 0;
}
