// The dynamic area's primitives and the small shared tables of the image object.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageDocFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests append items to the dynamic area, then attach the same bytes as a file's and fetch
// from them. The offsets that the append calls return are the ones the fetch calls take.
class ImageFileArea : public imagetest::DocTest {
protected:
    void SetUp() override {
        img = std::make_unique<Dyna_Speicher_Fkt>(doc, ctx);
        img->Clear();
        // Filling starts at 1, so the first item is rounded up to offset 4. No item ever gets
        // offset 0, which leaves 0 free to mean "no item" when fetching and "not stored" when
        // appending.
        img->DynaFill = 1;
    }
    /// Lets the fetch primitives see the first `size` bytes of the area as a file's.
    void Attach(std::uint32_t size) {
        // The size is fixed by this call: bytes appended later are outside the view until Attach
        // runs again.
        img->AttachRead({}, 0, 0, bytes::TByteCursor(img->DynaSpeicher, size));
    }
    std::unique_ptr<Dyna_Speicher_Fkt> img;
};

TEST_F(ImageFileArea, ItemsStartOnMultiplesOfFourAfterTheFirstAtFour) {
    const std::uint8_t five[5] = {1, 2, 3, 4, 5};
    // Five bytes at 4 end at 9, so the next item starts at 12. The empty text takes one byte
    // there, the fill becomes 13, and the item after it starts at 16.
    EXPECT_EQ(img->AppendBlock(five, 5), 4u);
    EXPECT_EQ(img->AppendString(""), 12u);
    EXPECT_EQ(img->DynaFill, 13u); // the empty text is its zero
    EXPECT_EQ(img->AppendString("ab"), 16u);
    EXPECT_EQ(std::memcmp(img->DynaSpeicher + 16, "ab", 3), 0);
    EXPECT_EQ(img->DynaSpeicher[9], 0) << "skipped bytes stay 0";
}

TEST_F(ImageFileArea, ShortMessageTextHoldsBothForms) {
    const std::uint32_t at = img->AppendGsmText("a@b");
    ASSERT_EQ(at, 4u);
    // The converted form comes first, with "@" written as "(a)", then its zero, then the plain
    // text with its own zero. That makes 6 + 4 = 10 bytes, so the fill ends at 14.
    const std::uint8_t expected[] = {'a', '(', 'a', ')', 'b', 0, 'a', '@', 'b', 0};
    EXPECT_EQ(std::vector<std::uint8_t>(img->DynaSpeicher + at, img->DynaSpeicher + at + sizeof expected),
              std::vector<std::uint8_t>(expected, expected + sizeof expected));
    EXPECT_EQ(img->DynaFill, at + sizeof expected);
}

TEST_F(ImageFileArea, ShortMessageTextIsCutToWhatItsSignedLengthCarries) {
    // Every "@" takes three converted bytes: 60 of them would need 180.
    const std::uint32_t at = img->AppendGsmText(std::string(60, '@'));
    // The converted text may take 127 bytes at most, which is room for 42 whole "(a)" groups (126
    // bytes). The plain copy starts right behind the zero, at n + 1, and must be cut at the same
    // character. The bound of 512 keeps the search short if no zero is found.
    const std::size_t n = strnlen(reinterpret_cast<const char*>(img->DynaSpeicher + at), 512);
    EXPECT_LE(n, 127u);
    const std::string plain(reinterpret_cast<const char*>(img->DynaSpeicher + at + n + 1));
    EXPECT_EQ(plain, std::string(n / 3, '@')) << "both forms hold the same characters";
}

TEST_F(ImageFileArea, AnItemThatDoesNotFitIsNotStoredAndMarksTheImage) {
    std::vector<std::uint8_t> big(20000, 7);
    // The first block runs from 4 to 20004. A second would end at 40004, and the text of 13000
    // with its zero at 33005; both are refused with 0, and the fill stays where it was.
    EXPECT_EQ(img->AppendBlock(big.data(), 20000), 4u);
    const std::uint32_t fill = img->DynaFill;
    EXPECT_EQ(img->AppendBlock(big.data(), 20000), 0u);
    EXPECT_TRUE(img->Overflow);
    EXPECT_EQ(img->DynaFill, fill);
    EXPECT_EQ(img->AppendString(std::string(13000, 'x')), 0u);
    EXPECT_EQ(img->DynaFill, fill) << "nothing is written past the area";
}

TEST_F(ImageFileArea, FetchesStayInsideTheFileBytesAndTheField) {
    // The text takes bytes 4 to 14 with its zero, so 15 bytes are attached. Offset 400 lies
    // outside them, and the six-byte field has room for five characters and a zero.
    img->AppendString("0123456789");
    Attach(img->DynaFill);
    char field[6] = "xxxxx";
    EXPECT_FALSE(img->FetchText(field, sizeof field, 0, 0));
    EXPECT_STREQ(field, "xxxxx") << "offset 0 leaves the field";
    EXPECT_TRUE(img->FetchText(field, sizeof field, 0, 4));
    EXPECT_STREQ(field, "01234") << "cut to the field";
    EXPECT_FALSE(img->FetchText(field, sizeof field, 0, 400));
    EXPECT_EQ(img->FetchString(0, 400), "");

    // A text that runs to the end of the bytes held without its zero ends there.
    Attach(9);
    // With nine bytes attached, only offsets 4 to 8 of the text are left, which are its first five
    // characters.
    EXPECT_EQ(img->FetchString(0, 4), "01234");
    EXPECT_EQ(img->FetchStringLength(0, 4, 2), 4u);
    // Two bytes at 8 would need byte 9, the first one outside; two bytes at 7 end exactly with the
    // last byte held.
    EXPECT_FALSE(img->DynAt(8, 2));
    EXPECT_TRUE(img->DynAt(7, 2));
}

TEST_F(ImageFileArea, AnnouncementNamesByIndexByte) {
    auto& names = gf.LegacyAnsageNames;
    std::strcpy(names.Entry[0], "null");
    std::strcpy(names.Entry[3], "Einbruch");
    // A record holds the offset of an index byte, and that byte selects the entry of the name
    // table. Offset 0 leaves the target as it is, while an index byte of 0 at a real offset does
    // fetch entry 0.
    const std::uint8_t idx[2] = {3, 0};
    const std::uint32_t at = img->AppendBlock(idx, 2);
    Attach(img->DynaFill);
    char dst[50] = "keep";
    img->FetchAnsageName(dst, 0, 0);
    EXPECT_STREQ(dst, "keep");
    img->FetchAnsageName(dst, 0, static_cast<std::uint16_t>(at));
    EXPECT_STREQ(dst, "Einbruch");
    img->FetchAnsageName(dst, 0, static_cast<std::uint16_t>(at + 1));
    EXPECT_STREQ(dst, "null");
}

// The name tables of older files go through the service object; the numbers an image's
// records carry must then find the same names as in a current file: name i is number i + 1.
TEST_F(ImageFileArea, TakenOverNameTablesAreNumberedFromOne) {
    auto& names = gf.LegacyAnsageNames;
    std::strcpy(names.Entry[0], "null");
    // Both older tables hold 256 names and differ in the width of a name, 50 or 21 bytes. Name i
    // of the table lands in entry i + 1, so the last one, 255, goes to entry 256, and entry 0
    // keeps its own text.
    std::vector<char> table50(256 * 50, '\0'), table21(256 * 21, '\0');
    std::strcpy(&table50[0], "Erste");
    std::strcpy(&table50[255 * 50], "Letzte");
    std::strcpy(&table21[1 * 21], "Zweite");
    gf.CopyAnsageNames50(table50.data());
    const std::uint8_t idx[3] = {1, 0, 255};
    const std::uint32_t at = img->AppendBlock(idx, 3);
    Attach(img->DynaFill);
    char dst[50] = {};
    img->FetchAnsageName(dst, 0, static_cast<std::uint16_t>(at));
    EXPECT_STREQ(dst, "Erste");
    img->FetchAnsageName(dst, 0, static_cast<std::uint16_t>(at + 1));
    EXPECT_STREQ(dst, "null") << "number 0 is no name of the table";
    EXPECT_STREQ(names.Entry[256], "Letzte");
    // The second table replaces the first completely: its empty name 0 clears "Erste" from entry
    // 1, and its name 1 lands in entry 2.
    gf.CopyAnsageNames21(table21.data());
    EXPECT_STREQ(names.Entry[1], "");
    EXPECT_STREQ(names.Entry[2], "Zweite");
}

TEST_F(ImageFileArea, PathSlotBaseByDeviceAndPathType) {
    // The base is 0 or 8 and depends on both values: path type 3 gives 8 on device type 2 but 0 on
    // device type 3, where path type 2 gives 8.
    struct Row {
        int devTyp, wegTyp, slot;
    } rows[] = {{0, 1, 0}, {0, 3, 8},  {2, 3, 8},  {8, 1, 0},  {1, 2, 8},  {1, 1, 0},  {3, 3, 0},
                {3, 2, 8}, {7, 2, 8},  {4, 5, 0},  {4, 2, 8},  {6, 2, 8},  {5, 5, 0},  {5, 3, 8},
                {9, 3, 0}, {10, 2, 0}, {11, 7, 0}, {11, 2, 8}, {12, 2, 8}, {13, 3, 0}, {9, 2, 0}};
    for (const Row& r : rows) {
        doc.CfgData.Geraet.DevTyp = static_cast<std::uint32_t>(r.devTyp);
        EXPECT_EQ(img->PathSlotBase(r.wegTyp), r.slot)
            << "device type " << r.devTyp << ", path type " << r.wegTyp;
    }
}

TEST_F(ImageFileArea, CodeTableAndChecksum) {
    // The letters q to x map to 1 to 8 and three more characters have codes of their own. What is
    // not in the table, such as 0 or the capital Q, gives 65, so case matters.
    const char* in = "qrstuvwxa@H";
    const std::uint8_t out[] = {1, 2, 3, 4, 5, 6, 7, 8, 84, 76, 78};
    for (int i = 0; in[i] != 0; ++i)
        EXPECT_EQ(Dyna_Speicher_Fkt::MapCodeChar(in[i]), out[i]) << in[i];
    EXPECT_EQ(Dyna_Speicher_Fkt::MapCodeChar(0), 65);
    EXPECT_EQ(Dyna_Speicher_Fkt::MapCodeChar('Q'), 65);
    // The checksum is the sum of the bytes kept to 16 bits. 300 bytes of 255 make 76500, which
    // wraps to 10964.
    const std::vector<std::uint8_t> ff(300, 0xFF);
    EXPECT_EQ(Dyna_Speicher_Fkt::CalcChecksum(ff.data(), 300), (300 * 255) % 65536);
}

TEST_F(ImageFileArea, ParallelTransmissionFlagOfTheNslDestinations) {
    EXPECT_FALSE(img->AnyZielNslFlag());
    // One flagged destination out of the whole list is enough for the answer to be true.
    doc.CfgData.ZielNsl[5].ParalleleUebertr = 1;
    EXPECT_TRUE(img->AnyZielNslFlag());
    img->SetAllZielNslFlag(false);
    EXPECT_EQ(+doc.CfgData.ZielNsl[0].ParalleleUebertr, 0u);
    img->SetAllZielNslFlag(true);
    for (const auto& z : doc.CfgData.ZielNsl)
        EXPECT_EQ(+z.ParalleleUebertr, 1u);
}

} // namespace
