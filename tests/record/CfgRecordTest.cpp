/*
 * Checks the functions that clear, snapshot and restore the working blocks, and the one that fills
 * the static routes. Blocks are filled with numbered patterns, so a copy from the wrong source
 * shows up in the byte comparison. The device and customer parts are compared separately, because
 * some calls touch just one of them.
 */
#include "record/CfgRecord.h"

#include "RecordBytes.h"

#include <gtest/gtest.h>

using namespace recordtest;

namespace {

TEST(CfgRecord, ClearWorkingBlocksZeroesBoth) {
    auto f = MakeZero<TBlocks>();
    FillPattern(f->CfgData, 1);
    FillPattern(f->CfgKunde, 2);
    record::ClearWorkingBlocks(f->CfgData, f->CfgKunde);
    EXPECT_TRUE(AllZero(f->CfgData));
    EXPECT_TRUE(AllZero(f->CfgKunde));
}

TEST(CfgRecord, BackAfterEditsRestoresTheWorkingBlocksByteForByte) {
    auto f = MakeZero<TBlocks>();
    FillPattern(f->CfgData, 1);
    FillPattern(f->CfgKunde, 2);
    // A reference copy outside the blocks under test, so the final comparison does not rest on the
    // snapshot being restored.
    auto before = MakeZero<TCfgCopy>();
    record::TakeSnapshot(f->CfgData, f->CfgKunde, *before);

    record::TakeSnapshot(f->CfgData, f->CfgKunde, f->CfgSnapshot);
    f->CfgData.Geraet.DevTyp = 12;
    // XOR with a non-zero mask changes the byte whatever the pattern put there, so the restore has
    // something to undo.
    f->CfgData.ExtUnit.Apn[40] ^= 0x7F;
    f->CfgKunde.KndName[0] ^= 0x20;
    record::RestoreSnapshot(f->CfgSnapshot, f->CfgData, f->CfgKunde);

    EXPECT_TRUE(SameBytes(f->CfgData, before->Data));
    EXPECT_TRUE(SameBytes(f->CfgKunde, before->Kunde));
}

TEST(CfgRecord, DeviceSnapshotLeavesTheCustomerPartOfTheSnapshot) {
    auto f = MakeZero<TBlocks>();
    FillPattern(f->CfgData, 1);
    FillPattern(f->CfgKunde, 2);
    FillPattern(f->CfgSnapshot.Kunde, 3);
    // Copied by value before the call, as the original is what the call might overwrite.
    TCfgKunde snapshotKunde = f->CfgSnapshot.Kunde;

    record::TakeDeviceSnapshot(f->CfgData, f->CfgSnapshot);

    EXPECT_TRUE(SameBytes(f->CfgSnapshot.Data, f->CfgData));
    EXPECT_TRUE(SameBytes(f->CfgSnapshot.Kunde, snapshotKunde));
}

TEST(CfgRecord, HelpdeskExitRestoresTheUserConfigurationClearsTheSaveAndSnapshotsIt) {
    auto f = MakeZero<TBlocks>();
    FillPattern(f->CfgData, 1);
    FillPattern(f->CfgKunde, 2);
    FillPattern(f->CfgSnapshot, 3);
    // The save area is expected to be zero at the end, so the user's configuration needs its own
    // copy to compare with.
    auto user = MakeZero<TCfgCopy>();
    record::TakeSnapshot(f->CfgData, f->CfgKunde, *user);

    record::SaveForHelpdesk(f->CfgData, f->CfgKunde, f->CfgHlpDskSave);
    // The connected device's configuration takes over the working blocks and is snapshotted.
    record::ClearWorkingBlocks(f->CfgData, f->CfgKunde);
    FillPattern(f->CfgData, 4);
    FillPattern(f->CfgKunde, 5);
    // The snapshot now holds the device's patterns 4 and 5. The last two checks can pass only if
    // leaving the helpdesk takes it again from the restored blocks.
    record::TakeSnapshot(f->CfgData, f->CfgKunde, f->CfgSnapshot);

    record::RestoreFromHelpdesk(f->CfgHlpDskSave, f->CfgData, f->CfgKunde, f->CfgSnapshot);

    EXPECT_TRUE(SameBytes(f->CfgData, user->Data));
    EXPECT_TRUE(SameBytes(f->CfgKunde, user->Kunde));
    EXPECT_TRUE(AllZero(f->CfgHlpDskSave));
    EXPECT_TRUE(SameBytes(f->CfgSnapshot.Data, f->CfgData));
    EXPECT_TRUE(SameBytes(f->CfgSnapshot.Kunde, f->CfgKunde));
}

TEST(CfgRecord, FillStaticRoutesSetsOnlyTheRouteArea) {
    auto data = MakeZero<TCfgData>();
    record::FillStaticRoutes(*data);
    const auto* route = reinterpret_cast<const std::uint8_t*>(&data->StaticRoute);
    for (std::size_t i = 0; i < sizeof data->StaticRoute; ++i)
        ASSERT_EQ(route[i], 0xFF) << i;
    // Two samples outside the route area must still hold the zero they started with.
    EXPECT_EQ(data->GmaIpZiel[3].Res152[319], 0);
    EXPECT_EQ(data->SchnittstPort[0].Aktiv, 0);
}

} // namespace
