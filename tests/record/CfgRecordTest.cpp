#include "record/CfgRecord.h"

#include "RecordBytes.h"

#include <gtest/gtest.h>

#include <vector>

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
    auto before = MakeZero<TCfgCopy>();
    record::TakeSnapshot(f->CfgData, f->CfgKunde, *before);

    record::TakeSnapshot(f->CfgData, f->CfgKunde, f->CfgSnapshot);
    f->CfgData.Geraet.DevTyp = 12;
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
    auto user = MakeZero<TCfgCopy>();
    record::TakeSnapshot(f->CfgData, f->CfgKunde, *user);

    record::SaveForHelpdesk(f->CfgData, f->CfgKunde, f->CfgHlpDskSave);
    // The connected device's configuration takes over the working blocks and is snapshotted.
    record::ClearWorkingBlocks(f->CfgData, f->CfgKunde);
    FillPattern(f->CfgData, 4);
    FillPattern(f->CfgKunde, 5);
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
    EXPECT_EQ(data->GmaIpZiel[3].Res152[319], 0);
    EXPECT_EQ(data->SchnittstPort[0].Aktiv, 0);
}

struct ReadCase {
    const char* name;
    std::uint32_t length; // stored length word at `at`
    std::size_t at;
    std::size_t available; // the image is exactly this long, so an over-read is out of bounds
    bool ok;
    std::size_t from; // where the copied bytes start in the image
    std::size_t count;
};

constexpr std::size_t kKunde = sizeof(TCfgKunde);

const ReadCase kReads[] = {
    {"stored length 1157", 1157, 8, 8 + kKunde, true, 8, kKunde},
    {"shorter stored length copies that many", 300, 8, 8 + 300, true, 8, 300},
    {"length 2 is a stored length", 2, 4, 8, true, 4, 2},
    {"length 0 reads the legacy place", 0, 4, kKunde, true, 0, kKunde},
    {"length 1 reads the legacy place", 1, 10, 6 + kKunde, true, 6, kKunde},
    {"length above 1157 fills exactly 1157", 5000, 8, 8 + kKunde, true, 8, kKunde},
    {"largest length word", 0xFFFFFFFF, 8, 8 + kKunde, true, 8, kKunde},
    {"length word cut off", 1157, 8, 11, false, 0, 0},
    {"place past the end", 1157, 20, 10, false, 0, 0},
    {"stored block one byte short", 1157, 8, 8 + kKunde - 1, false, 0, 0},
    {"shorter stored length cut off", 300, 8, 8 + 299, false, 0, 0},
    {"legacy place before the image", 0, 2, 2000, false, 0, 0},
    {"legacy block one byte short", 1, 4, kKunde - 1, false, 0, 0},
};

TEST(CfgRecord, ReadCustomerBlockFollowsTheLengthRule) {
    constexpr std::uint8_t kPrefill = 0x5A;
    const std::size_t serNoEnd = offsetof(TCfgKunde, SerNo) + 8;
    const std::size_t reserved = offsetof(TCfgKunde, Reserved);
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> image(c.available);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(i % 251 + 1);
        for (std::size_t i = 0; i < 4 && c.at + i < image.size(); ++i)
            image[c.at + i] = static_cast<std::uint8_t>(c.length >> (8 * i));
        TCfgKunde out;
        std::memset(&out, kPrefill, sizeof out);

        ASSERT_EQ(record::ReadCustomerBlock(image.data(), image.size(), c.at, out), c.ok);

        const std::uint8_t* got = Bytes(out);
        for (std::size_t i = 0; i < kKunde; ++i) {
            std::uint8_t want = kPrefill;
            if (c.ok && (i == serNoEnd || i >= reserved))
                want = 0;
            else if (c.ok && i < c.count)
                want = image[c.from + i];
            ASSERT_EQ(got[i], want) << "byte " << i;
        }
    }
}

} // namespace
