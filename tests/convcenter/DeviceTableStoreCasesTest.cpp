// Cases for the device table's file: its dBASE layout, the upgrade of a table of the older
// 16-field layout, the choice of the base folder and the numbered history copies, written
// from the description of the conversion center, not from the code. The older table is built
// here byte by byte from the dBASE format.
#include "convcenter/DbfCodec.h"
#include "convcenter/DeviceFields.h"
#include "convcenter/DeviceTable.h"
#include "convcenter/DeviceTableStore.h"
#include "support/ProcessTemp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace device_table_store_cases {
namespace {

using namespace convcenter;
namespace fs = std::filesystem;

struct Field {
    const char* name;
    int width;
};

const std::vector<Field> kOldFields = {
    {"Standort", 20},   {"Dateiname", 100}, {"Rufnummer", 25},  {"Weg", 10},
    {"Rufnummer2", 25}, {"Weg2", 10},       {"Passwort", 20},   {"JQTyp", 10},
    {"IPDongel", 10},   {"Update", 20},     {"LW_Vers", 10},    {"Orvl_Vers", 10},
    {"GSMQuall", 20},   {"SerienNr", 10},   {"Bearbeiter", 20}, {"Date", 30},
};

void Put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = char(v & 0xFF);
    s[at + 1] = char(v >> 8);
}
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

/// A dBASE III table of character fields; a row that starts with '*' is marked deleted.
std::string Dbf(const std::vector<Field>& fields, const std::vector<std::vector<std::string>>& rows) {
    int recordLength = 1;
    for (const Field& f : fields)
        recordLength += f.width;
    const std::size_t headerLength = 32 + 32 * fields.size() + 1;
    std::string s(headerLength, '\0');
    s[0] = 0x03;
    s[1] = 124; // 2024
    s[2] = 5;
    s[3] = 17;
    Put32(s, 4, std::uint32_t(rows.size()));
    Put16(s, 8, std::uint16_t(headerLength));
    Put16(s, 10, std::uint16_t(recordLength));
    s[29] = 0x57;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t at = 32 + 32 * i;
        const std::string name = fields[i].name;
        for (std::size_t k = 0; k < name.size() && k < 10; ++k)
            s[at + k] = name[k];
        s[at + 11] = 'C';
        s[at + 16] = char(fields[i].width);
    }
    s[headerLength - 1] = 0x0D;
    for (const auto& row : rows) {
        std::string rec(std::size_t(recordLength), ' ');
        std::size_t at = 1;
        bool deleted = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::string v = i < row.size() ? row[i] : "";
            if (i == 0 && v.starts_with('*')) {
                deleted = true;
                v.erase(0, 1);
            }
            rec.replace(at, v.size(), v);
            at += std::size_t(fields[i].width);
        }
        if (deleted) rec[0] = '*';
        s += rec;
    }
    s += char(0x1A);
    return s;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void Spill(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

/// A fresh folder of this process, in the program's path form (ending with '\').
class StoreCases : public testing::Test {
protected:
    StoreCases() {
        root = fs::path(
            testing_support::ProcessTempFile(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~StoreCases() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Base() const { return root.string() + "\\"; }
    fs::path root;
};

const std::vector<std::vector<std::string>> kOldRows = {
    {"Sued", "sued", "0301", "ISDN", "", "", "pw1", "T1", "D1", "U1", "L1", "O1", "Q1", "S1", "Meier",
     "2.2.2022"},
    {"*Weg", "gone"},
    {"Alt", "alt", "10.0.0.1:23", "IP", "0302", "GSM", "pw2", "T2", "D2", "U2", "L2", "O2", "Q2", "S2",
     "Lang", "1.1.2021"},
    {"Mitte", "mitte"},
};

void ExpectUpgraded(const TDeviceRow& row, const std::vector<std::string>& old) {
    const int newOf[16] = {fStandort, fDateiname, fRufnummer,  fWeg,    fRufnummer2, fWeg2,
                           fPasswort, fJQTyp,     fIPDongel,   fUpdate, fLW_Vers,    fOrvl_Vers,
                           fGSMQuall, fSerienNr,  fBearbeiter, fDate};
    for (int f = 0; f < 16; ++f)
        EXPECT_EQ(row[std::size_t(newOf[f])], std::size_t(f) < old.size() ? old[std::size_t(f)] : "")
            << FieldName(newOf[f]);
    EXPECT_EQ(row[fJQHw], "");
    EXPECT_EQ(row[fSimNr1], "");
    EXPECT_EQ(row[fSimNr2], "");
}

TEST_F(StoreCases, FilesOfBothLayoutsRead) {
    // The older layout: the deleted row goes, the others move into the current fields.
    const TDbfRead old = ReadDeviceTable(Dbf(kOldFields, kOldRows));
    ASSERT_TRUE(old.Ok());
    EXPECT_EQ(old.Layout, TDbfLayout::Old);
    ASSERT_EQ(old.Rows.size(), 3u);
    ExpectUpgraded(old.Rows[0], kOldRows[0]);
    ExpectUpgraded(old.Rows[1], kOldRows[2]);
    ExpectUpgraded(old.Rows[2], kOldRows[3]);

    // The current layout as the program writes it.
    TDeviceRow row;
    for (int f = 0; f < kFieldCount; ++f)
        row[std::size_t(f)] = std::string(std::size_t(FieldWidth(f)), char('A' + f));
    TDeviceRow cut = row;
    cut[fStandort] = "Platz";
    cut[fDateiname] = std::string(120, 'x');
    const std::string bytes = WriteDeviceTable({row, cut});
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(std::uint8_t(bytes[29]), 0x57); // ANSI, code page 1252
    EXPECT_EQ(bytes[28], 1);                  // its production index lies beside it
    const int headerLength = std::uint8_t(bytes[8]) | std::uint8_t(bytes[9]) << 8;
    const int recordLength = std::uint8_t(bytes[10]) | std::uint8_t(bytes[11]) << 8;
    EXPECT_EQ(headerLength, 32 + 32 * kFieldCount + 1);
    EXPECT_EQ(recordLength, 511);
    EXPECT_EQ(bytes.size(), std::size_t(headerLength + 2 * recordLength + 1));
    EXPECT_EQ(bytes.back(), char(0x1A));
    for (int f = 0; f < kFieldCount; ++f) {
        const std::size_t at = 32 + 32 * std::size_t(f);
        EXPECT_EQ(std::string(bytes.c_str() + at), std::string(FieldName(f)).substr(0, 10)) << f;
        EXPECT_EQ(bytes[at + 11], 'C') << f;
        EXPECT_EQ(std::uint8_t(bytes[at + 16]), FieldWidth(f)) << f;
    }
    const TDbfRead back = ReadDeviceTable(bytes);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Layout, TDbfLayout::Current);
    ASSERT_EQ(back.Rows.size(), 2u);
    EXPECT_EQ(back.Rows[0], row);
    EXPECT_EQ(back.Rows[1][fStandort], "Platz");
    EXPECT_EQ(back.Rows[1][fDateiname], std::string(100, 'x'));
}

TEST_F(StoreCases, DamagedOrForeignFilesRefused) {
    std::vector<Field> seventeen = kOldFields;
    seventeen.push_back({"JQHw", 20});
    const std::string good = Dbf(kOldFields, kOldRows);
    struct Case {
        const char* what;
        std::string bytes;
        TDbfRefusal refusal;
    } cases[] = {
        {"empty", "", TDbfRefusal::Short},
        {"a header cut short", good.substr(0, 20), TDbfRefusal::Short},
        {"records cut short", good.substr(0, good.size() - 200), TDbfRefusal::Short},
        {"17 fields", Dbf(seventeen, {{"A"}}), TDbfRefusal::Layout},
        {"other field names", Dbf({{"Name", 20}, {"Nummer", 25}}, {{"A", "1"}}), TDbfRefusal::Layout},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadDeviceTable(c.bytes).Refusal, c.refusal) << c.what;
}

TEST_F(StoreCases, BaseFolderOfTheConversionCenter) {
    const std::string prog = Base() + "prog\\", user = Base() + "user\\";
    fs::create_directories(root / "prog");
    fs::create_directories(root / "user");

    // No "dbf" in the program folder: the user folder, with "dbf" and "Update" made.
    EXPECT_EQ(ChooseBasePath(prog, user), user);
    EXPECT_TRUE(fs::is_directory(root / "user" / "dbf"));
    EXPECT_TRUE(fs::is_directory(root / "user" / "Update"));
    EXPECT_FALSE(fs::exists(root / "prog" / "dbf"));

    // A program folder with "dbf" wins, also over a user folder with a table.
    Spill(root / "user" / "dbf" / "ConvCfg.dbf", Dbf(kOldFields, {}));
    fs::create_directories(root / "prog" / "dbf");
    EXPECT_EQ(ChooseBasePath(prog, user), prog);
    EXPECT_TRUE(fs::is_directory(root / "prog" / "Update"));
    EXPECT_FALSE(fs::exists(root / "prog" / "dbf" / "ConvCfg.dbf"));
}

TEST_F(StoreCases, OpeningCreatesUpgradesOrRefuses) {
    // No table: an empty one of the current layout, in the "dbf" folder the base folder's
    // choice has made.
    fs::create_directories(root / "dbf");
    {
        TDeviceTableStore store(Base());
        TDeviceTable t;
        EXPECT_EQ(store.Open(t), TTableOpen::Created);
        EXPECT_EQ(t.RecordCount(), 0);
        const TDbfRead r = ReadDeviceTable(Slurp(root / "dbf" / "ConvCfg.dbf"));
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Layout, TDbfLayout::Current);
        EXPECT_TRUE(store.Writable());
    }
    // A table of the older layout: the old files go to "dbf\Bak\", the new one holds the rows.
    const std::string old = Dbf(kOldFields, kOldRows);
    Spill(root / "dbf" / "ConvCfg.dbf", old);
    Spill(root / "dbf" / "ConvCfg.mdx", "index");
    {
        TDeviceTableStore store(Base());
        TDeviceTable t;
        EXPECT_EQ(store.Open(t), TTableOpen::Upgraded);
        EXPECT_EQ(Slurp(root / "dbf" / "Bak" / "ConvCfg.dbf"), old);
        EXPECT_EQ(Slurp(root / "dbf" / "Bak" / "ConvCfg.mdx"), "index");
        const TDbfRead r = ReadDeviceTable(Slurp(root / "dbf" / "ConvCfg.dbf"));
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Layout, TDbfLayout::Current);
        ASSERT_EQ(r.Rows.size(), 3u);
        ASSERT_EQ(t.RecordCount(), 3);
        // The grid lists the rows by site.
        EXPECT_EQ(t.ActiveIndex(), fStandort);
        EXPECT_EQ(t.Row(t.ViewRecord(0))[fStandort], "Alt");
        EXPECT_EQ(t.Row(t.ViewRecord(1))[fStandort], "Mitte");
        EXPECT_EQ(t.Row(t.ViewRecord(2))[fStandort], "Sued");
        for (int i = 0; i < 3; ++i) {
            const TDeviceRow& row = t.Row(i);
            for (const auto& o : kOldRows)
                if (o[0] == row[fStandort]) ExpectUpgraded(row, o);
        }
    }
    // Opened again it is a table of the current layout.
    {
        TDeviceTableStore store(Base());
        TDeviceTable t;
        EXPECT_EQ(store.Open(t), TTableOpen::Opened);
        EXPECT_EQ(t.RecordCount(), 3);
        t.Append(TDeviceRow{"Neu"});
        EXPECT_TRUE(store.Save(t));
        EXPECT_EQ(ReadDeviceTable(Slurp(root / "dbf" / "ConvCfg.dbf")).Rows.size(), 4u);
    }
    // A damaged table is left as it is and never written.
    const std::string damaged = "not a table at all";
    Spill(root / "dbf" / "ConvCfg.dbf", damaged);
    {
        TDeviceTableStore store(Base());
        TDeviceTable t;
        EXPECT_EQ(store.Open(t), TTableOpen::Refused);
        EXPECT_NE(store.Refusal(), TDbfRefusal::None);
        EXPECT_FALSE(store.Writable());
        t.Append(TDeviceRow{"X"});
        EXPECT_FALSE(store.Save(t));
        EXPECT_EQ(Slurp(root / "dbf" / "ConvCfg.dbf"), damaged);
    }
}

TEST_F(StoreCases, NumberedHistoryCopies) {
    Spill(root / "dbf" / "ConvCfg.dbf", Dbf(kOldFields, {}));
    Spill(root / "dbf" / "ConvCfg.mdx", "index");
    TDeviceTableStore store(Base());

    // The first copies are number 1, the history folder made on the way.
    ASSERT_TRUE(store.SaveHistory());
    EXPECT_EQ(Slurp(root / "dbf" / "History" / "ConvCfg.dbf.~1"), Slurp(root / "dbf" / "ConvCfg.dbf"));
    EXPECT_EQ(Slurp(root / "dbf" / "History" / "ConvCfg.mdx.~1"), "index");

    // Copies 1 to 3 there: the next is 4.
    Spill(root / "dbf" / "History" / "ConvCfg.dbf.~2", "2");
    Spill(root / "dbf" / "History" / "ConvCfg.dbf.~3", "3");
    ASSERT_TRUE(store.SaveHistory());
    EXPECT_TRUE(fs::exists(root / "dbf" / "History" / "ConvCfg.dbf.~4"));
    EXPECT_TRUE(fs::exists(root / "dbf" / "History" / "ConvCfg.mdx.~4"));

    // One above the highest number, whatever order the folder lists its files in.
    Spill(root / "dbf" / "History" / "ConvCfg.dbf.~10", "10");
    ASSERT_TRUE(store.SaveHistory());
    EXPECT_TRUE(fs::exists(root / "dbf" / "History" / "ConvCfg.dbf.~11"));

    // Without an index file only the table is copied.
    fs::remove(root / "dbf" / "ConvCfg.mdx");
    ASSERT_TRUE(store.SaveHistory());
    EXPECT_TRUE(fs::exists(root / "dbf" / "History" / "ConvCfg.dbf.~12"));
    EXPECT_FALSE(fs::exists(root / "dbf" / "History" / "ConvCfg.mdx.~12"));
}

} // namespace
} // namespace device_table_store_cases
