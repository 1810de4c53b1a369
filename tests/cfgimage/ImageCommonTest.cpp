// The common block: the fields whose stored form is not the record's value.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageRoundTrip.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using FileBytes = std::vector<std::uint8_t>;

// Each test writes the working record to c.kfg, looks at the stored bytes, and reads the file back
// to see which values return changed.
class ImageCommon : public imagert::ImageTest {
protected:
    /// Writes the open configuration; the common block of the file.
    FileBytes WriteCommon() {
        // An index into the returned bytes is the file offset less 4: c[10] is the version word at
        // file offset 14. The resize pads a short or unwritten file to 2060 bytes, so the slice
        // from 4 to 2060 stays in bounds and a failed write shows as wrong values.
        const std::string name = Path("c.kfg");
        EXPECT_TRUE(WriteImage(name));
        FileBytes b;
        rtl::ReadFileBytes(name, b);
        b.resize(std::max<std::size_t>(b.size(), 2060));
        return FileBytes(b.begin() + 4, b.begin() + 2060);
    }
    // WriteCommon has to run first, because this reads the same c.kfg. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    void ReadBack() { ASSERT_EQ(ReadImage(Path("c.kfg")), 1); }
    static std::uint16_t U16(const FileBytes& c, std::size_t at) {
        return static_cast<std::uint16_t>(c[at] | (c[at + 1] << 8));
    }
};

TEST_F(ImageCommon, HeaderFields) {
    FreshRecord(5);
    f->CfgKunde.DevKind = 6;
    f->CfgData.Geraet.DevSubTyp = 0x102;
    // Writing puts the current version into the working record too: 0 becomes 0x757, which is
    // 1879.
    f->CfgData.Kopf.Version = 0;
    const FileBytes c = WriteCommon();
    std::uint32_t magic;
    std::memcpy(&magic, c.data(), 4);
    EXPECT_EQ(magic, 0x2311054Cu);
    EXPECT_EQ(c[4], 7);
    EXPECT_EQ(c[5], 4);
    EXPECT_EQ(c[6], 185);
    EXPECT_EQ(c[7], 5);
    EXPECT_EQ(U16(c, 10), 0x757);
    EXPECT_EQ(c[12], 2) << "the variant's low byte";
    EXPECT_EQ(+f->CfgData.Kopf.Version, 1879u);
    EXPECT_EQ(+f->CfgKunde.Length, 1157u);
    ReadBack();
    // Only the low byte of the variant is stored, so 0x102 comes back as 2.
    EXPECT_EQ(+f->CfgData.Geraet.DevSubTyp, 2u);
    EXPECT_EQ(+f->CfgData.Kopf.Version, 0x757u);
    const char* time = reinterpret_cast<const char*>(&f->CfgData.Kopf) + 1261;
    EXPECT_EQ(std::strlen(time), 19u) << "the creation time of the image: " << time;
}

TEST_F(ImageCommon, PasswordRecords) {
    FreshRecord(1);
    TCfgPasswort& p0 = f->CfgData.Passwort[0];
    std::strcpy(p0.Pwd, "geheim");
    p0.Sp[1] = 1;  // right 2: two bits
    p0.Sp[3] = 1;  // right 4: bit 10
    p0.Sp[10] = 1; // right 11: bit 15 with an interface of function 8
    f->CfgData.SchnittstPort[6].Funktion = 8;
    const FileBytes c = WriteCommon();
    std::uint32_t rights;
    std::memcpy(&rights, c.data() + 792, 4);
    // One right can take several bits: Sp[1] gives 2 + 4, Sp[3] gives 0x400 and Sp[10] gives
    // 0x8000, so the word is 0x8406.
    EXPECT_EQ(rights, (1u << 1) | (1u << 2) | (1u << 10) | (1u << 15));
    EXPECT_EQ(U16(c, 796), 0) << "record 0 carries no text";
    ReadBack();
    char expected[21] = {};
    rtl::ToRecordText(
        expected,
        rtl::TIniFile(rtl::ToFsPath(ctx.LanguageFileName())).ReadString("Passwort", "PwdOhne", "**"));
    // "geheim" does not come back: the reader fills record 0 with the language file's text for no
    // password, held scrambled as the record keeps its passwords.
    EXPECT_EQ(std::string(p0.Pwd), Global_Fkt::ScrambleText(expected));
}

TEST_F(ImageCommon, ValuesWithAStoredFormOfTheirOwn) {
    FreshRecord(4);
    TCfgData& d = f->CfgData;
    f->CfgKunde.DevKind = 3;
    f->CfgKunde.UseSms = f->CfgKunde.UseEMail = 0;
    d.PortAllg.PQuittRuhe = 1;
    // 1024 is bit 10, the first bit above the ten that are stored, so the low ten bits are all 0
    // and the value reads back as 0.
    d.PortAllg.PQuittSchaltz = 1024;
    d.PortAllg.ZeitBisStoe = 0;
    d.SchnittstAllg.S1GerSeparat = 5;
    const FileBytes c = WriteCommon();
    EXPECT_EQ(c[749] & 0x80, 0) << "bit 7 of 749 is 0 for device kind 3";
    EXPECT_EQ(c[977] & 1, 0);
    EXPECT_EQ(U16(c, 920), 0) << "no message-format record without SMS and e-mail";
    ReadBack();
    EXPECT_EQ(+d.PortAllg.PQuittRuhe, 0u);
    EXPECT_EQ(+d.PortAllg.PQuittSchaltz, 0u) << "only ten bits are carried";
    EXPECT_EQ(+d.PortAllg.ZeitBisStoe, 240u) << "a stored 0 reads as 240";
    EXPECT_EQ(+d.SchnittstAllg.S1GerSeparat, 1u) << "only whether the word is 0 is carried";
}

} // namespace

namespace {

// Every write recomputes the NSL protocol flag (bit value 2 of the line-blocking word) from the
// NSL destinations, in the working record and in the image's copy; the dialog's bits stay.
TEST_F(ImageCommon, NslProtocolFlagFollowsTheDestinations) {
    // Types 2 and 3 set bit value 2, types 1 and 4 clear it. With type 3 the word 9 becomes 11;
    // with type 1 the word 6 becomes 4.
    struct Case {
        std::uint32_t typ, before, after;
    } cases[] = {{2, 0, 2}, {3, 1 + 8, 1 + 2 + 8}, {1, 2 + 4, 4}, {4, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("protocol " + std::to_string(c.typ) + ", word " + std::to_string(c.before));
        FreshRecord(3);
        // The type under test sits in the eighth destination and the first holds type 1, so
        // looking at the first destination alone would miss it.
        f->CfgData.ZielNsl[7].Typ = c.typ;
        f->CfgData.ZielNsl[0].Typ = 1;
        f->CfgKunde.OptLiBlocken = c.before;
        WriteCommon();
        EXPECT_EQ(+f->CfgKunde.OptLiBlocken, c.after);
        // 0x55 is the result of no case, so a match after reading can only come from the file.
        f->CfgKunde.OptLiBlocken = 0x55;
        ReadBack();
        EXPECT_EQ(+f->CfgKunde.OptLiBlocken, c.after) << "the image's copy";
    }
}

} // namespace
