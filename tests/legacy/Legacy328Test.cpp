// The readers of 3.28 and 2.91 where their layouts would write what the record must not take,
// and the conversions the fixture cases leave out.
#include "legacy/LegacyFixture.h"

#include "OldCases.h"
#include "OldRecords.h"
#include "record/CfgRecord.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace legacytest {
namespace {

using namespace legacy_fixtures;

class Old328 : public LegacyTest {
protected:
    void LoadOld(TGeneration gen, const OldImage& img) { Load(gen, img.Build()); }
    static std::uint32_t Word(const void* area, std::size_t off) {
        std::uint32_t v = 0;
        std::memcpy(&v, static_cast<const std::uint8_t*>(area) + off, sizeof v);
        return v;
    }
};

// The 2.91 fault call writes a 0 into the first word of routine record 0 where 3.28 reads the
// fault call's own fields; the routine keeps what its file gave it.
TEST_F(Old328, TheFaultCallOf291LeavesRoutineRecordZeroAsTheFileGaveIt) {
    OldImage img(OldGen::G291, 0, 0x291);
    RecPtr routine = NewRec(5);
    routine->U8(4, 7);
    SetRoutine(img, Nsl, 0, routine);
    RecPtr call = NewRec(6);
    call->Rec(0, NewRec(74)).U16(2, 1234).U8(4, 2);
    img.Common().Rec(1232, call);
    LoadOld(TGeneration::V291, img);
    EXPECT_EQ(Word(&doc.CfgData.RoutineNsl[0], 0), 7u);
    // Bytes 2 to 5 are not the path number and the time in 2.91.
    EXPECT_EQ(Word(&doc.CfgData.Stoerruf2Weg, 36), 0u);
}

// On a virtual device a line's group names the virtual line that takes its routing; a line in
// no group (byte 255) names none, and keeps its routing instead of writing before the areas.
TEST_F(Old328, ALineOfNoGroupOnAVirtualDeviceKeepsItsOwnRouting) {
    OldImage img(OldGen::G291, 0, 0x291);
    img.Common().U8(184, 0x08);
    RecPtr nsl = NewRec(10);
    nsl->U8(0, 9);
    RecPtr line = NewRec(22);
    line->U8(4, 12).U8(5, 255).Rec(16, nsl);
    SetSlot(img, 0, 0, 4, false, ModuleRecord(OldGen::G291, 4, {line}, {}));
    LoadOld(TGeneration::V291, img);
    EXPECT_EQ(Word(&doc.CfgData.LinieNsl[12], 0), 9u);
    EXPECT_EQ(Word(&doc.CfgData.Linie[12], 20), 0u);
    for (const TCfgVirtLinie& v : doc.CfgData.VirtLinie)
        EXPECT_EQ(Word(&v, 0), 0u);
}

// The 2.91 layout ignores the version-only flag and loads the file; asked for the version, the
// reader gives it and changes nothing.
TEST_F(Old328, AVersionOnlyReadOf291GivesTheVersionAndLoadsNothing) {
    OpenSomething();
    const TImageResult r = Read(TGeneration::V291, OldImage(OldGen::G291, 0, 0x291).Build(), 1);
    EXPECT_EQ(r.Value, 0x291);
    EXPECT_TRUE(Untouched());
}

// 3.28 refuses a configuration type that does not fit the special-function switch with the
// message alone.
TEST_F(Old328, AConfigurationTypeRefusalShowsTheMessageAlone) {
    OldImage img(OldGen::G328, 0, 0x328);
    img.Common().Text1(4, "0;0;0;0;0;0;0;0;0;0;0;0;0;1;");
    const TImageResult r = Read(TGeneration::V328, img.Build());
    ASSERT_EQ(r.Code, TImageCode::Kind);
    EXPECT_EQ(ImageMessageText(ctx, r), ctx.Text("Allg", "MsgCfgSoFktError"));
}

TEST_F(Old328, VoiceParametersOfTheOldDefaultsBecomeTheCurrentOnes) {
    OldImage img(OldGen::G328, 0, 0x328);
    RecPtr voice = NewRec(16);
    voice->U8(8, 5).U8(9, 10).U8(10, 10);
    img.Common().Rec(156, voice);
    LoadOld(TGeneration::V328, img);
    EXPECT_EQ(Word(&doc.CfgData.SysAllg, 162), 5u);
    EXPECT_EQ(Word(&doc.CfgData.SysAllg, 170), 60u);
    EXPECT_EQ(Word(&doc.CfgData.SysAllg, 166), 30u);
}

} // namespace
} // namespace legacytest
