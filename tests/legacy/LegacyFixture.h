#pragma once
// A document and a context as a started program has them (cfgimage's fixture), a reader of
// either generation on them, and a copy of the document to prove that a refused file changed
// nothing.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageDocFixture.h"
#include "legacy/HandImage.h"
#include "legacy/LegacyReader.h"
#include "legacy/fixtures/RecordFields.h"
#include "record/CfgRecord.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <set>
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
    /// Saves as the program does (with empty sound files for the announcements the record names)
    /// and opens the saved file with the current reader: the write's result when it fails, else
    /// the read's.
    TImageResult SaveAndReopen() {
        const std::string file = UserFile("Saved.bin");
        TImageResult w;
        for (int tries = 0; tries < 64; ++tries) {
            w = Dyna_Speicher_Fkt::WriteCfgImage(gf, 0, file);
            if (w.Code != TImageCode::Announcement || w.Args.empty()) break;
            tmp.Write("user/Ansagen/" + w.Args[0] + ".PCM", "");
        }
        if (!w.Ok()) return w;
        return Dyna_Speicher_Fkt(gf).ReadCfgFile(file, 0);
    }
    /// The fields of the record that differ from `before`, as groups ("Linie[].Txt",
    /// "Kunde.OptFlags"). RT_CASE=<name> prints the changed bytes when `name` is that case.
    std::set<std::string> ChangedGroups(const TCfgCopy& before, const std::string& name = "") const {
        std::set<std::string> groups;
        const auto* a = reinterpret_cast<const unsigned char*>(&before.Data);
        const auto* b = reinterpret_cast<const unsigned char*>(&doc.CfgData);
        const bool print = std::getenv("RT_CASE") != nullptr && name == std::getenv("RT_CASE");
        const std::regex tail("\\+[0-9]+$"), index("\\[[0-9]+\\]");
        const auto* s = legacyfx::FindRecordStruct("TCfgData");
        for (std::size_t i = 0; i < sizeof doc.CfgData; ++i) {
            if (a[i] == b[i]) continue;
            const std::string p = std::regex_replace(legacyfx::FieldPathAt(*s, i), tail, "");
            if (print) std::printf("    %s @%zu: %u -> %u\n", p.c_str(), i, a[i], b[i]);
            groups.insert(std::regex_replace(p, index, "[]"));
        }
        const auto* ka = reinterpret_cast<const unsigned char*>(&before.Kunde);
        const auto* kb = reinterpret_cast<const unsigned char*>(&doc.CfgKunde);
        const auto* ks = legacyfx::FindRecordStruct("TCfgKunde");
        for (std::size_t i = 0; i < sizeof doc.CfgKunde; ++i)
            if (ka[i] != kb[i])
                groups.insert("Kunde." + std::regex_replace(legacyfx::FieldPathAt(*ks, i), tail, ""));
        return groups;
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
