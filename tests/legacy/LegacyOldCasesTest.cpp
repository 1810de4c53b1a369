// The generations before 6.80 against the cases written from their layouts without the readers:
// every golden file opens into the expected record and saves as a current image that opens to
// the same record; every damaged file is refused with its message and leaves the open
// configuration and its page tree as they were.
#include "legacy/LegacyFixture.h"

#include "OldCases.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "legacy/LegacyRouting.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace legacytest {
namespace {

using namespace legacy_fixtures;

TGeneration ReaderOf(OldGen g) {
    switch (g) {
    case OldGen::G430:
        return TGeneration::V430;
    case OldGen::G425:
        return TGeneration::V425;
    case OldGen::G330:
        return TGeneration::V330;
    case OldGen::G328:
        return TGeneration::V328;
    case OldGen::G291:
        return TGeneration::V291;
    }
    return TGeneration::V430;
}

const std::vector<OldGen> kRead = {OldGen::G430, OldGen::G425, OldGen::G330, OldGen::G328, OldGen::G291};

struct GoldenParam {
    GoldenCase c;
};
struct DamagedParam {
    DamagedCase c;
};
void PrintTo(const GoldenParam& p, std::ostream* os) {
    *os << p.c.name;
}
void PrintTo(const DamagedParam& p, std::ostream* os) {
    *os << p.c.name;
}

std::vector<GoldenParam> AllGolden() {
    std::vector<GoldenParam> out;
    for (OldGen g : kRead)
        for (GoldenCase& c : GoldenCases(g))
            out.push_back({std::move(c)});
    return out;
}
std::vector<DamagedParam> AllDamaged() {
    std::vector<DamagedParam> out;
    for (OldGen g : kRead)
        for (DamagedCase& c : DamagedCases(g))
            out.push_back({std::move(c)});
    return out;
}

class OldGolden : public LegacyTest, public ::testing::WithParamInterface<GoldenParam> {
protected:
    // The first field of `expect` whose bytes differ between `was` and the open record.
    std::string ChangedField(const TCfgCopy& was, const RecordExpect& expect) const {
        for (const FieldExpect& f : expect.Fields()) {
            // The current image numbers the lines of extension-bus modules (type 7) by a rule
            // of its own, so they may move on a second round trip.
            if (!f.kunde && f.offset >= offsetof(TCfgData, Linie) &&
                f.offset < offsetof(TCfgData, Linie) + sizeof was.Data.Linie &&
                was.Data.Linie[(f.offset - offsetof(TCfgData, Linie)) / sizeof(TCfgLinie)].ModulArt == 7)
                continue;
            // Likewise the current image takes the tenth password right from a bit that depends
            // on the serial-interface words.
            if (!f.kunde && f.offset >= offsetof(TCfgData, Passwort) &&
                f.offset < offsetof(TCfgData, Passwort) + sizeof was.Data.Passwort &&
                (f.offset - offsetof(TCfgData, Passwort)) % sizeof(TCfgPasswort) == 40)
                continue;
            const auto* a = reinterpret_cast<const std::uint8_t*>(
                f.kunde ? static_cast<const void*>(&was.Kunde) : static_cast<const void*>(&was.Data));
            const auto* b = reinterpret_cast<const std::uint8_t*>(
                f.kunde ? static_cast<const void*>(&doc.CfgKunde) : static_cast<const void*>(&doc.CfgData));
            const std::size_t width = f.kind == FieldExpect::Kind::Word   ? 4
                                      : f.kind == FieldExpect::Kind::Byte ? 1
                                                                          : f.text.size() + 1;
            if (std::memcmp(a + f.offset, b + f.offset, width) != 0) return f.name;
        }
        return "";
    }

    void SaveAndOpen() {
        const TImageResult r = SaveAndReopen();
        ASSERT_TRUE(r.Ok()) << r.MsgKey << " " << static_cast<int>(r.Code);
    }
};

TEST_P(OldGolden, OpensToTheExpectedRecordAndSavesAsACurrentImage) {
    const GoldenCase& c = GetParam().c;
    ctx.SoAktiv = c.env.soAktiv ? 1 : 0;
    OpenSomething();
    const TImageResult r =
        legacy::TLegacyReader(ReaderOf(c.gen), gf).ReadCfgBuffer(c.file.data(), c.file.size(), 0);
    ASSERT_TRUE(r.Ok()) << r.MsgKey << " " << static_cast<int>(r.Code) << " "
                        << (r.Args.empty() ? "" : r.Args[0]);
    EXPECT_EQ(FirstDifference(doc.CfgData, doc.CfgKunde, c.expect), "");
    EXPECT_EQ(r.StructWarning, c.structWarning);

    // Save writes a current image that opens; saved and opened once more, every field the file
    // set holds what the first opening gave (the current image keeps what it carries).
    SaveAndOpen();
    auto once = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(doc.CfgData, doc.CfgKunde, *once);
    SaveAndOpen();
    EXPECT_EQ(ChangedField(*once, c.expect), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, OldGolden, ::testing::ValuesIn(AllGolden()),
                         [](const ::testing::TestParamInfo<GoldenParam>& p) { return p.param.c.name; });

class OldDamaged : public LegacyTest, public ::testing::WithParamInterface<DamagedParam> {};

TEST_P(OldDamaged, IsRefusedWithItsMessageAndTheOpenConfigurationStays) {
    const DamagedCase& c = GetParam().c;
    ctx.SoAktiv = c.env.soAktiv ? 1 : 0;
    OpenSomething();
    legacy::TLegacyReader reader(ReaderOf(c.gen), gf);
    const TImageResult r = reader.ReadCfgBuffer(c.file.data(), c.file.size(), 0);
    EXPECT_FALSE(r.Ok());
    if (c.refusal.key == kDamaged) {
        EXPECT_EQ(r.MsgKey, "MsgCsCfgError");
    } else {
        EXPECT_EQ(r.MsgKey, c.refusal.key);
        std::string tail = c.refusal.tail;
        if (tail.rfind(": ", 0) == 0) tail.erase(0, 2);
        if (tail.empty())
            EXPECT_TRUE(r.Args.empty() || r.Args[0].empty());
        else
            EXPECT_EQ(r.Args, std::vector<std::string>{tail});
    }
    EXPECT_TRUE(Untouched());
    // The configuration is back as it was: its page tree stands, only its first nodes are
    // selected again.
    EXPECT_FALSE(r.RebuildTree);
    if (c.versionOnly != 0) {
        const TImageResult v = reader.ReadCfgBuffer(c.file.data(), c.file.size(), 1);
        EXPECT_EQ(v.Value, c.versionOnly);
        EXPECT_TRUE(Untouched());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OldDamaged, ::testing::ValuesIn(AllDamaged()),
                         [](const ::testing::TestParamInfo<DamagedParam>& p) { return p.param.c.name; });

// With ORVELL_FUZZ_CORPUS=<folder> the cases are written there as seeds of the readers' fuzz
// target.
TEST(OldSeeds, FixtureImagesOfTheOlderGenerationsGoToTheFuzzCorpus) {
    const char* corpus = std::getenv("ORVELL_FUZZ_CORPUS");
    if (corpus == nullptr || *corpus == 0) GTEST_SKIP() << "ORVELL_FUZZ_CORPUS not set";
    EXPECT_GT(WriteCaseFiles(corpus), 0u);
}

TEST(OldRouting, EachOldVersionGoesToTheReaderOfItsGeneration) {
    EXPECT_STREQ(legacy::ReaderFor(0x430), "DynaSpFktV430");
    EXPECT_STREQ(legacy::ReaderFor(0x425), "DynaSpFktV425");
    EXPECT_STREQ(legacy::ReaderFor(0x331), "DynaSpFktV430");
    EXPECT_STREQ(legacy::ReaderFor(0x330), "DynaSpFktV330");
    EXPECT_STREQ(legacy::ReaderFor(0x32A), "DynaSpFktV330");
    EXPECT_STREQ(legacy::ReaderFor(0x329), "DynaSpFktV328");
    EXPECT_STREQ(legacy::ReaderFor(0x292), "DynaSpFktV328");
    EXPECT_STREQ(legacy::ReaderFor(0x291), "DynaSpFktV291");
    EXPECT_STREQ(legacy::ReaderFor(0x100), "DynaSpFktV291");
}

} // namespace
} // namespace legacytest
