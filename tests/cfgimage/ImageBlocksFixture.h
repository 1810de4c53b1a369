#pragma once
// A document and a context with an empty record and a fresh image, for the tests of the block
// builders and readers: build into the image, let the readers see the bytes as the file
// reader shows them, and read back into an emptied record. A block group's fixture derives
// and adds its own record state in Reset.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "cfgimage/ImageDocFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace imageblocks {

class BlocksTest : public imagetest::DocTest {
protected:
    void SetUp() override { Reset(); }
    /// An empty record and program state, and a fresh image.
    virtual void Reset() {
        d = &doc.CfgData;
        k = &doc.CfgKunde;
        std::memset(d, 0, sizeof *d);
        std::memset(k, 0, sizeof *k);
        // Announcement 3 of the directory, as the file's name table names it.
        std::strcpy(gf.AnsageDir.Entry[2].Name, "Einbruch");
        gf.AnsageDir.Count = 3;
        std::strcpy(gf.LegacyAnsageNames.Entry[3], "Einbruch");
        ctx.SoAktiv = 0;
        ctx.AlarmBox = 0;
        img = std::make_unique<Dyna_Speicher_Fkt>(doc, ctx);
        img->Clear();
        img->DynaFill = 1;
    }
    /// Shows the readers the image's own bytes (all of the dynamic area written, or `size`).
    void Attach(std::uint32_t size = 0) {
        img->AttachRead(bytes::TByteCursor(img->Common, sizeof img->Common), img->DynHeader[0],
                        img->DynHeader[1],
                        bytes::TByteCursor(img->DynaSpeicher, size != 0 ? size : img->DynaFill));
    }
    /// Keeps the record as built and empties the working record for the read.
    void Keep() {
        saved = std::make_unique<TCfgData>(*d);
        std::memset(d, 0, sizeof *d);
    }
    /// All four channels on.
    void AllChannels() { k->UseNsl = k->UseSms = k->UseVoice = k->UseEMail = 1; }
    /// Names announcement `number` in the directory and in the file's name table.
    void Ansage(int number, const char* name) {
        std::strcpy(gf.AnsageDir.Entry[number - 1].Name, name);
        std::strcpy(gf.LegacyAnsageNames.Entry[number], name);
    }

    TCfgData* d = nullptr;
    TCfgKunde* k = nullptr;
    std::unique_ptr<Dyna_Speicher_Fkt> img;
    std::unique_ptr<TCfgData> saved;
};

template <class T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <class T> std::vector<std::uint8_t> Bytes(const T& t) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&t);
    return {p, p + sizeof t};
}

inline std::uint16_t U16(const std::uint8_t* p) {
    return bytes::TByteCursor(p, 2).U16At(0);
}

inline std::uint32_t U32(const std::uint8_t* p) {
    return bytes::TByteCursor(p, 4).U32At(0);
}

/// Writes a word into bytes a test damages.
inline void Put16(std::uint8_t* p, std::uint32_t v) {
    bytes::TByteWriter(p, 2).Put16At(0, v);
}

} // namespace imageblocks
