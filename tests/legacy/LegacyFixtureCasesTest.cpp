// The readers against the images of the fixture builder, written from the images' layout
// without the readers: every golden case reads into the expected record field by field (and
// leaves every other byte as the reset left it), every damaged case is refused with its
// messages and leaves the open configuration as it was, and the version-only read gives the
// expected word.
#include "legacy/LegacyFixture.h"

#include "legacy/FixtureCorrections.h"
#include "legacy/fixtures/LegacyFixtures.h"
#include "rtl/IniFile.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace legacytest {
namespace {

TGeneration GenOf(legacyfx::TGen g) {
    return g == legacyfx::TGen::V680 ? TGeneration::V680 : TGeneration::V700;
}

// The cases are built once per test program: building them takes a while.
const std::vector<legacyfx::TLegacyCase>& Cases(TGeneration gen, bool golden) {
    static std::vector<legacyfx::TLegacyCase> lists[2][2];
    static bool built[2][2] = {};
    const int g = gen == TGeneration::V680 ? 0 : 1;
    const int k = golden ? 0 : 1;
    if (!built[g][k]) {
        const legacyfx::TGen fx = g == 0 ? legacyfx::TGen::V680 : legacyfx::TGen::V700;
        lists[g][k] = golden ? legacyfx::GoldenCases(fx) : legacyfx::DamagedCases(fx);
        built[g][k] = true;
    }
    return lists[g][k];
}

class FixtureCases : public EachGeneration {
protected:
    void SetEnv(const legacyfx::TReadEnv& env) {
        ctx.SoAktiv = env.SoAktiv ? 1 : 0;
        ctx.AlarmBox = env.AlarmBox ? 1 : 0;
        ctx.IsEspa = env.IsEspa ? 1 : 0;
        ctx.NoCheck = env.NoCheck ? 1 : 0;
        ctx.ReadModus = env.QuietRead ? 1 : 0;
    }

    // The messages a result shows, as (key, what follows the text); the expected ones with a
    // configuration-type name as its text.
    std::vector<legacyfx::TMessage> Shown(const TImageResult& r) const {
        std::vector<legacyfx::TMessage> out;
        if (r.Ok()) return out;
        for (int i = 0; i < r.InvalidSlots; ++i)
            out.push_back({"", legacyfx::kInvalidModuleText, false});
        if (r.Code == TImageCode::InvalidExtType) {
            if (r.InvalidSlots == 0) out.push_back({"", legacyfx::kInvalidModuleText, false});
            return out;
        }
        out.push_back(
            {r.MsgKey, r.Args.empty() ? "" : r.Args[0], r.Code == TImageCode::TooNew && ctx.ReadModus != 0});
        return out;
    }
    std::vector<legacyfx::TMessage> Expected(std::vector<legacyfx::TMessage> ms) const {
        rtl::TIniFile lang(ctx.LanguageFileName());
        for (auto& m : ms)
            if (m.Detail.rfind("CFGTyp", 0) == 0) m.Detail = lang.ReadString("CFGTyp", m.Detail, "**");
        return ms;
    }

    static std::string Text(const std::vector<legacyfx::TMessage>& ms) {
        std::string t;
        for (const auto& m : ms)
            t += "[" + m.Key + "|" + m.Detail + (m.Logged ? "|log" : "") + "]";
        return t;
    }

    void Check(const legacyfx::TLegacyCase& c) {
        SCOPED_TRACE(c.Name + ": " + c.About);
        const TCorrected k = Corrected(c);
        if (k.Skip != nullptr) return;
        SetEnv(c.Env);
        ASSERT_EQ(GenOf(c.Gen), gen());
        EXPECT_EQ(Read(gen(), c.Image, 1).Value, c.VersionOnly);

        OpenSomething();
        const TImageResult r = Read(gen(), c.Image);
        EXPECT_EQ(r.Ok(), c.Outcome.Read()) << r.MsgKey;
        EXPECT_EQ(Text(Shown(r)), Text(Expected(k.Messages)));
        if (!r.Ok()) {
            EXPECT_TRUE(Untouched());
            return;
        }
        // The record as the reset leaves it for the image's device type.
        auto defaultsDoc = std::make_unique<TCfgDocument>();
        Global_Fkt g(*defaultsDoc, ctx);
        legacy::ResetRecord(g, c.Desc.DevType);
        EXPECT_EQ(legacyfx::FirstDifference(k.Spot, doc.CfgData, doc.CfgKunde), "");
        EXPECT_EQ(legacyfx::FirstDifference(k.Record, doc.CfgData, doc.CfgKunde, &defaultsDoc->CfgData,
                                            &defaultsDoc->CfgKunde),
                  "");
    }
};

TEST_P(FixtureCases, GoldenImagesReadIntoTheExpectedRecord) {
    for (const auto& c : Cases(gen(), true))
        Check(c);
}

TEST_P(FixtureCases, DamagedImagesAreRefusedAndLeaveTheOpenConfiguration) {
    for (const auto& c : Cases(gen(), false))
        Check(c);
}

// Writes the case images as seeds of the readers' fuzz target when a folder is given.
TEST(FixtureImages, WriteTheFuzzSeeds) {
    const char* corpus = std::getenv("ORVELL_FUZZ_CORPUS");
    if (corpus == nullptr || *corpus == 0) GTEST_SKIP() << "no ORVELL_FUZZ_CORPUS";
    EXPECT_GT(legacyfx::WriteCaseImages(legacyfx::TGen::V680, corpus), 0);
    EXPECT_GT(legacyfx::WriteCaseImages(legacyfx::TGen::V700, corpus), 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, FixtureCases, ::testing::Values(TGeneration::V680, TGeneration::V700),
                         GenerationName);

} // namespace
} // namespace legacytest
