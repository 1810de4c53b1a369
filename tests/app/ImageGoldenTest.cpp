// The written configuration image against the hand-made model of ImageGoldenExpected: a fresh
// configuration of every device type is created through the new-customer dialog, as a user
// creates it, written as a customer file and as "Konfig.bin", and both files are compared
// byte by byte with the container, header, block places and placing rules of the model. The
// refusal table damages a good file one field at a time and checks that the reader names the
// fault and leaves the open configuration as it was.
#include "ImageGoldenExpected.h"
#include "app/AppFixture.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using imagegold::Expect;

// Items of CBoxType in list order give the device types 0, 1, 2, 8, 9, 3, 7, 6, 4, 5, 10, 11, 12.
constexpr int kTypeItem[13] = {0, 1, 2, 5, 8, 9, 7, 6, 3, 4, 10, 11, 12};

const char* const kGoldenAnsageKeys[16] = {
    "AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",  "AnsIDX_EvtAck", "AnsIDX_Code",
    "AnsIDX_CR",      "AnsIDX_Back",  "AnsIDX_Error",   "AnsIDX_Open",   "AnsIDX_Close",  "AnsIDX_FS_Schalt",
    "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};

std::string CText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += "\n  " + l;
    return s;
}

// The first differing bytes of two record blocks, as "area +offset" lines.
std::string Diff(const char* area, const void* a, const void* b, std::size_t n, std::size_t skipFrom = 0,
                 std::size_t skipTo = 0) {
    const auto* x = static_cast<const std::uint8_t*>(a);
    const auto* y = static_cast<const std::uint8_t*>(b);
    std::ostringstream out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= skipFrom && i < skipTo) continue;
        if (x[i] == y[i]) continue;
        if (count++ < 10)
            out << "\n  " << area << " +" << i << ": before " << int(x[i]) << ", after " << int(y[i]);
    }
    if (count > 10) out << "\n  ... " << (count - 10) << " more";
    return out.str();
}

class ImageGolden : public apptest::AppTest {
protected:
    TMainForm& StartReady() {
        TMainForm& f = Start();
        f.Show();
        rtl::TIniFile ini(rtl::ToFsPath(f.SettingsFileName()));
        // every announcement language: a load may switch to the program's language
        for (const char* prefix : {"G_", "F_", "E_", "I_"})
            for (int i = 0; i < 16; ++i)
                ini.WriteString(std::string(prefix) + "Ansagen", kGoldenAnsageKeys[i],
                                std::string(prefix) + "Std" + std::to_string(i + 1));
        f.Ctx().IsBgAuswahl = 1;
        return f;
    }
    std::string Lang(const char* section, const char* key) {
        const rtl::TIniFile lang(rtl::ToFsPath(form->LanguageFileName()));
        return lang.ReadString(section, key, "**");
    }
    /// A fresh configuration of device type t, created through the dialog with OK.
    void CreateFresh(int t, int boardItem = -1) {
        if (t == 11 || t == 12) dialogs.ExpectBox(Lang("FormKndNeu", "MsgUMTSoverZOQ"), rtl::IDNO);
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
        dlg->CBoxType->UserSelect(kTypeItem[t]);
        if (boardItem >= 0) dlg->CBoxBg->UserSelect(boardItem);
        dlg->ButtonKndOK->UserClick();
        loop.RunUntilIdle();
    }
    Expect ExpectFromRecord() const {
        const TMainForm& f = *form;
        Expect e;
        e.devTyp = static_cast<int>(f.Doc().CfgData.Geraet.DevTyp);
        e.subTyp = f.Doc().CfgData.Geraet.DevSubTyp;
        e.devKind = f.Doc().CfgKunde.DevKind;
        TCfgKunde k = f.Doc().CfgKunde;
        k.Length = 1157;
        const auto* p = reinterpret_cast<const std::uint8_t*>(&k);
        e.kunde.assign(p, p + sizeof k);
        e.cfgName = CText(f.Doc().CfgData.Kopf.CfgName, sizeof f.Doc().CfgData.Kopf.CfgName);
        e.userName = CText(f.Doc().CfgData.Kopf.UserName, sizeof f.Doc().CfgData.Kopf.UserName);
        for (int n = 0; n < 10; ++n) {
            e.pwd[n] = CText(f.Doc().CfgData.Passwort[n].Pwd, sizeof f.Doc().CfgData.Passwort[n].Pwd);
            e.pwdValid[n] = f.Doc().CfgData.Passwort[n].Valid;
        }
        return e;
    }
    std::string Write(const std::string& name, bool& ok) {
        ok = ShowImageResult(form->Ctx(),
                             Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, name)) != 0;
        std::string bytes;
        rtl::ReadFileBytes(name.empty() ? UserFile("Konfig.bin") : rtl::ToFsPath(name), bytes);
        return bytes;
    }
};

class ImageGoldenPerType : public ImageGolden, public ::testing::WithParamInterface<int> {};

// One fresh configuration per device type: customer file, "Konfig.bin" by empty name and by
// its full name; only the record words the writer is meant to set may change.
TEST_P(ImageGoldenPerType, FreshConfigurationGivesTheModelImage) {
    const int t = GetParam();
    TMainForm& f = StartReady();
    ASSERT_FALSE(f.Exited);
    CreateFresh(t);
    ASSERT_EQ(std::uint32_t{f.Doc().CfgData.Geraet.DevTyp}, static_cast<std::uint32_t>(t))
        << "the dialog did not create the type";

    const Expect e = ExpectFromRecord();
    const auto dataBefore = std::make_unique<TCfgData>(f.Doc().CfgData);
    const TCfgKunde kundeBefore = f.Doc().CfgKunde;

    bool ok = false;
    const std::string customer = Write(tmp / "Kunde.kfg", ok);
    ASSERT_TRUE(ok) << "WriteCfgImage refused a fresh configuration of type " << t;
    const auto cust = imagegold::CheckImage(customer, e);
    EXPECT_TRUE(cust.empty()) << "type " << t << ", customer file:" << Join(cust);

    const std::string device = Write("", ok);
    ASSERT_TRUE(ok);
    const auto dev = imagegold::CheckImage(device, e);
    EXPECT_TRUE(dev.empty()) << "type " << t << ", Konfig.bin by empty name:" << Join(dev);

    const std::string full = Write(f.Ctx().UserPath + "Konfig.bin", ok);
    ASSERT_TRUE(ok);
    const auto fl = imagegold::CheckImage(full, e);
    EXPECT_TRUE(fl.empty()) << "type " << t << ", Konfig.bin by full name:" << Join(fl);

    // The writer records the format version it wrote; nothing else of what the user sees moves.
    EXPECT_EQ(std::uint32_t{f.Doc().CfgData.Kopf.Version}, 1879u);
    EXPECT_EQ(Diff("CfgData", dataBefore.get(), &f.Doc().CfgData, sizeof(TCfgData), 8, 12), "")
        << "writing changed the working record";
    EXPECT_EQ(Diff("CfgKunde", &kundeBefore, &f.Doc().CfgKunde, sizeof(TCfgKunde), 0, 4), "")
        << "writing changed the customer block";
}

INSTANTIATE_TEST_SUITE_P(DeviceTypes, ImageGoldenPerType, ::testing::Range(0, 13),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Type" + std::to_string(p.param);
                         });

// Every row of the device-kind table reaches header byte 10 (and the customer copy), on the
// second board of the list as well as on the preselected one.
TEST_F(ImageGolden, DeviceKindCodes) {
    TMainForm& f = StartReady();
    ASSERT_FALSE(f.Exited);
    CreateFresh(3, 1); // second board
    EXPECT_EQ(std::uint32_t{f.Doc().CfgKunde.DevKind}, 2u);
    for (std::uint32_t kind = 0; kind < 8; ++kind) {
        f.Doc().CfgKunde.DevKind = kind;
        const Expect e = ExpectFromRecord();
        bool ok = false;
        const std::string file = Write(tmp / ("kind" + std::to_string(kind) + ".kfg"), ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(imagegold::U8(file, 10), static_cast<std::uint32_t>(imagegold::DeviceKindCode(kind)))
            << "file offset 10 (device-kind code) for DevKind " << kind;
        const auto m = imagegold::CheckImage(file, e);
        EXPECT_TRUE(m.empty()) << "DevKind " << kind << ":" << Join(m);
    }
}

// A 16-byte PCM recording with a WAV header, enough for a converter and a measurement.
std::string SmallWav() {
    std::string w = "RIFF";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        w += static_cast<char>(v & 0xFF);
        w += static_cast<char>(v >> 8);
    };
    u32(36 + 16);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(16);
    w += std::string(16, '\x10');
    return w;
}

// One announcement in use: the customer file carries the name table (the name, then one empty
// entry) and the row its number; "Konfig.bin" by either name never carries the table; another
// spelling of the same path does.
TEST_F(ImageGolden, NameTableOnlyForCustomerFiles) {
    TMainForm& f = StartReady();
    ASSERT_FALSE(f.Exited);
    CreateFresh(0);
    const std::string folder =
        rtl::ToFsPath(f.Ctx().AnsagePath.empty() ? f.Ctx().UserPath + "Ansagen/" : f.Ctx().AnsagePath);
    rtl::ForceDirectories(folder);
    const std::string wav = SmallWav();
    rtl::WriteFileAtomic(folder + "/Hallo.wav", wav);
    rtl::WriteFileAtomic(folder + "/Hallo.pcm", wav.substr(44));
    auto& row = f.Doc().CfgData.WegISDN.Fernzugang[0];
    row.Mode = 2;
    std::memset(row.Ansage, 0, sizeof row.Ansage);
    std::strcpy(row.Ansage, "Hallo");

    Expect e = ExpectFromRecord();
    bool ok = false;
    const std::string device = Write("", ok);
    ASSERT_TRUE(ok) << "WriteCfgImage failed with one announcement in use";
    const auto dev = imagegold::CheckImage(device, e);
    EXPECT_TRUE(dev.empty()) << "Konfig.bin by empty name:" << Join(dev);
    const std::string full = Write(f.Ctx().UserPath + "Konfig.bin", ok);
    const auto fl = imagegold::CheckImage(full, e);
    EXPECT_TRUE(fl.empty()) << "Konfig.bin by full name:" << Join(fl);

    e.nameTableWanted = true;
    e.ansageNames = {"Hallo"};
    const std::string customer = Write(tmp / "Kunde.kfg", ok);
    ASSERT_TRUE(ok);
    const auto cust = imagegold::CheckImage(customer, e);
    EXPECT_TRUE(cust.empty()) << "customer file:" << Join(cust);
    const std::size_t row0 = 2060 + 52;
    EXPECT_EQ(imagegold::U8(customer, row0 + 4), 2u) << "file offset " << row0 + 4 << " (ISDN row 0 mode)";
    EXPECT_EQ(imagegold::U8(customer, row0 + 6), 1u)
        << "file offset " << row0 + 6 << " (ISDN row 0 announcement)";

    const std::string other = Write(f.Ctx().UserPath + "./Konfig.bin", ok);
    const auto ot = imagegold::CheckImage(other, e);
    EXPECT_TRUE(ot.empty()) << "Konfig.bin spelled with ./ (not the user-folder name):" << Join(ot);
}

// The model is not blind: each damaged field of a good image is reported by its name.
TEST_F(ImageGolden, ModelNamesEachDamagedField) {
    TMainForm& f = StartReady();
    ASSERT_FALSE(f.Exited);
    CreateFresh(4); // PSTN 2060, GSM 2436, D 2696
    const Expect e = ExpectFromRecord();
    bool ok = false;
    const std::string good = Write(tmp / "good.kfg", ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(imagegold::CheckImage(good, e).empty());
    const std::size_t d = 2696, len = imagegold::U16(good, 2);
    auto add16 = [](std::string& b, std::size_t at, int by) {
        imagegold::PutU16(b, at, static_cast<std::uint16_t>(imagegold::U16(b, at) + by));
    };
    const struct {
        const char* field;
        std::function<void(std::string&)> damage;
    } rows[] = {
        {"(checksum)", [](std::string& b) { b[0] ^= 1; }},
        {"(magic)", [](std::string& b) { b[4] ^= 1; }},
        {"(header byte 7)", [](std::string& b) { b[8] = 6; }},
        {"(header byte 4)", [](std::string& b) { b[9] = 5; }},
        {"(device-kind code", [](std::string& b) { b[10] = 0; }},
        {"(device type)", [](std::string& b) { b[11] = 5; }},
        {"(format version)", [](std::string& b) { b[14] = 0x58; }},
        {"(device variant)", [](std::string& b) { b[16] = 1; }},
        {"(first opening word)", [&](std::string& b) { b[d - 4] = 1; }},
        {"(first zero byte behind L)", [&](std::string& b) { b[len] = 1; }},
        {"(end of file)", [](std::string& b) { b += '\0'; }},
        {"(CfgKunde copy +140)", [&](std::string& b) { b[d + 4 + 140] ^= 1; }},
        {"(path-combination text)", [&](std::string& b) { add16(b, 12, 4); }},
        {"(OffsSysPara)", [&](std::string& b) { add16(b, 916, 1); }},
        {"(OffsMsgFormat with SMS and e-mail off)", [](std::string& b) { imagegold::PutU16(b, 924, 8); }},
        {"(password record 0 text offset)", [](std::string& b) { imagegold::PutU16(b, 800, 4); }},
        {"(PSTN block row 0 slot number)", [](std::string& b) { b[2060 + 40 + 4] = 0; }},
        {"(GSM block +0 fixed 2)", [](std::string& b) { b[2436] = 3; }},
        {"(GSM block gap 224-255", [](std::string& b) { b[2436 + 230] = 1; }},
    };
    for (const auto& r : rows) {
        std::string bytes = good;
        r.damage(bytes);
        if (std::strcmp(r.field, "(checksum)") != 0) imagegold::Reseal(bytes);
        const std::string report = Join(imagegold::CheckImage(bytes, e));
        EXPECT_NE(report.find(r.field), std::string::npos) << r.field << " not reported; report:" << report;
    }
}

// ---- Refusals of the reader --------------------------------------------------------------

struct Refusal {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* key;    // message key of section "Allg", null: the file loads
    const char* extra;  // a further part the message must contain
    bool reseal = true; // store a fitting checksum after the damage
};

std::size_t LenOf(const std::string& f) {
    return imagegold::U16(f, 2);
}
void SetKind(std::string& f, std::uint8_t kind) {
    const std::size_t copy = imagegold::kLayouts[2].d + imagegold::U16(f, 24);
    f[copy + 104] = static_cast<char>(kind); // CfgKunde.DevKind inside the copy
}

TEST_F(ImageGolden, RefusalsKeepTheOpenConfiguration) {
    TMainForm& f = StartReady();
    ASSERT_FALSE(f.Exited);
    CreateFresh(2); // ISDN/IP, variant 2
    ASSERT_EQ(std::uint32_t{f.Doc().CfgData.Geraet.DevSubTyp}, 2u);
    bool ok = false;
    const std::string good = Write(tmp / "good.kfg", ok);
    ASSERT_TRUE(ok);
    ASSERT_GT(good.size(), imagegold::kLayouts[2].d + 4 + 1157);
    {
        auto img = std::make_unique<Dyna_Speicher_Fkt>(form->Doc(), form->Ctx());
        EXPECT_EQ(ShowImageResult(form->Ctx(), img->ReadCfgFile(tmp / "good.kfg", 1)), 0x757)
            << "version-only read of a good file";
    }

    // The open configuration the refused files must leave alone: another device type.
    CreateFresh(6);
    ASSERT_EQ(std::uint32_t{f.Doc().CfgData.Geraet.DevTyp}, 6u);
    const auto dataBefore = std::make_unique<TCfgData>(f.Doc().CfgData);
    const TCfgKunde kundeBefore = f.Doc().CfgKunde;

    for (const char* key :
         {"MsgCsCfgError", "MsgCfgError", "MsgOrvlError", "MsgCfgBgError", "MsgCfgBgJQWError"})
        EXPECT_NE(Lang("Allg", key), "**") << "language file lacks [Allg] " << key;

    const Refusal rows[] = {
        {"ChangedByteInCommonBlock", [](std::string& b) { b[9] ^= 0x01; }, "MsgCsCfgError", nullptr, false},
        {"ChangedLastByteBeforeL", [](std::string& b) { b[LenOf(b) - 1] ^= 0x80; }, "MsgCsCfgError", nullptr,
         false},
        {"ChangedChecksumField", [](std::string& b) { b[0] ^= 0x01; }, "MsgCsCfgError", nullptr, false},
        {"ChangedByteBehindLLoads", [](std::string& b) { b[LenOf(b)] = 0x55; }, nullptr, nullptr, false},
        {"Version0x758", [](std::string& b) { imagegold::PutU16(b, 14, 0x758); }, "MsgOrvlError", "7.58"},
        {"Version0x800", [](std::string& b) { imagegold::PutU16(b, 14, 0x800); }, "MsgOrvlError", "8.00"},
        {"Version0x757Loads", [](std::string&) {}, nullptr, nullptr},
        {"Version0x317", [](std::string& b) { imagegold::PutU16(b, 14, 0x317); }, "MsgCfgError", nullptr},
        {"Version0x318Loads", [](std::string& b) { imagegold::PutU16(b, 14, 0x318); }, nullptr, nullptr},
        {"Version0x69ALoads", [](std::string& b) { imagegold::PutU16(b, 14, 0x69A); }, nullptr, nullptr},
        {"Type2Variant0", [](std::string& b) { b[16] = 0; }, "MsgCfgError", nullptr},
        {"Type2Variant1Loads", [](std::string& b) { b[16] = 1; }, nullptr, nullptr},
        {"DeviceKind5", [](std::string& b) { SetKind(b, 5); }, "MsgCfgBgError", "(KAQ)"},
        {"DeviceKind7", [](std::string& b) { SetKind(b, 7); }, "MsgCfgBgError", "(JQL4)"},
        {"DeviceType18", [](std::string& b) { b[11] = 18; }, "MsgUnKnownTypError", nullptr},
    };
    for (const Refusal& r : rows) {
        SCOPED_TRACE(r.name);
        std::string bytes = good;
        r.damage(bytes);
        if (r.reseal) imagegold::Reseal(bytes);
        const std::string path = tmp / (std::string(r.name) + ".kfg");
        rtl::WriteFileAtomic(path, bytes);
        record::TakeSnapshot(f.Doc().CfgData, f.Doc().CfgKunde,
                             f.Doc().CfgSnapshot); // as opening a file does

        std::string want;
        if (r.key) {
            want = Lang("Allg", r.key);
            if (std::strcmp(r.key, "MsgCfgBgError") == 0) {
                // "%1" the hardware name, "%2" the second text " "
                const std::size_t p1 = want.find("%1");
                if (p1 != std::string::npos) want.replace(p1, 2, r.extra);
                const std::size_t p2 = want.find("%2");
                if (p2 != std::string::npos) want.replace(p2, 2, " ");
            }
            dialogs.ExpectBox(want, rtl::IDOK);
        }
        const std::size_t shownBefore = dialogs.Shown().size();
        int result = -1;
        {
            auto img = std::make_unique<Dyna_Speicher_Fkt>(form->Doc(), form->Ctx());
            result = ShowImageResult(form->Ctx(), img->ReadCfgFile(path, 0));
        }
        loop.RunUntilIdle();
        EXPECT_TRUE(dialogs.AllUsed()) << "the message \"" << want << "\" was not shown";
        if (r.key) {
            EXPECT_EQ(result, 0) << "the reader accepted the file";
            if (r.extra && dialogs.Shown().size() > shownBefore) {
                EXPECT_NE(dialogs.Shown()[shownBefore].text.find(r.extra), std::string::npos)
                    << "message \"" << dialogs.Shown()[shownBefore].text << "\" lacks " << r.extra;
            }
            EXPECT_EQ(Diff("CfgData", dataBefore.get(), &f.Doc().CfgData, sizeof(TCfgData)), "")
                << "the refused file changed the open configuration";
            EXPECT_EQ(Diff("CfgKunde", &kundeBefore, &f.Doc().CfgKunde, sizeof(TCfgKunde)), "")
                << "the refused file changed the open customer block";
        } else {
            EXPECT_EQ(result, 1) << "the reader refused a file it must load";
            EXPECT_EQ(dialogs.Shown().size(), shownBefore) << "a load showed a message";
        }
        f.Doc().CfgData = *dataBefore; // the next row starts from the same open configuration
        f.Doc().CfgKunde = kundeBefore;
    }
}

// The model itself: block places follow from the sizes and the fixed order, D from the last
// block, and the checksum leaves its own field out.
TEST(ImageGoldenModel, LayoutFollowsFromTheBlockSizes) {
    using namespace imagegold;
    const Block order[7] = {Block::Isdn, Block::Pstn, Block::X31, Block::Ip,
                            Block::Umts, Block::Gsm,  Block::Gprs};
    for (const TypeLayout& l : kLayouts) {
        std::size_t pos = kCommonStart + kCommonSize;
        int k = 0;
        for (Block b : order) {
            if (k < l.blockCount && l.blocks[k].block == b) {
                EXPECT_EQ(l.blocks[k].offset, pos) << "type " << l.devTyp << " " << BlockName(b);
                pos += BlockSize(b);
                ++k;
            }
        }
        EXPECT_EQ(k, l.blockCount) << "type " << l.devTyp << ": blocks out of order";
        EXPECT_EQ(l.d, pos + 4) << "type " << l.devTyp;
    }
    std::string f(8, '\0');
    f[0] = '\x7F';
    f[1] = '\x7F';
    f[2] = 6;
    f[5] = '\xFF';
    f[6] = '\xFF';
    EXPECT_EQ(ContainerChecksum(f, 6), 6 + 255u) << "bytes 0 and 1 count as 0, byte L and behind not at all";
    EXPECT_EQ(Align4(1), 4u);
    EXPECT_EQ(Align4(1161), 1164u);
}

} // namespace
