#pragma once
// A started main window with an empty record and a fresh image, for the path, IP, network,
// system and message-format blocks: build into the image, let the readers see the bytes as
// the file reader shows them, and read back into an emptied record.
#include "app/AppFixture.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace imageblocks {

class BlocksTest : public apptest::AppTest {
protected:
    void SetUp() override {
        Start();
        Reset();
    }
    /// An empty record and program state, and a fresh image.
    void Reset() {
        d = &form->CfgData;
        k = &form->CfgKunde;
        std::memset(d, 0, sizeof *d);
        std::memset(k, 0, sizeof *k);
        // Announcement 3 of the directory, as the file's name table names it.
        std::strcpy(form->GlobalFkt->AnsageDir.Entry[2].Name, "Einbruch");
        form->GlobalFkt->AnsageDir.Count = 3;
        std::strcpy(form->GlobalFkt->LegacyAnsageNames.Entry[3], "Einbruch");
        form->SoAktiv = 0;
        form->AlarmBox = 0;
        img = std::make_unique<Dyna_Speicher_Fkt>();
        img->Clear();
        img->DynaFill = 1;
    }
    /// Shows the readers the image's own bytes (all of the dynamic area written, or `size`).
    void Attach(std::uint32_t size = 0) {
        img->ReadCommon = img->Common;
        img->ReadDynHeader = img->DynHeader;
        img->ReadDyn = img->DynaSpeicher;
        img->ReadDynSize = size != 0 ? size : img->DynaFill;
    }
    /// Keeps the record as built and empties the working record for the read.
    void Keep() {
        saved = std::make_unique<TCfgData>(*d);
        std::memset(d, 0, sizeof *d);
    }

    TCfgData* d = nullptr;
    TCfgKunde* k = nullptr;
    std::unique_ptr<Dyna_Speicher_Fkt> img;
    std::unique_ptr<TCfgData> saved;
};

template <class T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace imageblocks
