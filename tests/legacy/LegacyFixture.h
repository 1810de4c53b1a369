#pragma once
// A document and a context as a started program has them (cfgimage's fixture), a reader of
// either generation on them, and a copy of the document to prove that a refused file changed
// nothing.
#include "cfgimage/ImageDocFixture.h"
#include "legacy/HandImage.h"
#include "legacy/LegacyReader.h"
#include "record/CfgRecord.h"

#include <cstring>
#include <memory>
#include <string>

namespace legacytest {

using legacy::TGeneration;

inline const char* GenName(TGeneration g) {
    return g == TGeneration::V680 ? "V680" : "V700";
}

/// Test names of the generations.
inline std::string GenerationName(const ::testing::TestParamInfo<TGeneration>& p) {
    return GenName(p.param);
}

/// A version of each generation that every branch of the generation takes.
inline std::uint16_t VersionOf(TGeneration g) {
    return g == TGeneration::V680 ? 0x660 : 0x690;
}

class LegacyTest : public imagetest::DocTest {
protected:
    TImageResult Read(TGeneration gen, const Bytes& file, int versionOnly = 0) {
        return legacy::TLegacyReader(gen, gf).ReadCfgBuffer(file.data(), file.size(), versionOnly);
    }
    /// Reads and expects success.
    void Load(TGeneration gen, const Bytes& file) {
        const TImageResult r = Read(gen, file);
        ASSERT_TRUE(r.Ok()) << r.MsgKey << " " << static_cast<int>(r.Code);
    }

    /// A configuration open before the read, different from anything a read makes.
    void OpenSomething() {
        record::ClearWorkingBlocks(doc.CfgData, doc.CfgKunde);
        std::strcpy(doc.CfgKunde.KndName, "Vorher");
        doc.CfgData.Linie[7].LiNr = 77;
        doc.CfgData.Modul[3].Typ = 4;
        std::strcpy(doc.LegacyAnsageNames.Entry[5], "AltName");
        before_ = std::make_unique<TCfgCopy>();
        record::TakeSnapshot(doc.CfgData, doc.CfgKunde, *before_);
        namesBefore_ = std::make_unique<TLegacyAnsageNames>(doc.LegacyAnsageNames);
    }
    bool Untouched() const {
        return std::memcmp(&before_->Data, &doc.CfgData, sizeof doc.CfgData) == 0 &&
               std::memcmp(&before_->Kunde, &doc.CfgKunde, sizeof doc.CfgKunde) == 0 &&
               std::memcmp(namesBefore_.get(), &doc.LegacyAnsageNames, sizeof doc.LegacyAnsageNames) == 0;
    }

private:
    std::unique_ptr<TCfgCopy> before_;
    std::unique_ptr<TLegacyAnsageNames> namesBefore_;
};

/// The same for each generation.
class EachGeneration : public LegacyTest, public ::testing::WithParamInterface<TGeneration> {
protected:
    TGeneration gen() const { return GetParam(); }
    std::uint16_t version() const { return VersionOf(GetParam()); }
};

} // namespace legacytest
