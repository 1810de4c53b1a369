// The image file: its container, the refusals of the reader, which leave the open
// configuration byte for byte, and the writer's refusals.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageRoundTrip.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using FileBytes = std::vector<std::uint8_t>;

// Words are stored low byte first. Nothing checks the range here, so the caller must know that at
// + 1 lies inside the bytes.
std::uint16_t U16(const FileBytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Only the low 16 bits of the value are kept, low byte first.
void Put16(FileBytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
/// The checksum a changed image needs to pass.
void Reseal(FileBytes& b) {
    // The sum is formed with its own field at 0 and covers the first L bytes, L being the word at
    // offset 2. A test that changes L must do so before this call, and the bytes must reach at
    // least to L.
    Put16(b, 0, 0);
    Put16(b, 0, Dyna_Speicher_Fkt::CalcChecksum(b.data(), U16(b, 2)));
}

// Most tests take a valid image, damage its bytes, reseal it when the damage should get past the
// checksum, and read it while another configuration is open. The open record is then compared with
// a copy taken before the read.
class ImageFile : public imagert::ImageTest {
protected:
    std::string Lang(const char* section, const char* key) const {
        // The expected text comes straight from the language file, not from the texts the context
        // has loaded.
        return rtl::TIniFile(rtl::ToFsPath(ctx.LanguageFileName())).ReadString(section, key, "**");
    }
    FileBytes Load(const std::string& name) const {
        FileBytes b;
        rtl::ReadFileBytes(name, b);
        return b;
    }
    void Store(const std::string& name, const FileBytes& b) const {
        ASSERT_TRUE(rtl::WriteFileAtomic(name, b));
    }
    /// A valid image of a filled configuration of device type 1, and then another
    /// configuration open in the working record.
    FileBytes GoodImageWithOtherOpen(const std::function<void()>& change = {}) {
        // The change runs after the fill, which would otherwise overwrite it, and before the
        // write, so that it is in the file. The record opened afterwards has another device type
        // and other names, so anything taken over from a refused image shows up in the comparison.
        FreshRecord(1);
        imagert::FillNonDefault(*f, 1);
        if (change) change();
        const std::string name = Path("good.kfg");
        EXPECT_TRUE(WriteImage(name));
        FreshRecord(9);
        std::strcpy(f->CfgData.Kopf.CfgName, "offen");
        std::strcpy(f->CfgKunde.KndName, "offen");
        return Load(name);
    }
    int VersionOf(const std::string& name) {
        auto image = std::make_unique<Dyna_Speicher_Fkt>(doc, ctx);
        // Mode 1 asks only for the version. A refusal still shows its message and gives 0.
        return Shown(image->ReadCfgFile(name, 1));
    }
};

TEST_F(ImageFile, ContainerLengthChecksumAndVersion) {
    const FileBytes b = GoodImageWithOtherOpen();
    const std::uint16_t length = U16(b, 2);
    // The file goes two bytes beyond L; both are 0 and neither is part of the sum.
    ASSERT_GE(b.size(), length + 2u);
    FileBytes sealed = b;
    Put16(sealed, 0, 0);
    EXPECT_EQ(U16(b, 0), Dyna_Speicher_Fkt::CalcChecksum(sealed.data(), length));
    EXPECT_EQ(b[length], 0);
    EXPECT_EQ(b[length + 1], 0);
    EXPECT_EQ(U16(b, 14), 0x757);
    EXPECT_EQ(b[11], 1);
    // Type 1: ISDN at 2060, GSM at 2352, the opening words at 2608, D at 2612.
    EXPECT_EQ(U16(b, 2608), 0);
    EXPECT_EQ(U16(b, 2610), 0);
    // The word at 12 is an offset from D, so 2612 has to be added to find the text in the file.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 2612 + U16(b, 12)), "ISDN/GSM");
    EXPECT_EQ(VersionOf(Path("good.kfg")), 0x757);
}

TEST_F(ImageFile, BytesBehindTheImageDoNotCount) {
    FileBytes b = GoodImageWithOtherOpen();
    const std::uint16_t length = U16(b, 2);
    // No new checksum is needed, because the sum ends before offset L. The 50 bytes of 0x41 added
    // next fill one name slot without leaving room for a zero.
    b[length] = 0x55;
    b.resize(length + 2 + 50, 0x41); // a name table of one unterminated entry
    Store(Path("tail.kfg"), b);
    ASSERT_EQ(ReadImage(Path("tail.kfg")), 1);
    EXPECT_STREQ(f->CfgKunde.KndName, "Kunde M\xFC"
                                      "ller");
    EXPECT_EQ(std::string(gf.LegacyAnsageNames.Entry[1]), std::string(50, 'A'))
        << "a name is cut to its entry";
    EXPECT_STREQ(gf.LegacyAnsageNames.Entry[2], "") << "the table ends with the file";
}

// Each refusal shows its message and leaves the open configuration as it was, byte for byte.
TEST_F(ImageFile, RefusalsKeepTheOpenConfiguration) {
    struct Case {
        const char* what;
        std::function<void(FileBytes&)> damage;
        std::string message;
    };
    const std::string cs = Lang("Allg", "MsgCsCfgError");
    const std::string cfg = Lang("Allg", "MsgCfgError");
    const std::vector<Case> cases = {
        {"a changed byte before L", [](FileBytes& b) { b[2500] ^= 1; }, cs},
        {"a changed byte at offset 1", [](FileBytes& b) { b[1] ^= 0x80; }, cs},
        {"L beyond the file", [](FileBytes& b) { Put16(b, 2, static_cast<std::uint32_t>(b.size() + 1)); },
         cs},
        {"L short of the common block",
         [](FileBytes& b) {
             // The checksum is made valid for the 100 bytes, so the refusal comes from the length
             // itself.
             Put16(b, 2, 100);
             Reseal(b);
         },
         cs},
        {"an empty file", [](FileBytes& b) { b.clear(); }, cs},
        {"a file of zeros", [](FileBytes& b) { std::fill(b.begin(), b.end(), 0); }, cs},
        {"a text offset outside the image",
         [](FileBytes& b) {
             // Offset 14 of the common block is offset 18 of the file, as the checksum and L come
             // before the block. 0xFFF0 points far beyond the image.
             Put16(b, 4 + 14, 0xFFF0);
             Reseal(b);
         },
         cs},
        {"the customer copy outside the image",
         [](FileBytes& b) {
             // The offset counts from D at 2612, so the customer copy would start 8 bytes before
             // L, where a full customer record takes 1157.
             Put16(b, 4 + 20, U16(b, 2) - 2612 - 8);
             Reseal(b);
         },
         cs},
        {"version 0x758",
         [](FileBytes& b) {
             // One above the current 0x757. The message carries the version as text, "7.58".
             Put16(b, 14, 0x758);
             Reseal(b);
         },
         Lang("Allg", "MsgOrvlError") + "7.58"},
        {"version 0x317",
         [](FileBytes& b) {
             Put16(b, 14, 0x317);
             Reseal(b);
         },
         cfg},
        {"device type 2 with variant 0",
         [](FileBytes& b) {
             // Byte 11 is the device type and byte 16 the low byte of the variant.
             b[11] = 2;
             b[16] = 0;
             Reseal(b);
         },
         cfg},
        {"device type 18",
         [](FileBytes& b) {
             b[11] = 18;
             Reseal(b);
         },
         Lang("Allg", "MsgUnKnownTypError")},
    };
    const FileBytes good = GoodImageWithOtherOpen();
    // The copies are taken after the good image is made, because making it replaces the open
    // record. They hold for all cases, since no refusal may change the record.
    const auto data = std::make_unique<TCfgData>(f->CfgData);
    const TCfgKunde kunde = f->CfgKunde;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case damages a fresh copy, so one case's damage does not reach the next.
        FileBytes b = good;
        c.damage(b);
        Store(Path("bad.kfg"), b);
        dialogs.ExpectBox(c.message, rtl::IDOK);
        EXPECT_EQ(ReadImage(Path("bad.kfg")), 0);
        EXPECT_EQ(imagert::DiffData(*data, f->CfgData, {}), "");
        EXPECT_EQ(imagert::DiffKunde(kunde, f->CfgKunde, {}), "");
    }
    dialogs.ExpectBox(Lang("Allg", "MsgNoFile"), rtl::IDOK);
    EXPECT_EQ(ReadImage(Path("missing.kfg")), 0);
}

TEST_F(ImageFile, RefusalsOfTheContent) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string message;
    };
    // These images are intact, with a right checksum and the current version; what is refused is a
    // value in the customer record. The reader therefore has to decode that record before it can
    // refuse, and still leave the open one alone.
    const std::vector<Case> cases = {
        {"device kind 5", [this] { f->CfgKunde.DevKind = 5; }, "(KAQ)"},
        {"device kind 7", [this] { f->CfgKunde.DevKind = 7; }, "(JQL4)"},
        {"a special-function configuration", [this] { f->CfgKunde.SoFunktion = 1; },
         Lang("Allg", "MsgCfgSoFktError") + " --> " + Lang("CFGTyp", "CFGTyp1")},
        {"an alarm-box configuration", [this] { f->CfgKunde.SoFunktion = 8; },
         Lang("Allg", "MsgCfgSoFktError") + " " + Lang("CFGTyp", "CFGTyp4")},
        {"a customer name with a path", [this] { std::strcpy(f->CfgKunde.KndName, "..\\..\\autostart"); },
         Lang("Allg", "MsgCfgBadName")},
        {"a customer name with a slash", [this] { std::strcpy(f->CfgKunde.KndName, "a/b"); },
         Lang("Allg", "MsgCfgBadName")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileBytes b = GoodImageWithOtherOpen(c.change);
        Store(Path("bad.kfg"), b);
        // The copies are taken inside the loop because each case builds its image anew and reopens
        // the other configuration.
        const auto data = std::make_unique<TCfgData>(f->CfgData);
        const TCfgKunde kunde = f->CfgKunde;
        dialogs.ExpectBox(c.message, rtl::IDOK);
        EXPECT_EQ(ReadImage(Path("bad.kfg")), 0);
        EXPECT_EQ(imagert::DiffData(*data, f->CfgData, {}), "");
        EXPECT_EQ(imagert::DiffKunde(kunde, f->CfgKunde, {}), "");
    }
}

TEST_F(ImageFile, HardwareCheckIsSkippedWithNoCheck) {
    const FileBytes b = GoodImageWithOtherOpen([this] { f->CfgKunde.DevKind = 5; });
    Store(Path("kaq.kfg"), b);
    // Device kind 5 is refused in the test above; with NoCheck set the same kind opens and is
    // taken over.
    ctx.NoCheck = 1;
    EXPECT_EQ(ReadImage(Path("kaq.kfg")), 1);
    EXPECT_EQ(+f->CfgKunde.DevKind, 5u);
}

// The reader and the writer tell their caller why they refused and show nothing themselves
// (an unexpected box would fail the test); the previous configuration stays.
TEST_F(ImageFile, RefusalsComeBackAsResultsWithTheirMessageKey) {
    FileBytes b = GoodImageWithOtherOpen();
    Put16(b, 14, 0x758);
    Reseal(b);
    Store(Path("new.kfg"), b);
    const auto data = std::make_unique<TCfgData>(f->CfgData);
    Dyna_Speicher_Fkt img(doc, ctx);
    // The call goes to the image object directly and its result is not passed to Shown, so no box
    // is announced to the dialogs. Mode 0 is the full read.
    const TImageResult newer = img.ReadCfgFile(Path("new.kfg"), 0);
    EXPECT_EQ(newer.Code, TImageCode::TooNew);
    EXPECT_EQ(newer.Value, 0);
    EXPECT_EQ(newer.MsgKey, "MsgOrvlError");
    EXPECT_EQ(newer.Args, std::vector<std::string>{"7.58"});
    EXPECT_EQ(ImageMessageText(ctx, newer), Lang("Allg", "MsgOrvlError") + "7.58");
    EXPECT_EQ(imagert::DiffData(*data, f->CfgData, {}), "");
    const TImageResult missing = img.ReadCfgFile(Path("missing.kfg"), 1);
    EXPECT_EQ(missing.Code, TImageCode::NoFile);
    EXPECT_EQ(missing.MsgKey, "MsgNoFile");
    // The folder "plain" does not exist in this test, so the file cannot be created.
    const TImageResult written = img.WriteCfgFile(Path("plain") + "/x.kfg");
    EXPECT_FALSE(written.Ok());
    EXPECT_EQ(written.MsgKey, "MsgNoFile");
}

TEST_F(ImageFile, NewerVersionIsOnlyLoggedInReadMode) {
    FileBytes b = GoodImageWithOtherOpen();
    Put16(b, 14, 0x758);
    Reseal(b);
    Store(Path("new.kfg"), b);
    // The image is still refused with 0; read mode only takes away the box.
    ctx.ReadModus = 1;
    EXPECT_EQ(ReadImage(Path("new.kfg")), 0) << "no box is expected";
}

TEST_F(ImageFile, VersionOnlyReadChecksTheImageFirst) {
    FileBytes b = GoodImageWithOtherOpen();
    Put16(b, 14, 0x680);
    Reseal(b);
    Store(Path("old.kfg"), b);
    EXPECT_EQ(VersionOf(Path("old.kfg")), 0x680);
    // The byte is changed without resealing, so even a read for the version alone must notice the
    // wrong sum and give 0 instead of 0x680.
    b[3000] ^= 4;
    Store(Path("old.kfg"), b);
    dialogs.ExpectBox(Lang("Allg", "MsgCsCfgError"), rtl::IDOK);
    EXPECT_EQ(VersionOf(Path("old.kfg")), 0);
}

TEST_F(ImageFile, ImageThatDoesNotFitIsNotWritten) {
    const std::string name = Path("big.kfg");
    const FileBytes before = {1, 2, 3};
    Store(name, before);
    Dyna_Speicher_Fkt img(doc, ctx);
    // The area is filled by hand: the first text ends at 30005, and the second no longer fits and
    // sets Overflow. The writer must refuse on that mark before it touches the file, whose three
    // old bytes have to remain.
    img.Clear();
    img.DynaFill = 1;
    const std::string text(30000, 'x');
    img.AppendString(text);
    img.AppendString(text);
    ASSERT_TRUE(img.Overflow);
    dialogs.ExpectBox(Lang("Allg", "MsgCfgTooLarge"), rtl::IDOK);
    EXPECT_FALSE(Shown(img.WriteCfgFile(name)));
    EXPECT_EQ(Load(name), before);
}

TEST_F(ImageFile, AKindTheReaderRefusesInCurrentFilesIsNotWritten) {
    // Kind 4 opens only from files up to 0x550; a save writes the current version.
    FreshRecord(1);
    imagert::FillNonDefault(*f, 1);
    f->CfgKunde.SoFunktion = 4;
    const std::string name = Path("kind4.kfg");
    const FileBytes before = {7, 7};
    Store(name, before);
    // A successful write sets the version and the length in the working record. Comparing both
    // records byte for byte afterwards shows that the refusal comes before any of that.
    auto record = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(f->CfgData, f->CfgKunde, *record);
    dialogs.ExpectBox(Lang("Allg", "MsgCfgTypNotSaved"), rtl::IDOK);
    EXPECT_FALSE(WriteImage(name));
    EXPECT_EQ(Load(name), before);
    // Konfig.bin is the file an empty name writes to; a refused save must not create it either.
    EXPECT_FALSE(rtl::FileExists(UserFile("Konfig.bin")));
    EXPECT_EQ(std::memcmp(&record->Data, &f->CfgData, sizeof f->CfgData), 0);
    EXPECT_EQ(std::memcmp(&record->Kunde, &f->CfgKunde, sizeof f->CfgKunde), 0);

    // Every other kind the reader takes in a current file is written.
    for (std::uint32_t kind : {0u, 2u, 3u}) {
        f->CfgKunde.SoFunktion = kind;
        EXPECT_TRUE(WriteImage(name)) << kind;
    }
}

TEST_F(ImageFile, FailedWriteIsReported) {
    FreshRecord(0);
    // "plain" is stored as a file, so no path below it can be created.
    Store(Path("plain"), {1});
    dialogs.ExpectBox(Lang("Allg", "MsgNoFile"), rtl::IDOK);
    EXPECT_FALSE(WriteImage(Path("plain") + "/x.kfg")) << "a folder that is a file";
}

TEST_F(ImageFile, NameTableOnlyBehindCustomerImages) {
    FreshRecord(3);
    // An empty name writes the device image to Konfig.bin in the user folder. It ends two bytes
    // after L, with no name table behind it.
    ASSERT_TRUE(WriteImage(""));
    const FileBytes dev = Load(UserFile("Konfig.bin"));
    ASSERT_GE(dev.size(), 4u);
    EXPECT_EQ(dev.size(), U16(dev, 2) + 2u);

    // The table: the directory's names up to the first empty one, then one empty entry.
    auto& dir = gf.AnsageDir;
    // The third entry stays empty, so the table ends there and the fourth name is not written: two
    // names and one empty entry of 50 bytes each make the 150 bytes expected below.
    std::memset(&dir, 0, sizeof dir);
    std::strcpy(dir.Entry[0].Name, "Einbruch");
    std::strcpy(dir.Entry[1].Name, "Feuer");
    std::strcpy(dir.Entry[3].Name, "hinter der Luecke");
    Dyna_Speicher_Fkt img(doc, ctx);
    img.BuildCommon();
    const FileBytes cust = img.AssembleImage(true);
    const std::size_t table = U16(cust, 2) + 2u;
    ASSERT_EQ(cust.size(), table + 150u);
    EXPECT_STREQ(reinterpret_cast<const char*>(cust.data()) + table, "Einbruch");
    EXPECT_STREQ(reinterpret_cast<const char*>(cust.data()) + table + 50, "Feuer");
    EXPECT_EQ(cust[table + 100], 0);
    std::memset(&dir, 0, sizeof dir);
    // With an empty directory even the closing empty entry is left out, so the size is L + 2 as in
    // the device image.
    EXPECT_EQ(img.AssembleImage(true).size(), table) << "no names, no table";

    // Reading copies the table: the file's first name is announcement number 1.
    rtl::WriteFileAtomic(Path("names.kfg"), cust);
    // The directory is empty by now, so the names found after reading can only come from the table
    // in the file.
    ASSERT_EQ(ReadImage(Path("names.kfg")), 1);
    EXPECT_STREQ(gf.LegacyAnsageNames.Entry[1], "Einbruch");
    EXPECT_STREQ(gf.LegacyAnsageNames.Entry[2], "Feuer");
    EXPECT_STREQ(gf.LegacyAnsageNames.Entry[3], "");
}

} // namespace
