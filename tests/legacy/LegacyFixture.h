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
        const auto* s = legacyfx::FindRecordStruct("TCfgData");
        for (std::size_t i = 0; i < sizeof doc.CfgData; ++i) {
            if (a[i] == b[i]) continue;
            const std::string p = WithoutByteOffset(legacyfx::FieldPathAt(*s, i));
            if (print) std::printf("    %s @%zu: %u -> %u\n", p.c_str(), i, a[i], b[i]);
            groups.insert(WithoutIndexes(p));
        }
        const auto* ka = reinterpret_cast<const unsigned char*>(&before.Kunde);
        const auto* kb = reinterpret_cast<const unsigned char*>(&doc.CfgKunde);
        const auto* ks = legacyfx::FindRecordStruct("TCfgKunde");
        for (std::size_t i = 0; i < sizeof doc.CfgKunde; ++i)
            if (ka[i] != kb[i]) groups.insert("Kunde." + WithoutByteOffset(legacyfx::FieldPathAt(*ks, i)));
        return groups;
    }
    /// "Txt+2" is "Txt": the byte inside a field. (Plain string work: a regex for each changed
    /// byte of a whole record took most of the suite's time under the sanitizers.)
    static std::string WithoutByteOffset(std::string path) {
        const std::size_t digits = path.find_last_not_of("0123456789");
        if (digits != std::string::npos && digits + 1 < path.size() && path[digits] == '+')
            path.erase(digits);
        return path;
    }
    /// "Linie[3].Txt" is "Linie[].Txt": every element of an array is one group.
    static std::string WithoutIndexes(const std::string& path) {
        std::string out;
        for (std::size_t i = 0; i < path.size(); ++i) {
            out += path[i];
            if (path[i] != '[') continue;
            std::size_t end = i + 1;
            while (end < path.size() && path[end] >= '0' && path[end] <= '9')
                ++end;
            if (end > i + 1 && end < path.size() && path[end] == ']') i = end - 1;
        }
        return out;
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
