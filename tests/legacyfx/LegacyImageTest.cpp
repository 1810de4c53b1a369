// The image builder against bytes computed by hand at each boundary of the layout: the frame
// words, the places of the path blocks, the dynamic area with its records and text pools, the
// name table behind the checksummed part, and the module tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legacy/fixtures/LegacyBuilder.h"
#include "legacy/fixtures/LegacyDesc.h"
#include "legacy/fixtures/LegacyImage.h"

using namespace legacyfx;

namespace {

std::string TextAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::string s;
    while (at < b.size() && b[at] != 0)
        s.push_back(static_cast<char>(b[at++]));
    return s;
}

TLegacyDesc Desc(TGen gen, int devType) {
    TLegacyDesc d;
    d.Gen = gen;
    d.DevType = devType;
    return d;
}

} // namespace

TEST(LegacyImage, AnEmptyImageHasItsFrameWordsChecksumAndFullSize) {
    const std::vector<std::uint8_t> b = BuildImage680(Desc(TGen::V680, 9));
    ASSERT_EQ(b.size(), 35004u);
    // Device type 9 has the IP block only: the text-base words follow it at 1,744.
    EXPECT_EQ(GetU16(b, 1744), 4);   // text pool 0 right behind the four empty bytes
    EXPECT_EQ(GetU16(b, 1746), 5);   // pool 1 behind pool 0's opening zero
    EXPECT_EQ(GetU16(b, 2), 1754);   // 1,748 + 4 + 1 + 1
    EXPECT_EQ(b[5], 9);              // C+1
    EXPECT_EQ(GetU16(b, 14), 0x600); // C+10
    EXPECT_EQ(b[20], 1);             // C+16, sub-type
    // 0xDA + 0x06 (length) + 9 + 0x06 (version) + 1 + 4 + 5 (the base words), and the
    // default IP block's eight remote-access rows without a name (index 255).
    EXPECT_EQ(GetU16(b, 0), 249 + 8 * 255);
    EXPECT_EQ(b[1392 + 80 + 6], 255);
    for (std::size_t i = 1754; i < b.size(); ++i)
        ASSERT_EQ(b[i], 0) << i;
    for (std::size_t i = 4 + 296; i < 4 + 616; ++i)
        ASSERT_EQ(b[i], 0) << i; // empty module slots
}

TEST(LegacyImage, EachDeviceTypePutsItsBlocksInFileOrderAndItsHeaderBehindThem) {
    const std::size_t header[13] = {1840, 2052, 2148, 2000, 2136, 2232, 1880,
                                    1836, 1888, 1744, 1648, 1740, 1576};
    for (int t = 0; t < 13; ++t)
        EXPECT_EQ(DynHeaderAt(t), header[t]) << "device type " << t;
    for (int t = 13; t < 20; ++t) {
        EXPECT_TRUE(BlocksOf(t).empty());
        EXPECT_EQ(DynHeaderAt(t), 1392u);
    }

    // Type 3 holds the IP block first and the GSM block behind it; type 11 UMTS then GSM.
    TLegacyDesc d = Desc(TGen::V700, 3);
    d.Ip.emplace().Word64 = 0x1234;
    d.Gsm.emplace().Byte1 = 0x56;
    std::vector<std::uint8_t> b = BuildImage700(d);
    EXPECT_EQ(GetU16(b, 1392 + 64), 0x1234);
    EXPECT_EQ(b[1744 + 1], 0x56);
    d.DevType = 11;
    d.Umts.emplace().Dword4 = 0x01020304;
    b = BuildImage700(d);
    EXPECT_EQ(GetU16(b, 1392 + 4), 0x0304);
    EXPECT_EQ(b[1484 + 1], 0x56);
    EXPECT_EQ(GetU16(b, 1392 + 64), 0); // no IP block on type 11
}

TEST(LegacyImage, RecordsAndTextsLandInTheDynamicAreaWithTheirOffsets) {
    TLegacyDesc d = Desc(TGen::V680, 13); // no blocks: the header at 1,392, the area at 1,396
    d.CustomerText = "7;";
    d.SysSettings.emplace().DelayStart = 3;
    const TImageAssembler::TBuilt built = BuildImage(d);
    const std::vector<std::uint8_t>& b = built.Bytes;
    // The 13-byte record at area offset 4 (padded to 18), pool 0 at 18, pool 1 at 19.
    EXPECT_EQ(GetU16(b, 1392), 18);
    EXPECT_EQ(GetU16(b, 1394), 19);
    EXPECT_EQ(GetU16(b, 4 + 124), 4);
    EXPECT_EQ(b[1396 + 4], 3);
    EXPECT_EQ(GetU16(b, 4 + 4), 1); // behind pool 1's opening zero
    EXPECT_EQ(b[1396 + 19], 0);
    EXPECT_EQ(TextAt(b, 1396 + 19 + 1), "7;");
    EXPECT_EQ(GetU16(b, 2), 1396 + 19 + 4);
    EXPECT_EQ(built.Length, 1419u);
    // An empty text is offset 0, which names pool 1's opening zero.
    EXPECT_EQ(GetU16(b, 4 + 6), 0);
}

TEST(LegacyImage, SubRecordsFollowTheirRecordAndSharedRecordsArePlacedOnce) {
    TLegacyDesc d = Desc(TGen::V680, 13);
    TSysMeldNsl m;
    m.Event.emplace().Flags0 = 0x81;
    m.Bytes[4] = 0x44;
    d.SysMeldNsl[2] = m;
    const std::vector<std::uint8_t> b = BuildImage680(d);
    const std::size_t rec = GetU16(b, 4 + 1112 + 4);
    EXPECT_EQ(rec, 4u);
    EXPECT_EQ(b[1396 + rec + 4], 0x44);
    // The 31-byte record takes 4..35 (padded to 36); its event record follows.
    EXPECT_EQ(GetU16(b, 1396 + rec), 36);
    EXPECT_EQ(b[1396 + 36], 0x81);

    TRecPtr shared = Share(TRec(2).U8(0, 9));
    TImageAssembler a(13);
    a.Common().Ref(100, shared).Ref(102, shared);
    const std::vector<std::uint8_t> s = a.Build().Bytes;
    EXPECT_EQ(GetU16(s, 4 + 100), GetU16(s, 4 + 102));
}

TEST(LegacyImage, ADoubleTextStoresTheMarkerCopyFirstAndTheTextBehindIt) {
    TLegacyDesc d = Desc(TGen::V700, 13);
    d.DoubleText = true;
    d.SmsDeviceText = "b";
    const std::vector<std::uint8_t> b = BuildImage700(d);
    EXPECT_EQ(b[4 + 17], 1);
    const std::size_t at = 1396 + GetU16(b, 1394) + GetU16(b, 4 + 134);
    EXPECT_EQ(TextAt(b, at), "<b>");
    EXPECT_EQ(TextAt(b, at + 4), "b");
}

TEST(LegacyImage, TheNameTableFollowsTwoBytesBehindTheLengthAndCutsNamesTo49) {
    TLegacyDesc d = Desc(TGen::V680, 13);
    d.AnsageNames[1] = "Eins";
    d.AnsageNames[256] = std::string(60, 'x');
    d.End = TFileEnd::AfterNames;
    const TImageAssembler::TBuilt built = BuildImage(d);
    const std::vector<std::uint8_t>& b = built.Bytes;
    const std::size_t names = built.Length + 2;
    EXPECT_EQ(b.size(), names + 256 * 50);
    EXPECT_EQ(TextAt(b, names), "Eins");
    EXPECT_EQ(TextAt(b, names + 255 * 50), std::string(49, 'x'));
    // The names are not summed: the checksum is that of the frame alone.
    TLegacyDesc plain = Desc(TGen::V680, 13);
    plain.End = TFileEnd::AfterNames;
    EXPECT_EQ(GetU16(b, 0), GetU16(BuildImage680(plain), 0));
}

TEST(LegacyImage, TheChecksumCountsBytesPastTheFileAsZero) {
    std::vector<std::uint8_t> b = {0, 0, 0x10, 0x00, 1, 2, 3}; // length 16, 7 bytes held
    FixChecksum(b);
    EXPECT_EQ(GetU16(b, 0), 0x10 + 1 + 2 + 3);
    std::vector<std::uint8_t> wrap(300, 0xFF);
    PutU16(wrap, 2, 300);
    FixChecksum(wrap);
    // The length word 0x2C 0x01 and 296 bytes of 0xFF: (296 * 255 + 45) mod 65536.
    EXPECT_EQ(GetU16(wrap, 0), (296 * 255 + 0x2C + 0x01) % 65536);
}

TEST(LegacyImage, TheModuleTypeTakesFourBitsBelow0x650AndSixFromThere) {
    EXPECT_EQ(ModulTypeByte(0x64F, 5, false), 0x50);
    EXPECT_EQ(ModulTypeByte(0x650, 5, false), 0x14);
    EXPECT_EQ(ModulTypeByte(0x650, 16, true), 0x41);
    TLegacyDesc d = Desc(TGen::V680, 13);
    d.Version = 0x64F;
    d.Slots[3].Type = 7;
    d.Slots[3].Byte0 = 0x22;
    const std::vector<std::uint8_t> b = BuildImage680(d);
    EXPECT_EQ(b[4 + 296 + 60], 0x22);
    EXPECT_EQ(b[4 + 296 + 61], 0x70);
    EXPECT_EQ(GetU16(b, 4 + 296 + 62), 0); // no table: an empty slot
}

TEST(LegacyImage, ModuleTablesKeepTheirListsWhereTheTypeHasThem) {
    struct Row {
        TGen Gen;
        int Type;
        int LinePos, PortPos;
        std::size_t LineRef, PortRef;
    } rows[] = {
        {TGen::V680, 1, 3, 1, 6, 18},         {TGen::V680, 2, 15, 9, 30, 50},
        {TGen::V680, 3, 1, 2, 2, 8},          {TGen::V700, 5, 1, 3, 2, 10},
        {TGen::V700, 9, 31, 15, 62, 94},      {TGen::V680, 10, 239, 119, 478, 718},
        {TGen::V700, 10, 254, 127, 508, 766}, {TGen::V700, 11, 8, 2, 36, 42},
        {TGen::V680, 13, -1, 7, 0, 14},
    };
    for (const Row& r : rows) {
        TLegacyDesc d = Desc(r.Gen, 13);
        d.Version = r.Gen == TGen::V680 ? 0x660 : 0x690;
        TModulSlot& s = d.Slots[1];
        s.Present = true;
        s.Type = r.Type;
        if (r.LinePos >= 0) s.Lines[r.LinePos].Nr = 0x5A;
        s.Ports[r.PortPos].Nr = 0x6B;
        const std::vector<std::uint8_t> b = BuildImage(d).Bytes;
        const std::size_t table = 1396 + GetU16(b, 4 + 296 + 22);
        SCOPED_TRACE("type " + std::to_string(r.Type));
        EXPECT_EQ(b[4 + 296 + 21], r.Type << 2);
        if (r.LinePos >= 0) {
            EXPECT_EQ(b[1396 + GetU16(b, table + r.LineRef)], 0x5A);
        }
        EXPECT_EQ(b[1396 + GetU16(b, table + r.PortRef)], 0x6B);
    }
}

TEST(LegacyImage, ARawCommonByteReplacesAReferenceAtItsPlace) {
    TLegacyDesc d = Desc(TGen::V680, 13);
    d.SysSettings.emplace();
    d.RawCommon[124] = 0xFF;
    d.RawCommon[125] = 0x7F;
    EXPECT_EQ(GetU16(BuildImage680(d), 4 + 124), 0x7FFF);
}

TEST(LegacyImage, DestinationRecordsFollowTheirProtocolAndTextBase) {
    TLegacyDesc d = Desc(TGen::V680, 9);
    TNslDest one;
    one.Proto = 0x21; // protocol 1 (b0-3), b4-5 = 2
    one.Bcd = {0x123456, 0, 0, 7};
    one.Inline112 = "ignored";
    TNslDest four;
    four.Proto = 4;
    four.Inline112 = "ID-1";
    four.Word128 = 0xBEEF;
    d.ZielNsl[0] = one;
    d.ZielNsl[1] = four;
    TPppDest ppp;
    ppp.Text56 = "apn";
    d.PppZiel[0] = ppp;
    d.Ip.emplace().Byte5 = 0x01; // an external unit: the PPP texts count from TB1
    std::vector<std::uint8_t> b = BuildImage680(d);
    const std::size_t dyn = 1748;
    const std::size_t r1 = dyn + GetU16(b, 4 + 696), r2 = dyn + GetU16(b, 4 + 698);
    EXPECT_EQ(b[r1 + 29], 0x21);
    EXPECT_EQ(GetU16(b, r1 + 116), 0x3456);
    EXPECT_EQ(GetU16(b, r1 + 128), 7);
    EXPECT_EQ(TextAt(b, r2 + 112), "ID-1");
    EXPECT_EQ(GetU16(b, r2 + 128), 0xBEEF);
    const std::size_t ppp1 = dyn + GetU16(b, 4 + 968);
    EXPECT_EQ(TextAt(b, dyn + GetU16(b, 1746) + GetU16(b, ppp1 + 56)), "apn");
    d.Ip->Byte5 = 0x0F;
    b = BuildImage680(d);
    EXPECT_EQ(TextAt(b, dyn + GetU16(b, 1744) + GetU16(b, dyn + GetU16(b, 4 + 968) + 56)), "apn");
}
