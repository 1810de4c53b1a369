// Diagnostic: the golden cases opened, saved as a current image and opened again.
#include "legacy/LegacyFixture.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "legacy/FixtureCorrections.h"
#include "legacy/fixtures/LegacyFixtures.h"
#include "legacy/fixtures/RecordFields.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace legacytest {
namespace {

class RoundTrip : public EachGeneration {
protected:
    bool SaveAndOpen() {
        const std::string file = UserFile("Saved.bin");
        TImageResult w;
        for (int tries = 0; tries < 64; ++tries) {
            w = Dyna_Speicher_Fkt::WriteCfgImage(gf, 0, file);
            if (w.Code != TImageCode::Announcement || w.Args.empty()) break;
            tmp.Write("user/Ansagen/" + w.Args[0] + ".PCM", "");
        }
        if (!w.Ok()) {
            std::printf("  write refused: %s %d %s\n", w.MsgKey.c_str(), static_cast<int>(w.Code),
                        w.Args.empty() ? "" : w.Args[0].c_str());
            return false;
        }
        const TImageResult r = Dyna_Speicher_Fkt(gf).ReadCfgFile(file, 0);
        if (!r.Ok()) std::printf("  reopen refused: %s %d\n", r.MsgKey.c_str(), static_cast<int>(r.Code));
        return r.Ok();
    }
};

TEST_P(RoundTrip, Diagnose) {
    const legacyfx::TGen fx = gen() == TGeneration::V680 ? legacyfx::TGen::V680 : legacyfx::TGen::V700;
    std::map<std::string, int> groups;
    std::map<std::string, std::string> example;
    for (const auto& c : legacyfx::GoldenCases(fx)) {
        if (Corrected(c).Skip != nullptr) continue;
        ctx.SoAktiv = c.Env.SoAktiv ? 1 : 0;
        ctx.AlarmBox = c.Env.AlarmBox ? 1 : 0;
        ctx.IsEspa = c.Env.IsEspa ? 1 : 0;
        ctx.NoCheck = c.Env.NoCheck ? 1 : 0;
        OpenSomething();
        if (!Read(gen(), c.Image).Ok()) continue;
        auto once = std::make_unique<TCfgCopy>();
        if (std::getenv("RT_TWICE") && !SaveAndOpen()) {
            std::printf("%s: first save/open failed\n", c.Name.c_str());
            continue;
        }
        record::TakeSnapshot(doc.CfgData, doc.CfgKunde, *once);
        if (!SaveAndOpen()) {
            std::printf("%s: save/open failed\n", c.Name.c_str());
            continue;
        }
        const auto* a = reinterpret_cast<const unsigned char*>(&once->Data);
        const auto* b = reinterpret_cast<const unsigned char*>(&doc.CfgData);
        const auto* s = legacyfx::FindRecordStruct("TCfgData");
        int n = 0;
        std::string last;
        for (std::size_t i = 0; i < sizeof doc.CfgData; ++i) {
            if (a[i] == b[i]) continue;
            std::string p = legacyfx::FieldPathAt(*s, i);
            p = std::regex_replace(p, std::regex("\\+[0-9]+$"), "");
            if (p == last) continue;
            last = p;
            ++n;
            std::string g = std::regex_replace(p, std::regex("\\[[0-9]+\\]"), "[]");
            if (groups[g]++ == 0) example[g] = c.Name + " " + p;
            if (std::getenv("RT_CASE") && c.Name == std::getenv("RT_CASE"))
                std::printf("    %s @%zu: %u -> %u\n", p.c_str(), i, a[i], b[i]);
        }
        const auto* ka = reinterpret_cast<const unsigned char*>(&once->Kunde);
        const auto* kb = reinterpret_cast<const unsigned char*>(&doc.CfgKunde);
        const auto* ks = legacyfx::FindRecordStruct("TCfgKunde");
        for (std::size_t i = 0; i < sizeof doc.CfgKunde; ++i)
            if (ka[i] != kb[i]) {
                std::string g = "Kunde." + std::regex_replace(legacyfx::FieldPathAt(*ks, i),
                                                              std::regex("\\+[0-9]+$"), "");
                if (groups[g]++ == 0) example[g] = c.Name;
                ++n;
            }
        if (n) std::printf("%s: %d fields differ\n", c.Name.c_str(), n);
    }
    for (const auto& [g, k] : groups)
        std::printf("  %-50s %5d  e.g. %s\n", g.c_str(), k, example[g].c_str());
}

INSTANTIATE_TEST_SUITE_P(Generations, RoundTrip, ::testing::Values(TGeneration::V680, TGeneration::V700),
                         GenerationName);

} // namespace
} // namespace legacytest
